#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "support/SceneScope.h"

namespace krl {
namespace {

// Frames run at 30 per second: 1/30 s of game time each. Event times sit between frame edges so
// that the frame an event fires in does not hang on float rounding.
constexpr float kFrame = 1.0f / 30.0f;

// Receives clip events and writes "what@frame".
struct Probe : Component {
  std::vector<std::string>* log = nullptr;
  Animation* anim = nullptr;
  void Note(const std::string& s) {
    log->push_back(s + "@" + std::to_string(world().time.frameCount));
  }
  void Say(std::string s) { Note(s); }
  void Count(int i) { Note(std::to_string(i)); }
  void Amount(float f) { Note(std::to_string(static_cast<int>(f * 10))); }
  void GoIdle() {
    Note("GoIdle");
    anim->Play("Idle");
  }
  void Hide() {
    Note("Hide");
    gameObject().SetActive(false);
  }
  void Mute() {
    Note("Mute");
    anim->SetEnabled(false);
  }
  // Lists many more clips, so that the player's lists are made anew while it advances.
  void Grow() {
    Note("Grow");
    for (int i = 0; i < 64; ++i)
      anim->AddClip(AnimationClip::Make("Extra" + std::to_string(i), 1.0f, WrapMode::Loop));
  }
  KRL_OPS(Probe, Component, KRL_OP(Probe, Say), KRL_OP(Probe, Count), KRL_OP(Probe, Amount),
          KRL_OP(Probe, GoIdle), KRL_OP(Probe, Hide), KRL_OP(Probe, Mute), KRL_OP(Probe, Grow))
};

// A robot with an animated arm: Robot / Arm / Fist and Robot / Arm / Probe (starts off).
class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tables call SetUp again: the old world goes before the new one becomes current.
    Transcript::Get().Clear();
    log.clear();
    w.reset();
    w = std::make_unique<World>();
    w->Build([&] {
      robot = &w->CreateObject("Robot");
      GameObject& arm = w->CreateObject("Arm", &robot->transform());
      fist = &w->CreateObject("Fist", &arm.transform());
      grab = &w->CreateObject("Probe", &arm.transform());
      grab->SetActive(false);
      anim = &robot->AddComponent<Animation>();
      probe = &robot->AddComponent<Probe>();
      probe->log = &log;
      probe->anim = anim;
    });
  }
  std::shared_ptr<AnimationClip> Clip(std::string name, float length, WrapMode wrap) {
    auto c = AnimationClip::Make(std::move(name), length, wrap);
    anim->AddClip(c);
    return c;
  }
  AnimationState& S(std::string_view name) { return *(*anim)[name]; }

  std::unique_ptr<World> w;
  GameObject* robot = nullptr;
  GameObject* fist = nullptr;
  GameObject* grab = nullptr;
  Animation* anim = nullptr;
  Probe* probe = nullptr;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(AnimTest, PlayKeepsAPlayingStateAndStartsAnyOtherAtItsBeginning) {
  struct Case {
    const char* what;
    std::function<bool(Animation&)> act;  // after A has played 6 frames (0.2 s)
    bool aPlaying;
    float aTime;
  } cases[] = {
      {"play again keeps the time", [](Animation& a) { return a.Play("A"); }, true, 0.2f},
      {"cross-fade to itself keeps the time", [](Animation& a) { return a.CrossFade("A", 0.5f); },
       true, 0.2f},
      {"stop then play starts over",
       [](Animation& a) {
         a.Stop("A");
         return a.Play("A");
       },
       true, 0.0f},
      {"rewind starts over",
       [](Animation& a) {
         a.Rewind("A");
         return true;
       },
       true, 0.0f},
      {"another clip stops and rewinds it", [](Animation& a) { return a.Play("B"); }, false, 0.0f},
      {"stop all",
       [](Animation& a) {
         a.Stop();
         return true;
       },
       false, 0.0f},
      {"an unknown name does nothing", [](Animation& a) { return !a.Play("Nope"); }, true, 0.2f},
      {"unknown names everywhere do nothing",
       [](Animation& a) {
         a.Stop("Nope");
         a.Rewind("Nope");
         return !a.CrossFade("Nope") && !a.CrossFadeQueued("Nope") && !a.IsPlaying("Nope") &&
                a["Nope"] == nullptr && a.GetClip("Nope") == nullptr;
       },
       true, 0.2f},
  };
  for (const auto& c : cases) {
    SetUp();
    Clip("A", 1.0f, WrapMode::Once);
    Clip("B", 1.0f, WrapMode::Once);
    ASSERT_TRUE(anim->Play("A"));
    w->RunFrames(6);
    ASSERT_NEAR(S("A").time, 0.2f, 1e-4f);
    EXPECT_TRUE(c.act(*anim)) << c.what;
    EXPECT_EQ(anim->IsPlaying("A"), c.aPlaying) << c.what;
    EXPECT_NEAR(S("A").time, c.aTime, 1e-4f) << c.what;
  }
}

TEST_F(AnimTest, AStateNotPlayingStartsAtItsEndWhenItsSpeedIsNegative) {
  Clip("A", 0.75f, WrapMode::Once);
  S("A").speed = -1.0f;
  anim->Play("A");
  EXPECT_FLOAT_EQ(S("A").time, 0.75f);
  w->RunFrames(3);
  EXPECT_NEAR(S("A").time, 0.65f, 1e-4f);
  EXPECT_NEAR(S("A").normalizedTime(), 0.65f / 0.75f, 1e-4f);
  anim->Play("A");  // still playing: keeps its time
  EXPECT_NEAR(S("A").time, 0.65f, 1e-4f);
}

// A once-clip with events at its start, its middle and its end, played forward and backward.
TEST_F(AnimTest, OnceClipFiresItsEndEventsThenStopsAndRewinds) {
  struct Case {
    float speed;
    Log expected;
  } cases[] = {
      // 0.25 is crossed in frame 8 (7/30 < 0.25 < 8/30); 0.49 is the end, reached in frame 15.
      {1.0f, {"start@1", "7@8", "24@15"}},
      // Backward: starts at the end, crosses 0.25 in frame 8 (0.49 - 8/30 < 0.25), ends at 0.
      {-1.0f, {"24@1", "7@8", "start@15"}},
  };
  for (const auto& c : cases) {
    SetUp();
    auto clip = Clip("Punch", 0.49f, WrapMode::Once);
    clip->AddEvent(0.49f, "Amount", 2.45f)
        .AddEvent(0.0f, "Say", "start")
        .AddEvent(0.25f, "Count", 7);
    S("Punch").speed = c.speed;
    anim->Play("Punch");
    w->RunFrames(14);
    EXPECT_TRUE(anim->IsPlaying("Punch"));
    w->Frame();
    EXPECT_FALSE(anim->IsPlaying("Punch")) << c.speed;
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(S("Punch").time, 0.0f);
    w->RunFrames(30);
    EXPECT_EQ(log, c.expected) << "speed " << c.speed;
  }
}

TEST_F(AnimTest, AnEndEventThatPlaysAnotherClipWinsOverTheEnd) {
  auto punch = Clip("Punch", 0.29f, WrapMode::Once);
  punch->AddEvent(0.29f, "GoIdle").AddEvent(0.29f, "Say", "dropped");
  Clip("Idle", 1.0f, WrapMode::Loop);
  anim->Play("Punch");
  w->RunFrames(10);                   // the end (0.29 s) is crossed in frame 9
  EXPECT_EQ(log, (Log{"GoIdle@9"}));  // the second event left with its stopped state
  EXPECT_FALSE(anim->IsPlaying("Punch"));
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  EXPECT_NEAR(S("Idle").time, kFrame, 1e-4f);  // started in frame 9, advanced in frame 10
}

TEST_F(AnimTest, CrossFadeKeepsTheOldStatePlayingUntilItsWeightReachesZero) {
  auto a = Clip("A", 1.0f, WrapMode::Loop);
  a->AddCurve("Arm/Fist", CurveProperty::LocalPositionX, {{0, 1}, {1, 1}});
  auto b = Clip("B", 1.0f, WrapMode::Loop);
  b->AddCurve("Arm/Fist", CurveProperty::LocalPositionX, {{0, 3}, {1, 3}});
  Clip("Empty", 1.0f, WrapMode::Loop);  // drives nothing

  anim->Play("A");
  w->Frame();
  EXPECT_FLOAT_EQ(fist->transform().localPosition.x, 1.0f);
  ASSERT_TRUE(anim->CrossFade("B", 0.5f));
  w->RunFrames(6);  // 0.2 s of a 0.5 s fade
  EXPECT_TRUE(anim->IsPlaying("A"));
  EXPECT_TRUE(anim->IsPlaying("B"));
  EXPECT_NEAR(S("A").weight, 0.6f, 1e-4f);
  EXPECT_NEAR(S("B").weight, 0.4f, 1e-4f);
  EXPECT_NEAR(fist->transform().localPosition.x, 0.6f * 1 + 0.4f * 3, 1e-4f);
  w->RunFrames(7);  // 0.433 s
  EXPECT_TRUE(anim->IsPlaying("A"));
  w->RunFrames(3);  // 0.533 s
  EXPECT_FALSE(anim->IsPlaying("A"));
  EXPECT_EQ(S("A").time, 0.0f);  // stopped and rewound
  EXPECT_FLOAT_EQ(fist->transform().localPosition.x, 3.0f);

  // Fading to a clip that does not drive the fist blends it back toward its rest value (0).
  anim->CrossFade("Empty", 0.5f);
  w->RunFrames(6);
  EXPECT_NEAR(fist->transform().localPosition.x, 0.6f * 3 + 0.4f * 0, 1e-4f);
}

// An event that adds clips while two states play: the states that stepped still end and stop.
TEST_F(AnimTest, ClipsAddedByAnEventLeaveTheFrameEndingTheStatesThatStepped) {
  Clip("A", 1.0f, WrapMode::Loop);
  auto b = Clip("B", 0.09f, WrapMode::Once);
  b->AddEvent(0.09f, "Grow");
  anim->Play("A");
  w->Frame();
  anim->CrossFade("B", 1.0f);
  w->RunFrames(4);  // B's end (0.09 s) is crossed in its third frame, frame 4
  EXPECT_EQ(log, (Log{"Grow@4"}));
  EXPECT_FALSE(anim->IsPlaying("B"));
  EXPECT_EQ(S("B").time, 0.0f);
  EXPECT_TRUE(anim->IsPlaying("A"));
  EXPECT_EQ(anim->clipCount(), 66);
}

// A once-clip that ends while it fades out leaves its last frame fading on: the clip fading in
// blends from where the old one ended, never toward the rest pose, though the old one no longer
// plays or fires.
TEST_F(AnimTest, AOnceClipEndingInsideACrossFadeHoldsItsLastFrameUntilTheFadeIsDone) {
  auto a = Clip("A", 0.5f, WrapMode::Once);
  a->AddCurve("Arm/Fist", CurveProperty::LocalPositionX, {{0, 0}, {0.4f, 2}, {0.5f, 2}});
  a->AddEvent(0.49f, "Say", "A");
  auto b = Clip("B", 1.0f, WrapMode::Once);
  b->AddCurve("Arm/Fist", CurveProperty::LocalPositionX, {{0, 2}, {1, 2}});
  anim->Play("A");
  w->RunFrames(13);  // A at 0.433
  ASSERT_TRUE(anim->CrossFade("B", 0.3f));
  float lowest = 2.0f;
  for (int f = 0; f < 15; ++f) {
    w->Frame();
    lowest = std::min<float>(lowest, fist->transform().localPosition.x);
  }
  EXPECT_NEAR(lowest, 2.0f, 1e-4f) << "blended toward the rest value";
  EXPECT_FALSE(anim->IsPlaying("A"));
  EXPECT_EQ(log, (Log{"A@15"}));  // once, before its end

  // A play shows its clip alone at once, and so does a restart of the ended clip.
  anim->Play("A");
  w->RunFrames(13);
  anim->CrossFade("B", 0.3f);
  w->RunFrames(3);  // A ended, its last frame fading
  anim->Play("A");
  w->Frame();
  EXPECT_NEAR(fist->transform().localPosition.x, 2.0f * kFrame / 0.4f, 1e-4f);
}

TEST_F(AnimTest, EventsFireForFadingStatesInTheOrderTheyAreCrossed) {
  auto a = Clip("A", 1.0f, WrapMode::Loop);
  a->AddEvent(0.12f, "Say", "A");
  auto b = Clip("B", 1.0f, WrapMode::Once);
  b->AddEvent(0.01f, "Say", "B");
  anim->Play("A");
  w->RunFrames(3);  // A at 0.1
  anim->CrossFade("B", 1.5f);
  w->Frame();
  // In frame 4, B crosses 0.01 at 30% of the frame, A (fading out) crosses 0.12 at 60%.
  EXPECT_EQ(log, (Log{"B@4", "A@4"}));
  w->RunFrames(27);  // A, still fading out, comes round again at 1.12 s of its time
  EXPECT_TRUE(anim->IsPlaying("A"));
  EXPECT_EQ(log, (Log{"B@4", "A@4"}));
  w->RunFrames(3);
  EXPECT_EQ(log, (Log{"B@4", "A@4", "A@34"}));
}

TEST_F(AnimTest, ADisabledAnimationHoldsStillButPlayStillSetsItsState) {
  auto clip = Clip("Jab", 1.0f, WrapMode::Once);
  clip->AddEvent(0.11f, "Say", "hit")
      .AddCurve("Arm/Fist", CurveProperty::LocalPositionZ, {{0, 0}, {1, 1}});
  anim->SetEnabled(false);
  EXPECT_TRUE(anim->Play("Jab"));
  EXPECT_TRUE(anim->IsPlaying("Jab"));
  w->RunFrames(10);
  EXPECT_EQ(S("Jab").time, 0.0f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(fist->transform().localPosition.z, 0.0f);

  anim->SetEnabled(true);
  w->RunFrames(4);  // frames 11..14: 0.133 s
  EXPECT_EQ(log, (Log{"hit@14"}));
  EXPECT_NEAR(fist->transform().localPosition.z, 4 * kFrame, 1e-4f);

  // An inactive object holds still the same way.
  robot->SetActive(false);
  w->RunFrames(5);
  robot->SetActive(true);
  EXPECT_NEAR(S("Jab").time, 4 * kFrame, 1e-4f);
}

TEST_F(AnimTest, CrossFadeQueuedWaitsForThePlayingOnceClips) {
  Clip("Shot", 0.49f, WrapMode::Once);
  Clip("Idle", 1.0f, WrapMode::Loop);
  Clip("Out", 0.5f, WrapMode::Once);

  anim->Play("Shot");
  ASSERT_TRUE(anim->CrossFadeQueued("Out", 0.2f));
  EXPECT_FALSE(anim->IsPlaying("Out"));
  w->RunFrames(14);
  EXPECT_FALSE(anim->IsPlaying("Out"));
  w->Frame();  // Shot ends at 0.49 s
  EXPECT_FALSE(anim->IsPlaying("Shot"));
  EXPECT_TRUE(anim->IsPlaying("Out"));
  EXPECT_EQ(S("Out").weight, 0.0f);  // fades in from here
  w->RunFrames(3);
  EXPECT_NEAR(S("Out").weight, 0.5f, 1e-4f);

  // Behind a loop only, the cross-fade starts at once.
  anim->Play("Idle");
  anim->CrossFadeQueued("Shot", 0.2f);
  EXPECT_TRUE(anim->IsPlaying("Shot"));
  EXPECT_TRUE(anim->IsPlaying("Idle"));  // fading out

  // A once-clip stopped by code counts as ended.
  anim->CrossFadeQueued("Out", 0.2f);
  EXPECT_FALSE(anim->IsPlaying("Out"));
  anim->Stop("Shot");
  anim->Stop("Idle");
  w->Frame();
  EXPECT_TRUE(anim->IsPlaying("Out"));

  // Stop drops what waits.
  anim->Play("Shot");
  anim->CrossFadeQueued("Out", 0.2f);
  EXPECT_EQ(anim->queuedCount(), 1u);
  anim->Stop();
  EXPECT_EQ(anim->queuedCount(), 0u);
  w->RunFrames(20);
  EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimTest, LoopsFireTheirEventsEveryCycle) {
  struct Case {
    const char* what;
    WrapMode wrap;
    float speed;
    int frames;
    int atZero, atMid;  // events at 0 and at 0.1 of a 0.25 s clip
  } cases[] = {
      // 28 frames = 0.933 s: cycles start at 0, 0.25, 0.5, 0.75.
      {"forward", WrapMode::Loop, 1.0f, 28, 4, 4},
      // Backward from the end: 0.1 is crossed at 0.15, 0.4, 0.65, 0.9 s; 0 at 0.25, 0.5, 0.75 s.
      {"backward", WrapMode::Loop, -1.0f, 28, 3, 4},
      // Several cycles in one frame: 2 frames at speed 10 are 0.667 s of clip time.
      {"many cycles a frame", WrapMode::Loop, 10.0f, 2, 3, 3},
      // Up and down: 0 at the start and on the way back at 0.5 s; 0.1 both ways.
      {"ping-pong", WrapMode::PingPong, 1.0f, 28, 2, 4},
  };
  for (const auto& c : cases) {
    SetUp();
    auto clip = Clip("Loop", 0.25f, c.wrap);
    clip->AddEvent(0.0f, "Say", "zero").AddEvent(0.1f, "Say", "mid");
    S("Loop").speed = c.speed;
    anim->Play("Loop");
    w->RunFrames(c.frames);
    int zero = 0, mid = 0;
    for (auto& e : log) (e.rfind("zero", 0) == 0 ? zero : mid)++;
    EXPECT_EQ(zero, c.atZero) << c.what;
    EXPECT_EQ(mid, c.atMid) << c.what;
    EXPECT_TRUE(anim->IsPlaying("Loop")) << c.what;
    EXPECT_GE(S("Loop").time, 0.0f) << c.what;
  }
}

TEST_F(AnimTest, CurvesDriveTheObjectAndItsDescendantsByPath) {
  auto clip = Clip("Swing", 1.0f, WrapMode::ClampForever);
  clip->AddCurve("Arm/Fist", CurveProperty::LocalPositionZ, {{1, 2}, {0, 0}})  // any key order
      .AddCurve("Arm/Fist", CurveProperty::LocalEulerY, {{0, 0}, {1, 90}})
      .AddCurve("Arm/Fist", CurveProperty::LocalScaleX, {{0, 1}, {1, 3}})
      .AddCurve("", CurveProperty::LocalPositionY, {{0, 0}, {1, -1}})
      .AddCurve("Arm/Probe", CurveProperty::Active, {{0, 0}, {0.3f, 1}, {0.7f, 0}})
      .AddCurve("Arm/Missing", CurveProperty::LocalPositionX, {{0, 5}, {1, 5}});
  fist->transform().localPosition.SetX(0.25f);  // not driven: left alone
  anim->Play("Swing");
  w->RunFrames(15);  // 0.5 s
  const Transform& f = fist->transform();
  EXPECT_NEAR(f.localPosition.z, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(f.localPosition.x, 0.25f);
  EXPECT_NEAR(f.localEulerAngles().y, 45.0f, 1e-2f);
  EXPECT_NEAR(f.localScale.x, 2.0f, 1e-4f);
  EXPECT_NEAR(robot->transform().localPosition.y, -0.5f, 1e-4f);
  EXPECT_TRUE(grab->activeSelf());
  w->RunFrames(9);  // 0.8 s
  EXPECT_FALSE(grab->activeSelf());
  w->RunFrames(30);  // clamped at the end, still playing
  EXPECT_TRUE(anim->IsPlaying("Swing"));
  EXPECT_NEAR(f.localPosition.z, 2.0f, 1e-4f);
}

// A curve sampled out of order, with the key it found last time as the start of its search,
// gives what a search of all its keys gives.
TEST(AnimCurve, SamplesInAnyOrderFromTheLastKeysFound) {
  AnimationCurve ramp{
      "", CurveProperty::LocalPositionX, {{0, 0}, {1, 10}, {1, 20}, {2, 0}, {3, 30}}};
  AnimationCurve step{"", CurveProperty::Active, {{0, 0}, {0.3f, 1}, {0.7f, 0}}};
  // In turn: forward, the later of the two keys at 1, back to the first keys, on past two pairs,
  // before the first key and after the last; then the step curve with the hint the ramp left.
  struct Case {
    const AnimationCurve* curve;
    float t, value;
  } cases[] = {
      {&ramp, 0.5f, 5},  {&ramp, 0.999f, 9.99f}, {&ramp, 1.0f, 20},     {&ramp, 1.5f, 10},
      {&ramp, 2.5f, 15}, {&ramp, 0.25f, 2.5f},   {&ramp, 2.75f, 22.5f}, {&ramp, 2.0f, 0},
      {&ramp, -1, 0},    {&ramp, 5, 30},         {&ramp, 1.25f, 15},    {&step, 0.5f, 1},
      {&step, 0.8f, 0},  {&step, 0.1f, 0},       {&step, 0.3f, 1},      {&step, 0.69f, 1},
  };
  unsigned hint = 99;  // left by a longer curve
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(c.curve->Evaluate(c.t, hint), c.value) << c.t;
    EXPECT_FLOAT_EQ(c.curve->Evaluate(c.t), c.value) << c.t;
  }
}

TEST_F(AnimTest, ACurveWhoseTargetWasDestroyedDrivesTheNextObjectOnItsPath) {
  auto clip = Clip("Reach", 1.0f, WrapMode::Loop);
  clip->AddCurve("Arm/Fist", CurveProperty::LocalPositionZ, {{0, 0}, {1, 3}});
  anim->Play("Reach");
  w->RunFrames(6);  // 0.2 s
  EXPECT_NEAR(fist->transform().localPosition.z, 0.6f, 1e-4f);
  Transform& arm = *fist->transform().parent();
  w->Destroy(*fist);
  w->RunFrames(3);  // gone at the end of the first: the curve drives nothing meanwhile
  // Made first, the bystander is likely to take the old fist's place in memory.
  GameObject& bystander = w->CreateObject("Bystander", &arm);
  GameObject& again = w->CreateObject("Fist", &arm);
  w->RunFrames(3);  // 0.4 s
  EXPECT_NEAR(again.transform().localPosition.z, 1.2f, 1e-4f);
  EXPECT_EQ(bystander.transform().localPosition.z, 0.0f);
}

TEST_F(AnimTest, AStoppedClipWhoseTargetWasDestroyedNeverDrivesTheObjectTakingItsPlace) {
  auto reach = Clip("Reach", 1.0f, WrapMode::Loop);
  reach->AddCurve("Arm/Fist", CurveProperty::LocalPositionZ, {{0, 0}, {1, 3}});
  auto lift = Clip("Lift", 1.0f, WrapMode::Loop);
  lift->AddCurve("Arm/Other", CurveProperty::LocalPositionY, {{0, 5}, {1, 5}});
  GameObject* other = nullptr;
  w->Build([&] { other = &w->CreateObject("Other", fist->transform().parent()); });
  anim->Play("Reach");
  w->RunFrames(3);
  // The fist goes while nothing plays: Lift, bound next, is given the fist's old place.
  anim->Stop();
  w->Destroy(*fist);
  w->RunFrames(2);
  anim->Play("Lift");
  w->RunFrames(2);
  EXPECT_EQ(other->transform().localPosition.y, 5.0f);
  anim->Play("Reach");
  w->RunFrames(3);
  EXPECT_EQ(other->transform().localPosition.z, 0.0f) << "Reach drove the fist's successor";
  EXPECT_EQ(other->transform().localPosition.y, 5.0f);
}

TEST_F(AnimTest, AStateBelowFullWeightBlendsWithTheValueFromBeforeTheClip) {
  struct Case {
    const char* what;
    float weight;
    bool twice;  // a second curve on the same component, at 8
    float z;
  } cases[] = {
      {"full weight", 1.0f, false, 4.0f},
      {"a quarter", 0.25f, false, 0.25f * 4 + 0.75f * 2},
      {"two curves average", 1.0f, true, 6.0f},
      {"two curves at a quarter", 0.25f, true, 0.25f * 4 + 0.25f * 8 + 0.5f * 2},
  };
  for (const auto& c : cases) {
    SetUp();
    fist->transform().localPosition.SetZ(2.0f);  // the rest value
    auto clip = Clip("Hold", 1.0f, WrapMode::Loop);
    clip->AddCurve("Arm/Fist", CurveProperty::LocalPositionZ, {{0, 4}, {1, 4}});
    if (c.twice) clip->AddCurve("Arm/Fist", CurveProperty::LocalPositionZ, {{0, 8}, {1, 8}});
    anim->Play("Hold");
    S("Hold").weight = c.weight;
    w->RunFrames(3);
    EXPECT_FLOAT_EQ(fist->transform().localPosition.z, c.z) << c.what;
  }
}

// A clip alone that turns a child about some axes keeps the angles it does not drive at their
// rest values, blends those it drives by its weight, and turns again as its angles move.
TEST_F(AnimTest, ARotationDrivenAloneKeepsTheAnglesItDoesNotDrive) {
  for (float weight : {1.0f, 0.25f}) {
    SetUp();
    Transform& f = fist->transform();
    f.localRotation = Quat::Euler(10, 40, 0);
    const Vec3 rest = f.localEulerAngles();
    auto clip = Clip("Lean", 1.0f, WrapMode::Loop);
    clip->AddCurve("Arm/Fist", CurveProperty::LocalEulerX, {{0, 0}, {1, 60}})
        .AddCurve("Arm/Fist", CurveProperty::LocalPositionY, {{0, 1}, {1, 1}});
    anim->Play("Lean");
    S("Lean").weight = weight;
    auto blended = [&](float v, float r) { return weight * v + (1 - weight) * r; };
    for (auto [frames, x] : {std::pair{15, 30.0f}, std::pair{6, 42.0f}}) {
      w->RunFrames(frames);
      const Vec3 e = f.localEulerAngles();
      EXPECT_NEAR(e.x, blended(x, rest.x), 1e-2f) << weight;
      EXPECT_NEAR(e.y, rest.y, 1e-2f) << weight;
      EXPECT_NEAR(e.z, rest.z, 1e-2f) << weight;
      EXPECT_NEAR(f.localPosition.y, blended(1, 0), 1e-5f) << weight;
    }
  }
}

TEST_F(AnimTest, EventsThatSwitchThingsOffEndTheFrameSafely) {
  struct Case {
    const char* op;
    Log expected;
  } cases[] = {
      {"Hide", {"Hide@4"}},  // the object goes inactive: the later event of the frame is skipped
      {"Mute", {"Mute@4"}},  // the player is disabled: likewise
  };
  for (const auto& c : cases) {
    SetUp();
    auto clip = Clip("Act", 1.0f, WrapMode::Once);
    clip->AddEvent(0.11f, c.op).AddEvent(0.12f, "Say", "late").AddEvent(0.5f, "Nope");
    anim->Play("Act");
    w->RunFrames(10);
    EXPECT_EQ(log, c.expected) << c.op;
    EXPECT_NEAR(S("Act").time, 4 * kFrame, 1e-4f) << c.op;
  }
  // An operation no component has is logged once, not fatal.
  SetUp();
  Clip("Act", 1.0f, WrapMode::Loop)->AddEvent(0.05f, "Nope");
  anim->Play("Act");
  w->RunFrames(70);
  EXPECT_EQ(Transcript::Get().Count("log", "Nope"), 1);
}

// The kept director's event loads a scene: the scene's animated objects go at once, in the
// middle of the animation pass.
struct Loader : Component {
  void LoadEmpty() { world().LoadSceneNow("AnimTestEmpty"); }
  KRL_OPS(Loader, Component, KRL_OP(Loader, LoadEmpty))
};

TEST(AnimScene, ASceneLoadFromAnEventRemovesLaterPlayersMidPass) {
  test::SceneScope scenes;
  scenes.Add("AnimTestEmpty", [](World&) {});
  scenes.Add("AnimTestStage", [](World& w) {
    for (int i = 0; i < 3; ++i) {
      auto& a = w.CreateObject("Extra" + std::to_string(i)).AddComponent<Animation>();
      a.SetDefaultClip(AnimationClip::Make("Spin", 1.0f, WrapMode::Loop));
    }
  });
  World w;
  w.Build([&] {
    GameObject& d = w.CreateObject("Director");
    w.DontDestroyOnLoad(d);
    auto& a = d.AddComponent<Animation>();
    auto clip = AnimationClip::Make("Cue", 1.0f, WrapMode::Once);
    clip->AddEvent(0.05f, "LoadEmpty");
    a.SetDefaultClip(clip);
    d.AddComponent<Loader>();
  });
  ASSERT_TRUE(w.LoadSceneNow("AnimTestStage"));
  auto* sys = w.GetSystem<AnimationSystem>();
  ASSERT_NE(sys, nullptr);
  EXPECT_EQ(sys->count(), 4u);
  w.RunFrames(3);
  EXPECT_EQ(w.sceneName(), "AnimTestEmpty");
  EXPECT_EQ(sys->count(), 1u);
}

// Says what its object's clips tell it, and plays "Go" on other players.
struct Relay : Component {
  std::vector<std::string>* log = nullptr;
  std::vector<Animation*> wake;
  void Say(std::string s) {
    log->push_back(gameObject().name + " " + s + "@" + std::to_string(world().time.frameCount));
  }
  void Wake() {
    for (Animation* a : wake) a->Play("Go");
  }
  KRL_OPS(Relay, Component, KRL_OP(Relay, Say), KRL_OP(Relay, Wake))
};

// Players at rest are not looked at; one woken by another's event still advances in that pass
// when it comes later in creation order, and from the next frame when it came earlier.
TEST(AnimPass, APlayerWokenMidPassAdvancesWhereItsPlaceInTheOrderFalls) {
  Log log;
  World w;
  Animation* a[3] = {};
  Relay* r[3] = {};
  w.Build([&] {
    const char* names[] = {"First", "Middle", "Last"};
    for (int i = 0; i < 3; ++i) {
      GameObject& go = w.CreateObject(names[i]);
      a[i] = &go.AddComponent<Animation>();
      r[i] = &go.AddComponent<Relay>();
      r[i]->log = &log;
      auto clip = AnimationClip::Make("Go", 0.5f, WrapMode::Once);
      clip->AddEvent(0.0f, "Say", "go");
      a[i]->AddClip(clip);
    }
    auto cue = AnimationClip::Make("Cue", 1.0f, WrapMode::Once);
    cue->AddEvent(0.05f, "Wake").AddEvent(0.75f, "Wake");
    a[1]->AddClip(cue);
    r[1]->wake = {a[0], a[2]};
  });
  a[1]->Play("Cue");
  w.RunFrames(45);
  // The second cue comes after both "Go" clips ended and their players came to rest.
  EXPECT_EQ(log, (Log{"Last go@2", "First go@3", "Last go@23", "First go@24"}));
  EXPECT_FALSE(a[0]->IsPlaying());
  EXPECT_FALSE(a[2]->IsPlaying());
}

TEST_F(AnimTest, PlayAutomaticallyPlaysTheDefaultClipWhenTheObjectComesUp) {
  World w2;
  Animation* a = nullptr;
  GameObject* go = nullptr;
  w2.Build([&] {
    go = &w2.CreateObject("Panel");
    go->SetActive(false);
    a = &go->AddComponent<Animation>();
    a->SetDefaultClip(AnimationClip::Make("PanelIn", 1.0f, WrapMode::Once));
  });
  EXPECT_FALSE(a->IsPlaying());
  go->SetActive(true);
  EXPECT_TRUE(a->IsPlaying("PanelIn"));
  EXPECT_EQ(Transcript::Get().Count("clip", "Panel PanelIn"), 1);
  w2.RunFrames(6);
  a->SetEnabled(false);  // the component alone: keeps its time
  a->SetEnabled(true);
  EXPECT_NEAR((*a)["PanelIn"]->time, 0.2f, 1e-4f);
  go->SetActive(false);  // the object: starts over
  go->SetActive(true);
  EXPECT_EQ((*a)["PanelIn"]->time, 0.0f);
  EXPECT_EQ(Transcript::Get().Count("clip", "Panel PanelIn"), 2);

  a->Stop();
  a->playAutomatically = false;
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_FALSE(a->IsPlaying());
}

TEST_F(AnimTest, TheTranscriptNotesStartsOnly) {
  Clip("Idle", 0.5f, WrapMode::Loop);
  Clip("Walk", 0.5f, WrapMode::Loop);
  anim->Play("Idle");
  w->RunFrames(40);
  anim->Play("Idle");
  anim->CrossFade("Walk", 0.2f);
  anim->CrossFade("Walk", 0.2f);
  w->RunFrames(40);
  std::vector<std::string> clips;
  for (const auto& e : Transcript::Get().Entries())
    if (e.kind == "clip") clips.push_back(e.text);
  EXPECT_EQ(clips, (std::vector<std::string>{"Robot Idle", "Robot Walk"}));
}

TEST(AnimLibrary, LibrariesHandOutSharedClipsByName) {
  ClipLibrary lib("Robot");
  lib.Add("Idle", 1.0f, WrapMode::Loop)->AddEvent(0.5f, "Say", "x");
  lib.Add("Jab", 0.4f);
  EXPECT_TRUE(lib.Has("Idle"));
  EXPECT_FALSE(lib.Has("Kick"));
  EXPECT_EQ(lib.Find("Kick"), nullptr);
  EXPECT_EQ(lib.Find("Jab")->wrapMode, WrapMode::Once);
  lib.Add("Jab", 0.6f);  // again: replaces
  EXPECT_EQ(lib.clips().size(), 2u);
  EXPECT_FLOAT_EQ(lib.Find("Jab")->length, 0.6f);
  EXPECT_EQ(&ClipLibrary::Get("AnimTestLib"), &ClipLibrary::Get("AnimTestLib"));

  World w;
  Animation* a = nullptr;
  w.Build([&] {
    a = &w.CreateObject("R").AddComponent<Animation>();
    EXPECT_TRUE(a->AddClip(lib.Find("Idle")));
    EXPECT_TRUE(a->AddClip(lib.Find("Jab")));
    EXPECT_FALSE(a->AddClip(lib.Find("Kick")));  // nothing to add
  });
  EXPECT_EQ(a->clipCount(), 2);
  EXPECT_EQ(a->GetClip("Idle"), lib.Find("Idle").get());
  EXPECT_FLOAT_EQ((*a)["Jab"]->length(), 0.6f);
}

// ---------------------------------------------------------------- the animator

struct Receiver : Component {
  std::vector<std::string> got;
  void Say(std::string s) { got.push_back(s); }
  KRL_OPS(Receiver, Component, KRL_OP(Receiver, Say))
};

std::shared_ptr<AnimatorController> LoadingController() {
  auto in = AnimationClip::Make("LoadingIn", 0.49f, WrapMode::Once);
  in->AddEvent(0.2f, "Say", "covered");
  auto loop = AnimationClip::Make("LoadingLoop", 0.3f, WrapMode::Loop);
  loop->AddEvent(0.11f, "Say", "tick");
  auto out = AnimationClip::Make("LoadingOut", 0.2f, WrapMode::Once);
  out->AddEvent(0.19f, "Say", "gone");
  auto c = std::make_shared<AnimatorController>("Loading");
  c->AddState("LoadingIn", in, "LoadingLoop")
      .AddState("LoadingLoop", loop)
      .AddState("LoadingOut", out);
  return c;
}

TEST(AnimAnimator, NextStatesAndRealTimeUpdateAtTimeScaleZero) {
  struct Case {
    AnimatorUpdateMode mode;
    bool advances;
  } cases[] = {{AnimatorUpdateMode::RealTime, true}, {AnimatorUpdateMode::GameTime, false}};
  for (const auto& c : cases) {
    World w;
    Animator* an = nullptr;
    Receiver* r = nullptr;
    w.Build([&] {
      GameObject& go = w.CreateObject("Loading");
      an = &go.AddComponent<Animator>();
      an->SetController(LoadingController());
      an->updateMode = c.mode;
      r = &go.AddComponent<Receiver>();
    });
    w.SetTimeScale(0.0f);
    EXPECT_TRUE(an->Play("LoadingIn"));
    EXPECT_FALSE(an->Play("Nope"));
    w.RunFrames(15);  // 0.5 s of real time: In ends and the loop follows
    if (!c.advances) {
      EXPECT_TRUE(an->IsInState("LoadingIn"));
      EXPECT_EQ(an->stateTime(), 0.0f);
      EXPECT_TRUE(r->got.empty());
      continue;
    }
    EXPECT_EQ(r->got, (std::vector<std::string>{"covered"}));
    EXPECT_EQ(an->currentStateName(), "LoadingLoop");
    an->Play("LoadingLoop");  // current and playing: keeps its time
    w.RunFrames(9);           // 0.3 s
    EXPECT_EQ(r->got, (std::vector<std::string>{"covered", "tick"}));
    an->Play("LoadingOut");
    w.RunFrames(10);  // ends with no next state: holds there
    EXPECT_TRUE(an->IsInState("LoadingOut"));
    EXPECT_FALSE(an->IsPlaying());
    EXPECT_FLOAT_EQ(an->normalizedTime(), 1.0f);
    an->Play("LoadingOut");  // ended: plays again from its start
    EXPECT_TRUE(an->IsPlaying());
    w.RunFrames(10);
    EXPECT_EQ(r->got, (std::vector<std::string>{"covered", "tick", "gone", "gone"}));
  }
}

TEST(AnimAnimator, EntersTheDefaultStateWhenTheObjectComesUpAndHoldsWhenDisabled) {
  auto controller = LoadingController();
  controller->defaultState = "LoadingLoop";
  World w;
  Animator* an = nullptr;
  GameObject* go = nullptr;
  w.Build([&] {
    go = &w.CreateObject("Loading");
    go->SetActive(false);
    an = &go->AddComponent<Animator>();
    an->SetController(controller);
  });
  EXPECT_EQ(an->currentStateName(), "");
  go->SetActive(true);
  EXPECT_TRUE(an->IsInState("LoadingLoop"));
  w.RunFrames(3);
  an->SetEnabled(false);
  an->Play("LoadingIn");  // sets the state even while disabled
  w.RunFrames(3);
  EXPECT_TRUE(an->IsInState("LoadingIn"));
  EXPECT_EQ(an->stateTime(), 0.0f);
}

}  // namespace
}  // namespace krl

// The fight loop on the real arena: a round run out on the 1:45 clock, the clock's texts and
// marks, the bars' regeneration, limits and exhaustion, the round-start cue, and the damage,
// stamina and points entry points.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Routine.h"
#include "platform/media/TextMesh.h"

namespace krl {
namespace {

using FightLoopTest = ArenaTest;

// Keeps the round to the clock against a standing player: after every physics step the
// computer's attack kind is a punch (a slam would knock the player down for a count it never
// rises from) and both health bars stay off the knock-out level. In the last seconds the computer
// stands down, so no reel from its finisher is still running when the bell goes.
class RoundToTheClockPin : public Component {
 public:
  Ref<GameManager> gm;
  void Start() override { StartRoutine(Pin(), "Pin"); }
  Routine Pin() {
    for (;;) {
      co_await NextFixedStep();
      if (!gm) continue;
      if (gm->FinalOponent && gm->FinalOponent->PlayerInRange)
        gm->FinalOponent->RandomAttackValue = 1;
      if (gm->FinalOponent && gm->PlayTime && gm->RoundTimer < kStandDownAt)
        gm->FinalOponent->Playable = false;
      for (Transform* bar : {gm->PlayerHealth.get(), gm->CPUHealth.get()})
        if (bar && bar->localScale.x < kHealthFloor) bar->localScale.SetX(kHealthFloor);
    }
  }
  static constexpr float kHealthFloor = 0.5f;
  static constexpr float kStandDownAt = 3.0f;  // seconds left on the clock
};

// Index of the first transcript entry of that kind with exactly this text after `from`; -1 if none.
long FirstAfter(const std::string& kind, const std::string& text, long from) {
  const auto& e = Transcript::Get().Entries();
  for (size_t i = static_cast<size_t>(from + 1); i < e.size(); ++i)
    if (e[i].kind == kind && e[i].text == text) return static_cast<long>(i);
  return -1;
}

TEST_F(FightLoopTest, ARoundRunsOutOnTheClockWithOneBell) {
  World& w = Start();
  RunUntilLive();
  GameManager& g = gm();
  const double liveAt = w.time.time;
  w.Build([&] { w.CreateObject("RoundToTheClockPin").AddComponent<RoundToTheClockPin>().gm = &g; });
  EXPECT_TRUE(g.FinalPlayer->Playable);
  EXPECT_TRUE(g.FinalOponent->Playable);
  ASSERT_TRUE(w.RunUntil([&] { return g.EndOfRound; }, 110.0));
  // The round lasts the clock less the half second the bell comes early.
  EXPECT_NEAR(w.time.time - liveAt, 104.5, 0.1);
  EXPECT_FALSE(g.PlayTime);
  EXPECT_FALSE(g.FinalPlayer->Playable);
  EXPECT_FALSE(g.FinalOponent->Playable);
  EXPECT_LE(g.RoundTimer, 0.5f);
  EXPECT_GT(g.RoundTimer, 0.45f);
  EXPECT_EQ(g.TimerText->text(), "0:00");
  EXPECT_EQ(g.Min, 0);
  EXPECT_EQ(g.Sec, 0);
  EXPECT_TRUE(GameManagerTestAccess::DORC(g));

  // The clock's texts came in order, each second once.
  long at = -1;
  for (const char* t : {"1:44", "1:00", "0:59", "0:09", "0:00"}) {
    const long next = FirstAfter("text", std::string("TimerText: ") + t, at);
    EXPECT_GT(next, at) << t;
    at = next;
  }
  EXPECT_EQ(Lines("text", "TimerText: 1:30"), 1);

  // Nothing more happens on the clock: one bell, one fade of the HUD, the robots in their
  // end-of-round idles.
  w.RunFor(3.0);
  EXPECT_EQ(Lines("sound", "SingleHorn SingleHorn"), 1);
  EXPECT_EQ(Lines("clip", "GamePlayMenu GPFadeOut"), 1);
  EXPECT_TRUE(g.FinalPlayer->anim->IsPlaying("ERIdleLoop"));
  EXPECT_TRUE(g.FinalOponent->anim->IsPlaying("ERIdleLoop1"));
  EXPECT_LE(g.RoundTimer, 0.5f);
}

// A robot still reeling from a finisher when the bell goes does not get up over its end-of-round
// idle at the reel's end.
TEST_F(FightLoopTest, ARobotReelingAtTheBellEndsInItsEndOfRoundIdle) {
  World& w = Start();
  RunUntilLive();
  GameManager& g = gm();
  g.FinalOponent->Playable = false;
  g.RoundTimer = 1.0f;
  g.FinalPlayer->anim->Play("RightPunchIII");
  ASSERT_TRUE(w.RunUntil([&] { return g.EndOfRound; }, 2.0));
  w.RunFor(3.0);
  EXPECT_TRUE(g.FinalPlayer->anim->IsPlaying("ERIdleLoop"));
}

TEST_F(FightLoopTest, ClockTextsAndLastSecondsMarks) {
  Start();
  RunUntilLive();
  GameManager& g = gm();
  struct Case {
    float before;  // one step of 0.02 s later the clock stands 0.02 lower
    const char* text;
    bool KDLimited;
    bool NearEnd;
  };
  for (const Case& c : {Case{105.0f, "1:44", false, false}, Case{60.52f, "1:00", false, false},
                        Case{59.92f, "0:59", false, false}, Case{15.05f, "0:15", false, false},
                        Case{15.01f, "0:14", true, false}, Case{7.03f, "0:07", true, false},
                        Case{7.01f, "0:06", true, true}, Case{9.22f, "0:09", true, false},
                        Case{30.0f, "0:29", false, false}}) {
    SCOPED_TRACE(c.before);
    g.RoundTimer = c.before;
    g.FixedUpdate();
    EXPECT_EQ(g.TimerText->text(), c.text);
    EXPECT_EQ(g.KDLimited, c.KDLimited);
    EXPECT_EQ(g.NearEnd, c.NearEnd);
    EXPECT_TRUE(g.PlayTime);
  }
}

// Every step stands the robots upright about their yaw; a pure turn is left bit for bit as it is,
// whatever the signs of its zeros.
TEST_F(FightLoopTest, EachStepTakesPitchAndRollOffARobotAndLeavesATurnAsItIs) {
  World& w = Start();
  RunUntilLive();
  GameManager& g = gm();
  Transform& t = g.FinalPlayer->transform();
  struct Case {
    const char* what;
    Quat rotation;
    float yaw;
    bool kept;  // the rotation's bits stay
  };
  const Case cases[] = {
      {"a quarter turn", {0.0f, 0.70710677f, 0.0f, 0.70710677f}, 90.0f, true},
      {"a turn with negative zeros", {-0.0f, -0.70710677f, -0.0f, 0.70710677f}, 270.0f, true},
      {"tilted forward", Quat::Euler(30.0f, 90.0f, 0.0f), 90.0f, false},
      {"rolled", Quat::Euler(0.0f, 45.0f, 20.0f), 45.0f, false},
      {"a hair of roll", {0.0f, 0.70710677f, 1e-6f, 0.70710677f}, 90.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.localRotation = c.rotation;
    g.FixedUpdate();
    const Quat q = t.localRotation;
    if (c.kept) {
      EXPECT_EQ(std::memcmp(&q, &c.rotation, sizeof q), 0);
    } else {
      EXPECT_NE(std::memcmp(&q, &c.rotation, sizeof q), 0);
    }
    const Vec3 e = t.localEulerAngles();
    EXPECT_EQ(e.x, 0.0f);
    EXPECT_EQ(e.z, 0.0f);
    EXPECT_NEAR(e.y, c.yaw, 1e-3f);
  }
  (void)w;
}

TEST_F(FightLoopTest, BarsRegenerateAreCutToHealthAndHeldAtTheirFloors) {
  World& w = Start();
  RunUntilLive();
  GameManager& g = gm();
  // Stamina is never above health: the whole scale is copied.
  g.PlayerHealth->localScale.SetX(0.9f);
  g.FixedUpdate();
  EXPECT_FLOAT_EQ(g.PlayerSTA->localScale.x, g.PlayerHealth->localScale.x);
  EXPECT_GT(g.PlayerHealth->localScale.x, 0.9f);  // regenerating toward full
  // Health is held at the knock-out level while the round is live, and not after.
  g.CPUHealth->localScale.SetX(0.1f);
  g.FixedUpdate();
  EXPECT_FLOAT_EQ(g.CPUHealth->localScale.x, 0.2f);
  g.PlayTime = false;
  g.CPUHealth->localScale.SetX(0.1f);
  g.FixedUpdate();
  EXPECT_FLOAT_EQ(g.CPUHealth->localScale.x, 0.1f);
  g.PlayTime = true;
  (void)w;
}

TEST_F(FightLoopTest, AnExhaustedRobotRecoversFiveSecondsAfterItIsLetGo) {
  World& w = Start();
  RunUntilLive();
  GameManager& g = gm();
  g.FinalOponent->Playable = false;  // no punch of the computer's touches the bars read here
  g.PlayerHealth->localScale.SetX(1.0f);
  g.PlayerSTA->localScale.SetX(0.14f);  // below the level: floored to it, and exhausted
  g.FinalPlayer->BeenGrabed = true;     // held as it runs out
  g.FinalOponent->GrabMove = true;      // by the computer, or the fight loop lets it go at once
  g.FixedUpdate();
  ASSERT_TRUE(g.PlayerEnergyLow);
  const float health = g.PlayerHealth->localScale.x;  // this step still regenerated
  EXPECT_TRUE(g.PlayerSTAFlash->IsPlaying("StaminaFlash"));
  EXPECT_FALSE(g.CPUEnergyLow);
  // Held, it stays exhausted however long; an exhausted robot regains nothing.
  w.RunFor(6.0);
  EXPECT_TRUE(g.PlayerEnergyLow);
  EXPECT_FLOAT_EQ(g.PlayerHealth->localScale.x, health);
  EXPECT_FLOAT_EQ(g.PlayerSTA->localScale.x, 0.15f);
  g.FinalPlayer->BeenGrabed = false;
  g.FinalOponent->GrabMove = false;
  w.RunFor(4.8);
  EXPECT_TRUE(g.PlayerEnergyLow);
  // Exhausted, it takes double damage and spends no stamina.
  Random::ScriptFloat(0.1f);
  const float before = g.PlayerHealth->localScale.x;
  g.PlayerDamage(0.1f, 0.1f);
  EXPECT_NEAR(before - g.PlayerHealth->localScale.x, 4.2f / 1500 + 0.08f, 1e-5f);
  EXPECT_FLOAT_EQ(g.PlayerSTA->localScale.x, 0.15f);
  w.RunFor(0.3);
  EXPECT_FALSE(g.PlayerEnergyLow);
  EXPECT_GE(g.PlayerSTA->localScale.x, 0.151f);
  EXPECT_LT(g.PlayerSTA->localScale.x, 0.2f);
  EXPECT_FALSE(g.PlayerSTAFlash->IsPlaying("StaminaFlash"));
  EXPECT_EQ(Lines("clip", "PlayerSTA StaminaNormal"), 1);
}

TEST_F(FightLoopTest, RoundStartWaitsHalfASecondAndAResumeIsImmediate) {
  World& w = Start();
  RunUntilLive();
  GameManager& g = gm();
  // A resume after the pause menu: at once, with time running again.
  g.PlayTime = false;
  g.FinalPlayer->Playable = false;
  g.ResumeTime = true;
  Time::SetTimeScale(0.0f);
  g.PlayTimeTrue();
  EXPECT_TRUE(g.PlayTime);
  EXPECT_TRUE(g.FinalPlayer->Playable);
  EXPECT_FALSE(g.ResumeTime);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // A round start: the robots go to their idles and fighting starts 0.5 s later.
  g.PlayTime = false;
  g.PlayTimeTrue();
  EXPECT_FALSE(g.PlayTime);
  w.RunFor(0.4);
  EXPECT_FALSE(g.PlayTime);
  w.RunFor(0.2);
  EXPECT_TRUE(g.PlayTime);
  EXPECT_TRUE(g.GPMusicHolder->activeSelf());
}

TEST_F(FightLoopTest, DamageStaminaAndPointsThroughTheDirector) {
  struct Case {
    const char* difficulty;
    float level;
    float playerLoss;  // for a draw of 0.1
    float cpuLoss;
  };
  for (const Case& c : {Case{"Normal", 1, 4.2f / 1500 + 0.04f, 0.1f / 4.2f},
                        Case{"Hard", 5, 5.2f / 1500 + 0.1f / 3, 0.1f / 5.2f + 0.0025f},
                        Case{"Easy", 7, 3.2f / 1500 + 0.1f / 3.5f, 0.1f / 3.2f + 0.0035f},
                        Case{"Brutal", 2, 4.2f / 1500 + 0.1f / 3, 0.1f / 4.2f}}) {
    SCOPED_TRACE(c.difficulty);
    World& w = Start({.difficulty = c.difficulty, .level = c.level});
    w.Frame();
    GameManager& g = gm();
    Random::ScriptFloat(0.1f);   // the damage draw
    Random::ScriptFloat(0.05f);  // a fresh draw for the stamina it costs
    g.PlayerDamage(0.0f, 0.2f);
    EXPECT_NEAR(1.25f - g.PlayerHealth->localScale.x, c.playerLoss, 1e-5f);
    EXPECT_NEAR(1.25f - g.PlayerSTA->localScale.x, 0.1f, 1e-5f);
    Random::ScriptFloat(0.1f);
    Random::ScriptFloat(0.1f);
    g.CPUDamage(0.0f, 0.2f);
    EXPECT_NEAR(1.25f - g.CPUHealth->localScale.x, c.cpuLoss, 1e-5f);
    EXPECT_NEAR(1.25f - g.CPUSTA->localScale.x, 0.2f, 1e-5f);
  }
  // Points: the player's are a third of the draw, the computer's the multiplier's half of it in
  // single precision (Hard, a draw of 10: 9, where double precision would give 8).
  World& w = Start({.difficulty = "Hard"});
  w.Frame();
  GameManager& g = gm();
  for (int d : {5, 6, 7}) {
    Random::ScriptInt(d);
    g.IROPointCounter(5, 8);
  }
  EXPECT_EQ(g.iROPoints, 1 + 2 + 2);
  Random::ScriptInt(10);
  g.IRTPointCounter(10, 11);
  EXPECT_EQ(g.iRTPoints, 9);
}

}  // namespace
}  // namespace krl

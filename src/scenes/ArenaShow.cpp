// The arena's presentation: the overlays and their clips, the entrance robots with the gate, the
// studio robots, the credits roll and the equalizer. The clip events chain the whole match:
// - scene start, "IntroTransition": ChangeView and PlayDemoCam 0.1, MusicChange 0.5,
//   StartTheShow 2.0;
// - each entrance robot (8 s): OpenTheGate 0.2, cheers 1.0 and 2.0, Transition 5.5,
//   VSTransition 7.5;
// - "VSTransition" (3 s): NameChanger 0.5, ShowAd 2.0, and 2 s later the fight transition;
// - "FightTransition" (4 s): StartAC 2.8 (round 1 or 3), StartTheGame 3.0 (the HUD's cue);
// - the skip: "SkipDemo" (1 s): SkipDemo 0.8; "SkipDemoOut" (1.5 s): AudioIn 0.2, ShowAd 1.0.
//
// `StartAC` comes before `StartTheGame`: in round 3 it prepares the round (`StartNewRound` leaves
// the fighters unplayable), so the round-start cue that `StartTheGame` gives must follow it.
#include <memory>
#include <string>

#include "match/Credits.h"
#include "match/Equalizer.h"
#include "match/TransitionScreen.h"
#include "match/iRobotDemoController.h"
#include "match/iRobotIdle.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "scenes/ArenaParts.h"
#include "scenes/SceneLook.h"

namespace krl::scenes::arena {

namespace {

constexpr const char* kKeys[] = {"Purple", "White", "iRobot", "Blue",  "Buster", "Sonic",
                                 "Soman",  "Shawo", "Piret",  "Rebel", "Rhyno"};

constexpr float kEntranceLength = 8.0f;
constexpr float kReactionLength = 3.0f;  // the studio robots' score reactions
constexpr float kIdleLength = 4.0f;
constexpr float kWinLength = 3.0f;
constexpr float kChampLength = 4.0f;
constexpr float kCreditsLength = 12.0f;

// A clip player that starts its one clip whenever its object becomes active.
Comp<Animation> AutoClip(const ClipDef& def) {
  auto clip = MakeClip(def);
  return std::move(
      Comp<Animation>().Set(&Animation::playAutomatically, true).Do([clip](Animation& a) {
        a.SetDefaultClip(clip);
      }));
}

// An overlay's name plates and pictures, one pair per key, hidden; the plates' anchors beside them.
void Plates(Obj& overlay, Comp<TransitionScreen>& ts, const std::string& prefix) {
  std::vector<Obj> children;
  auto anchor = [&](const char* name, Vec3 at, Vec3 scale) {
    children.push_back(std::move(Obj(prefix + name).At(at).Scaled(scale)));
    ts.Ref(name, "./" + prefix + name);
  };
  anchor("LeftPos", {-3.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  anchor("RightPos", {3.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 1.0f});
  anchor("PicLeftPos", {-3.0f, -1.0f, 0.0f}, {2.0f, 2.0f, 1.0f});
  anchor("PicRightPos", {3.0f, -1.0f, 0.0f}, {-2.0f, 2.0f, 1.0f});
  for (const char* key : kKeys) {
    const std::string k(key);
    children.push_back(std::move(Obj(prefix + k + "Name").Inactive()));
    children.push_back(std::move(Obj(prefix + k + "Pic").Inactive()));
    ts.Ref(k + "Name", "./" + prefix + k + "Name").Ref(k + "Pic", "./" + prefix + k + "Pic");
  }
  overlay.Holds(std::move(children));
}

Obj IntroTransition() {
  Obj o("IntroTransition");
  o.With(Clips({{"IntroTransition",
                 3.0f,
                 WrapMode::Once,
                 {{0.1f, "ChangeView"},
                  {0.1f, "PlayDemoCam"},
                  {0.5f, "MusicChange"},
                  {2.0f, "StartTheShow"}}}}),
         Comp<TransitionScreen>().Ref("DemoCam", "DemoCamIntro"));
  return o;
}

Obj DemoCamIntro() {
  Obj o("DemoCamIntro");
  o.At({0.0f, 4.0f, -12.0f})
      .With(Comp<Camera>().Set(&Camera::depth, 2.0f), Clips({{"DemoCamIntro", 2.0f}}))
      .Inactive();
  return o;
}

// The overlay of the show's name plates, which the logo transition wipes between the robots.
Obj ShowOverlay() {
  Obj o("Transition");
  Comp<TransitionScreen> ts;
  ts.Set(&TransitionScreen::HasPic, true);
  Plates(o, ts, "");
  o.With(Clips({{"LogoTransition", 1.0f}}), std::move(ts));
  return o;
}

Obj VersusOverlay() {
  Obj o("VSTransition");
  Comp<TransitionScreen> ts;
  ts.Set(&TransitionScreen::HasPic, true).Ref("FightTransition", "FightTransition");
  Plates(o, ts, "VS");
  o.With(Clips({{"VSTransition", 3.0f, WrapMode::Once, {{0.5f, "NameChanger"}, {2.0f, "ShowAd"}}}}),
         std::move(ts));
  return o;
}

Obj FightOverlay() {
  Obj o("FightTransition");
  o.With(Clips({{"FightTransition",
                 4.0f,
                 WrapMode::Once,
                 {{2.8f, "StartAC"}, {3.0f, "StartTheGame"}}}}),
         Comp<TransitionScreen>()
             .Ref("ThisCamera", "./FightTransitionCam")
             .Ref("GamePlayCameraAnim", "./GamePlayCamera"))
      // Its camera draws nothing (it stood at the ring's centre over every other picture); the
      // transition switches its object off when the game starts.
      .Holds({std::move(
                  Obj("FightTransitionCam").With(Comp<Camera>().Set(&Camera::depth, 3.0f).Off())),
              std::move(Obj("GamePlayCamera").With(Clips({{"StartTheGame", 1.0f}})))});
  return o;
}

// The cut of the show's skip: the director's `SkipDemoAnim`.
Obj SkipCut() {
  Obj o("SkipDemo");
  o.With(Clips({{"SkipDemo", 1.0f, WrapMode::Once, {{0.8f, "SkipDemo"}}},
                {"SkipDemoOut", 1.5f, WrapMode::Once, {{0.2f, "AudioIn"}, {1.0f, "ShowAd"}}}}),
         Comp<TransitionScreen>().Ref("FightTransition", "FightTransition"));
  return o;
}

// A show robot's look: legs, torso and head in the plain colours.
std::vector<ComponentDef> ShowRobotLook() {
  return {look::BoxVisual({0.7f, 0.7f, 0.45f}, look::kRobotPlain, {0.0f, 0.35f, 0.0f}),
          look::BoxVisual({0.9f, 1.1f, 0.6f}, look::kRobotPlain, {0.0f, 1.35f, 0.0f}),
          look::BoxVisual({0.45f, 0.42f, 0.45f}, look::kRobotPlain, {0.0f, 2.1f, 0.0f}),
          look::BoxVisual({0.3f, 0.3f, 0.3f}, look::kRobotPlainFists, {0.3f, 1.6f, 0.4f}),
          look::BoxVisual({0.3f, 0.3f, 0.3f}, look::kRobotPlainFists, {-0.3f, 1.6f, 0.4f})};
}

Obj EntranceRobot(const std::string& key) {
  Obj o(key + "Demo");
  for (ComponentDef& c : ShowRobotLook()) o.With(std::move(c));
  o.At({0.0f, 0.0f, 8.0f})
      .With(AutoClip({key + "Entrance",
                      kEntranceLength,
                      WrapMode::Once,
                      {{0.2f, "OpenTheGate"},
                       {1.0f, "PlayCheer1"},
                       {2.0f, "PlayCheer2"},
                       {5.5f, "Transition"},
                       {7.5f, "VSTransition"}}}),
            Comp<iRobotDemoController>())
      .Inactive();
  return o;
}

Obj StudioRobot(const std::string& key, bool hasCredits) {
  const float r = kReactionLength;
  auto reaction = [r](const char* name) {
    return ClipDef{name, r, WrapMode::Once, {{r, "EndOfRoundP2"}}};
  };
  std::vector<ClipDef> clips;
  // The idles carry the show's music change one second in (within the 4.5 s the show allows).
  for (const char* idle : {"Idle1", "Idle2"})
    clips.push_back({idle, kIdleLength, WrapMode::Loop, {{1.0f, "MusicChange"}}});
  for (const char* name : {"ROLower1", "ROLower2", "ROHigher1", "ROHigher2", "RTLower1", "RTLower2",
                           "RTHigher1", "RTHigher2", "ERRobotOneHigher", "ERRobotTwoHigher"})
    clips.push_back(reaction(name));
  // Any robot may be the champion: every win clip offers the champion scene, which acts only
  // when the director has one to show.
  for (const char* win : {"Win1", "Win2"})
    clips.push_back({win,
                     kWinLength,
                     WrapMode::Once,
                     {{kWinLength, "ShowResults"}, {kWinLength, "FinalCutScene"}}});
  clips.push_back({"LoseAnim", kWinLength, WrapMode::Once, {{kWinLength, "ShowResults"}}});
  clips.push_back({"LoseAnimKD", kWinLength, WrapMode::Once, {{kWinLength, "ShowResults"}}});
  clips.push_back({"iRobotWinChamp",
                   kChampLength,
                   WrapMode::Once,
                   {{0.5f, "CutTheMusic"}, {kChampLength, "StartCredits"}}});

  Comp<iRobotIdle> idle;
  idle.Ref("anim", ".")
      .Ref("gameManager", "GameManager")
      .Ref("DemoCam", RefSource("./" + key + "DemoCam"))
      .Set(&iRobotIdle::IdleAnims, {"Idle1", "Idle2"})
      .Set(&iRobotIdle::ROLowerPoints, {"ROLower1", "ROLower2"})
      .Set(&iRobotIdle::ROHigherPoints, {"ROHigher1", "ROHigher2"})
      .Set(&iRobotIdle::RTLowerPoints, {"RTLower1", "RTLower2"})
      .Set(&iRobotIdle::RTHigherPoints, {"RTHigher1", "RTHigher2"})
      .Set(&iRobotIdle::WinClip, {"Win1", "Win2"});
  if (hasCredits) idle.Ref("CreditsAC", "Credits");

  Obj o(key + "Idle");
  for (ComponentDef& c : ShowRobotLook()) o.With(std::move(c));
  o.At({0.0f, 0.0f, 40.0f})
      .With(Clips(std::move(clips)), std::move(idle))
      .Holds({std::move(Obj(key + "DemoCam")
                            .At({0.0f, 2.0f, -6.0f})
                            .With(Comp<Camera>().Set(&Camera::depth, 2.0f))
                            .Inactive())})
      .Inactive();
  return o;
}

// The roll: its animator is switched off until the champion scene switches it on. Its clip
// switches on the holder of the credits' music, which starts as it comes on and plays on through
// the listener's pause.
Obj CreditsRoll() {
  Obj o("Credits");
  auto roll = MakeClip({"CreditsRoll",
                        kCreditsLength,
                        WrapMode::Once,
                        {{0.5f, "CutAudio"},
                         {2.0f, "MakeCreditSkipAvailable"},
                         {3.0f, "Deactivate"},
                         {kCreditsLength, "LoadMainMenu"}},
                        {{"CreditsMusicHolder", CurveProperty::Active, {{0.0f, 1.0f}}}}});
  auto controller = std::make_shared<AnimatorController>("Credits");
  controller->AddState("CreditsRoll", roll);
  controller->defaultState = "CreditsRoll";
  o.With(Comp<Animator>().Do([controller](Animator& a) { a.SetController(controller); }).Off(),
         Comp<Credits>().Ref("GM1", "GameManager").Ref("iRoboIdle", "StudioRobots/iRobotIdle"))
      .Holds({std::move(
          Obj("CreditsMusicHolder")
              .Holds({std::move(
                  Obj("CreditsMusic")
                      .With(Sound("CreditsMusic", 90.0f).Set(&AudioSource::playOnAwake, true)))})
              .Inactive())});
  return o;
}

// A row of bars behind the ring. Each bar's beat asks it for a new height, and a box sweeping
// down through the row strikes every bar (in a replay the first strike slows it); the limiter
// over the last bar keeps its jumps low.
Obj EqualizerRow() {
  constexpr int kBars = 5;
  std::vector<Obj> bars;
  for (int i = 0; i < kBars; ++i) {
    const float x = -4.0f + 2.0f * static_cast<float>(i);
    bars.push_back(std::move(Obj("EqualizerBar" + std::to_string(i + 1))
                                 .At({x, -2.59f, 12.0f})
                                 .With(Comp<BoxCollider>()
                                           .Set(&BoxCollider::size, {0.5f, 0.2f, 0.5f})
                                           .Set(&Collider::isTrigger, true),
                                       Comp<Equalizer>(),
                                       AutoClip({"EqualizerBeat",
                                                 0.6f + 0.1f * static_cast<float>(i),
                                                 WrapMode::Loop,
                                                 {{0.0f, "GetPos"}}}))));
  }
  bars.push_back(std::move(Obj("EqualizerLimiter")
                               .At({4.0f, -2.2f, 12.0f})
                               .With(Comp<BoxCollider>()
                                         .Set(&BoxCollider::size, {0.5f, 0.2f, 0.5f})
                                         .Set(&Collider::isTrigger, true))));
  // The strike: a thin box that sweeps down through the row's rest heights every two seconds.
  bars.push_back(std::move(
      Obj("EqualizerBox")
          .Tag("Equalizer")
          .At({0.0f, -1.9f, 12.0f})
          .With(
              Comp<BoxCollider>()
                  .Set(&BoxCollider::size, {10.0f, 0.05f, 0.5f})
                  .Set(&Collider::isTrigger, true),
              AutoClip({"EqualizerDrop",
                        2.0f,
                        WrapMode::Loop,
                        {},
                        {{"", CurveProperty::LocalPositionY, {{0.0f, -1.9f}, {2.0f, -3.0f}}}}}))));
  Obj row("Equalizer");
  row.Holds(std::move(bars));
  return row;
}

}  // namespace

std::vector<Obj> Presentation(bool hasCredits) {
  std::vector<Obj> out;
  out.push_back(IntroTransition());
  out.push_back(DemoCamIntro());
  out.push_back(ShowOverlay());
  out.push_back(VersusOverlay());
  out.push_back(FightOverlay());
  out.push_back(SkipCut());
  out.push_back(std::move(Obj("GateHolder").With(Clips({{"Gate", 2.0f}}))));
  std::vector<Obj> entrance, studio;
  for (const char* key : kKeys) {
    entrance.push_back(EntranceRobot(key));
    studio.push_back(StudioRobot(key, hasCredits));
    // The studio set shown with each robot.
    studio.push_back(std::move(Obj(std::string(key) + "IdleBS").Inactive()));
  }
  out.push_back(std::move(Obj("EntranceRobots").Holds(std::move(entrance))));
  out.push_back(std::move(Obj("StudioRobots").Holds(std::move(studio))));
  if (hasCredits) out.push_back(CreditsRoll());
  return out;
}

Obj Equalizers() { return EqualizerRow(); }

}  // namespace krl::scenes::arena

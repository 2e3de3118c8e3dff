// The arena's presentation: the overlays and their clips, the entrance robots with the gate, the
// studio robots, the credits roll and the equalizer. The clip events chain the whole match:
// - scene start, "IntroTransition": ChangeView and PlayDemoCam 0.1, MusicChange 0.5,
//   StartTheShow 2.0;
// - each entrance robot (8 s): OpenTheGate 0.2, cheers 1.0 and 2.0, Transition 5.5,
//   VSTransition 7.5;
// - "VSTransition" (3 s): NameChanger 0.5, ShowAd 2.0, and 2 s later the fight transition;
// - "FightTransition" (4 s): its wipe on up to 2.9, StartAC 2.8 (round 1 or 3), StartTheGame 3.0
//   (the HUD's cue);
// - the skip: "SkipDemo" (1 s): SkipDemo 0.8; "SkipDemoOut" (1.5 s): AudioIn 0.2, ShowAd 1.0.
//
// `StartAC` comes before `StartTheGame`: in round 3 it prepares the round (`StartNewRound` leaves
// the fighters unplayable), so the round-start cue that `StartTheGame` gives must follow it.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/RobotNames.h"
#include "match/Credits.h"
#include "match/Equalizer.h"
#include "match/GameManager.h"
#include "match/TransitionScreen.h"
#include "match/iRobotDemoController.h"
#include "match/iRobotIdle.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/Renderer.h"
#include "platform/physics/Collider.h"
#include "scenes/ArenaParts.h"
#include "scenes/ArenaScene.h"
#include "scenes/RobotBody.h"
#include "scenes/SceneLook.h"

namespace krl::scenes::arena {

namespace {

constexpr float kEntranceLength = 8.0f;
constexpr float kReactionLength = 3.0f;  // the studio robots' score reactions
constexpr float kIdleLength = 4.0f;
constexpr float kWinLength = 3.0f;
constexpr float kChampLength = 4.0f;
// The roll's length; it moves at the pace that takes its column through the picture in that
// time (about 120 pixels a second at 720 lines: each line stands some six seconds on the screen).
constexpr float kCreditsLength = 24.0f;

// A clip player that starts its one clip whenever its object becomes active.
Comp<Animation> AutoClip(const ClipDef& def) {
  auto clip = MakeClip(def);
  return std::move(
      Comp<Animation>().Set(&Animation::playAutomatically, true).Do([clip](Animation& a) {
        a.SetDefaultClip(clip);
      }));
}

// A robot's picture on an overlay: its figure in the robot's own colour (which robot it is) on a
// frame and a backing in the colours of its side in the match (the player's blue, the computer's
// red), the colours its body wears in the show and in the ring. Frame and backing show only while
// the overlay's own switch shows the figure.
Obj Picture(const std::string& name, const std::string& key, Color color) {
  auto sided = [&](const char* part, Vec3 size, int order, Color player, Color oponent,
                   Color plain) {
    Obj o(part);
    o.With(look::QuadVisual(size, plain, order),
           std::move(Comp<LookSwitch>()
                         .Set(&LookSwitch::PaintsSides, true)
                         .Set(&LookSwitch::PlayerBody, player)
                         .Set(&LookSwitch::OponentBody, oponent)
                         .Set(&LookSwitch::PlainBody, plain)
                         .Ref("SideOf", "GameManager")
                         .Ref("OnlyWith", "../..")
                         .Set(&LookSwitch::SideKey, key)));
    return o;
  };
  // The backing: the side's colour, dark enough for the figure to stand out on it.
  constexpr Color kPlayerBacking{0.05f, 0.12f, 0.30f};
  constexpr Color kOponentBacking{0.28f, 0.05f, 0.04f};
  Obj o(name);
  o.With(look::QuadVisual({0.36f, 0.34f, 1.0f}, color, look::kTop, {0.0f, 0.5f, 0.0f}),
         look::QuadVisual({0.72f, 0.62f, 1.0f}, color, look::kTop, {0.0f, 0.0f, 0.0f}),
         look::QuadVisual({0.5f, 0.5f, 1.0f}, color, look::kTop, {0.0f, -0.6f, 0.0f}))
      .Holds({sided("Frame", {1.9f, 1.9f, 1.0f}, look::kMid, look::kPlayerBody, look::kOponentBody,
                    look::kPanelEdge),
              sided("Backing", {1.6f, 1.6f, 1.0f}, look::kMid + 1, kPlayerBacking, kOponentBacking,
                    look::kPanel)})
      .Inactive();
  return o;
}

// A robot's name plate: its display name on a bar.
Obj NamePlate(const std::string& name, const std::string& key) {
  Obj o(name);
  o.With(look::QuadVisual({3.6f, 0.8f, 1.0f}, look::kButton, look::kMid),
         look::Caption(std::string(RobotNames::DisplayName(key)), look::kTextBig, look::kTextGold))
      .Inactive();
  return o;
}

// An overlay's name plates and pictures, one pair per key, hidden, at `platesAt` and `picturesAt`;
// the anchors the versus screen puts the match's two robots on.
void Plates(Obj& overlay, Comp<TransitionScreen>& ts, const std::string& prefix, Vec3 platesAt,
            Vec3 picturesAt) {
  std::vector<Obj> children;
  auto anchor = [&](const char* name, Vec3 at, Vec3 scale) {
    children.push_back(std::move(Obj(prefix + name).At(at).Scaled(scale)));
    ts.Ref(name, "./" + prefix + name);
  };
  anchor("LeftPos", {-4.8f, -2.4f, 0.0f}, {1.0f, 1.0f, 1.0f});
  anchor("RightPos", {4.8f, -2.4f, 0.0f}, {1.0f, 1.0f, 1.0f});
  anchor("PicLeftPos", {-4.8f, 0.6f, 0.0f}, {2.0f, 2.0f, 1.0f});
  anchor("PicRightPos", {4.8f, 0.6f, 0.0f}, {2.0f, 2.0f, 1.0f});
  for (const RobotName& robot : RobotNames::kAll) {
    const std::string k(robot.key);
    children.push_back(std::move(NamePlate(prefix + k + "Name", k).At(platesAt)));
    children.push_back(std::move(Picture(prefix + k + "Pic", k, robot.color).At(picturesAt)));
    ts.Ref(k + "Name", "./" + prefix + k + "Name").Ref(k + "Pic", "./" + prefix + k + "Pic");
  }
  overlay.Holds(std::move(children));
}

// The overlays stand in the HUD's plane, in front of the HUD, where the HUD camera draws them over
// the show's and the studio's pictures.
constexpr Vec3 kOverlayPlace{0.0f, kHudY, -0.5f};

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

// The intro's wide shot over the empty ring toward the gate, from high in front of the ring,
// sinking a little as it plays. The cameras draw over one another, so a backdrop far behind the
// arena fills the rest of its picture in the screen's own background colour: the entrance shot
// under it never shows through.
Obj DemoCamIntro() {
  constexpr Color kBackdrop{kRenderBackground.r / 255.0f, kRenderBackground.g / 255.0f,
                            kRenderBackground.b / 255.0f};
  Obj o("DemoCamIntro");
  o.At({0.0f, 9.0f, 24.0f})
      .Turned({18.0f, 180.0f, 0.0f})
      .With(Comp<Camera>().Set(&Camera::depth, 2.0f),
            Clips({{"DemoCamIntro",
                    2.0f,
                    WrapMode::Once,
                    {},
                    {{"", CurveProperty::LocalPositionY, {{0.0f, 9.0f}, {2.0f, 7.5f}}},
                     {"", CurveProperty::LocalPositionZ, {{0.0f, 24.0f}, {2.0f, 20.0f}}}}}}))
      .Holds({std::move(Obj("IntroBackdrop")
                            .At({0.0f, 0.0f, 400.0f})
                            .With(look::QuadVisual({4000.0f, 4000.0f, 1.0f}, kBackdrop)))})
      .Inactive();
  return o;
}

// The overlay of the show's name plates, which the logo transition wipes between the robots. The
// plate of the robot that has entered stays in the corner while the show lasts (its skip button
// stands until the versus screen or a skip).
Obj ShowOverlay() {
  Obj o("Transition");
  Comp<TransitionScreen> ts;
  ts.Set(&TransitionScreen::HasPic, true);
  Plates(o, ts, "", {-4.3f, -3.7f, 0.0f}, {-7.3f, -3.4f, 0.0f});
  // The wipe sweeps over the show's picture from the top of the screen down to just above the row
  // of the plates, pictures and the skip button, and under them, so that it never cuts a plate
  // that stands in the corner while it passes.
  Obj wipe("LogoWipe");
  wipe.At({-11.0f, 1.6f, 0.0f})
      .With(look::QuadVisual({3.0f, 8.0f, 1.0f}, look::kNotice, look::kMid - 1),
            std::move(look::ShownWhilePlaying({"LogoTransition"}).Ref("StatesOf", "..")));
  o.Holds({std::move(wipe)});
  o.At(kOverlayPlace)
      .With(
          Clips({{"LogoTransition",
                  1.0f,
                  WrapMode::Once,
                  {},
                  {{"LogoWipe", CurveProperty::LocalPositionX, {{0.0f, -11.0f}, {1.0f, 11.0f}}}}}}),
          std::move(ts), look::ShownWhileActive("GamePlayMenu/SkipDemoButton"));
  return o;
}

// The versus screen: both robots side by side, shown while its clip plays.
Obj VersusOverlay() {
  Obj o("VSTransition");
  Comp<TransitionScreen> ts;
  ts.Set(&TransitionScreen::HasPic, true).Ref("FightTransition", "FightTransition");
  Plates(o, ts, "VS", {0.0f, -2.4f, 0.0f}, {0.0f, 0.6f, 0.0f});
  o.At(kOverlayPlace)
      .With(
          look::QuadVisual({20.0f, 11.0f, 1.0f}, look::kOverlay, look::kBack),
          look::Caption("VS", 2.0f, look::kNotice),
          Clips(
              {{"VSTransition", 3.0f, WrapMode::Once, {{0.5f, "NameChanger"}, {2.0f, "ShowAd"}}}}),
          std::move(ts), look::ShownWhilePlaying({"VSTransition"}));
  return o;
}

// The fight transition's look, the same before round 1 and before round 3: three slanted stripes
// in the two sides' colours and the notice's sweep across the screen, one after the other, over
// whatever is under them (the fight camera's round-start shot, or the studio after round 2's
// results) until the round's cue. The transition's clip switches the wipe on for that time, and
// the wipe's own clip moves the stripes as it comes on.
constexpr float kWipeLength = 2.9f;  // up to the round's cue, StartTheGame at 3.0
Obj FightWipe() {
  constexpr float kFrom = -12.0f, kTo = 12.0f;  // off the screen's sides (8.9 at 16:9)
  constexpr float kCross = 2.2f, kStagger = 0.35f;
  const Color colours[] = {look::kPlayerBody, look::kNotice, look::kOponentBody};
  std::vector<Obj> stripes;
  std::vector<CurveDef> moves;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "FightStripe" + std::to_string(i + 1);
    const float start = kStagger * static_cast<float>(i);
    stripes.push_back(std::move(Obj(name)
                                    .At({kFrom, 0.0f, -0.1f * static_cast<float>(i)})
                                    .Turned({0.0f, 0.0f, 15.0f})
                                    .With(look::QuadVisual({1.4f, 14.0f, 1.0f}, colours[i]))));
    moves.push_back({name, CurveProperty::LocalPositionX, {{start, kFrom}, {start + kCross, kTo}}});
  }
  Obj o("FightWipe");
  o.At(kOverlayPlace)
      .With(AutoClip({"FightWipe", kWipeLength, WrapMode::Once, {}, std::move(moves)}))
      .Holds(std::move(stripes))
      .Inactive();
  return o;
}

Obj FightOverlay() {
  Obj o("FightTransition");
  o.With(Clips({{"FightTransition",
                 4.0f,
                 WrapMode::Once,
                 {{2.8f, "StartAC"}, {3.0f, "StartTheGame"}},
                 {{"FightWipe",
                   CurveProperty::Active,
                   {{0.0f, 1.0f}, {kWipeLength, 1.0f}, {kWipeLength + 0.05f, 0.0f}}}}}}),
         Comp<TransitionScreen>()
             .Ref("ThisCamera", "./FightTransitionCam")
             .Ref("GamePlayCameraAnim", "./GamePlayCamera"))
      // Its camera draws nothing (it stood at the ring's centre over every other picture); the
      // transition switches its object off when the game starts.
      .Holds({std::move(
                  Obj("FightTransitionCam").With(Comp<Camera>().Set(&Camera::depth, 3.0f).Off())),
              std::move(Obj("GamePlayCamera").With(Clips({{"StartTheGame", 1.0f}}))), FightWipe()});
  return o;
}

// The cut of the show's skip: the director's `SkipDemoAnim`. It draws nothing; its switch, on
// from the cut's first clip to the scene's end, tells the skip button that it has been used.
Obj SkipCut() {
  Obj o("SkipDemo");
  o.With(Clips({{"SkipDemo", 1.0f, WrapMode::Once, {{0.8f, "SkipDemo"}}},
                {"SkipDemoOut", 1.5f, WrapMode::Once, {{0.2f, "AudioIn"}, {1.0f, "ShowAd"}}}}),
         Comp<TransitionScreen>().Ref("FightTransition", "FightTransition"),
         look::ShownBetween({"SkipDemo", "SkipDemoOut"}, {}));
  return o;
}

using robot::Pose;
using robot::PoseKey;

// The entrance: the robot stands behind the gate (at the far end of the ring, facing the fight
// camera) until it opens, walks to the ring's middle, and raises its fists as its name comes up.
constexpr float kGateZ = -10.5f;
constexpr float kEntranceEndZ = 0.0f;

Pose Raised() {
  Pose p;
  p.rightY = p.leftY = 1.05f;
  p.rightZ = p.leftZ = 0.1f;
  p.bend = -8.0f;
  return p;
}

std::vector<CurveDef> EntranceCurves() {
  std::vector<CurveDef> curves{
      {"", CurveProperty::LocalPositionZ, {{0.0f, kGateZ}, {1.0f, kGateZ}, {5.0f, kEntranceEndZ}}}};
  std::vector<PoseKey> keys{{0.0f, robot::kStanding}, {1.0f, robot::kStanding}};
  // A step every half second: the body bobs and the fists swing.
  for (int i = 0; i < 8; ++i) {
    Pose step;
    step.lift = 0.08f;
    step.rightZ = i % 2 ? 0.35f : 0.0f;
    step.leftZ = i % 2 ? 0.0f : 0.35f;
    keys.push_back({1.25f + 0.5f * static_cast<float>(i), step});
    keys.push_back({1.5f + 0.5f * static_cast<float>(i), robot::kStanding});
  }
  keys.push_back({5.5f, Raised()});
  keys.push_back({kEntranceLength, Raised()});
  for (CurveDef& c : robot::PoseCurves(keys)) curves.push_back(std::move(c));
  return curves;
}

Obj EntranceRobot(const std::string& key) {
  Obj o(key + "Demo");
  o.At({0.0f, 0.0f, kGateZ})
      .With(AutoClip({key + "Entrance",
                      kEntranceLength,
                      WrapMode::Once,
                      {{0.2f, "OpenTheGate"},
                       {1.0f, "PlayCheer1"},
                       {2.0f, "PlayCheer2"},
                       {5.5f, "Transition"},
                       {7.5f, "VSTransition"}},
                      EntranceCurves()}),
            Comp<iRobotDemoController>())
      .Holds({robot::Body().With(look::KeyPaint(key))})
      .Inactive();
  return o;
}

// The arena's entrance gate at the far end of the ring: two doors that slide apart.
Obj Gate() {
  auto door = [](const char* name, float x) {
    Obj d(name);
    d.At({x, 1.5f, 0.0f}).With(look::BoxVisual({1.2f, 3.0f, 0.2f}, look::kPost));
    return d;
  };
  Obj o("GateHolder");
  o.At({0.0f, 0.0f, kGateZ - 0.6f})
      .With(look::BoxVisual({0.3f, 3.6f, 0.3f}, look::kRopes, {-1.4f, 1.8f, 0.0f}),
            look::BoxVisual({0.3f, 3.6f, 0.3f}, look::kRopes, {1.4f, 1.8f, 0.0f}),
            look::BoxVisual({3.1f, 0.3f, 0.3f}, look::kRopes, {0.0f, 3.6f, 0.0f}),
            Clips({{"Gate",
                    2.0f,
                    WrapMode::Once,
                    {},
                    {{"DoorLeft", CurveProperty::LocalPositionX, {{0.0f, -0.6f}, {1.5f, -2.0f}}},
                     {"DoorRight", CurveProperty::LocalPositionX, {{0.0f, 0.6f}, {1.5f, 2.0f}}}}}}))
      .Holds({door("DoorLeft", -0.6f), door("DoorRight", 0.6f)});
  return o;
}

// Where a studio robot stands in its studio, across from its camera's axis: the robot whose
// camera films stands right of the picture's middle, and the match's loser, whose camera is off
// at the end, stands left of it beside the winner.
constexpr float kStudioCameraSide = -2.6f;
constexpr float kLoserSide = -4.4f;

// The studio's reactions, as poses over time; every clip also says where the robot stands.
std::vector<CurveDef> StudioPose(const char* kind, float length) {
  const std::string k(kind);
  Pose up = Raised();
  Pose slump;
  slump.bend = 28.0f;
  slump.rightY = slump.leftY = 0.05f;
  slump.rightZ = slump.leftZ = 0.3f;
  std::vector<PoseKey> keys;
  if (k == "idle") {
    Pose breath;
    breath.lift = 0.04f;
    breath.rightY = breath.leftY = robot::kHandY + 0.05f;
    keys = {{0.0f, robot::kStanding}, {length / 2, breath}, {length, robot::kStanding}};
  } else if (k == "higher") {
    // Fist pumps, then both fists up.
    Pose pump;
    pump.rightY = 1.1f;
    pump.rightZ = 0.1f;
    keys = {{0.0f, robot::kStanding},
            {0.4f, pump},
            {0.8f, robot::kStanding},
            {1.2f, pump},
            {1.6f, robot::kStanding},
            {2.0f, up},
            {length, up}};
  } else if (k == "lower") {
    keys = {{0.0f, robot::kStanding}, {1.0f, slump}, {length, slump}};
  } else if (k == "win") {
    Pose jump = up;
    jump.lift = 0.45f;
    keys = {{0.0f, robot::kStanding},
            {0.4f, up},
            {0.7f, jump},
            {1.0f, up},
            {1.3f, jump},
            {1.6f, up},
            {length, up}};
  } else if (k == "knocked") {
    Pose tipping;
    tipping.lean = -30.0f;
    tipping.rightY = tipping.leftY = 0.7f;
    keys = {
        {0.0f, robot::kStanding}, {0.4f, tipping}, {0.9f, robot::kLying}, {length, robot::kLying}};
  } else {  // "lost"
    Pose shaking = slump;
    shaking.bend = 18.0f;
    keys = {
        {0.0f, robot::kStanding}, {0.8f, slump}, {1.4f, shaking}, {2.0f, slump}, {length, slump}};
  }
  std::vector<CurveDef> curves = robot::PoseCurves(keys);
  const float side = (k == "lost" || k == "knocked") ? kLoserSide : 0.0f;
  curves.push_back(
      {robot::kBodyName, CurveProperty::LocalPositionX, {{0.0f, side}, {length, side}}});
  return curves;
}

// The studio: a floor and a wall behind the robot, filling its camera's picture (the cameras draw
// over one another), carried by the camera so that they stand wherever it films.
std::vector<Obj> StudioSet() {
  constexpr Color kStudioWall{0.08f, 0.10f, 0.22f};
  std::vector<Obj> out;
  out.push_back(std::move(Obj("StudioFloor")
                              .At({0.0f, -2.05f, 6.0f})
                              .With(look::BoxVisual({40.0f, 0.1f, 20.0f}, look::kFloor))));
  out.push_back(std::move(Obj("StudioWall")
                              .At({0.0f, 3.0f, 15.0f})
                              .With(look::BoxVisual({60.0f, 30.0f, 0.2f}, kStudioWall))));
  return out;
}

// Every studio robot plays the same clips: they are made once, at the first arena, and shared
// like the fighters' clip set.
const std::vector<std::shared_ptr<AnimationClip>>& StudioClips() {
  static const std::vector<std::shared_ptr<AnimationClip>> kSet = [] {
    const float r = kReactionLength;
    auto reaction = [r](const char* name, const char* kind) {
      return ClipDef{name, r, WrapMode::Once, {{r, "EndOfRoundP2"}}, StudioPose(kind, r)};
    };
    std::vector<ClipDef> clips;
    // The idles carry the show's music change one second in (within the 4.5 s the show allows).
    for (const char* idle : {"Idle1", "Idle2"})
      clips.push_back({idle,
                       kIdleLength,
                       WrapMode::Loop,
                       {{1.0f, "MusicChange"}},
                       StudioPose("idle", kIdleLength)});
    for (const char* name : {"ROLower1", "ROLower2", "RTLower1", "RTLower2"})
      clips.push_back(reaction(name, "lower"));
    for (const char* name : {"ROHigher1", "ROHigher2", "RTHigher1", "RTHigher2", "ERRobotOneHigher",
                             "ERRobotTwoHigher"})
      clips.push_back(reaction(name, "higher"));
    // Any robot may be the champion: every win clip offers the champion scene, which acts only
    // when the director has one to show.
    for (const char* win : {"Win1", "Win2"})
      clips.push_back({win,
                       kWinLength,
                       WrapMode::Once,
                       {{kWinLength, "ShowResults"}, {kWinLength, "FinalCutScene"}},
                       StudioPose("win", kWinLength)});
    clips.push_back({"LoseAnim",
                     kWinLength,
                     WrapMode::Once,
                     {{kWinLength, "ShowResults"}},
                     StudioPose("lost", kWinLength)});
    clips.push_back({"LoseAnimKD",
                     kWinLength,
                     WrapMode::Once,
                     {{kWinLength, "ShowResults"}},
                     StudioPose("knocked", kWinLength)});
    clips.push_back({"iRobotWinChamp",
                     kChampLength,
                     WrapMode::Once,
                     // The music stops for the champion; the crowd cheers twice before the roll.
                     {{0.5f, "CutTheMusic"},
                      {1.0f, "PlayCheerAudio2"},
                      {2.5f, "PlayCheerAudio3"},
                      {kChampLength, "StartCredits"}},
                     StudioPose("win", kChampLength)});

    std::vector<std::shared_ptr<AnimationClip>> made;
    made.reserve(clips.size());
    for (const ClipDef& c : clips) made.push_back(MakeClip(c));
    return made;
  }();
  return kSet;
}

Obj StudioRobot(const std::string& key, bool hasCredits) {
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

  // The robots share one studio, far behind the fight camera, each with a camera of its own in
  // the same place: one robot shows there at a time, but at the match's end the winner and the
  // loser stand in it together, the loser beside the winner (its lose clips place it), filmed by
  // the winner's camera. The camera stands to the robot's one side, so that the robot is filmed
  // right of the screen's middle, clear of the results panel that comes over the studio after
  // its clip.
  Obj o(key + "Idle");
  o.At({0.0f, 0.0f, 40.0f})
      .With(Clips(StudioClips()), std::move(idle))
      .Holds({std::move(Obj(key + "DemoCam")
                            .At({kStudioCameraSide, 2.0f, -6.0f})
                            .With(Comp<Camera>().Set(&Camera::depth, 2.0f))
                            .Holds(StudioSet())
                            .Inactive()),
              // Only the body takes the side's colours, not the studio around it.
              robot::Body().With(look::KeyPaint(key))})
      .Inactive();
  return o;
}

// What the credits say: the game's title, then what the game itself is made with (the libraries
// the programs link and the font their texts are drawn in), each with its copyright and the
// notice its licence asks to go with the game: the BSD and MIT licences ask for their own words.
struct CreditLine {
  const char* name;       // the library or font
  const char* copyright;  // its copyright line(s)
  const char* licence;    // the licence's name
  const char* terms;      // the licence's words, where they must go with the game; else empty
};
constexpr const char* kBsd3Terms =
    "Redistribution and use in source and binary forms, with or without modification, are\n"
    "permitted provided that the following conditions are met:\n"
    "1. Redistributions of source code must retain the above copyright notice, this list of\n"
    "conditions and the following disclaimer.\n"
    "2. Redistributions in binary form must reproduce the above copyright notice, this list of\n"
    "conditions and the following disclaimer in the documentation and/or other materials\n"
    "provided with the distribution.\n"
    "3. Neither the name of the University nor the names of its contributors may be used to\n"
    "endorse or promote products derived from this software without specific prior written\n"
    "permission.\n"
    "THIS SOFTWARE IS PROVIDED BY THE REGENTS AND CONTRIBUTORS \"AS IS\" AND ANY EXPRESS OR\n"
    "IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED WARRANTIES OF\n"
    "MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE ARE DISCLAIMED. IN NO EVENT SHALL THE\n"
    "REGENTS OR CONTRIBUTORS BE LIABLE FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY,\n"
    "OR CONSEQUENTIAL DAMAGES (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF SUBSTITUTE GOODS OR\n"
    "SERVICES; LOSS OF USE, DATA, OR PROFITS; OR BUSINESS INTERRUPTION) HOWEVER CAUSED AND ON ANY\n"
    "THEORY OF LIABILITY, WHETHER IN CONTRACT, STRICT LIABILITY, OR TORT (INCLUDING NEGLIGENCE\n"
    "OR OTHERWISE) ARISING IN ANY WAY OUT OF THE USE OF THIS SOFTWARE, EVEN IF ADVISED OF THE\n"
    "POSSIBILITY OF SUCH DAMAGE.";
constexpr const char* kMitTerms =
    "Permission is hereby granted, free of charge, to any person obtaining a copy of this\n"
    "software and associated documentation files (the \"Software\"), to deal in the Software\n"
    "without restriction, including without limitation the rights to use, copy, modify, merge,\n"
    "publish, distribute, sublicense, and/or sell copies of the Software, and to permit persons\n"
    "to whom the Software is furnished to do so, subject to the following conditions:\n"
    "The above copyright notice and this permission notice shall be included in all copies or\n"
    "substantial portions of the Software.\n"
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED,\n"
    "INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR\n"
    "PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE\n"
    "FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR\n"
    "OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER\n"
    "DEALINGS IN THE SOFTWARE.";
constexpr const char* kCreditsTitle = "KRL";
constexpr CreditLine kCredits[] = {
    {"SDL2", "Simple DirectMedia Layer\nCopyright \u00a9 1997-2023 Sam Lantinga", "zlib License",
     ""},
    {"FreeType",
     "Portions of this software are copyright \u00a9 2022 The FreeType Project\n"
     "(www.freetype.org). All rights reserved.",
     "FreeType License", ""},
    {"DejaVu Sans",
     "Copyright \u00a9 2003 by Bitstream, Inc. All Rights Reserved.\n"
     "Bitstream Vera is a trademark of Bitstream, Inc.\n"
     "DejaVu changes are in public domain.",
     "Bitstream Vera Fonts License", ""},
    {"libpng", "Copyright \u00a9 1995-2022 The PNG Reference Library Authors",
     "PNG Reference Library License version 2", ""},
    {"zlib", "Copyright \u00a9 1995-2022 Jean-loup Gailly and Mark Adler", "zlib License", ""},
    {"CLI11",
     "Copyright \u00a9 2017-2021, University of Cincinnati, developed by Henry Schreiner\n"
     "under NSF AWARD 1414736. All rights reserved.",
     "BSD 3-Clause License", kBsd3Terms},
    {"JSON for Modern C++", "Copyright \u00a9 2013-2022 Niels Lohmann", "MIT License", kMitTerms},
};
// The column starts just under the screen's bottom edge and ends with its last line past the top
// (the HUD camera sees 5 units either side of its middle).
constexpr float kCreditsOffScreen = 5.6f;
// A text's line, in HUD units: 1.16 ems of 0.4 units per unit of character size.
constexpr float LineOf(float size) { return 1.16f * 0.4f * size; }

// The credits' column on the HUD's plane, a little behind the SKIP button, drawn only while the
// roll plays; returns its height. Each text hangs from its place, so a block of several lines
// grows downward and the next one follows it.
Obj CreditsColumn(float& height) {
  std::vector<Obj> lines;
  float y = 0.0f;
  auto line = [&lines, &y](std::string name, std::string_view text, float size, Color color,
                           float after) {
    lines.push_back(std::move(Obj(std::move(name))
                                  .At({0.0f, y, 0.0f})
                                  .With(look::Caption(std::string(text), size, color)
                                            .Set(&TextMesh::anchor, TextAnchor::UpperCenter))));
    const float rows = 1.0f + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
    y -= rows * LineOf(size) + after;
  };
  line("CreditsTitle", kCreditsTitle, look::kTextBig * 1.6f, look::kTextGold, 1.6f);
  line("CreditsMadeWith", "MADE WITH", look::kTextMedium, look::kTextGold, 0.9f);
  for (size_t i = 0; i < std::size(kCredits); ++i) {
    const CreditLine& c = kCredits[i];
    const std::string key = "Credit" + std::to_string(i + 1);
    line(key + "Name", c.name, look::kTextMedium, look::kTextGold, 0.15f);
    line(key + "Copyright", c.copyright, look::kTextSmall, look::kText, 0.1f);
    line(key + "Licence", c.licence, look::kTextSmall, look::kTextDim, *c.terms ? 0.15f : 0.0f);
    if (*c.terms) line(key + "Terms", c.terms, look::kTextSmall, look::kTextDim, 0.0f);
    y -= 0.9f;
  }
  y -= 0.6f;
  line("CreditsThanks", "Thank you for playing", look::kTextMedium, look::kTextGold, 0.0f);
  height = -y;
  Obj column("CreditsText");
  column.At({0.0f, -kCreditsOffScreen, 0.2f})
      .With(std::move(look::ShownWhilePlaying({"CreditsRoll"}).Ref("StatesOf", "Credits")))
      .Holds(std::move(lines));
  return column;
}

// The roll: its animator is switched off until the champion scene switches it on. Its clip
// rolls the credits up the screen on a backdrop of their own, which covers the whole picture from
// the roll's first frame (the studio behind it is put away unseen), and switches on the holder of
// the credits' music, which starts as it comes on and plays on through the listener's pause.
Obj CreditsRoll() {
  Obj o("Credits");
  // On the HUD's plane, where the HUD camera films the column.
  o.At({0.0f, kHudY, 0.0f});
  float height = 0.0f;
  Obj column = CreditsColumn(height);
  // From its first line coming in at the bottom to its last line gone past the top.
  const float length = kCreditsLength;
  auto roll = MakeClip({"CreditsRoll",
                        length,
                        WrapMode::Once,
                        {{0.5f, "CutAudio"},
                         {2.0f, "MakeCreditSkipAvailable"},
                         {3.0f, "Deactivate"},
                         {length, "LoadMainMenu"}},
                        {{"CreditsMusicHolder", CurveProperty::Active, {{0.0f, 1.0f}}},
                         {"CreditsText",
                          CurveProperty::LocalPositionY,
                          {{0.0f, -kCreditsOffScreen}, {length, height + kCreditsOffScreen}}}}});
  auto controller = std::make_shared<AnimatorController>("Credits");
  controller->AddState("CreditsRoll", roll);
  controller->defaultState = "CreditsRoll";
  // Wider than the widest picture the HUD camera shows and reaching well past its top and bottom
  // edges, so that every line stands on it as it comes in and as it leaves; behind the column and
  // the SKIP button.
  Obj backdrop("CreditsBackdrop");
  backdrop.At({0.0f, 0.0f, 0.6f})
      .With(look::QuadVisual({40.0f, 40.0f, 1.0f}, look::kHudBand, look::kBack),
            std::move(look::ShownWhilePlaying({"CreditsRoll"}).Ref("StatesOf", "Credits")));
  o.With(Comp<Animator>().Do([controller](Animator& a) { a.SetController(controller); }).Off(),
         Comp<Credits>().Ref("GM1", "GameManager").Ref("iRoboIdle", "StudioRobots/iRobotIdle"))
      .Holds(
          {std::move(backdrop), std::move(column),
           std::move(Obj("CreditsMusicHolder")
                         .Holds({std::move(Obj("CreditsMusic")
                                               .With(Sound("CreditsMusic", 90.0f)
                                                         .Set(&AudioSource::playOnAwake, true)))})
                         .Inactive())});
  return o;
}

// A row of bars behind the ring's far side, either side of the gate and one in its doorway, where
// the entrance shot and the fight camera see them over the far ropes. Each bar's beat asks it for
// a new height, and a box sweeping down through the row strikes every bar (in a replay the first
// strike slows it); the limiter over the last bar keeps its jumps low.
//
// A bar is drawn as a tall box that moves with the bar's height, its top standing `kBarShows`
// above the bar's own point: at rest (`kBarRest`) its top is 0.9 above the floor, a normal jump
// lifts it by up to 0.56, a low jump by up to 0.08 (the fight camera sees the row's tops under the
// HUD's top rows). Its colour is the bar's material colour, which the bar gives its look every
// frame.
constexpr float kBarRowZ = kEqualizerRowZ;
static_assert(kBarRowZ < kGateZ - 1.0f, "the row stands behind the gate");
constexpr float kBarSpacing = 3.3f;  // the inner two clear of the gate's opened doors
constexpr float kBarHeight = 2.0f;   // its foot stays under the floor's height, hidden by the apron
constexpr float kBarRest = -2.59f;   // a bar's height at rest
constexpr float kBarShows = 0.9f - kBarRest;

Obj EqualizerRow() {
  constexpr int kBars = 5;
  std::vector<Obj> bars;
  for (int i = 0; i < kBars; ++i) {
    const float x = kBarSpacing * static_cast<float>(i - kBars / 2);
    bars.push_back(std::move(Obj("EqualizerBar" + std::to_string(i + 1))
                                 .At({x, kBarRest, kBarRowZ})
                                 .With(look::BoxVisual({0.8f, kBarHeight, 0.6f}, Color::white(),
                                                       {0.0f, kBarShows - kBarHeight / 2.0f, 0.0f}),
                                       Comp<BoxCollider>()
                                           .Set(&BoxCollider::size, {0.5f, 0.2f, 0.5f})
                                           .Set(&Collider::isTrigger, true),
                                       Comp<Equalizer>(),
                                       AutoClip({"EqualizerBeat",
                                                 0.6f + 0.1f * static_cast<float>(i),
                                                 WrapMode::Loop,
                                                 {{0.0f, "GetPos"}}}))));
  }
  bars.push_back(std::move(Obj("EqualizerLimiter")
                               .At({kBarSpacing * (kBars / 2), -2.2f, kBarRowZ})
                               .With(Comp<BoxCollider>()
                                         .Set(&BoxCollider::size, {0.5f, 0.2f, 0.5f})
                                         .Set(&Collider::isTrigger, true))));
  // The strike: a thin box as wide as the row that sweeps down through its rest heights every two
  // seconds.
  bars.push_back(std::move(
      Obj("EqualizerBox")
          .Tag("Equalizer")
          .At({0.0f, -1.9f, kBarRowZ})
          .With(
              Comp<BoxCollider>()
                  .Set(&BoxCollider::size, {kBarSpacing * kBars, 0.05f, 0.5f})
                  .Set(&Collider::isTrigger, true),
              AutoClip({"EqualizerDrop",
                        2.0f,
                        WrapMode::Loop,
                        {},
                        {{"", CurveProperty::LocalPositionY, {{0.0f, -1.9f}, {2.0f, -3.0f}}}}}))));
  // The gate and the row stand on a strip of stage behind the apron (which ends 4 past the ring's
  // far side), so that the bars' feet are hidden under the floor's height as the apron hides them.
  constexpr float kStageFrom = -kRingHalf - 4.0f, kStageTo = kBarRowZ - 1.5f;
  Obj row("Equalizer");
  row.With(look::BoxVisual({2.0f * kRingHalf + 8.0f, 0.1f, kStageFrom - kStageTo}, look::kApron,
                           {0.0f, -0.05f, (kStageFrom + kStageTo) / 2.0f}))
      .Holds(std::move(bars));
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
  out.push_back(Gate());
  std::vector<Obj> entrance, studio;
  for (const RobotName& robot : RobotNames::kAll) {
    const std::string key(robot.key);
    entrance.push_back(EntranceRobot(key));
    studio.push_back(StudioRobot(key, hasCredits));
    // The studio set shown with each robot.
    studio.push_back(std::move(Obj(key + "IdleBS").Inactive()));
  }
  out.push_back(std::move(Obj("EntranceRobots").Holds(std::move(entrance))));
  out.push_back(std::move(Obj("StudioRobots").Holds(std::move(studio))));
  if (hasCredits) out.push_back(CreditsRoll());
  return out;
}

Obj Equalizers() { return EqualizerRow(); }

}  // namespace krl::scenes::arena

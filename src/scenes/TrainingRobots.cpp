// The training center's two robots with their clips, hit boxes and relays, the fight camera, the
// hold HUD the fighters drive (grapple icons, grab bar, white flash), the hit-sound players, the
// wander points and the walls.
#include "scenes/TrainingRobots.h"

#include "fighter/FighterClips.h"
#include "match/UITimerCall.h"
#include "platform/anim/Animation.h"
#include "platform/physics/Collider.h"
#include "scenes/ArenaScene.h"
#include "scenes/FightCameraRig.h"
#include "scenes/FighterRobot.h"
#include "scenes/HoldHud.h"
#include "scenes/RobotBody.h"
#include "scenes/RobotClipRows.h"
#include "scenes/SceneLook.h"
#include "scenes/TrainingCenterScene.h"
#include "scenes/glue/HoldTimerHud.h"
#include "training/CameraTargetTC.h"
#include "training/FistHitTC.h"
#include "training/ReplayTriggerTC.h"
#include "training/TCPannerlInside.h"
#include "training/iRobotControllerTC.h"

namespace krl::scenes::training {

namespace {

using namespace arena;  // the robots' body, hit box and fist sizes are the arena's
using P = CurveProperty;

using robot::Shape;

constexpr float kSlamLength = 2.0f;
// A slam's hold ends (`GrabReleaseSlam`, judged 0.4 s later) well before the director's own end
// of the slam (`SetACZero`), so the director finds the hold released and judges nothing again.
constexpr float kSlamGroundHits[] = {0.8f, 1.0f};
constexpr robot::SlamBeats kSlamBeats{kSlamGroundHits, 1.2f, 1.8f};
constexpr float kReactionLength = 0.5f;
constexpr WrapMode kOnce = WrapMode::Once;
// The fourth punch's end request: its swing is back at rest (0.75 of its 0.6 s) and its tracker
// (0.8 of it) has not yet cross-faded the finisher in. A punch still fading out fires its events,
// so a later request would come while the finisher fades in, and would count as the finisher's
// own end, where the combination meets the block (the moment of session 2's punch lesson).
constexpr float kFourthPunchEndsAt = 0.45f;
static_assert(kFourthPunchEndsAt < fighter::kPunchTrackerAt * 0.6f);

// A guard's cycle: once a cycle the block asks whether to drop (`DefenceToIdle`, just before the
// cycle's end). After a blocked combination the computer reaches for a hold at once, while the
// blocker still stands in its guard; the guard of a blow taken drops a quarter second after its
// "DefenceHit", about as the reach starts, so a reverse press then escapes the hold. The guard
// still fades out over the next blow of a combination, which it blocks.
constexpr float kGuardCycle = 0.3f;
constexpr float kGuardDropsAt = 0.25f;

// The training center's own clip rows over the robots' shared table.
constexpr robot::ClipRow kTrainingClipOverrides[] = {
    // Here the release plays as a reaction: the robot flinches and steps back.
    {"GrabReleaseNew", 1.0f, kOnce, Shape::Reaction},
    {"Defence", kGuardCycle, WrapMode::Loop, Shape::Guard},
};

// Shared events that fall elsewhere in the training center's clips.
constexpr robot::ClipEvent kTrainingMovedEvents[] = {
    {"Defence", kGuardDropsAt, "DefenceToIdle", {}},
};

// The player's slam families, two clips each, which are also the lessons' fixed slams; the
// computer's slams; the computer's slam of session 9.
constexpr robot::ClipRow kTrainingSlams[] = {
    {"PunchSlam1", kSlamLength, kOnce, Shape::Slam},
    {"PunchSlam2", kSlamLength, kOnce, Shape::Slam},
    {"DDT2", kSlamLength, kOnce, Shape::Slam},
    {"DDT7", kSlamLength, kOnce, Shape::Slam},
    {"PowerSlam1", kSlamLength, kOnce, Shape::Slam},
    {"PowerSlam4", kSlamLength, kOnce, Shape::Slam},
    {"AiSlam1", kSlamLength, kOnce, Shape::Slam},
    {"AiSlam2", kSlamLength, kOnce, Shape::Slam},
    {"PowerSlam", kSlamLength, kOnce, Shape::Slam},
};

// The training center's own events, over the robots' shared events.
constexpr robot::ClipEvent kTrainingClipEvents[] = {
    // Each clip ends by naming the clip to continue with.
    {"RightPunch", 0.6f, "Transition", "Idle"},
    {"RightPunchDown", 0.6f, "Transition", "Idle"},
    {"LeftPunch", 0.6f, "Transition", "Idle"},
    {"LeftPunchDown", 0.6f, "Transition", "Idle"},
    {"RightPunchI", 0.6f, "Transition", "Idle"},
    {"RightPunchIDown", 0.6f, "Transition", "Idle"},
    // The fourth punch ends as its swing comes back, before its tracker starts the finisher.
    {"LeftPunchI", kFourthPunchEndsAt, "Transition", "Idle"},
    {"LeftPunchIDown", kFourthPunchEndsAt, "Transition", "Idle"},
    {"RightPunchHitMove", kReactionLength, "Transition", "Idle"},
    {"RightPunchHitMoveDown", kReactionLength, "Transition", "Idle"},
    {"RightPunchHit", kReactionLength, "Transition", "Idle"},
    {"RightPunchHitDown", kReactionLength, "Transition", "Idle"},
    {"LeftPunchHit", kReactionLength, "Transition", "Idle"},
    {"LeftPunchHitDown", kReactionLength, "Transition", "Idle"},
    {"Grab", 0.1f, "Grab", {}},
    {"Grab", 1.0f, "Transition", "Idle"},
    {"Grabed", 1.0f, "Transition", "GrabLoop"},
    {"GrabedPunch", 1.0f, "Transition", "GrabLoop"},
    {"GrabKick", 1.0f, "Transition", "GrabLoop"},
    // The session-4 lesson freezes the computer's attempt before its hold is taken (after the
    // probe's 0.3 s window), so that the escape it teaches can still be made.
    {"GrabAiPart1", 0.2f, "TC4Grab", {}},
    {"GrabAiPart1", 1.0f, "Transition", "Idle"},
    {"GrabAiPart2", 1.0f, "Transition", "GrabLoop"},
    {"GrabReversed", 1.0f, "Transition", "Idle"},
    // Before the computer's follow-up jab of the shared events.
    {"GrabReverse", 1.0f, "Transition", "Idle"},
    {"NoGrab", 1.0f, "Transition", "Idle"},
    // While it still plays: session 9 ends as the player rises.
    {"KDStage3", 0.95f, "Transition", "Idle"},
};

Obj Robot(const char* name, bool player, Vec3 at, float yaw) {
  using R = iRobotControllerTC;
  using Names = std::vector<std::string>;
  Comp<R> fighter;
  fighter.Set(&R::Player, player)
      .Set(&R::DDT, Names{"DDT2", "DDT7"})
      .Set(&R::PowerSlam, Names{"PowerSlam1", "PowerSlam4"});
  if (player) {
    fighter.Ref("UiPunch", "FighterHud/ActionUI/UiPunch")
        .Ref("UiDDT", "FighterHud/ActionUI/UiDDT")
        .Ref("UiSlam", "FighterHud/ActionUI/UiSlam");
  }
  Comp<FistHitTC> relay;
  relay.Set(&FistHitTC::Player, player);
  Obj robot = robot::Fighter<R, FistHitTC>(
      {name, TrainingRobotClips(), std::move(fighter), std::move(relay),
       robot::Point("SlamPos", {0.0f, 0.0f, -0.4f})},
      // The slam's end for the director arrives through this relay's `SetACZero`.
      Comp<ReplayTriggerTC>());
  robot.Tag(player ? "Player" : "Oponent").At(at).Turned({0.0f, yaw, 0.0f});
  if (player) {
    // Any trigger the player's body enters counts as reach: only the computer's reach sphere may
    // touch it, never the computer's hit box, fists or probe, nor a wander point.
    robot.NeverTouch({"."}, {"Oponent/HitBox", "Oponent/RightFist", "Oponent/LeftFist",
                             "Oponent/GrabCol", "AiPos/AiPoint"});
  } else {
    // The computer's hold starts from its block in the first lesson.
    robot.EndsClipWith("Defence", "TC1AiGrab");
    // Its blocked blow asks whether to drop the block, so the guard that the first lesson raises
    // only for the finisher comes down with the blow taken, even while punches keep coming faster
    // than the block's own loop.
    robot.EndsClipWith("DefenceHit", "DefenceToIdle");
  }
  return robot;
}

// The grab bar handle's sweep, which it plays on becoming active.
std::shared_ptr<AnimationClip> GrabHandleClip() {
  static const std::shared_ptr<AnimationClip> kClip = MakeClip(hold::HandleSweep());
  return kClip;
}

// A hold's timer: its clip ends by telling the director, through the HUD relay, that the player
// let the time run out.
Obj HoldTimer(const char* name, bool reversalBar, Vec3 at, float width, float height) {
  Comp<UITimerCall> relay;
  relay.Set(&UITimerCall::TC, true);
  if (reversalBar) {
    relay.Set(&UITimerCall::GrabUI, true);
  } else {
    relay.Set(&UITimerCall::ActionUI, true);
  }
  Obj o = hold::Timer(name, "GamePlayMenu", at, width, height, {{hold::kTimerLength, "CallIt"}});
  o.With(std::move(relay));
  return o;
}

// The hold HUD the fighters drive: the grapple cards and icons, the grab bar with its safe zone
// and handle, their timers, and the white flash. It stands in the HUD camera's view, a little in
// front of the round's HUD, and shows only with it.
Obj FighterHud() {
  std::vector<Obj> choice = hold::ChoiceCards();
  choice.push_back(HoldTimer("ActionUITimer", false, {0.0f, -0.62f, 0.0f}, 6.0f, 0.14f));
  Obj actionUI("ActionUI");
  // The choice's coming in starts its timer on the HUD; its going out stops it.
  actionUI.At(hold::kChoiceAt)
      .With(Clips({{"ActionUIIn", 0.3f, kOnce, {{0.0f, "StartTimer"}}},
                   {"ActionUIOut", 0.3f, kOnce, {{0.0f, "StopTimer"}}},
                   {"ActionUIReset", 0.1f, kOnce, {{0.0f, "StopTimer"}}}}),
            Comp<HoldTimerHud>()
                .Ref("Timer", "./ActionUITimer")
                .Set(&HoldTimerHud::TimerClip, "ActionUITimer"),
            hold::ChoiceShown("GamePlayMenu"))
      .Holds(std::move(choice));

  // Showing the bar switches the safe zone and the handle on; hiding it switches them off.
  auto shows = [](float v) {
    return std::vector<CurveDef>{{"GrabBarSafe", P::Active, {{0.0f, v}}},
                                 {"GrabBarHandle", P::Active, {{0.0f, v}}}};
  };
  // The bar's coming in opens session 6's reversal lesson through the tutorial relay.
  Obj grabUI("GrabUI");
  grabUI.At(hold::kBarAt)
      .Scaled(hold::kBarScale)
      .With(
          Clips({{"GrabUIIn", 0.3f, kOnce, {{0.0f, "StartTimer"}, {0.3f, "TC6Call"}}, shows(1.0f)},
                 {"GrabUIOut", 0.3f, kOnce, {{0.0f, "StopTimer"}}, shows(0.0f)},
                 {"GrabUIReset", 0.1f, kOnce, {{0.0f, "StopTimer"}}, shows(0.0f)}}),
          Comp<TCPannerlInside>(),
          // The bar's coming in starts the reversal timer on the HUD; its going out stops it,
          // and the handle's sweep with it: a hidden bar takes no reversal press.
          Comp<HoldTimerHud>()
              .Ref("Timer", "./GrabUITimer")
              .Set(&HoldTimerHud::TimerClip, "GrabUITimer")
              .Ref("Handle", "./GrabBarHandle"),
          hold::ReversalTrack(), hold::BarShown("GamePlayMenu"))
      .Holds(
          {hold::SafeZone(),
           // The handle sweeps the bar as soon as the bar shows it: its sweep is the clip it
           // plays on becoming active.
           hold::Handle(Clips(std::vector<std::shared_ptr<AnimationClip>>{GrabHandleClip()}, true)
                            .Do([](Animation& a) { a.SetDefaultClip(GrabHandleClip()); })),
           // The timer under the bar, as wide as the track (in the bar's units).
           HoldTimer("GrabUITimer", true, {0.0f, -0.24f, 0.0f}, 1.1f, 0.056f)});

  Obj flash("WhiteFlash");
  flash.With(Clips({{"WhiteFlash", 0.3f}, {"WhiteFlash1", 0.3f}}));

  Obj hud("FighterHud");
  hud.At(kHudAt + Vec3{0.0f, 0.0f, -0.2f})
      .Holds({std::move(actionUI), std::move(grabUI), std::move(flash)});
  return hud;
}

std::vector<Obj> FightCamera() {
  // The training has no replay, so its action camera holds no replay shot.
  return rig::FightCameraRig(rig::FightCameraTarget<CameraTargetTC>(), {{"PlayerGrabIn", 1.0f},
                                                                        {"PlayerGrabOut", 0.5f},
                                                                        {"CamKD2", 3.0f},
                                                                        {"CamSetZero", 0.1f},
                                                                        {"CamSlam1", 2.0f},
                                                                        {"CamSlam2", 2.0f}});
}

// Four wander points, one toward each corner: the re-target after a heavy hit takes the third or
// the fourth by the side the computer stands on.
Obj WanderPoints() {
  auto point = [](Vec3 at) {
    Obj o("AiPoint");
    o.Tag("AiPos").At(at).With(
        Comp<SphereCollider>().Set(&SphereCollider::radius, 0.5f).Set(&Collider::isTrigger, true));
    return o;
  };
  Obj o("AiPos");
  o.Holds({point({-3.0f, 0.0f, -3.0f}), point({3.0f, 0.0f, -3.0f}), point({3.0f, 0.0f, 3.0f}),
           point({-3.0f, 0.0f, 3.0f})});
  return o;
}

// A wall drawn as three ropes at 0.6, 1.1 and 1.6 above the floor.
Obj Wall(const char* name, Vec3 at, Vec3 size) {
  const bool alongX = size.x > size.z;
  const float len = alongX ? size.x : size.z;
  const Vec3 rope = alongX ? Vec3{len, 0.06f, 0.06f} : Vec3{0.06f, 0.06f, len};
  Obj o(name);
  o.Tag("Walls").At(at).With(Comp<BoxCollider>().Set(&BoxCollider::size, size));
  for (float y : {-0.4f, 0.1f, 0.6f}) o.With(look::BoxVisual(rope, look::kRopes, {0.0f, y, 0.0f}));
  return o;
}

}  // namespace

const std::vector<std::shared_ptr<AnimationClip>>& TrainingRobotClips() {
  static const std::vector<std::shared_ptr<AnimationClip>> kSet = [] {
    std::vector<std::shared_ptr<AnimationClip>> set;
    const std::vector<robot::ClipEvent> events =
        robot::SceneClipEvents(kTrainingClipEvents, kTrainingMovedEvents);
    for (const robot::ClipRow& row : robot::SceneClipRows(kTrainingClipOverrides, kTrainingSlams))
      set.push_back(robot::MakeFighterClip(row, events, kSlamBeats));
    return set;
  }();
  return kSet;
}

std::vector<Obj> Robots() {
  std::vector<Obj> out;
  // The sound players' crowd sources go unheard here: the training plays no crowd.
  out.push_back(robot::FxPlayer("HitClips"));
  out.push_back(robot::FxPlayer("GroundHitClips"));
  out.push_back(FighterHud());
  for (Obj& o : FightCamera()) out.push_back(std::move(o));
  out.push_back(WanderPoints());
  out.push_back(Obj("TargetAiPos"));
  const float h = kRingHalf;
  Obj floor("TrainingFloor");
  floor.With(look::BoxVisual({2 * h, 0.1f, 2 * h}, look::kFloor, {0.0f, -0.05f, 0.0f}));
  out.push_back(std::move(floor));
  out.push_back(Wall("WallN", {0.0f, 1.0f, h}, {2 * h, 2.0f, 0.2f}));
  out.push_back(Wall("WallS", {0.0f, 1.0f, -h}, {2 * h, 2.0f, 0.2f}));
  out.push_back(Wall("WallE", {h, 1.0f, 0.0f}, {0.2f, 2.0f, 2 * h}));
  out.push_back(Wall("WallW", {-h, 1.0f, 0.0f}, {0.2f, 2.0f, 2 * h}));
  // The two robots face each other across the ring's middle; the computer's hit box runs the
  // set-up chain for both.
  out.push_back(Robot("Player", true, {kStartSpread / 2.0f, 0.0f, 0.0f}, -90.0f));
  out.push_back(Robot("Oponent", false, {-kStartSpread / 2.0f, 0.0f, 0.0f}, 90.0f));
  return out;
}

}  // namespace krl::scenes::training

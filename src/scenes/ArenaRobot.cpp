// A fighting robot of the arena and the one clip set every robot carries.
#include "fighter/FighterClips.h"
#include "fighter/FistHit.h"
#include "fighter/iRobotController.h"
#include "scenes/ArenaParts.h"
#include "scenes/ArenaScene.h"
#include "scenes/FighterRobot.h"
#include "scenes/RobotBody.h"
#include "scenes/RobotClipRows.h"

namespace krl::scenes {

namespace {

using namespace arena;
using robot::Shape;

// Lengths the flows are timed by.
constexpr float kSlamClipLength = 2.0f;
constexpr float kAiHoldLength = 4.0f;  // "GrabAiPart2": outlasts the reversal bar
// Into the bell's "ERGrabLoop": the held robot's "GrabReleaseNew" (1 s) ends before the robots
// leave the stage.
constexpr float kBellReleaseAt = 0.4f;

// Long enough for the reeling robot to leave range, so the computer draws its attack kind again.
constexpr float kHeavyReactionLength = 1.0f;
constexpr WrapMode kOnce = WrapMode::Once;

// The arena's own clip rows over the robots' shared table.
constexpr robot::ClipRow kArenaClipOverrides[] = {
    // The computer's hold outlasts the reversal bar.
    {"GrabAiPart2", kAiHoldLength, kOnce, Shape::Hold},
};

// The player's slams, two a family so the no-repeat draw has a choice; the computer's end the same
// way on the computer's robot. They follow the shared clips in the clip player's list.
constexpr robot::ClipRow kArenaSlams[] = {
    {"PunchSlam1", kSlamClipLength, kOnce, Shape::Slam},
    {"PunchSlam2", kSlamClipLength, kOnce, Shape::Slam},
    {"DDT1", kSlamClipLength, kOnce, Shape::Slam},
    {"DDT2", kSlamClipLength, kOnce, Shape::Slam},
    {"PowerSlam1", kSlamClipLength, kOnce, Shape::Slam},
    {"PowerSlam2", kSlamClipLength, kOnce, Shape::Slam},
    {"AiSlam1", kSlamClipLength, kOnce, Shape::Slam},
    {"AiSlam2", kSlamClipLength, kOnce, Shape::Slam},
};

// The arena's own events beyond each clip's shape, over the robots' shared events.
constexpr robot::ClipEvent kRobotClipEvents[] = {
    // Reeling from a finisher, the computer backs off and wanders before its next approach; then
    // the robot gets up, and getting up at the knock-out level is a knock-out by punches.
    {"RightPunchIII", kHeavyReactionLength, "VanderTrue", {}},
    {"RightPunchIII 1", kHeavyReactionLength, "VanderTrue", {}},
    {"RightPunchIIIDown", kHeavyReactionLength, "VanderTrue", {}},
    // The computer's hold lasts past the reversal bar; if nothing ended it, it lets go.
    {"GrabAiPart2", kAiHoldLength, "GrabRelease", {}},
    // A hold still on at the bell is wound down to this pose; a moment later the holder lets go,
    // so both robots stand on their own feet (and settle into their end-of-round idles) before
    // they leave the stage 1.5 s after the bell.
    {"ERGrabLoop", kBellReleaseAt, "GrabRelease", {}},
    // The fall ends in the get-up: rising at the knock-out level is a knock-out.
    {"KDStage3", 0.95f, "Transition", "GetUp"},
};

// The slam's fall shakes the floor four times as the held robot lands and bounces. The director
// ends the slam (a knock-out, a count or a get-up, and both robots at their slam markers) once the
// held robot lies still and the holder stands again; that stops the holder's clip, so the hold's
// own later release only runs for a slam the director did not end (the round already over).
constexpr float kSlamGroundHits[] = {0.8f, 1.0f, 1.1f, 1.15f};
constexpr robot::SlamBeats kSlamBeats{kSlamGroundHits, 1.9f, 1.5f};

}  // namespace

const std::vector<std::shared_ptr<AnimationClip>>& RobotClipSet() {
  static const std::vector<std::shared_ptr<AnimationClip>> kSet = [] {
    std::vector<std::shared_ptr<AnimationClip>> set;
    const std::vector<robot::ClipEvent> events = robot::SceneClipEvents(kRobotClipEvents);
    for (const robot::ClipRow& row : robot::SceneClipRows(kArenaClipOverrides, kArenaSlams))
      set.push_back(robot::MakeFighterClip(row, events, kSlamBeats));
    return set;
  }();
  return kSet;
}

namespace arena {

Obj Robot(const char* key) {
  using R = iRobotController;
  using Names = std::vector<std::string>;
  Comp<R> fighter;
  // The slam families: clips of the table above.
  fighter.Set(&R::DDT, Names{"DDT1", "DDT2"}).Set(&R::PowerSlam, Names{"PowerSlam1", "PowerSlam2"});
  // After a slam each robot steps back a little from where it stood. The director lays the
  // slammed robot along the marker's down and stands the slammer along its forward: pointing up
  // and tipped back, the marker keeps both robots upright and facing as they were, and the get-up
  // and fall clips do the lying down.
  Obj slamMarker = robot::Point("SlamPos", {0.0f, 0.0f, -0.4f});
  slamMarker.Turned({-90.0f, 0.0f, 0.0f});
  Obj fighterRobot = robot::Fighter<R, FistHit>(
      {key, RobotClipSet(), std::move(fighter), Comp<FistHit>(), std::move(slamMarker)});
  fighterRobot.Inactive();
  return fighterRobot;
}

}  // namespace arena
}  // namespace krl::scenes

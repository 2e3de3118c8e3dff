#include "scenes/RobotClipRows.h"

#include "scenes/HoldHud.h"

namespace krl::scenes::robot {

namespace {

constexpr float kReactionLength = 0.5f;
// Long enough for the reeling robot to leave range, so the computer draws its attack kind again.
constexpr float kHeavyReactionLength = 1.0f;
constexpr WrapMode kOnce = WrapMode::Once;
constexpr WrapMode kLoop = WrapMode::Loop;

// The player's hold: "Grabed" takes hold, then "GrabLoop" waits for the grapple choice, whose
// timer runs out `hold::kTimerLength` after the hold took. The held computer's second chance to
// reverse the choice (`GrabDefence`) comes once, late in that wait: 0.4 s before the timer. A
// player who chooses promptly meets only the press's own roll; one who waits meets both. The loop
// outlasts the wait, so the roll comes once a hold (and, after a clinch strike restarts the loop,
// not before the timer).
constexpr float kHoldTakesLength = 1.0f;
constexpr float kLateReversalAt = hold::kTimerLength - kHoldTakesLength - 0.4f;
constexpr float kHoldLoopLength = 2.0f;
static_assert(kLateReversalAt > 0.0f && kLateReversalAt < kHoldLoopLength);

constexpr ClipRow kSharedClipRows[] = {
    // Rest and walking
    {"Idle", 2.0f, kLoop, Shape::Plain},
    {"Walk", 1.0f, kLoop, Shape::Plain},
    {"WalkSide", 1.0f, kLoop, Shape::Plain},
    // The five punch stages and their variants
    {"RightPunch", 0.6f, kOnce, Shape::RightPunch},
    {"RightPunchDown", 0.6f, kOnce, Shape::RightPunch},
    {"LeftPunch", 0.6f, kOnce, Shape::LeftPunch},
    {"LeftPunchDown", 0.6f, kOnce, Shape::LeftPunch},
    {"RightPunchI", 0.6f, kOnce, Shape::RightPunch},
    {"RightPunchIDown", 0.6f, kOnce, Shape::RightPunch},
    {"LeftPunchI", 0.6f, kOnce, Shape::LeftPunch},
    {"LeftPunchIDown", 0.6f, kOnce, Shape::LeftPunch},
    {"RightPunchII", 0.8f, kOnce, Shape::RightPunch},
    {"RightPunchII 1", 0.8f, kOnce, Shape::RightPunch},
    // The hit box's reactions
    {"RightPunchHitMove", kReactionLength, kOnce, Shape::Reaction},
    {"RightPunchHitMoveDown", kReactionLength, kOnce, Shape::Reaction},
    {"RightPunchHit", kReactionLength, kOnce, Shape::Reaction},
    {"RightPunchHitDown", kReactionLength, kOnce, Shape::Reaction},
    {"LeftPunchHit", kReactionLength, kOnce, Shape::Reaction},
    {"LeftPunchHitDown", kReactionLength, kOnce, Shape::Reaction},
    {"RightPunchIII", kHeavyReactionLength, kOnce, Shape::HeavyReaction},
    {"RightPunchIII 1", kHeavyReactionLength, kOnce, Shape::HeavyReaction},
    {"RightPunchIIIDown", kHeavyReactionLength, kOnce, Shape::HeavyReaction},
    // No stage plays it; the hit table keys a row on it.
    {"RightPunchIIDown", 1.0f, kOnce, Shape::Plain},
    // Defence
    {"Defence", 1.0f, kLoop, Shape::Guard},
    {"DefenceHit", kReactionLength, kOnce, Shape::GuardHit},
    // Grabs and holds
    {"Grab", 1.0f, kOnce, Shape::Probe},
    {"Grabed", kHoldTakesLength, kOnce, Shape::Hold},
    {"GrabLoop", kHoldLoopLength, kLoop, Shape::HoldLoop},
    {"GrabedPunch", 1.0f, kOnce, Shape::Plain},
    {"GrabKick", 1.0f, kOnce, Shape::Plain},
    {"GrabAiPart1", 1.0f, kOnce, Shape::Probe},
    {"GrabAiPart2", 1.0f, kOnce, Shape::Hold},
    {"GrabReleaseNew", 1.0f, kOnce, Shape::Plain},
    {"GrabRelease", 0.5f, kOnce, Shape::Plain},
    // The robot whose hold was reversed strikes on its way out: a blow the hit box scores, not a
    // punch (it opens no attack, steps nobody in and chains nothing).
    {"GrabReversed", 1.0f, kOnce, Shape::Blow},
    {"GrabReverse", 1.0f, kOnce, Shape::Plain},
    // The escape shove: its fist meets the grabber's hit box, then it staggers back.
    {"NoGrab", 1.0f, kOnce, Shape::Escape},
    // Knock-downs and getting up
    {"GetUp", 1.0f, kOnce, Shape::GetUp},
    {"GetUp1", 1.0f, kOnce, Shape::GetUp},
    {"KDStage1", 1.0f, kOnce, Shape::Fall},
    {"KDStage1Loop", 1.0f, kLoop, Shape::Lying},
    {"KDStage2", 1.0f, kOnce, Shape::RiseHalf},
    {"KDStage2Loop", 1.0f, kLoop, Shape::Half},
    {"KDStage3", 1.0f, kOnce, Shape::RiseFromHalf},
    // Intros: the robots' PlayerIntro and OponentIntro lists name these
    {"Intro", 2.0f, kOnce, Shape::Plain},
    {"Intro1", 2.0f, kOnce, Shape::Plain},
    // The director's end-of-round and knock-out poses
    {"ERIdleLoop", 1.0f, kLoop, Shape::Plain},
    {"ERIdleLoop1", 1.0f, kLoop, Shape::Plain},
    {"ERGrabLoop", 1.0f, kLoop, Shape::Plain},
    {"KDsPart1", 1.0f, kOnce, Shape::Plain},
};

// The events both scenes give their robots' clips, beyond each clip's shape.
constexpr ClipEvent kSharedClipEvents[] = {
    // A finisher that met a block hangs its rule on this request; while the attack is on the
    // request is ignored, so the swing is not cut short. It comes after the fist's reach and the
    // punch tracker, while the blocker's "DefenceHit" still plays.
    {"RightPunchII", 0.72f, "Transition", "Idle"},
    {"RightPunchII 1", 0.72f, "Transition", "Idle"},
    // Reeling from a finisher, the robot gets up.
    {"RightPunchIII", kHeavyReactionLength, "Transition", "GetUp"},
    {"RightPunchIII 1", kHeavyReactionLength, "Transition", "GetUp1"},
    {"RightPunchIIIDown", kHeavyReactionLength, "Transition", "GetUp"},
    // Once a cycle the block asks whether to drop: a held block in range stays up.
    {"Defence", 0.9f, "DefenceToIdle", {}},
    // A blocked punch rocks the robot back into its block.
    {"DefenceHit", kReactionLength, "Transition", "Defence"},
    // A strike from the clinch lands halfway through.
    {"GrabedPunch", 0.5f, "PlayHit", {}},
    {"GrabKick", 0.5f, "PlayHit", {}},
    // The held computer's late reversal roll on the player's hold.
    {"GrabLoop", kLateReversalAt, "GrabDefence", {}},
    // The computer's attempt: the hold is taken once the probe has met the player's hit box.
    {"GrabAiPart1", 0.45f, "GrabCall", {}},
    // A released robot, and the robot that let it go, stand on their own again.
    {"GrabReleaseNew", 1.0f, "Transition", "Idle"},
    {"GrabRelease", 0.5f, "Transition", "Idle"},
    // Back on its feet, the computer comes at the player again, and either robot goes back to
    // its idle (between rounds, to its end-of-round idle).
    {"GetUp", 1.0f, "GetCloser", {}},
    {"GetUp", 1.0f, "Transition", "Idle"},
    {"GetUp1", 1.0f, "GetCloser", {}},
    {"GetUp1", 1.0f, "Transition", "Idle"},
    // Having reversed the player's hold, the computer follows up with a single jab.
    {"GrabReverse", 1.0f, "AiPunch", {}},
    // Standing over a fallen player, the computer stays where it is while the count runs; in the
    // arena, once the player is up it wanders off before coming in again, giving the risen robot
    // room.
    {"KDsPart1", 0.0f, "VanderFalse", {}},
    // The fall: down, lying, halfway, up. The robot hits the floor.
    {"KDStage1", 0.5f, "PlayGroundHit", {}},
    // The lying and half-up loops fade in (over 0.4 s) before the clip before them ends, so the
    // body never blends back toward standing in between.
    {"KDStage1", 0.6f, "GoToStageLoop", {}},
    {"KDStage2", 0.6f, "GoToStageLoop", {}},
};

}  // namespace

std::span<const ClipRow> SharedClipRows() { return kSharedClipRows; }

std::vector<ClipRow> SceneClipRows(std::span<const ClipRow> overrides,
                                   std::span<const ClipRow> slams) {
  std::vector<ClipRow> rows(std::begin(kSharedClipRows), std::end(kSharedClipRows));
  for (const ClipRow& o : overrides)
    for (ClipRow& r : rows)
      if (r.name == o.name) r = o;
  rows.insert(rows.end(), slams.begin(), slams.end());
  return rows;
}

std::span<const ClipEvent> SharedClipEvents() { return kSharedClipEvents; }

std::vector<ClipEvent> SceneClipEvents(std::span<const ClipEvent> own,
                                       std::span<const ClipEvent> moved) {
  std::vector<ClipEvent> events(own.begin(), own.end());
  for (ClipEvent e : kSharedClipEvents) {
    for (const ClipEvent& m : moved)
      if (m.clip == e.clip && m.op == e.op) e.time = m.time;
    events.push_back(e);
  }
  return events;
}

}  // namespace krl::scenes::robot

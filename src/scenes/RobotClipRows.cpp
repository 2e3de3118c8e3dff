#include "scenes/RobotClipRows.h"

namespace krl::scenes::robot {

namespace {

constexpr float kReactionLength = 0.5f;
// Long enough for the reeling robot to leave range, so the computer draws its attack kind again.
constexpr float kHeavyReactionLength = 1.0f;
constexpr WrapMode kOnce = WrapMode::Once;
constexpr WrapMode kLoop = WrapMode::Loop;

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
    {"Grabed", 1.0f, kOnce, Shape::Hold},
    {"GrabLoop", 1.0f, kLoop, Shape::HoldLoop},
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

}  // namespace krl::scenes::robot

#pragma once
// What the fighter expects of a robot's clips: the clip names its code plays or asks about, and
// the operations its clip events call. A robot's clip library must hold every clip below, and its
// events may only name the operations below (the scene validator checks both).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace krl::fighter {

// Clips the robot itself plays or that the rules of either robot ask about.
inline constexpr auto kRobotClips = std::to_array<std::string_view>({
    // Rest and walking
    "Idle",
    "Walk",
    "WalkSide",
    // The five punch stages and their variants
    "RightPunch",
    "RightPunchDown",
    "LeftPunch",
    "LeftPunchDown",
    "RightPunchI",
    "RightPunchIDown",
    "LeftPunchI",
    "LeftPunchIDown",
    "RightPunchII",
    "RightPunchII 1",
    // The hit box's reactions
    "RightPunchHitMove",
    "RightPunchHitMoveDown",
    "RightPunchHit",
    "RightPunchHitDown",
    "LeftPunchHit",
    "LeftPunchHitDown",
    "RightPunchIII",
    "RightPunchIII 1",
    "RightPunchIIIDown",
    // The hit table keys a row on it, though no stage plays it
    "RightPunchIIDown",
    // Defence
    "Defence",
    "DefenceHit",
    // Grabs and holds
    "Grab",
    "Grabed",
    "GrabLoop",
    "GrabedPunch",
    "GrabKick",
    "GrabAiPart1",
    "GrabAiPart2",
    "GrabReleaseNew",
    "GrabRelease",
    "GrabReversed",
    "GrabReverse",
    "NoGrab",
    // Knock-downs and getting up
    "GetUp",
    "GetUp1",
    "KDStage1",
    "KDStage1Loop",
    "KDStage2",
    "KDStage2Loop",
    "KDStage3",
    // Intros: the robots' PlayerIntro and OponentIntro lists name clips of this set
    "Intro",
    "Intro1",
});

// A set of the clips above, one bit each in the list's order. The fighter asks whether clips of
// a set play many times a frame: tested against the few states that play, a set costs a bit test
// for each of those, not a name comparison for each clip in it.
using RobotClipSet = std::uint64_t;
static_assert(kRobotClips.size() <= 64, "one bit per robot clip");

// The clip's place in the list above; -1 for a name that is none of them.
constexpr int RobotClipIndex(std::string_view name) {
  for (std::size_t i = 0; i < kRobotClips.size(); ++i)
    if (kRobotClips[i] == name) return static_cast<int>(i);
  return -1;
}

// Built as the program is compiled, so a name that is not a robot clip does not compile.
consteval RobotClipSet RobotClipBit(std::string_view name) {
  const int i = RobotClipIndex(name);
  if (i < 0) throw "not a robot clip";
  return RobotClipSet{1} << i;
}

template <std::size_t N>
consteval RobotClipSet RobotClipsOf(const std::array<std::string_view, N>& names) {
  RobotClipSet set = 0;
  for (std::string_view name : names) set |= RobotClipBit(name);
  return set;
}

// One robot clip, named in the code.
struct RobotClip {
  consteval RobotClip(const char* name) : set(RobotClipBit(name)) {}  // NOLINT: implicit
  RobotClipSet set;
};

// Clips played on other objects by the fighter: the camera shake on `CamShake`, and the ones it
// asks about on the action camera.
inline constexpr std::string_view kCamShakeClip = "CamShake";
inline constexpr std::string_view kActionCamGrabIn = "PlayerGrabIn";

// Operations clip events call on the robot's fighter (all take no argument, except `Transition`
// and `TransitionPosition`, which take a clip name).
inline constexpr auto kFighterEventOps = std::to_array<std::string_view>({
    "PunchTracker",     "PlayHit",           "PlayGroundHit",        "PlayBoo",
    "DoCamShake",       "DoCamJustShake",    "MoveForwardTrue",      "MoveForwardFalse",
    "MoveBackwardTrue", "MoveBackwardFalse", "MoveBackwardFastTrue", "MoveBackwardFastFalse",
    "AttackModeTrue",   "AttackModeFalse",   "DefenceToIdle",        "GrabDefence",
    "AiPunch",          "GetCloser",         "VanderTrue",           "VanderFalse",
    "GrabCall",         "GrabRelease",       "GrabReleaseSlam",      "Grab",
    "GrabReadyTrue",    "GrabReadyFalse",    "Transition",           "TransitionPosition",
    "GoToStageLoop",    "Stage2Reached",     "Stage3Reached",
});

// Where the punch events sit in the fighter's own clips, as a fraction of the clip's length. The
// fist reaches its furthest point at kPunchReach, where the hit box must be met; PunchTracker
// comes after it so a press during the swing can chain the next stage.
inline constexpr float kPunchReach = 0.45f;
inline constexpr float kPunchTrackerAt = 0.8f;
inline constexpr float kAttackModeTrueAt = 0.0f;

}  // namespace krl::fighter

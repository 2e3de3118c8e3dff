#pragma once
// What the fighter expects of a robot's clips: the clip names its code plays or asks about, and
// the operations its clip events call. A robot's clip library must hold every clip below, and its
// events may only name the operations below (the scene validator checks both).
#include <array>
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

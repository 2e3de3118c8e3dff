#pragma once
// The clip names the computer opponent's decisions and the player's block test look for: which
// clips leave a robot ready to attack or be attacked, which ones make the computer back off, and
// which ones keep it from taking a block decision.
#include <array>
#include <string_view>

namespace krl::fighterkernel {

// The clips in which a robot stands ready: it may start an attack, and be attacked.
inline constexpr std::array<std::string_view, 4> kReadyClips{"Idle", "Walk", "WalkSide", "Defence"};

// The clips in which the player's reverse press may put up a block.
inline constexpr std::array<std::string_view, 3> kWalkingClips{"Idle", "Walk", "WalkSide"};

// The other robot, as a grab attempt sees it: standing ready or taking a blocked punch.
inline constexpr std::array<std::string_view, 5> kGrabTargetClips{"WalkSide", "Walk", "Idle",
                                                                  "Defence", "DefenceHit"};

// The player reels from a heavy hit or is getting up: the computer backs off and wanders.
inline constexpr std::array<std::string_view, 4> kBackOffClips{"RightPunchIII", "RightPunchIII 1",
                                                               "GetUp", "GetUp1"};

// Clips of the computer in which it takes no block decision: it is already blocking, is being
// hit, is getting up or is shoving.
inline constexpr std::array<std::string_view, 13> kNoBlockClips{"Defence",
                                                                "DefenceHit",
                                                                "LeftPunchHit",
                                                                "RightPunchHit",
                                                                "RightPunchHitMove",
                                                                "RightPunchIII",
                                                                "RightPunchIII 1",
                                                                "LeftPunchHitDown",
                                                                "RightPunchHitDown",
                                                                "RightPunchHitMoveDown",
                                                                "GetUp",
                                                                "GetUp1",
                                                                "NoGrab"};

// Clips of the computer that keep the player's punches from asking for a block: a block, or a
// hold it takes part in.
inline constexpr std::array<std::string_view, 3> kHoldClips{"Defence", "GrabLoop", "GrabAiPart2"};

}  // namespace krl::fighterkernel

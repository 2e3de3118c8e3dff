#pragma once
// The arena's holds and falls: the robots' grab, slam, release and knock-down clips with their
// events, the HUD's grapple-choice timer and reversal bar (handle sweep and safe zone), the white
// flash, the get-up panel with its bar and marks, and the count's sounds. Call it from the arena
// builder once the robots and the HUD exist, before the event relays are added.
#include <memory>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/World.h"

namespace krl::scenes {

// The clips each family list of a robot holds (two each, so the no-repeat draw has a choice).
inline constexpr const char* kPunchSlamClips[] = {"PunchSlam1", "PunchSlam2"};
inline constexpr const char* kDDTClips[] = {"DDT1", "DDT2"};
inline constexpr const char* kPowerSlamClips[] = {"PowerSlam1", "PowerSlam2"};
inline constexpr const char* kAiSlamClips[] = {"AiSlam1", "AiSlam2"};

// Lengths the flows are timed by.
inline constexpr float kSlamClipLength = 2.0f;
inline constexpr float kHoldTimerLength = 3.0f;  // the two HUD timers
inline constexpr float kAiHoldLength = 4.0f;     // "GrabAiPart2": outlasts the reversal bar

// Puts the hold, slam and fall clips into the robots' shared clip set, in place of plain clips of
// the same names.
void AddGrabClips(std::vector<std::shared_ptr<AnimationClip>>& set);

// The robots' slam lists, the probe's reach, the HUD clips and the get-up panel.
void BuildArenaGrabs(World& w);

}  // namespace krl::scenes

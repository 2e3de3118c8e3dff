#pragma once
// The rules where the training fighter keeps numbers of its own: its difficulty amount, the grab
// bar's handle speed without a difficulty term, and the slow motion of a hit during an action
// shot, which asks whether the action camera plays at all rather than which clips it plays.
#include <cstddef>
#include <optional>

#include "fighter/kernel/Difficulty.h"

namespace krl::fighterkernel {

// The training fighter's `DifficaultAmount`: larger than the match's, so the computer blocks and
// reverses less often (1/6, 1/4, 1/2) and the player's grab holds more often (6/7, 4/5, 2/3).
inline constexpr DifficultyValues kTrainingDifficaultAmount{4.0f, 2.0f, 0.0f};

// The amount for a difficulty; none (a key other than the three) leaves `previous` as it was.
float TrainingDifficaultAmountFor(std::optional<Difficulty> d, float previous);

// The grab bar's handle in training: one more for every unit of health the held player has lost,
// and no difficulty term.
float TrainingHandleSpeed(float MaxHealth, float health);

// A punch that lands while the action camera plays something and is not on its grab-in shot
// drops time to a crawl, once (a scale already at or below the threshold is left alone).
bool TrainingHitSlowsTime(bool actionCamPlaying, bool playsGrabIn, float timeScale);

// The no-repeat slam draw takes a neighbouring index, so a slam family needs two clips.
inline constexpr std::size_t kMinSlamClips = 2;
// The computer's re-target after a heavy hit reads the wander points at indexes 2 and 3.
inline constexpr std::size_t kMinWanderPoints = 4;

}  // namespace krl::fighterkernel

/*
 * Answers the training fighter's number questions without keeping state, so callers hold the
 * previous amount and the time scale.
 */
#include "fighter/kernel/TrainingRules.h"

#include "fighter/kernel/Grapple.h"
#include "fighter/kernel/Punches.h"

namespace krl::fighterkernel {

float TrainingDifficaultAmountFor(std::optional<Difficulty> d, float previous) {
  return d ? kTrainingDifficaultAmount[*d] : previous;
}

float TrainingHandleSpeed(float MaxHealth, float health) {
  // The zero takes the place of the difficulty term.
  return GrabHandleSpeed(MaxHealth, health, 0.0f);
}

bool TrainingHitSlowsTime(bool actionCamPlaying, bool playsGrabIn, float timeScale) {
  return actionCamPlaying && !playsGrabIn && timeScale > kHitSlowMotionAbove;
}

}  // namespace krl::fighterkernel

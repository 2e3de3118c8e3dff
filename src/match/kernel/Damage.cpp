/*
 * Computes damage and stamina cost from the caller's draws, without keeping state.
 */
#include "match/kernel/Damage.h"

#include "platform/engine/Math.h"

namespace krl::matchkernel {

float DifficaultyAmountFor(Difficulty d) { return kDifficaultyAmount[d]; }

float PlayerLevelDivisor(float UserLevel) {
  if (UserLevel < 2.0f) return 2.5f;
  if (UserLevel < 7.0f) return 3.0f;
  return 3.5f;
}

float PlayerDamageAmount(float r, float UserLevel, float DifficaultyAmount, bool exhausted) {
  float f = exhausted ? kExhaustedDamageFactor : 1.0f;
  float b = r / PlayerLevelDivisor(UserLevel);
  // With r = 0.06, level 2 and amount 4.2 this is 0.0028 + 0.02 = 0.0228; exhaustion doubles only
  // the second term, giving 0.0428.
  return DifficaultyAmount / 1500.0f + f * b;
}

float CPUDamageAmount(float r, float UserLevel, float DifficaultyAmount, bool exhausted) {
  if (!(DifficaultyAmount > 0.0f)) DifficaultyAmount = kDifficaultyAmount.Normal;
  float f = exhausted ? kExhaustedDamageFactor : 1.0f;
  float d = f * (r / DifficaultyAmount);
  // Added after the exhaustion factor, so the bonus is not doubled: level 4 adds 0.002 either way.
  if (UserLevel >= kCPULevelBonusFrom) d += UserLevel / 2000.0f;
  return d;
}

float EnergyCost(float r, bool exhausted) { return exhausted ? 0.0f : 2.0f * r; }

}  // namespace krl::matchkernel

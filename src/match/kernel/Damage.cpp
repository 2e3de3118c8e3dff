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
  return DifficaultyAmount / 1500.0f + f * b;
}

float CPUDamageAmount(float r, float UserLevel, float DifficaultyAmount, bool exhausted) {
  if (!(DifficaultyAmount > 0.0f)) DifficaultyAmount = kDifficaultyAmount.Normal;
  float f = exhausted ? kExhaustedDamageFactor : 1.0f;
  float d = f * (r / DifficaultyAmount);
  if (UserLevel >= kCPULevelBonusFrom) d += UserLevel / 2000.0f;
  return d;
}

float EnergyCost(float r, bool exhausted) { return exhausted ? 0.0f : 2.0f * r; }

float RegenerateHealth(float health, float MaxHealth, bool exhausted, float dt) {
  if (health < MaxHealth && !exhausted)
    return Mathf::Lerp(health, MaxHealth, dt * kHealthRegenRate);
  return health;
}

float RecoverStamina(float stamina, float health, bool inHold, bool exhausted, float dt) {
  if (exhausted) return stamina;
  if (stamina < health - kStaminaGap && !inHold)
    stamina = Mathf::Lerp(stamina, health, dt * kStaminaFastRate);
  if (stamina < health - kStaminaGap && inHold)
    stamina = Mathf::Lerp(stamina, health, dt * kStaminaHoldRate);
  if (health - kStaminaGap <= stamina && stamina < health - kStaminaTopUpGap && !inHold)
    stamina = Mathf::Lerp(stamina, health, dt * kStaminaTopUpRate);
  return stamina;
}

float FloorStamina(float stamina) {
  return stamina < fighterkernel::kExhaustedStamina ? fighterkernel::kExhaustedStamina : stamina;
}

float FloorHealth(float health, bool PlayTime) {
  return PlayTime && health <= fighterkernel::kKnockOutHealth ? fighterkernel::kKnockOutHealth
                                                              : health;
}

}  // namespace krl::matchkernel

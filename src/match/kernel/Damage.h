#pragma once
// The match director's formulas over the player's level, the difficulty and exhaustion: damage
// to either robot, stamina spent, points, and the per-step regeneration, recovery and floors of
// the bars. Draws are taken by the caller and passed in.
#include <string_view>

#include "fighter/kernel/Difficulty.h"
#include "fighter/kernel/Scoring.h"
#include "platform/engine/Math.h"

namespace krl::matchkernel {

using fighterkernel::Difficulty;
using fighterkernel::DifficultyValues;

// The director's `DifficaultyAmount` (damage and the reversal bar's speed) and `multiplyer` (the
// computer's points, which the hit box scores with too). The director plays an unknown key as
// Normal, so the computer's damage never divides by 0.
inline constexpr DifficultyValues kDifficaultyAmount{3.2f, 4.2f, 5.2f};
using fighterkernel::kMultiplyer;
float DifficaultyAmountFor(Difficulty d);
using fighterkernel::MultiplyerFor;

// --- Damage
// ----------------------------------------------------------------------------------------

inline constexpr float kExhaustedDamageFactor = 2.0f;

// A higher level softens the hits the player takes: r / 2.5 below level 2, r / 3 from 2 to below 7,
// r / 3.5 from 7 on.
float PlayerLevelDivisor(float UserLevel);

// Health the player loses for a draw r in [Min, Max]: DifficaultyAmount / 1500 + f x r / divisor,
// f being 2 while the player is exhausted.
float PlayerDamageAmount(float r, float UserLevel, float DifficaultyAmount, bool exhausted);

// Health the computer loses for a draw r: f x r / DifficaultyAmount, plus UserLevel / 2000 from
// level 3 on. An amount of 0 or less (never a valid difficulty) counts as Normal's.
inline constexpr float kCPULevelBonusFrom = 3.0f;
float CPUDamageAmount(float r, float UserLevel, float DifficaultyAmount, bool exhausted);

// Stamina spent for a draw r: twice the draw, nothing while exhausted.
float EnergyCost(float r, bool exhausted);

// --- Points
// ----------------------------------------------------------------------------------------

// `IROPointCounter`: the player's points for a whole draw n in [min, max).
inline int IROPointsFor(int n) { return fighterkernel::IROPointsFor(n); }
// `IRTPointCounter`: the computer's points for a whole draw n, in single precision.
inline int IRTPointsFor(float multiplyer, int n) {
  return fighterkernel::IRTPointsFor(multiplyer, n);
}

// --- Per physics step
// ------------------------------------------------------------------------------

// Each physics step asks these for both robots: they are inline.

inline constexpr float kHealthRegenRate = 0.015f;
// Below full health and not exhausted, health eases toward `MaxHealth` by dt x 0.015.
inline float RegenerateHealth(float health, float MaxHealth, bool exhausted, float dt) {
  if (health < MaxHealth && !exhausted)
    return Mathf::Lerp(health, MaxHealth, dt * kHealthRegenRate);
  return health;
}

// Stamina eases toward health: fast (dt x 0.2) when well below it and free, slower (dt x 0.08)
// in a hold, a slow top-up (dt x 0.03) within the last 0.08 when free; nothing while exhausted.
// The three rules run in this order, each on the value the one before left.
inline constexpr float kStaminaGap = 0.08f;
inline constexpr float kStaminaTopUpGap = 0.01f;
inline constexpr float kStaminaFastRate = 0.2f;
inline constexpr float kStaminaHoldRate = 0.08f;
inline constexpr float kStaminaTopUpRate = 0.03f;
inline float RecoverStamina(float stamina, float health, bool inHold, bool exhausted, float dt) {
  if (exhausted) return stamina;
  if (stamina < health - kStaminaGap && !inHold)
    stamina = Mathf::Lerp(stamina, health, dt * kStaminaFastRate);
  if (stamina < health - kStaminaGap && inHold)
    stamina = Mathf::Lerp(stamina, health, dt * kStaminaHoldRate);
  if (health - kStaminaGap <= stamina && stamina < health - kStaminaTopUpGap && !inHold)
    stamina = Mathf::Lerp(stamina, health, dt * kStaminaTopUpRate);
  return stamina;
}

// Stamina never stays below the exhaustion level; health is held at the knock-out level while a
// round is live.
inline float FloorStamina(float stamina) {
  return stamina < fighterkernel::kExhaustedStamina ? fighterkernel::kExhaustedStamina : stamina;
}
inline float FloorHealth(float health, bool PlayTime) {
  return PlayTime && health <= fighterkernel::kKnockOutHealth ? fighterkernel::kKnockOutHealth
                                                              : health;
}

// Exhaustion starts at or below 0.15 and ends with stamina set just above it.
inline constexpr float kRecoveredStamina = 0.151f;
inline constexpr float kExhaustionRecoverySeconds = 5.0f;
constexpr bool ReachesExhaustion(float stamina) {
  return stamina <= fighterkernel::kExhaustedStamina;
}

}  // namespace krl::matchkernel

#pragma once
// The two point rules shared by the hit box and the director, the computer's points factor, and
// the bar levels the fighters and the director both judge.
#include <string_view>

#include "fighter/kernel/Difficulty.h"

namespace krl::fighterkernel {

// The player's points for a whole draw n: n / divisor, truncated toward zero.
inline constexpr int kPlayerPointsDivisor = 3;
int IROPointsFor(int n, int divisor = kPlayerPointsDivisor);

// The computer's points for a whole draw n: the whole part of multiplyer x n x 0.5, computed in
// single precision (1.8 x 10 x 0.5 is 9 in floats, 8.99... in doubles).
int IRTPointsFor(float multiplyer, int n);

// The match's `multiplyer`, the computer's points factor, by difficulty.
inline constexpr DifficultyValues kMultiplyer{1.5f, 1.65f, 1.8f};
float MultiplyerFor(Difficulty d);

// Health at or below this is a knock-out level; stamina at or below the other is exhaustion.
inline constexpr float kKnockOutHealth = 0.2f;
inline constexpr float kExhaustedStamina = 0.15f;
constexpr bool AtKnockOutLevel(float health) { return health <= kKnockOutHealth; }

}  // namespace krl::fighterkernel

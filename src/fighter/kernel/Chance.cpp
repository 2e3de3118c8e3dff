/*
 * Turns drawn numbers into fighter decisions without drawing any itself: the upper bounds go out
 * to the caller, and the finished draw comes back to be judged.
 */
#include "fighter/kernel/Chance.h"

namespace krl::fighterkernel {

float DefenceDrawUpper(float DifficaultAmount) { return DifficaultAmount + 2.0f; }

bool DefenceChancePasses(float draw) { return draw <= kChancePassAtMost; }

float GrabDrawUpper(float DifficaultAmount) { return DifficaultAmount + 3.0f; }

bool GrabSucceeds(float draw) { return draw > kChancePassAtMost; }

float RandomAttackValueFor(int draw) { return draw <= 0 ? 0.0f : 1.0f; }

std::optional<AttackKind> AttackKindOf(float RandomAttackValue) {
  if (RandomAttackValue == 1.0f) return AttackKind::Punch;
  if (RandomAttackValue == 0.0f) return AttackKind::Grab;
  return std::nullopt;
}

std::optional<std::size_t> ListIndex(int draw, std::size_t length) {
  if (length == 0) return std::nullopt;
  // Negative draws must be caught before the cast, which would make them huge and select the last
  // entry instead of the first.
  if (draw <= 0) return 0;
  std::size_t d = static_cast<std::size_t>(draw);
  return d < length ? d : length - 1;
}

}  // namespace krl::fighterkernel

/*
 * Turns the round timer's seconds into clock text by truncating, splitting into minutes and
 * seconds, and padding.
 */
#include "match/kernel/Clock.h"

#include <cmath>

namespace krl::matchkernel {

int WholeSecondsLeft(float RoundTimer) {
  // The negated comparison also catches NaN, which `RoundTimer <= 0` would let through.
  if (!(RoundTimer > 0.0f)) return 0;
  // Far beyond any round; keeps the conversion defined.
  if (RoundTimer > 1.0e6f) return 1000000;
  return static_cast<int>(std::trunc(RoundTimer));
}

ClockReading ClockFor(float RoundTimer) {
  int s = WholeSecondsLeft(RoundTimer);
  // 104.6 gives 104 whole seconds, so 1 and 44.
  return {s / 60, s % 60};
}

std::string ClockText(ClockReading r) {
  std::string text = std::to_string(r.Min);
  text += r.Sec >= 10 ? ":" : ":0";
  text += std::to_string(r.Sec);
  return text;
}

std::string ClockText(float RoundTimer) { return ClockText(ClockFor(RoundTimer)); }

}  // namespace krl::matchkernel

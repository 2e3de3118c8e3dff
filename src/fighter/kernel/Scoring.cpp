#include "fighter/kernel/Scoring.h"

#include <cmath>
#include <limits>

namespace krl::fighterkernel {

int IROPointsFor(int n, int divisor) {
  if (divisor == 0) return 0;
  return n / divisor;
}

int IRTPointsFor(float multiplyer, int n) {
  // Each step is stored in a float so that no wider intermediate creeps in.
  float product = multiplyer * static_cast<float>(n);
  float half = product * 0.5f;
  if (!std::isfinite(half)) return 0;
  float whole = std::trunc(half);
  if (whole >= static_cast<float>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (whole <= static_cast<float>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}

float MultiplyerFor(Difficulty d) { return kMultiplyer[d]; }

}  // namespace krl::fighterkernel

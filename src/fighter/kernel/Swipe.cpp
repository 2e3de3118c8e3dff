/*
 * Reduces one touch's displacement and duration to a vertical step.
 */
#include "fighter/kernel/Swipe.h"

#include <cmath>

namespace krl::kernel {

SwipeMove VerticalSwipe(float dx, float dy, float seconds, SwipeRule rule) {
  const float distance = std::sqrt(dx * dx + dy * dy);
  // Negated comparisons make a NaN input give None too.
  if (!(seconds < rule.maxTime) || !(distance > rule.minSwipeDist)) return SwipeMove::None;
  if (!(std::fabs(dy) > std::fabs(dx))) return SwipeMove::None;
  return dy > 0 ? SwipeMove::Up : SwipeMove::Down;
}

}  // namespace krl::kernel

/*
 * Turns a touch's two ends and its duration into an up, down or no swipe.
 */
#include "match/kernel/Swipe.h"

#include <cmath>

namespace krl::matchkernel {

VerticalSwipe VerticalSwipeOf(Vec2 start, Vec2 end, float duration, float maxTime, float minDist) {
  const Vec2 d = end - start;
  // The negated comparisons also turn a NaN duration or length into None.
  if (!(duration < maxTime) || !(d.magnitude() > minDist)) return VerticalSwipe::None;
  if (!(std::fabs(d.x) < std::fabs(d.y))) return VerticalSwipe::None;
  return d.y > 0 ? VerticalSwipe::Up : VerticalSwipe::Down;
}

}  // namespace krl::matchkernel

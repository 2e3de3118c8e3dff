#pragma once
// A swipe of the menus and panels: from where a touch began to where it ended, in pixels, over the
// game time between. It counts only when quicker than the longest time and longer than the
// shortest distance (both strict); the larger axis gives its direction, and equal axes give none.
// Panels that move only up and down let a sideways swipe pass.
#include <cmath>

#include "platform/engine/Math.h"

namespace krl::matchkernel {

enum class SwipeDirection { None, Right, Left, Up, Down };

inline SwipeDirection ClassifySwipe(Vec3 start, Vec3 end, float seconds, float maxTime,
                                    float minDistance) {
  const Vec3 d = end - start;
  if (!(seconds < maxTime) || !(d.magnitude() > minDistance)) return SwipeDirection::None;
  const float ax = std::fabs(d.x), ay = std::fabs(d.y);
  if (ax > ay) return d.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
  if (ax < ay) return d.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
  return SwipeDirection::None;
}

}  // namespace krl::matchkernel

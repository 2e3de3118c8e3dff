#pragma once
// A menu swipe: one touch from its start to its end, quick and long enough, read along its larger
// axis. Shared by the pause panels of the match and of the training center.
#include "platform/engine/Math.h"

namespace krl::matchkernel {

enum class VerticalSwipe { None, Up, Down };

// Up or down when the touch lasted less than `maxTime`, moved more than `minDist` pixels and
// more vertically than horizontally (equal axes: none). Screen y grows upward.
VerticalSwipe VerticalSwipeOf(Vec2 start, Vec2 end, float duration, float maxTime, float minDist);

}  // namespace krl::matchkernel

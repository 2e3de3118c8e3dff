#pragma once
// A panel's vertical swipe: measured on the first touch from its start to its end. It counts when
// it is shorter than the longest time and longer than the shortest distance; the larger axis
// decides, so a horizontal swipe or one with equal axes moves nothing.
namespace krl::kernel {

enum class SwipeMove { None, Up, Down };

struct SwipeRule {
  float maxTime = 0.5f;        // seconds: a swipe lasts less than this
  float minSwipeDist = 25.0f;  // pixels: a swipe is longer than this
};

// `dx`, `dy`: end minus start in screen pixels (y grows upwards); `seconds`: end minus start.
SwipeMove VerticalSwipe(float dx, float dy, float seconds, SwipeRule rule);

}  // namespace krl::kernel

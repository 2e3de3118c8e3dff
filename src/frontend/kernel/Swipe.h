#pragma once
// The menu reads swipes by the one rule of every panel.
#include "match/kernel/Swipe.h"

namespace krl::frontendkernel {
using matchkernel::ClassifySwipe;
using matchkernel::SwipeDirection;
}  // namespace krl::frontendkernel

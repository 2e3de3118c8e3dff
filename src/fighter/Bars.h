#pragma once
// The health, stamina and get-up bars are lengths: the x scale of a bar's transform.
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace krl {

// 0 for a bar the scene does not have.
inline float BarX(const Ref<Transform>& bar) { return bar ? bar->localScale.x : 0.0f; }
inline void SetBarX(const Ref<Transform>& bar, float x) {
  if (bar) bar->localScale.SetX(x);
}

}  // namespace krl

#pragma once
// The health, stamina and get-up bars are lengths: the x scale of a bar's transform.
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace krl {

// 0 for a bar the scene does not have. The handle is asked once: the director reads and sets
// the bars many times a step.
inline float BarX(const Ref<Transform>& bar) {
  const Transform* t = bar.get();
  return t ? t->localScale.x : 0.0f;
}
inline void SetBarX(const Ref<Transform>& bar, float x) {
  if (Transform* t = bar.get()) t->localScale.SetX(x);
}

}  // namespace krl

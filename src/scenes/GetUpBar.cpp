/*
 * Builds a get-up bar mark from a trigger and a quad.
 */
#include "scenes/GetUpBar.h"

#include "platform/physics/Collider.h"
#include "scenes/SceneLook.h"

namespace krl::scenes {

// Both are centred 1 unit left of the pivot at x = 1, so scale 1 puts them at 0 and 0.5 at 0.5.
Obj GetUpMark(const char* name, Color colour) {
  return std::move(
      Obj(name)
          .At({1.0f, 0.0f, 0.0f})
          .With(Comp<BoxCollider>()
                    .Set(&Collider::isTrigger, true)
                    .Set(&Collider::center, {-1.0f, 0.0f, 0.0f})
                    .Set(&BoxCollider::size, {0.02f, 0.1f, 0.1f}),
                look::QuadVisual({0.04f, 0.18f, 1.0f}, colour, look::kTop, {-1.0f, 0.0f, 0.0f})));
}

}  // namespace krl::scenes

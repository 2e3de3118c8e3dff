#pragma once
// The game's view of the physics of the current world.
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Ray.h"

namespace krl {

namespace Physics {
// The nearest collider surface the ray enters within maxDistance: any enabled collider on an
// active object, triggers included. A collider the ray starts inside is not hit.
bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
bool Raycast(const Ray& ray, RaycastHit& hit);  // no length limit
// The pair stops touching at once, without exit callbacks, until the ignore is lifted; then it
// enters again at the next step if it still overlaps. Lasts until one of them is destroyed.
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
bool GetIgnoreCollision(const Collider& a, const Collider& b);
}  // namespace Physics

}  // namespace krl

#pragma once
// A half-line for picking, and what a ray cast reports.
#include <cmath>

#include "platform/engine/Math.h"

namespace krl {

class Collider;
class Rigidbody;
class Transform;

struct Ray {
  Vec3 origin;
  Vec3 direction = Vec3::forward();  // unit length, or zero for a ray that hits nothing

  Ray() = default;
  Ray(Vec3 o, Vec3 d) : origin(o), direction(d.normalized()) {}
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;            // the surface's outward normal at the point
  float distance = 0.0f;  // from the ray's origin
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
};

}  // namespace krl

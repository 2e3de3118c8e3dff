#pragma once
// World-space collision shapes and the geometry that contacts, push-out and ray casts run on.
#include "platform/engine/Math.h"
#include "platform/physics/Ray.h"

namespace krl {

// An axis-aligned box in world space.
struct Bounds {
  Vec3 min, max;
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  bool Intersects(const Bounds& o, float margin = 0.0f) const {
    return min.x <= o.max.x + margin && o.min.x <= max.x + margin && min.y <= o.max.y + margin &&
           o.min.y <= max.y + margin && min.z <= o.max.z + margin && o.min.z <= max.z + margin;
  }
};

// Either an oriented box (a centre, three unit axes and half extents along them) or a swept
// sphere: every point within `radius` of the segment p0..p1. A sphere is a swept sphere whose
// segment has no length, a capsule one whose segment runs between its cap centres.
struct Shape {
  enum class Kind { Box, Swept };
  Kind kind = Kind::Swept;
  Vec3 center;
  Vec3 axis[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
  Vec3 half;    // box only
  Vec3 p0, p1;  // swept only
  float radius = 0.0f;

  static Shape Box(Vec3 center, Quat rotation, Vec3 halfExtents);
  static Shape Sphere(Vec3 center, float radius);
  static Shape Capsule(Vec3 p0, Vec3 p1, float radius);

  Bounds bounds() const;
  // A box's half size along the world axes: its bounds reach this far either side of its centre.
  Vec3 BoxReach() const;
  // The point of the solid shape nearest to p (p itself when it lies inside).
  Vec3 ClosestPoint(Vec3 p) const;
};

// The solids overlap, or come within `margin` of each other.
bool ShapesOverlap(const Shape& a, const Shape& b, float margin = 0.0f);
// For two boxes: the plain separating-axis test (the 15 directions of faces and edge pairs).
// ShapesOverlap answers from cheaper tests where those are sure to agree with this one.
bool BoxesOverlapBySeparatingAxes(const Shape& a, const Shape& b, float margin);

// The shortest move of `a` in the ground plane (x, z) that ends its overlap with `b`. False when
// they do not overlap, or when the cheapest way apart is vertical (`a` rests on or under `b`):
// such a contact is left alone rather than pushed sideways across the other shape.
// Exact for two boxes; a box against a sphere or capsule treats the rounded solid's edges as
// square, so near a box's edge the push may come out slightly longer than needed.
bool GroundPush(const Shape& a, const Shape& b, Vec3& push);

// Where the ray enters the shape's surface, at most maxDistance along it. A ray that starts inside
// the shape does not hit it.
bool RaycastShape(const Shape& s, const Ray& ray, float maxDistance, float& distance, Vec3& normal);

}  // namespace krl

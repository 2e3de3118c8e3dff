#include "platform/physics/Shape.h"

#include <gtest/gtest.h>

#include <string>

namespace krl {
namespace {

Shape UnitBox(Vec3 c, float yaw = 0.0f) {
  return Shape::Box(c, Quat::Euler(0, yaw, 0), {0.5f, 0.5f, 0.5f});
}
Shape Vertical(Vec3 c, float halfSegment, float r) {
  return Shape::Capsule(c - Vec3{0, halfSegment, 0}, c + Vec3{0, halfSegment, 0}, r);
}

TEST(Shape, OverlapAcrossShapePairs) {
  struct Case {
    std::string name;
    Shape a, b;
    float margin;
    bool overlap;
  } cases[] = {
      {"spheres touching", Shape::Sphere({}, 0.5f), Shape::Sphere({1, 0, 0}, 0.5f), 0, true},
      {"spheres apart", Shape::Sphere({}, 0.5f), Shape::Sphere({1.01f, 0, 0}, 0.5f), 0, false},
      {"spheres within margin", Shape::Sphere({}, 0.5f), Shape::Sphere({1.01f, 0, 0}, 0.5f), 0.02f,
       true},
      // The yawed box's corner reaches 0.707 along the diagonal: bounds overlap, the solids not.
      {"yawed box off a corner", UnitBox({}), UnitBox({1.1f, 0, 1.1f}, 45), 0, false},
      {"yawed box into a corner", UnitBox({}), UnitBox({0.8f, 0, 0.8f}, 45), 0, true},
      {"yawed box into a face", UnitBox({}), UnitBox({1.2f, 0, 0}, 45), 0, true},
      {"yawed box short of a face", UnitBox({}), UnitBox({1.25f, 0, 0}, 45), 0, false},
      // Two boxes whose edges cross: only an edge-by-edge direction separates them.
      {"crossed edges apart", Shape::Box({}, Quat::Euler(45, 0, 0), {1, 0.5f, 0.5f}),
       Shape::Box({0, 1.5f, 0}, Quat::Euler(0, 0, 45), {0.5f, 0.5f, 1}), 0, false},
      {"crossed edges touching", Shape::Box({}, Quat::Euler(45, 0, 0), {1, 0.5f, 0.5f}),
       Shape::Box({0, 1.5f, 0}, Quat::Euler(0, 0, 45), {0.5f, 0.5f, 1}), 0.1f, true},
      {"sphere at a box corner", UnitBox({}), Shape::Sphere({0.8f, 0.8f, 0}, 0.5f), 0, true},
      {"sphere off a box corner", UnitBox({}), Shape::Sphere({0.9f, 0.9f, 0}, 0.5f), 0, false},
      {"sphere inside a box", UnitBox({}), Shape::Sphere({0.1f, 0, 0}, 0.1f), 0, true},
      {"capsules crossing", Vertical({}, 0.5f, 0.25f),
       Shape::Capsule({-1, 0, 0.45f}, {1, 0, 0.45f}, 0.25f), 0, true},
      {"capsules passing", Vertical({}, 0.5f, 0.25f),
       Shape::Capsule({-1, 0, 0.55f}, {1, 0, 0.55f}, 0.25f), 0, false},
      {"capsule cap over sphere", Vertical({}, 0.5f, 0.25f), Shape::Sphere({0, 1.2f, 0}, 0.5f), 0,
       true},
      {"capsule lying on a box", UnitBox({}), Shape::Capsule({-1, 0.7f, 0}, {1, 0.7f, 0}, 0.25f), 0,
       true},
      {"capsule above a box", UnitBox({}), Shape::Capsule({-1, 0.8f, 0}, {1, 0.8f, 0}, 0.25f), 0,
       false},
      {"capsule end dipping onto a box", UnitBox({}),
       Shape::Capsule({0.3f, 0.6f, 0}, {2, 2, 0}, 0.15f), 0, true},
      {"capsule end short of a box", UnitBox({}), Shape::Capsule({0.3f, 0.7f, 0}, {2, 2, 0}, 0.15f),
       0, false},
      {"capsule through a box", UnitBox({}), Shape::Capsule({-3, 0, 0}, {3, 0, 0}, 0.01f), 0, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShapesOverlap(c.a, c.b, c.margin), c.overlap) << c.name;
    EXPECT_EQ(ShapesOverlap(c.b, c.a, c.margin), c.overlap) << c.name << " (swapped)";
  }
}

TEST(Shape, GroundPushIsTheShortestMoveInXZ) {
  Shape wall = Shape::Box({2, 0, 0}, Quat{}, {1, 2, 2});  // x from 1 to 3
  Shape floor = Shape::Box({0, -0.5f, 0}, Quat{}, {5, 0.5f, 5});
  struct Case {
    std::string name;
    Shape a, b;
    bool pushed;
    Vec3 push;
  } cases[] = {
      {"box into a wall", UnitBox({0.9f, 0, 0}), wall, true, {-0.4f, 0, 0}},
      {"yawed box into a wall", UnitBox({0.9f, 0, 0}, 45), wall, true, {-0.60711f, 0, 0}},
      {"box into a wall from behind", UnitBox({3.2f, 0.3f, 0}), wall, true, {0.3f, 0, 0}},
      {"box into a wall's side", UnitBox({2.5f, 0, 2.3f}), wall, true, {0, 0, 0.2f}},
      {"sphere into a wall", Shape::Sphere({0.8f, 1, 0}, 0.5f), wall, true, {-0.3f, 0, 0}},
      {"capsules side by side",
       Vertical({0, 0, 0}, 0.5f, 0.5f),
       Vertical({0, 0.2f, 0.8f}, 0.5f, 0.5f),
       true,
       {0, 0, -0.2f}},
      {"box resting in a floor", UnitBox({0, 0.45f, 0}), floor, false, {}},
      {"clear of the wall", UnitBox({0.4f, 0, 0}), wall, false, {}},
  };
  for (const auto& c : cases) {
    Vec3 p;
    ASSERT_EQ(GroundPush(c.a, c.b, p), c.pushed) << c.name;
    if (!c.pushed) continue;
    EXPECT_NEAR(p.x, c.push.x, 1e-4) << c.name;
    EXPECT_EQ(p.y, 0.0f) << c.name;
    EXPECT_NEAR(p.z, c.push.z, 1e-4) << c.name;
    // Moved by the push, the shapes just touch.
    Shape moved = c.a;
    moved.center += p;
    moved.p0 += p;
    moved.p1 += p;
    EXPECT_FALSE(ShapesOverlap(moved, c.b, -1e-3f)) << c.name;
    EXPECT_TRUE(ShapesOverlap(moved, c.b, 1e-3f)) << c.name;
  }
}

TEST(Shape, RaycastEntersTheNearSurface) {
  struct Case {
    std::string name;
    Shape s;
    Ray ray;
    float maxDistance;
    bool hit;
    float distance;
    Vec3 normal;
  } cases[] = {
      {"box face", UnitBox({0, 0, 5}), Ray({0, 0, 0}, {0, 0, 1}), 100, true, 4.5f, {0, 0, -1}},
      {"box beyond reach", UnitBox({0, 0, 5}), Ray({0, 0, 0}, {0, 0, 1}), 4.4f, false, 0, {}},
      {"box behind", UnitBox({0, 0, -5}), Ray({0, 0, 0}, {0, 0, 1}), 100, false, 0, {}},
      {"box from inside", UnitBox({}), Ray({0, 0, 0}, {0, 0, 1}), 100, false, 0, {}},
      {"box beside, parallel", UnitBox({1, 0, 5}), Ray({0, 0, 0}, {0, 0, 1}), 100, false, 0, {}},
      {"yawed box face",
       UnitBox({3, 0, 0}, 45),
       Ray({0, 0, 0.1f}, {1, 0, 0}),
       100,
       true,
       2.39289f,
       {-0.70711f, 0, 0.70711f}},
      {"sphere", Shape::Sphere({0, 3, 0}, 1), Ray({0, 0, 0}, {0, 1, 0}), 100, true, 2, {0, -1, 0}},
      {"sphere from inside", Shape::Sphere({}, 1), Ray({0, 0, 0}, {0, 1, 0}), 100, false, 0, {}},
      {"capsule side",
       Vertical({0, 0, 4}, 1, 0.5f),
       Ray({0, 0.8f, 0}, {0, 0, 1}),
       100,
       true,
       3.5f,
       {0, 0, -1}},
      {"capsule cap",
       Vertical({0, 5, 0}, 1, 0.5f),
       Ray({0, 0, 0}, {0, 1, 0}),
       100,
       true,
       3.5f,
       {0, -1, 0}},
      {"no direction", UnitBox({0, 0, 5}), Ray({0, 0, 0}, {0, 0, 0}), 100, false, 0, {}},
  };
  for (const auto& c : cases) {
    float d = -1;
    Vec3 n;
    ASSERT_EQ(RaycastShape(c.s, c.ray, c.maxDistance, d, n), c.hit) << c.name;
    if (!c.hit) continue;
    EXPECT_NEAR(d, c.distance, 1e-4) << c.name;
    EXPECT_NEAR(n.x, c.normal.x, 1e-4) << c.name;
    EXPECT_NEAR(n.y, c.normal.y, 1e-4) << c.name;
    EXPECT_NEAR(n.z, c.normal.z, 1e-4) << c.name;
  }
}

}  // namespace
}  // namespace krl

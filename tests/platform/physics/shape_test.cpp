#include "platform/physics/Shape.h"

#include <gtest/gtest.h>

#include <random>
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

TEST(Shape, QuickBoxTestsGiveTheFullTestsAnswer) {
  // Boxes along the world axes (some turned a half or a third of the way round a diagonal, so
  // their axes trade places) on a grid that makes faces meet exactly, and boxes turned any way,
  // many of them placed to touch within rounding. Every answer must be the plain test's.
  std::mt19937 rng(11);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  auto grid = [&](int n) {
    return 0.125f * static_cast<float>(std::uniform_int_distribution<int>(-n, n)(rng));
  };
  const Quat exact[] = {{0, 0, 0, 1},
                        {0, 1, 0, 0},
                        {1, 0, 0, 0},
                        {0.5f, 0.5f, 0.5f, 0.5f},
                        {-0.5f, 0.5f, -0.5f, 0.5f}};
  const float margins[] = {0.0f, 0.01f, 0.125f, 0.25f};
  int overlapping = 0, total = 0;
  auto check = [&](const Shape& a, const Shape& b, float m) {
    const bool want = BoxesOverlapBySeparatingAxes(a, b, m);
    ASSERT_EQ(ShapesOverlap(a, b, m), want) << total;
    ASSERT_EQ(ShapesOverlap(b, a, m), BoxesOverlapBySeparatingAxes(b, a, m)) << total;
    overlapping += want;
    ++total;
  };
  for (int n = 0; n < 20000; ++n) {
    const Shape a = Shape::Box({grid(8), grid(8), grid(8)}, exact[n % 5],
                               {grid(4) + 0.625f, grid(4) + 0.625f, 0.5f});
    const Shape b = Shape::Box({grid(8), grid(8), grid(8)}, exact[(n / 5) % 5],
                               {0.25f, grid(4) + 0.625f, grid(2) + 0.375f});
    check(a, b, margins[n % 4]);
  }
  for (int n = 0; n < 20000; ++n) {
    auto turn = [&] { return Quat::Euler(uniform(0, 360), uniform(0, 360), uniform(0, 360)); };
    const Quat qa = n % 3 == 0 ? Quat::Euler(0, uniform(0, 360), 0) : turn();
    const Shape a = Shape::Box({uniform(-5, 5), uniform(0, 2), uniform(-5, 5)}, qa,
                               {uniform(0.05f, 2), uniform(0.05f, 2), uniform(0.05f, 2)});
    const Vec3 hb{uniform(0.05f, 1), uniform(0.05f, 1), uniform(0.05f, 1)};
    const Quat qb = n % 2 == 0 ? qa : turn();  // half of them parallel: faces that meet flat
    // Against one face of a, moved off it or into it by next to nothing or a little.
    const int face = n % 3;
    const float ha[3] = {a.half.x, a.half.y, a.half.z};
    Shape probe = Shape::Box({}, qb, hb);
    const float reach = std::fabs(Vec3::Dot(probe.axis[0], a.axis[face])) * hb.x +
                        std::fabs(Vec3::Dot(probe.axis[1], a.axis[face])) * hb.y +
                        std::fabs(Vec3::Dot(probe.axis[2], a.axis[face])) * hb.z;
    const float offsets[] = {0, 1e-6f, -1e-6f, 1e-4f, -1e-4f, 0.01f, -0.01f, 0.3f, -0.3f};
    const float off = offsets[(n / 3) % 9];
    const Vec3 side = a.axis[(face + 1) % 3] * uniform(-1, 1) * ha[(face + 1) % 3];
    const Vec3 at = a.center + a.axis[face] * (ha[face] + reach + off) + side;
    check(a, Shape::Box(at, qb, hb), margins[n % 4] * (n % 8 < 4 ? 1.0f : 0.1f));
    // And anywhere near it.
    check(a, Shape::Box({uniform(-6, 6), uniform(-1, 3), uniform(-6, 6)}, qb, hb), margins[n % 4]);
  }
  // Along the world axes, with the gap between two faces within a few units of the last place of
  // the margin: where the test's comparisons on a direction and on its opposite round apart.
  for (int n = 0; n < 20000; ++n) {
    const Shape a = Shape::Box({uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)}, exact[n % 2],
                               {uniform(0.1f, 2), uniform(0.1f, 2), uniform(0.1f, 2)});
    const float m = uniform(0, 0.3f);
    const Vec3 hb{uniform(0.1f, 2), uniform(0.1f, 2), uniform(0.1f, 2)};
    const int k = n % 3;
    float c[3] = {a.center.x, a.center.y, a.center.z};
    const float top = (k == 0   ? a.center.x + a.half.x
                       : k == 1 ? a.center.y + a.half.y
                                : a.center.z + a.half.z) +
                      m;
    float low = top;
    for (int step = (n / 3) % 5 - 2; step != 0; step += step > 0 ? -1 : 1)
      low = std::nextafter(low, step > 0 ? INFINITY : -INFINITY);
    c[k] = low + (k == 0 ? hb.x : k == 1 ? hb.y : hb.z);
    check(a, Shape::Box({c[0], c[1], c[2]}, exact[(n / 2) % 2], hb), m);
  }
  // A body turned about the vertical standing on a level floor: its sole exactly on the floor's
  // top or the margin above it, a hair higher or lower, over the middle of the floor or near its
  // edges. Tops just under a power of two make the test's comparisons upward and downward round
  // differently.
  for (int n = 0; n < 20000; ++n) {
    const float thick = 0.125f * static_cast<float>(1 + n % 3),
                tall = 0.25f * static_cast<float>(1 + n % 5);
    const float tops[] = {0.0f, 0.125f, 0.2475f, 0.995f, 1.995f};
    const float margin = n % 2 ? 0.0f : 0.01f;
    const Shape floor = Shape::Box({grid(4), tops[n % 5] - thick, grid(4)}, Quat{}, {5, thick, 5});
    const float top = floor.center.y + floor.half.y;
    float y = ((n / 10) % 2 ? top : top + margin) + tall;
    for (int step = (n / 20) % 7 - 3; step != 0; step += step > 0 ? -1 : 1)
      y = std::nextafter(y, step > 0 ? INFINITY : -INFINITY);
    const Shape body =
        Shape::Box({uniform(-6, 6), y, uniform(-6, 6)}, Quat::Euler(0, uniform(0, 360), 0),
                   {uniform(0.2f, 1), tall, uniform(0.2f, 1)});
    check(floor, body, margin);
  }
  // Two like boxes side by side, upright or turned any way, their facing sides a hair apart or
  // into each other: the point between them lies just inside both, or just outside.
  for (int n = 0; n < 20000; ++n) {
    const Quat q = n % 2 ? Quat::Euler(0, uniform(0, 360), 0)
                         : Quat::Euler(uniform(0, 360), uniform(0, 360), uniform(0, 360));
    const Vec3 h{uniform(0.1f, 1), uniform(0.1f, 1), uniform(0.1f, 1)};
    const Shape a = Shape::Box({uniform(-3, 3), uniform(0, 2), uniform(-3, 3)}, q, h);
    const float gaps[] = {0,      1e-6f, -1e-6f, 1e-5f, -1e-5f, 1e-4f,
                          -1e-4f, 1e-3f, -1e-3f, 4e-3f, -4e-3f};
    const float gap = gaps[(n / 2) % 11];
    check(a, Shape::Box(a.center + a.axis[0] * (2 * h.x + gap), q, h), (n / 22) % 2 ? 0.0f : 0.01f);
  }
  EXPECT_EQ(total, 120000);
  EXPECT_GT(overlapping, 20000);
  EXPECT_LT(overlapping, 100000);
}

TEST(Shape, UprightBoxesAtTheEdgeGiveTheFullTestsAnswer) {
  // Bodies turned about the vertical, side by side: flush, a hair into or apart from each other,
  // within the margin or just past it, turned against each other, far from the origin. The gaps
  // are far above rounding but well inside the quick test's tolerance, so the footprints' exact
  // comparisons decide.
  struct Case {
    std::string name;
    float yawA, yawB;
    float gap;  // between a's +x side and b, along a's x axis
    float margin;
    float x;  // where a stands
    bool overlap;
  } cases[] = {
      {"into each other", 30, 30, -1e-4f, 0, 2, true},
      {"apart", 30, 30, 1e-4f, 0, 2, false},
      {"apart, within the margin", 30, 30, 0.0099f, 0.01f, 2, true},
      {"past the margin", 30, 30, 0.0101f, 0.01f, 2, false},
      {"turned against each other, into", 30, 75, -1e-4f, 0, 2, true},
      {"turned against each other, apart", 30, 75, 1e-4f, 0, 2, false},
      {"far out, into", 10, 10, -2e-3f, 0, 900, true},
      {"far out, apart", 10, 10, 2e-3f, 0, 900, false},
      {"clearly into", 30, 50, -0.2f, 0, 2, true},
      {"clearly apart", 30, 50, 0.5f, 0.01f, 2, false},
  };
  const Vec3 ha{0.4f, 0.9f, 0.3f}, hb{0.25f, 0.6f, 0.35f};
  for (const auto& c : cases) {
    const Shape a = Shape::Box({c.x, 0.9f, -1.5f}, Quat::Euler(0, c.yawA, 0), ha);
    const Shape probe = Shape::Box({}, Quat::Euler(0, c.yawB, 0), hb);
    // b's reach toward a, along a's x axis.
    const float reach = std::fabs(Vec3::Dot(probe.axis[0], a.axis[0])) * hb.x +
                        std::fabs(Vec3::Dot(probe.axis[2], a.axis[0])) * hb.z;
    const Shape b = Shape::Box(a.center + a.axis[0] * (ha.x + reach + c.gap) + Vec3{0, 0.2f, 0},
                               Quat::Euler(0, c.yawB, 0), hb);
    EXPECT_EQ(ShapesOverlap(a, b, c.margin), c.overlap) << c.name;
    EXPECT_EQ(ShapesOverlap(b, a, c.margin), c.overlap) << c.name << " (swapped)";
    EXPECT_EQ(BoxesOverlapBySeparatingAxes(a, b, c.margin), c.overlap) << c.name << " (full)";
  }
  // Exactly flush, where rounding decides: the quick answer is the full test's, either way round.
  for (float yaw : {0.0f, 17.0f, 30.0f, 45.0f, 90.0f, 133.0f}) {
    for (float margin : {0.0f, 0.01f}) {
      const Shape a = Shape::Box({1.7f, 0.9f, -2.3f}, Quat::Euler(0, yaw, 0), ha);
      const Shape b = Shape::Box(a.center + a.axis[0] * (ha.x + ha.x), Quat::Euler(0, yaw, 0), ha);
      EXPECT_EQ(ShapesOverlap(a, b, margin), BoxesOverlapBySeparatingAxes(a, b, margin)) << yaw;
      EXPECT_EQ(ShapesOverlap(b, a, margin), BoxesOverlapBySeparatingAxes(b, a, margin)) << yaw;
    }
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
      // Their bounds overlap; only the slanted side parts them.
      {"yawed box off a wall's corner", UnitBox({0.4f, 0, 2.6f}, 45), wall, false, {}},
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

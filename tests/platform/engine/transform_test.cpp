#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/World.h"

namespace krl {
namespace {

// A world pose worked out from the local poses alone, as the parents' chain gives it.
Vec3 PositionByHand(const Transform& t) {
  Vec3 p = t.localPosition;
  for (const Transform* up = t.parent(); up; up = up->parent())
    p = up->localRotation * Vec3::Scale(up->localScale, p) + up->localPosition;
  return p;
}

// A point through the chain's local poses one by one, from the transform itself up.
Vec3 PointByHand(const Transform& t, Vec3 p) {
  for (const Transform* up = &t; up; up = up->parent())
    p = up->localRotation * Vec3::Scale(up->localScale, p) + up->localPosition;
  return p;
}

// Bit for bit, except that any NaN matches any NaN: which operand of a product a NaN comes from
// (and so its sign) is the compiler's choice, in either way of working the point out.
bool SameBits(Vec3 a, Vec3 b) {
  auto same = [](float x, float y) {
    return (std::isnan(x) && std::isnan(y)) || std::memcmp(&x, &y, sizeof x) == 0;
  };
  return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}

// Chains of one to four transforms under roots that are plain (at the origin, unturned,
// unscaled) or nearly so, with awkward numbers in the poses and the points (signed zeros, a tiny
// denormal, huge, infinite, NaN): TransformPoint and a kept world position are what the level by
// level sum gives, bit for bit, also after a root is written away from plain and back.
TEST(TransformPoints, EveryChainGivesTheLevelByLevelSumBitForBit) {
  std::mt19937 rng(3);
  const float odd[] = {0.0f, -0.0f, 1.0f, -2.5f, 1e-41f, 3e38f, INFINITY, NAN, 0.75f, -7.0f};
  auto pick = [&] {
    const float u = std::uniform_real_distribution<float>(0, 1)(rng);
    return u < 0.4f ? odd[rng() % std::size(odd)]
                    : std::uniform_real_distribution<float>(-10, 10)(rng);
  };
  auto vec = [&] { return Vec3{pick(), pick(), pick()}; };
  World w;
  int checked = 0;
  for (int chain = 0; chain < 300; ++chain) {
    std::vector<Transform*> ts;
    w.Build([&] {
      Transform* up = nullptr;
      const int depth = 1 + static_cast<int>(rng() % 4);
      for (int d = 0; d < depth; ++d) {
        ts.push_back(&w.CreateObject("T", up).transform());
        up = ts.back();
      }
    });
    for (size_t d = 1; d < ts.size(); ++d) {
      ts[d]->localPosition = rng() % 3 ? Vec3{pick(), 1, 2} : vec();
      ts[d]->localRotation = Quat::Euler(0, rng() % 2 ? 0.0f : pick(), 0);
      if (rng() % 4 == 0) ts[d]->localScale = vec();
    }
    Transform& root = *ts.front();
    for (int round = 0; round < 4; ++round) {
      // Plain, then a coordinate of the root written away from plain, then plain again.
      if (round == 1) root.localPosition = Vec3{0, chain % 2 ? -0.0f : 1e-41f, 0};
      if (round == 2) root.localScale = Vec3{1, 1, chain % 3 ? -1.0f : 1.0f};
      if (round == 3) {
        root.localPosition = Vec3{};
        root.localScale = Vec3::one();
      }
      for (int k = 0; k < 4; ++k) {
        const Vec3 p = k == 0 ? Vec3{} : vec();
        for (const Transform* t : ts) {
          const Vec3 got = t->TransformPoint(p), want = PointByHand(*t, p);
          ASSERT_TRUE(SameBits(got, want)) << chain << " " << round;
          ++checked;
        }
      }
      const Vec3 got = ts.back()->position();
      const Vec3 want = ts.size() > 1 ? PointByHand(*ts[ts.size() - 2], ts.back()->localPosition)
                                      : ts.back()->localPosition.value();
      ASSERT_TRUE(SameBits(got, want)) << chain << " " << round;
    }
    w.Destroy(root.gameObject());
    w.Frame();
  }
  EXPECT_GT(checked, 10000);
}

// Counts what a transform tells it.
struct Told : PoseListener {
  int count = 0;
  void PoseChanged() override { ++count; }
};

// Every way of writing a pose reaches the child under the written transform: the child's version
// changes, a listener of the child hears of it once, and its kept world pose is worked out again.
// Root -> Mid -> Leaf, and an Other beside them; each case reads the leaf's pose first, so that a
// stale kept one would show.
TEST(TransformVersions, EveryWritePathMarksTheChildMoved) {
  struct Case {
    std::string name;
    std::function<void(Transform& root, Transform& mid, Transform& leaf, Transform& other)> write;
    bool newVersion;  // of the leaf
    int moves;        // the leaf's world pose changes: 1, stays: 0, kept up to rounding: -1
  } cases[] = {
      {"assignment",
       [](Transform&, Transform& m, Transform&, Transform&) {
         m.localPosition = {0, 2, 0};
       },
       true, 1},
      {"one coordinate",
       [](Transform&, Transform& m, Transform&, Transform&) { m.localPosition.SetX(3); }, true, 1},
      {"compound +=",
       [](Transform& r, Transform&, Transform&, Transform&) {
         r.localPosition += {0, 0, 1};
       },
       true, 1},
      {"compound *=", [](Transform& r, Transform&, Transform&, Transform&) { r.localScale *= 2; },
       true, 1},
      {"rotation",
       [](Transform& r, Transform&, Transform&, Transform&) {
         r.localRotation = Quat::Euler(0, 90, 0);
       },
       true, 1},
      {"SetPosition",
       [](Transform&, Transform& m, Transform&, Transform&) {
         m.SetPosition({5, 0, 0});
       },
       true, 1},
      {"Rotate",
       [](Transform&, Transform& m, Transform&, Transform&) {
         m.Rotate({0, 45, 0});
       },
       true, 1},
      {"SetParent, keeping the world pose",
       [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o); }, true, -1},
      {"SetParent, keeping the local pose",
       [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }, true, 1},
      {"the same value written again",
       [](Transform&, Transform& m, Transform&, Transform&) {
         m.localPosition = Vec3{1, 0, 0};
         m.localRotation = Quat{};
       },
       false, 0},
      {"a transform elsewhere",
       [](Transform&, Transform&, Transform&, Transform& o) {
         o.localPosition = {9, 9, 9};
       },
       false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Transform *root = nullptr, *mid = nullptr, *leaf = nullptr, *other = nullptr;
    w.Build([&] {
      root = &w.CreateObject("Root").transform();
      mid = &w.CreateObject("Mid", root).transform();
      leaf = &w.CreateObject("Leaf", mid).transform();
      other = &w.CreateObject("Other").transform();
    });
    root->localPosition = {0, 1, 0};
    mid->localPosition = {1, 0, 0};
    leaf->localPosition = {0, 0, 1};
    other->localPosition = {-4, 0, 2};
    other->localRotation = Quat::Euler(0, 30, 0);
    const Vec3 before = leaf->position();
    const uint64_t version = leaf->poseVersion();
    const uint64_t otherVersion = other->poseVersion();
    Told told;
    leaf->Listen(told);
    c.write(*root, *mid, *leaf, *other);
    EXPECT_EQ(told.count, c.newVersion ? 1 : 0);
    EXPECT_EQ(leaf->poseVersion() != version, c.newVersion);
    if (c.name != "a transform elsewhere") {
      EXPECT_EQ(other->poseVersion(), otherVersion);
    }
    // The kept world pose is what the local poses give now, bit for bit.
    const Vec3 now = PositionByHand(*leaf);
    EXPECT_EQ(leaf->position(), now);
    if (c.moves >= 0) {
      EXPECT_EQ(now != before, c.moves == 1);
    } else {
      EXPECT_NEAR(Vec3::Distance(now, before), 0, 1e-5);
    }
    // A second write after the version was read gives yet another version.
    const uint64_t read = leaf->poseVersion();
    told.count = 0;
    mid->localPosition += {0.5f, 0, 0};
    EXPECT_EQ(told.count, 1);
    EXPECT_NE(leaf->poseVersion(), read);
    EXPECT_EQ(leaf->position(), PositionByHand(*leaf));
    // Taken off, it hears no more.
    leaf->StopListening(told);
    root->localPosition += {0, 1, 0};
    EXPECT_EQ(told.count, 1);
  }
}

// Writes that nobody read in between go no deeper than needed, yet the last one still shows: a
// parent written twice, then its child read, then the parent written again; and the same with
// only the child's world position, or only its rotation, read between the writes.
TEST(TransformVersions, RepeatedWritesBeforeAReadStillReachTheChildren) {
  World w;
  Transform *p = nullptr, *c = nullptr;
  w.Build([&] {
    p = &w.CreateObject("P").transform();
    c = &w.CreateObject("C", p).transform();
  });
  c->localPosition = {0, 0, 1};
  const uint64_t v0 = c->poseVersion();
  p->localRotation = Quat::Euler(0, 90, 0);
  p->localRotation = Quat::Euler(0, 180, 0);
  const uint64_t v1 = c->poseVersion();
  EXPECT_NE(v1, v0);
  EXPECT_NEAR(c->position().z, -1, 1e-5);
  EXPECT_NEAR(c->forward().z, -1, 1e-5);
  p->localRotation = Quat::Euler(0, 270, 0);
  EXPECT_NE(c->poseVersion(), v1);
  EXPECT_NEAR(c->position().x, -1, 1e-5);
  EXPECT_NEAR(c->rotation().y, Quat::Euler(0, 270, 0).y, 1e-6);
  // Each kept pose read on its own, never the version: every later write still reaches it.
  p->localPosition = {0, 5, 0};
  EXPECT_NEAR(c->position().y, 5, 1e-5);
  p->localPosition = {0, 6, 0};
  EXPECT_NEAR(c->position().y, 6, 1e-5);
  p->localRotation = Quat{};
  EXPECT_NEAR(c->forward().z, 1, 1e-5);
  p->localRotation = Quat::Euler(0, 180, 0);
  EXPECT_NEAR(c->forward().z, -1, 1e-5);
  EXPECT_NEAR(c->position().z, -1, 1e-5);
  // A move keeps the child's world rotation and scale; a turn and a scale written after it, with
  // nothing read in between, still reach them.
  EXPECT_EQ(c->lossyScale(), Vec3::one());
  p->localPosition = {0, 7, 0};
  EXPECT_NEAR(c->forward().z, -1, 1e-5);
  p->localPosition = {0, 8, 0};
  p->localRotation = Quat::Euler(0, 90, 0);
  p->localScale = {2, 2, 2};
  EXPECT_NEAR(c->forward().x, 1, 1e-5);
  EXPECT_EQ(c->lossyScale(), (Vec3{2, 2, 2}));
  EXPECT_NEAR(c->position().x, 2, 1e-5);
  EXPECT_NEAR(c->position().y, 8, 1e-5);
}

}  // namespace
}  // namespace krl

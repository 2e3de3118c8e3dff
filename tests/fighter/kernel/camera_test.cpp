#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fighter/kernel/CameraRules.h"

namespace krl::fighterkernel {
namespace {

constexpr ViewFlags kFront{true, false, false};
constexpr ViewFlags kLeft{false, false, true};
constexpr ViewFlags kRight{false, true, false};

TEST(CameraRules, ViewRulesWithTheirEqualityEdges) {
  const Vec3 C{2, 0, 3};  // the computer; C.z + 1 and C.z - 1 are exact
  struct Case {
    const char* name;
    ViewState from;
    Vec3 P;
    ViewFlags flags;
    std::optional<View> switched;
  };
  const Case cases[] = {
      {"z exactly C.z + 1 is the left view", {kFront, true}, {2, 0, 4}, kLeft, View::Left},
      {"z exactly C.z - 1 is the right view", {kFront, true}, {2.5f, 0, 2}, kRight, View::Right},
      {"x exactly C.x - 1 is no side view", {kFront, true}, {1, 0, 4}, kFront, std::nullopt},
      {"x exactly C.x + 1 is no side view", {kFront, true}, {3, 0, 1}, kFront, std::nullopt},
      {"between the rules the view stays", {kLeft, true}, {4.5f, 0, 10}, kLeft, std::nullopt},
      {"x more than 2.5 away is the front", {kLeft, true}, {4.51f, 0, 10}, kFront, View::Front},
      {"x less than -2.5 away is the front", {kRight, true}, {-0.51f, 0, -10}, kFront, View::Front},
      {"inside the z band is the front", {kLeft, true}, {2, 0, 3.9f}, kFront, View::Front},
      {"already left: no switch", {kLeft, true}, {2, 0, 5}, kLeft, std::nullopt},
      {"left to right", {kLeft, true}, {2, 0, 1}, kRight, View::Right},
      {"locked: nothing", {kFront, false}, {2, 0, 4}, kFront, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewRuleResult r = ApplyViewRules(c.from, c.P, C);
    EXPECT_EQ(r.state.flags, c.flags);
    EXPECT_EQ(r.switchedTo, c.switched);
    EXPECT_EQ(r.state.Do, c.from.Do && !c.switched.has_value());
  }
  // The front band excludes its ends: P.z = C.z + 1 with x far off is the front by x only.
  EXPECT_FALSE(ApplyViewRules({kLeft, true}, {3.5f, 0, 4}, C).switchedTo.has_value());

  const ViewSetting& left = ViewSettingFor(View::Left);
  EXPECT_EQ(left.PosHelper, (Vec3{6.2f, 1.1f, -5.53f}));
  EXPECT_EQ(left.rotation, (Vec3{11.3f, 90.0f, 0.0f}));
  EXPECT_EQ(ViewSettingFor(View::Right).rotation, (Vec3{11.3f, -90.0f, 0.0f}));
  EXPECT_EQ(ViewSettingFor(View::Front).PosHelper, (Vec3{0.0f, 0.1f, 0.0f}));
}

TEST(CameraRules, OffsetEasesTowardTheHoldAndBack) {
  const float sx = 0.5f, sz = -9.0f;
  const Vec3 offset{0.5f, 3.0f, -9.0f};
  // A hold seen from the front comes one unit closer; x and height stay.
  Vec3 o = EaseOffset(offset, sx, sz, kFront, {true, true, false}, 1.0f);
  EXPECT_EQ(o, (Vec3{0.5f, 3.0f, -8.0f}));
  // A hold in the loop seen from the right moves aside.
  o = EaseOffset(offset, sx, sz, kRight, {true, true, true}, 1.0f);
  EXPECT_EQ(o, (Vec3{2.5f, 3.0f, -9.0f}));
  o = EaseOffset(offset, sx, sz, kLeft, {true, true, true}, 1.0f);
  EXPECT_EQ(o, (Vec3{-1.5f, 3.0f, -9.0f}));
  // No hold: back to the start offset; a partial step eases by dt x 3.
  o = EaseOffset({1.5f, 3.0f, -8.0f}, sx, sz, kFront, {}, 0.1f);
  EXPECT_NEAR(o.x, 1.5f - 0.3f, 1e-5f);
  EXPECT_NEAR(o.z, -8.0f - 0.3f, 1e-5f);
  EXPECT_EQ(o.y, 3.0f);
}

TEST(CameraRules, FramingFollowAndZoom) {
  EXPECT_FALSE(FrameTargets({}, {1, 1, 1}).has_value());
  const Vec3 one[] = {{1, 2, 3}};
  std::optional<Framing> f = FrameTargets(one, {4, 0, 0});
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->center, (Vec3{1, 2, 3}));
  EXPECT_EQ(f->spread, 4.0f);  // still from the seeded bounds
  const Vec3 two[] = {{0, 0, 0}, {10, 0, 0}};
  f = FrameTargets(two, {2, 2, 2});
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->spread, 11.0f);
  EXPECT_EQ(f->center, (Vec3{4.5f, 0, 0}));

  // A view switch sets the smoothing time to 0: a jump, never a division by zero.
  FollowStep jump = Follow({0, 0, 0}, {3, 4, 5}, {1, 1, 1}, 0.0f, 1.0f / 30);
  EXPECT_EQ(jump.position, (Vec3{3, 4, 5}));
  EXPECT_EQ(jump.velocity, Vec3{});
  FollowStep smooth = Follow({0, 0, 0}, {3, 0, 0}, {}, 0.5f, 1.0f / 30);
  EXPECT_GT(smooth.position.x, 0.0f);
  EXPECT_LT(smooth.position.x, 3.0f);
  EXPECT_TRUE(std::isfinite(smooth.velocity.x));

  EXPECT_EQ(ZoomGoal(0, 10, 40, 50), 10.0f);
  EXPECT_EQ(ZoomGoal(25, 10, 40, 50), 25.0f);
  EXPECT_EQ(ZoomGoal(50, 10, 40, 50), 40.0f);
  EXPECT_EQ(ZoomGoal(80, 10, 40, 50), 40.0f);
  EXPECT_EQ(ZoomGoal(0, 10, 40, 0), 10.0f);
  EXPECT_EQ(ZoomGoal(3, 10, 40, 0), 40.0f);
  EXPECT_NEAR(ZoomStep(10, 40, 0.1f), 13.0f, 1e-5f);
}

TEST(CameraRules, DampingRecoveryAndNearClip) {
  EXPECT_NEAR(RecoverSmoothTime(0.0f, 0.5f, 0.1f), 0.025f, 1e-6f);
  EXPECT_EQ(RecoverSmoothTime(0.4995f, 0.5f, 0.1f), 0.4995f);  // within the tolerance
  EXPECT_EQ(RecoverSmoothTime(0.6f, 0.5f, 0.1f), 0.6f);
  EXPECT_EQ(LiveNearClip(false), 2.0f);
  EXPECT_EQ(LiveNearClip(true), 0.3f);
}

TEST(CameraRules, TimeScaleEasing) {
  // From the hit crawl on scaled time: slow at first.
  float dt = 0.01f / 30.0f;
  float s = EaseTimeScale(0.01f, true, true, dt);
  EXPECT_NEAR(s, 0.01f + 1.09f * dt * 6.0f, 1e-6f);
  EXPECT_LT(s, 0.013f);
  EXPECT_NEAR(EaseTimeScale(0.95f, true, false, 1.0f / 30), 0.98f, 1e-5f);
  // Past 1 while a shot plays it stays between 1 and 1.1; then exactly 1.
  float over = EaseTimeScale(0.99f, true, true, 0.5f);
  EXPECT_GT(over, 1.0f);
  EXPECT_LE(over, 1.1f);
  EXPECT_EQ(EaseTimeScale(over, true, true, 0.1f), over);
  EXPECT_EQ(EaseTimeScale(over, true, false, 0.1f), 1.0f);
  // Paused or not allowed: left alone.
  EXPECT_EQ(EaseTimeScale(0.0f, true, false, 0.0f), 0.0f);
  EXPECT_EQ(EaseTimeScale(0.5f, false, false, 0.1f), 0.5f);
}

}  // namespace
}  // namespace krl::fighterkernel

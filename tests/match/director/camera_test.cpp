// The fight camera on the real arena: the view rules with their 0.5 s lock, the jump that a view
// switch's zero smoothing time makes, and a replay that keeps the view.
#include <gtest/gtest.h>

#include <cmath>

#include "ArenaFixture.h"
#include "fighter/kernel/CameraRules.h"

namespace krl {
namespace {

class FightCameraTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    World& w = Start();
    RunUntilLive();
    ASSERT_TRUE(w.RunUntil([&] { return cam().targets.size() == 2; }, 60.0));
  }
  // Puts the player's robot at P and the computer's at C (the ring's ground plane).
  void Place(Vec3 P, Vec3 C) {
    gm().FinalPlayer->transform().SetPosition(P);
    gm().FinalOponent->transform().SetPosition(C);
  }
  static bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  }
};

TEST_F(FightCameraTest, ASwitchJumpsToItsViewAndLocksTheNextForHalfASecond) {
  CameraTarget& c = cam();
  ASSERT_TRUE(c.Turn);
  EXPECT_EQ(c.StartDamp, 0.5f);  // the scene's damping, taken before any switch zeroed it
  // The player behind the computer along z, on one line: the left side view.
  Place({0, 0, 1.5f}, {0, 0, -0.5f});
  world().Frame();
  EXPECT_TRUE(c.TurnLeft);
  EXPECT_FALSE(c.Turn);
  EXPECT_FALSE(c.TurnRight);
  EXPECT_FALSE(c.Do);
  EXPECT_EQ(c.PosHelper, fighterkernel::ViewSettingFor(fighterkernel::View::Left).PosHelper);
  EXPECT_NEAR(c.transform().localEulerAngles().y, 90.0f, 1e-3f);
  // A zero smoothing time is a jump to the goal, never a division by zero.
  EXPECT_EQ(c.smoothTime, 0.0f);
  world().Frame();
  EXPECT_TRUE(Finite(c.transform().position()));
  EXPECT_TRUE(Finite(c.velocity));
  const Vec3 goal = c.GetCenterPoint() + c.offset + c.PosHelper;
  EXPECT_LT(Vec3::Distance(c.transform().position(), goal), 1e-3f);

  // The other side within the lock: no switch.
  Place({0, 0, -1.5f}, {0, 0, 0.5f});
  world().RunFor(0.4);
  EXPECT_TRUE(c.TurnLeft);
  EXPECT_FALSE(c.TurnRight);
  // Once the lock has run out the right side view is taken.
  world().RunFor(0.2);
  EXPECT_TRUE(c.TurnRight);
  EXPECT_FALSE(c.TurnLeft);
  EXPECT_FALSE(c.Turn);

  // Between the bands (1 <= |dx| <= 2.5 and |dz| >= 1) no rule holds: the view stays.
  world().RunFor(0.6);
  Place({1.5f, 0, -1.5f}, {0, 0, 0.5f});
  world().RunFor(0.6);
  EXPECT_TRUE(c.TurnRight);
  EXPECT_TRUE(c.Do);
  // Far apart on x: the front view.
  Place({3.0f, 0, 0}, {-0.5f, 0, 0});
  world().Frame();
  EXPECT_TRUE(c.Turn);
  EXPECT_FALSE(c.TurnRight);
}

TEST_F(FightCameraTest, DuringAReplayTheViewNeverSwitchesAndResetKeepsIt) {
  CameraTarget& c = cam();
  gm().ReplayTime = true;
  Place({0, 0, 1.5f}, {0, 0, -0.5f});
  world().RunFor(1.0);
  EXPECT_TRUE(c.Turn);
  EXPECT_FALSE(c.TurnLeft);
  gm().ReplayTime = false;
  world().Frame();
  ASSERT_TRUE(c.TurnLeft);
  gm().ReplayTime = true;
  c.Reset();
  EXPECT_TRUE(c.TurnLeft);
  EXPECT_FALSE(c.Turn);
  // Outside a replay the round-start reset goes back to the front view at once.
  gm().ReplayTime = false;
  c.Reset();
  EXPECT_TRUE(c.Turn);
  EXPECT_FALSE(c.TurnLeft);
  EXPECT_EQ(c.smoothTime, 0.0f);
  EXPECT_EQ(c.PosHelper, fighterkernel::ViewSettingFor(fighterkernel::View::Front).PosHelper);
}

}  // namespace
}  // namespace krl

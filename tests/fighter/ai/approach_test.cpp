// The computer opponent on the real arena, with the player's robot left standing: it walks in,
// stops once the player is in range and lands its combination.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "match/director/ArenaFixture.h"
#include "platform/engine/Routine.h"

namespace krl {
namespace {

// Entering range draws the attack kind; this pins it to a punch right after the contacts of each
// physics step (before the fighters' frame step reads it), so the scenario does not hang on the
// coin. Everything else runs as the arena has it.
class PunchKindPin : public Component {
 public:
  Ref<iRobotController> cpu;
  void Start() override { StartRoutine(Pin(), "Pin"); }
  Routine Pin() {
    for (;;) {
      co_await NextFixedStep();
      if (cpu && cpu->PlayerInRange) cpu->RandomAttackValue = 1;
    }
  }
};

class ComputerApproach : public ArenaTest {};

TEST_F(ComputerApproach, WalksInStopsInRangeAndLandsAPunch) {
  World& w = Start({.player = "iRobot", .opponent = "Buster", .difficulty = "Normal"});
  RunUntilLive();
  GameManager& g = gm();
  iRobotController& cpu = *g.FinalOponent;
  iRobotController& player = *g.FinalPlayer;
  w.Build([&] { w.CreateObject("PunchKindPin").AddComponent<PunchKindPin>().cpu = &cpu; });
  // Its first stage would draw between the plain swing and its "Down" variant: pin the plain one.
  cpu.RandomRightPunch = {"RightPunch"};
  const Vec3 start = cpu.transform().position();
  const float apartAtStart = Vec3::Distance(start, player.transform().position());
  ASSERT_FALSE(cpu.PlayerInRange);
  EXPECT_TRUE(cpu.GetClose);

  // It walks in on its own.
  ASSERT_TRUE(w.RunUntil([&] { return cpu.PlayerInRange; }, 5.0));
  const float apartInRange =
      Vec3::Distance(cpu.transform().position(), player.transform().position());
  EXPECT_LT(apartInRange, apartAtStart - 1.0f);
  EXPECT_FALSE(cpu.GetClose);
  EXPECT_EQ(cpu.moveStrightAxis, 0.0f);
  EXPECT_EQ(cpu.moveLeftRightAxis, 0.0f);

  // It stops there, its bodies clear of the player's, and its swing lands.
  const float healthBefore = g.PlayerHealth->localScale.x;
  ASSERT_TRUE(
      w.RunUntil([&] { return Lines("hit", "Buster RightPunch lands on iRobot") > 0; }, 3.0));
  EXPECT_LT(g.PlayerHealth->localScale.x, healthBefore);
  EXPECT_GT(cpu.Landed, 0);
  const float apartAfter =
      Vec3::Distance(cpu.transform().position(), player.transform().position());
  EXPECT_GT(apartAfter, scenes::arena::kBodySize * 0.9f);
  EXPECT_LT(apartAfter, apartInRange + 0.5f);
}

TEST_F(ComputerApproach, WandersToAPointAndStopsAtItsTrigger) {
  World& w = Start();
  RunUntilLive();
  iRobotController& cpu = *gm().FinalOponent;
  ASSERT_EQ(cpu.AiPos.size(), 4u);
  // Wandering, with its return to the approach already counted as scheduled.
  cpu.Vander = true;
  cpu.GetClose = false;
  cpu.StartGetClose = true;
  cpu.TargetAiPos = cpu.AiPos[0];
  cpu.TargetAiPosReached = false;
  ASSERT_TRUE(w.RunUntil([&] { return cpu.TargetAiPosReached; }, 8.0));
  EXPECT_EQ(cpu.moveStrightAxis, 0.0f);
  EXPECT_EQ(cpu.moveLeftRightAxis, 0.0f);
  float nearest = 1e9f;
  for (const auto& p : cpu.AiPos) {
    Vec3 d = p->position() - cpu.transform().position();
    d.y = 0;
    nearest = std::min(nearest, d.magnitude());
  }
  EXPECT_LT(nearest, 1.0f);
  // Reached, it stands until the next draw.
  const Vec3 at = cpu.transform().position();
  w.RunFrames(5);
  EXPECT_LT(Vec3::Distance(at, cpu.transform().position()), 0.01f);
}

}  // namespace
}  // namespace krl

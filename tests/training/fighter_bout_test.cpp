// The robots of the scene on the virtual clock: the computer walks into reach, a punch's fist
// meets the hit box through the clips and the physics, and a grab press takes hold.
#include "fighter_world.h"

namespace krl::trainingtest {
namespace {

class TrainingBoutTest : public TrainingFighterTest {
 protected:
  void Live(int session) {
    Build(session);
    SetUpDone();
    gm->PlayTime = true;
    P->Reset();
    O->Reset();
    P->Playable = O->Playable = true;
    PA->Play("Idle");
    OA->Play("Idle");
  }
};

TEST_F(TrainingBoutTest, TheComputerApproachesIntoReach) {
  Live(1);  // the computer never attacks here, so it only walks
  EXPECT_FALSE(O->PlayerInRange);
  Seconds(3.0f);
  EXPECT_TRUE(O->PlayerInRange);
  EXPECT_TRUE(P->PlayerInRange);
}

TEST_F(TrainingBoutTest, APunchLandsThroughTheClipsAndThePhysics) {
  Live(1);
  Seconds(3.0f);
  ASSERT_TRUE(P->PlayerInRange);
  Random::ScriptInt(0);
  P->PlayerPunchAttack();
  Seconds(0.6f);
  EXPECT_EQ(P->Landed, 1);
  EXPECT_EQ(gm->Count("IROPointCounter"), 1);
  EXPECT_EQ(gm->Count("CPUDamage"), 1);
}

TEST_F(TrainingBoutTest, AGrabPressInReachTakesHold) {
  Live(3);  // the grab always holds in session 3
  Seconds(3.0f);
  ASSERT_TRUE(P->PlayerInRange);
  PA->Play("Idle");
  OA->Play("Idle");
  P->PlayerGrabAttack();
  Seconds(0.2f);
  EXPECT_TRUE(P->GrabMove);
  EXPECT_TRUE(O->BeenGrabed);
  EXPECT_EQ(gm->TCGrab, 1);
  // The hold is ready for a choice half a second later; session 3 lets go 2 s into the loop
  // that follows "Grabed".
  Seconds(0.6f);
  EXPECT_TRUE(P->DoGrapple);
  Seconds(1.5f);
  EXPECT_TRUE(P->GrabMove);
  Seconds(1.0f);
  EXPECT_FALSE(P->GrabMove);
  EXPECT_FALSE(O->BeenGrabed);
}

}  // namespace
}  // namespace krl::trainingtest

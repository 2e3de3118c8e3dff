// The fighter's side of falls on the small world: the clip transitions with the get-up
// knock-out, and the end of a slam 0.4 s after the slammer lets go.
#include "fighter/grab/GrabWorld.h"

namespace krl::fightertest {
namespace {

struct TransitionCase {
  const char* what;
  bool onPlayer;
  float health;
  bool playTime;
  const char* clip;
  bool knockedOut;
};

class TransitionTest : public GrabWorld, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionTest, RisingAtTheKnockOutLevelIsAKnockOut) {
  const TransitionCase& c = GetParam();
  Robot& r = c.onPlayer ? player : cpu;
  Robot& other = c.onPlayer ? cpu : player;
  (c.onPlayer ? gm->PlayerHealth : gm->CPUHealth)->localScale.SetX(c.health);
  gm->PlayTime = c.playTime;
  r.ir->Transition(c.clip);
  const bool kd = c.onPlayer ? gm->PlayerKD : gm->CPUKD;
  const bool ko = c.onPlayer ? gm->PlayerKO : gm->CPUKO;
  EXPECT_EQ(kd, c.knockedOut) << c.what;
  EXPECT_EQ(ko, c.knockedOut) << c.what;
  EXPECT_EQ(gm->WonByKO, c.knockedOut) << c.what;
  if (c.knockedOut) {
    EXPECT_FALSE(gm->PlayTime);
    EXPECT_TRUE(gm->EndOfRound);  // the round is over
    EXPECT_FALSE(r.ir->Playable || other.ir->Playable);
    EXPECT_TRUE(r.anim->IsPlaying("KDStage1"));
    EXPECT_FLOAT_EQ((c.onPlayer ? gm->PlayerHealth : gm->CPUHealth)->localScale.x, 0.2f);
  } else {
    EXPECT_TRUE(r.anim->IsPlaying(c.clip)) << c.what;
    EXPECT_TRUE(r.ir->Playable);
  }
}

INSTANTIATE_TEST_SUITE_P(
    GetUpRequests, TransitionTest,
    ::testing::Values(TransitionCase{"player at 0.2", true, 0.2f, true, "GetUp", true},
                      TransitionCase{"player at 0.21", true, 0.21f, true, "GetUp", false},
                      TransitionCase{"player at 0.2, second get-up", true, 0.2f, true, "GetUp1",
                                     true},
                      TransitionCase{"computer at 0.2", false, 0.2f, true, "GetUp1", true},
                      TransitionCase{"computer at 0.21", false, 0.21f, true, "GetUp", false},
                      TransitionCase{"outside live play", true, 0.2f, false, "GetUp", false},
                      TransitionCase{"not a get-up", true, 0.2f, true, "Walk", false}));

TEST_F(GrabWorld, DuringACountEveryTransitionIsIgnoredOnBothRobots) {
  gm->CPUKD = true;
  for (Robot* r : {&player, &cpu}) {
    r->anim->Play("KDStage1");
    r->ir->Transition("Walk");
    r->ir->Transition("Idle");
    r->ir->Transition("GetUp");
    EXPECT_TRUE(r->anim->IsPlaying("KDStage1"));
    EXPECT_FALSE(r->anim->IsPlaying("Walk") || r->anim->IsPlaying("GetUp"));
  }
  EXPECT_FALSE(gm->PlayerKO || gm->CPUKO);
}

TEST_F(GrabWorld, IdleAndDefenceRequestsKeepABusyRobotBusy) {
  // "Idle" during a combination would cut off the next punch.
  player.anim->Play("RightPunch");
  player.ir->PunchI = true;
  player.ir->Transition("Idle");
  EXPECT_TRUE(player.anim->IsPlaying("RightPunch"));
  EXPECT_FALSE(player.anim->IsPlaying("Idle"));
  // A shoved robot comes back to idle and closes in again.
  player.ir->PunchI = false;
  player.anim->Play("NoGrab");
  player.ir->GetClose = false;
  player.ir->Transition("Idle");
  EXPECT_TRUE(player.anim->IsPlaying("Idle"));
  EXPECT_TRUE(player.ir->GetClose);
  // "Defence" while standing idle is ignored; from a walk it blocks and drops the held block.
  player.anim->Play("Idle");
  player.ir->Transition("Defence");
  EXPECT_FALSE(player.anim->IsPlaying("Defence"));
  player.anim->Play("Walk");
  player.ir->DefenceIn = true;
  player.ir->Transition("Defence");
  EXPECT_TRUE(player.anim->IsPlaying("Defence"));
  EXPECT_FALSE(player.ir->DefenceIn);
  // Between rounds "Idle" means the end-of-round idles.
  gm->PlayTime = false;
  gm->EndOfRound = true;
  player.ir->Transition("Idle");
  cpu.ir->Transition("Idle");
  EXPECT_TRUE(player.anim->IsPlaying("ERIdleLoop"));
  EXPECT_TRUE(cpu.anim->IsPlaying("ERIdleLoop1"));
}

// --- The end of a slam --------------------------------------------------------------------------

class SlamEndTest : public GrabWorld {
 protected:
  void PlayerSlams() {
    PlayerHolds();
    player.anim->Play("PS1");
    player.ir->GrabReleaseSlam();
  }
};

TEST_F(SlamEndTest, AnExhaustedRobotFallsAndIsCountedUnlessTheRoundIsNearItsEnd) {
  gm->CPUEnergyLow = true;
  PlayerSlams();
  w.RunFor(0.3);
  EXPECT_FALSE(cpu.anim->enabled());  // still held
  w.RunFor(0.2);
  EXPECT_TRUE(cpu.anim->enabled());
  EXPECT_TRUE(cpu.anim->IsPlaying("KDStage1"));
  EXPECT_TRUE(gm->CPUKD);
  EXPECT_FLOAT_EQ(gm->KDTimer, 12.0f);
  EXPECT_TRUE(player.ir->CamKdPosSet);
  EXPECT_FALSE(player.ir->GrabMove);
  EXPECT_FALSE(cpu.ir->BeenGrabed);
  EXPECT_TRUE(gm->PlayTime);

  // With 15 s or less left it gets up instead.
  gm->CPUKD = false;
  gm->KDLimited = true;
  PlayerSlams();
  w.RunFor(0.5);
  EXPECT_TRUE(cpu.anim->IsPlaying("GetUp"));
  EXPECT_FALSE(gm->CPUKD);
}

TEST_F(SlamEndTest, ASlamLeavingTheSlammedRobotAtTheKnockOutLevelEndsTheRoundAsAKnockDown) {
  gm->CPUHealth->localScale.SetX(0.2f);
  PlayerSlams();
  w.RunFor(0.5);
  EXPECT_TRUE(gm->CPUKD);
  EXPECT_FALSE(gm->CPUKO || gm->WonByKO);
  EXPECT_FALSE(gm->PlayTime);
  EXPECT_TRUE(gm->EndOfRound);
  EXPECT_FALSE(player.ir->Playable || cpu.ir->Playable);
  EXPECT_TRUE(cpu.anim->IsPlaying("KDStage1"));
}

TEST_F(SlamEndTest, ThePlayersBarIsJudgedFirstWhoeverSlammed) {
  // The player slams a healthy computer while standing at the knock-out level itself: the
  // player's own bar decides, and the player is the one down.
  gm->PlayerHealth->localScale.SetX(0.2f);
  PlayerSlams();
  w.RunFor(0.5);
  EXPECT_TRUE(gm->PlayerKD);
  EXPECT_FALSE(gm->CPUKD);
  EXPECT_FALSE(gm->PlayTime);
  // Play is over, so the slammed computer falls rather than getting up.
  EXPECT_TRUE(cpu.anim->IsPlaying("KDStage1"));
}

TEST_F(SlamEndTest, AReplayNeverEndsASlam) {
  gm->ReplayTime = true;
  gm->CPUEnergyLow = true;
  PlayerSlams();
  w.RunFor(0.6);
  EXPECT_FALSE(cpu.anim->enabled());
  EXPECT_TRUE(player.ir->GrabMove);
  EXPECT_FALSE(gm->CPUKD);
}

TEST_F(GrabWorld, KnockDownStagesAndFacing) {
  player.anim->Play("KDStage1");
  player.ir->GoToStageLoop();
  EXPECT_TRUE(player.anim->IsPlaying("KDStage1Loop"));
  w.RunFor(0.45);  // the fall has faded out
  player.ir->Stage2Reached();
  EXPECT_TRUE(player.anim->IsPlaying("KDStage2"));
  player.ir->GoToStageLoop();
  EXPECT_TRUE(player.anim->IsPlaying("KDStage2Loop"));
  player.ir->Stage3Reached();
  EXPECT_TRUE(player.anim->IsPlaying("KDStage3"));

  // Facing is set only during a count; the downed robot is put in front of the standing one.
  GameObject& grabPos = w.CreateObject("GrabPos", &player.go->transform());
  grabPos.transform().localPosition = {0.0f, 0.0f, 1.0f};
  player.ir->GrabPos = &grabPos.transform();
  cpu.go->transform().SetPosition({3.0f, 0.0f, 0.0f});
  player.ir->SetDirection();
  EXPECT_FLOAT_EQ(cpu.go->transform().position().x, 3.0f);
  gm->CPUKD = true;
  player.ir->SetDirection();
  const Vec3 p = player.go->transform().position();
  const Vec3 c = cpu.go->transform().position();
  EXPECT_NEAR(Vec3::Distance(p, c), 1.0f, 1e-4f);
  EXPECT_NEAR(Vec3::Distance(p + player.go->transform().forward(), c), 0.0f, 1e-3f);
  EXPECT_NEAR(Vec3::Distance(c + cpu.go->transform().forward(), p), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace krl::fightertest

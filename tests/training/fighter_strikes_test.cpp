// The combination with its costs, the computer's chain and block roll, the clinch strikes of
// session 7 and the clip-end transitions' lessons.
#include "fighter_world.h"

namespace krl::trainingtest {
namespace {

std::vector<DirectorCall> Energy(const QuietTCGM& gm) {
  std::vector<DirectorCall> out;
  for (const auto& c : gm.asked)
    if (c.op == "PlayerEnergy" || c.op == "CPUEnergy") out.push_back(c);
  return out;
}

TEST_F(TrainingFighterTest, TheCombinationRunsItsFiveStagesWithTheirCosts) {
  Build(10);
  SetUpDone();
  gm->PlayTime = true;
  PA->Play("Idle");
  // Plain variants throughout (the first of each list).
  for (int i = 0; i < 5; ++i) Random::ScriptInt(0);
  P->PlayerPunchAttack();
  ASSERT_TRUE(PA->IsPlaying("RightPunch"));
  EXPECT_TRUE(P->CanHurtRight);
  const char* next[] = {"LeftPunch", "RightPunchI", "LeftPunchI", "RightPunchII"};
  for (const char* clip : next) {
    P->PlayerPunchAttack();  // a press during the punch asks for the next one
    P->PunchTracker();
    EXPECT_TRUE(PA->IsPlaying(clip)) << clip;
    Frames(1);  // the request is consumed once its punch plays
    EXPECT_FALSE(P->PunchI || P->PunchII || P->PunchIII || P->PunchIIII) << clip;
  }
  // The finisher ends the chain: a press during it asks for nothing more.
  P->PlayerPunchAttack();
  EXPECT_FALSE(P->PunchI || P->PunchII || P->PunchIII || P->PunchIIII);
  const std::vector<DirectorCall> costs = {{"PlayerEnergy", 0.03f, 0.05f},
                                           {"PlayerEnergy", 0.04f, 0.06f},
                                           {"PlayerEnergy", 0.05f, 0.07f},
                                           {"PlayerEnergy", 0.06f, 0.08f},
                                           {"PlayerEnergy", 0.07f, 0.09f}};
  EXPECT_EQ(Energy(*gm), costs);
}

TEST_F(TrainingFighterTest, AMissingRequestFadesToIdleOverThreeQuartersOfASecond) {
  Build(10);
  SetUpDone();
  gm->PlayTime = true;
  Random::ScriptInt(0);
  Random::ScriptInt(0);
  P->PlayerPunchAttack();
  P->PlayerPunchAttack();
  P->PunchTracker();
  ASSERT_TRUE(PA->IsPlaying("LeftPunch"));
  Frames(1);
  P->PunchTracker();  // no press during the second punch
  ASSERT_TRUE(PA->IsPlaying("Idle"));
  const AnimationState* idle = PA->GetState("Idle");
  ASSERT_TRUE(idle && idle->fading());
  Frames(15);  // 0.5 s: still fading in
  EXPECT_LT(PA->GetState("Idle")->weight, 1.0f);
  Frames(9);  // 0.8 s
  EXPECT_FALSE(PA->IsPlaying("LeftPunch"));
}

// Outside live fighting a press during a punch asks for no next punch, whatever the variant.
TEST_F(TrainingFighterTest, EveryCombinationRequestNeedsLiveFighting) {
  for (const char* clip : {"RightPunch", "LeftPunchDown"}) {
    Build(10);
    SetUpDone();
    gm->PlayTime = false;
    PA->Play(clip);
    P->PlayerPunchAttack();
    EXPECT_FALSE(P->PunchI || P->PunchII) << clip;
  }
}

TEST_F(TrainingFighterTest, TheComputersChainRunsToTheFinisherWhileThePlayerStaysInReach) {
  Build(11);
  SetUpDone();
  gm->PlayTime = true;
  O->PlayerInRange = true;
  const char* chain[][2] = {{"RightPunch", "LeftPunch"},
                            {"LeftPunch", "RightPunchI"},
                            {"RightPunchI", "LeftPunchI"},
                            {"LeftPunchI", "RightPunchII"}};
  for (auto& step : chain) {
    OA->Play(step[0]);
    Random::ScriptInt(0);
    O->PunchTracker();
    EXPECT_TRUE(OA->IsPlaying(step[1])) << step[0];
  }
  const std::vector<DirectorCall> costs = {{"CPUEnergy", 0.07f, 0.09f},
                                           {"CPUEnergy", 0.05f, 0.07f},
                                           {"CPUEnergy", 0.06f, 0.08f},
                                           {"CPUEnergy", 0.04f, 0.06f}};
  EXPECT_EQ(Energy(*gm), costs);
}

struct BlockCase {
  int session;
  const char* playerPunch;
  float draw;
  bool blocks;
};

TEST_F(TrainingFighterTest, TheBlockRollAndTheLessonsFinishers) {
  const BlockCase cases[] = {
      {10, "RightPunch", 1.0f, true},      // a draw of exactly 1 blocks
      {10, "RightPunch", 1.0001f, false},  // just above does not
      {1, "RightPunch", 0.0f, false},      // session 1 never blocks by the roll
      {1, "RightPunchII", 5.0f, true},     // but always blocks the finisher
      {2, "RightPunchII 1", 5.0f, true},   // as does session 2
      {2, "LeftPunchI", 0.5f, true},       // which also blocks by the roll
      {10, "RightPunchII", 5.0f, false},   // elsewhere the finisher takes the roll
  };
  for (const BlockCase& c : cases) {
    Build(c.session);
    SetUpDone();
    OA->Play("Idle");
    PA->Play(c.playerPunch);
    Random::ScriptFloat(c.draw);
    O->DefenceMethod();
    EXPECT_EQ(OA->IsPlaying("Defence"), c.blocks) << c.session << " " << c.playerPunch;
    EXPECT_TRUE(O->AiDefence);
  }
  // One roll a second.
  Build(10);
  SetUpDone();
  OA->Play("Idle");
  Random::ScriptFloat(3.0f);
  O->DefenceMethod();
  Random::ScriptFloat(0.0f);
  O->DefenceMethod();
  EXPECT_FALSE(OA->IsPlaying("Defence"));
  Seconds(1.05f);
  EXPECT_FALSE(O->AiDefence);
  O->DefenceMethod();
  EXPECT_TRUE(OA->IsPlaying("Defence"));
}

// Session 7 strikes only from the clinch, punch and kick in turn; the third strike ends it.
TEST_F(TrainingFighterTest, SessionSevenCountsItsClinchStrikes) {
  Build(7);
  SetUpDone();
  gm->PlayTime = true;
  PA->Play("Idle");
  P->PlayerPunchAttack();
  EXPECT_TRUE(PA->IsPlaying("Idle"));  // no free punch
  P->GrabMove = true;
  P->DoGrapple = true;  // a ready hold
  const char* strikes[] = {"GrabedPunch", "GrabKick", "GrabedPunch"};
  for (int i = 0; i < 3; ++i) {
    PA->Play("GrabLoop");
    P->PlayerPunchAttack();
    PA->Stop("GrabLoop");
    EXPECT_TRUE(PA->IsPlaying(strikes[i])) << i;
    EXPECT_FALSE(gm->SessionEnding());
    P->Transition("GrabLoop");
    EXPECT_EQ(gm->TCBodylcokAttack, i + 1);
  }
  EXPECT_TRUE(gm->SessionEnding());
}

// Session 9 ends as the player rises, and only while the bout is live.
TEST_F(TrainingFighterTest, SessionNineEndsAtTheRiseOnlyWhileTheBoutIsLive) {
  Build(9);
  SetUpDone();
  PA->Play("KDStage3");
  gm->PlayTime = false;
  P->Transition("Idle");
  EXPECT_FALSE(gm->SessionEnding());
  gm->PlayTime = true;
  P->Transition("Idle");
  EXPECT_TRUE(gm->SessionEnding());
}

// The computer's finisher into a block: the next attack is a grab, and session 2's lesson step.
TEST_F(TrainingFighterTest, ABlockedFinisherTurnsTheNextAttackIntoAGrab) {
  Build(2);
  SetUpDone();
  gm->PlayTime = true;
  O->PlayerInRange = true;
  O->RandomAttackValue = 1;
  OA->Play("RightPunchII");
  PA->Play("Defence");
  O->Transition("Idle");
  EXPECT_EQ(O->RandomAttackValue, 0.0f);
  EXPECT_EQ(gm->steps, std::vector<std::string>{"TC2ToturialP2"});
}

// Session 2's punch lesson waits for the combination's end on the block: the fourth punch's own
// end, which comes while the finisher fades in, is not it; the finisher's end is.
TEST_F(TrainingFighterTest, SessionTwosPunchLessonComesAtTheBlockedFinishersEnd) {
  Build(2);
  SetUpDone();
  gm->PlayTime = true;
  O->PlayerInRange = true;
  P->PlayerInRange = true;
  Random::ScriptInt(0);  // the plain finisher
  OA->Play("LeftPunchI");
  PA->Play("Defence");
  P->DefenceIn = true;  // the reverse key held
  Seconds(0.6f);        // the fourth punch's tracker and its end
  ASSERT_TRUE(OA->IsPlaying("RightPunchII"));
  EXPECT_FALSE(OA->IsPlaying("LeftPunchI"));
  EXPECT_TRUE(gm->steps.empty());
  ASSERT_TRUE(PA->IsPlaying("Defence") || PA->IsPlaying("DefenceHit"));
  Seconds(0.7f);  // past the finisher's end request (0.72 s into it)
  EXPECT_EQ(gm->steps, std::vector<std::string>{"TC2ToturialP2"});
}

}  // namespace
}  // namespace krl::trainingtest

// The training fighter's set-up: the hit box's chain on real time, the difficulty amount, the
// resets, the guards against contacts and camera frames before set-up, the wander target, and the
// scene checks on lists too short for their draws.
#include "fighter/kernel/Chance.h"
#include "fighter_world.h"
#include "platform/physics/Collider.h"

namespace krl::trainingtest {
namespace {

TEST_F(TrainingFighterTest, TheSetUpChainRunsOnRealTimeEvenWhileTimeStandsStill) {
  Build();
  Time::SetTimeScale(0.0f);
  Frames(14);  // 0.467 s
  EXPECT_FALSE(P->anim);
  Frames(2);  // 0.533 s: the player's Starter
  EXPECT_TRUE(P->anim);
  EXPECT_FALSE(O->anim);
  Frames(3);  // 0.633 s: the computer's
  EXPECT_TRUE(O->anim);
  EXPECT_TRUE(O->GetClose);
  EXPECT_EQ(O->IRC.get(), P);
  EXPECT_EQ(P->IRC.get(), O);
  gm->FOY = gm->FPY = -1.0f;
  Frames(6);  // 0.833 s: both rest heights
  EXPECT_EQ(gm->FOY, 0.0f);
  EXPECT_EQ(gm->FPY, 0.0f);
  Time::SetTimeScale(1.0f);
}

TEST_F(TrainingFighterTest, DifficultyAmountComesFromTheFirstSessionsKey) {
  struct Case {
    const char* key;
    float amount;
  };
  // Any other key leaves the amount as it was (0 for a new fighter).
  for (const Case& c : {Case{"Easy", 4.0f}, Case{"Normal", 2.0f}, Case{"Hard", 0.0f},
                        Case{"normal", 0.0f}, Case{"", 0.0f}}) {
    Build(10, c.key);
    SetUpDone();
    EXPECT_EQ(P->DifficaultAmount, c.amount) << c.key;
    EXPECT_EQ(O->DifficaultAmount, c.amount) << c.key;
  }
  // A retry or a continue in the same visit keeps the amount the visit started with.
  Build(10, "Easy");
  SetUpDone();
  gm->Difficaulty = "Hard";
  P->Reset();
  P->InGameReset();
  EXPECT_EQ(P->DifficaultAmount, 4.0f);
}

// Every flag of a bout in progress set, then each reset: exactly what it clears.
TEST_F(TrainingFighterTest, ResetAndInGameResetClearTheirFields) {
  Build();
  SetUpDone();
  auto setAll = [&](iRobotControllerTC& r) {
    for (bool* f : {&r.SpeedDoer,
                    &r.MovingToward,
                    &r.GrabInReach,
                    &r.GrabMove,
                    &r.GrabPunch,
                    &r.GrabKick,
                    &r.GrabMoveAction,
                    &r.CamGrabMoveIn,
                    &r.LimitForwardMove,
                    &r.MoveForward,
                    &r.MoveBackward,
                    &r.MoveBackwardFast,
                    &r.AttackMode,
                    &r.Punch,
                    &r.PunchI,
                    &r.PunchII,
                    &r.PunchIII,
                    &r.PunchIIII,
                    &r.TargetAiPosReached,
                    &r.Vander,
                    &r.StartGetClose,
                    &r.BeenGrabed,
                    &r.DoubleGrab,
                    &r.AiGrabCall,
                    &r.Playable,
                    &r.DoGrapple,
                    &r.PlayerInRange,
                    &r.DefenceIn,
                    &r.AiDefence,
                    &r.GrabReversal,
                    &r.Walled,
                    &r.CanHurtRight,
                    &r.CanHurtLeft,
                    &r.CamKdPosSet})
      *f = true;
    r.Grabable = false;
    r.GetClose = false;
    r.moveSpeed = 7.0f;
    r.moveLRSpeed = 7.0f;
    r.Landed = r.Reverse = r.Grappler = 3;
    r.Torso->localRotation = Quat::Euler(0.0f, 40.0f, 0.0f);
  };
  iRobotControllerTC& r = *P;
  setAll(r);
  r.Reset();
  EXPECT_TRUE(r.Grabable);
  EXPECT_TRUE(r.GetClose);
  for (bool f : {r.SpeedDoer,
                 r.MovingToward,
                 r.GrabInReach,
                 r.GrabMove,
                 r.GrabPunch,
                 r.GrabKick,
                 r.GrabMoveAction,
                 r.CamGrabMoveIn,
                 r.LimitForwardMove,
                 r.MoveForward,
                 r.MoveBackward,
                 r.MoveBackwardFast,
                 r.AttackMode,
                 r.Punch,
                 r.PunchI,
                 r.PunchII,
                 r.PunchIII,
                 r.PunchIIII,
                 r.TargetAiPosReached,
                 r.Vander,
                 r.StartGetClose,
                 r.BeenGrabed,
                 r.DoubleGrab,
                 r.AiGrabCall,
                 r.Playable,
                 r.DoGrapple,
                 r.PlayerInRange,
                 r.DefenceIn,
                 r.AiDefence,
                 r.GrabReversal})
    EXPECT_FALSE(f);
  // Kept: the wall contact, the armed fists, the knock-down cue and the counters.
  EXPECT_TRUE(r.Walled);
  EXPECT_TRUE(r.CanHurtRight && r.CanHurtLeft && r.CamKdPosSet);
  EXPECT_EQ(r.Landed + r.Reverse + r.Grappler, 9);
  EXPECT_EQ(r.moveSpeed, r.moveSpeedStart);
  EXPECT_EQ(r.moveLRSpeed, r.moveLRSpeedStart);
  EXPECT_NEAR(r.Torso->localRotation.y, r.TorsoStart.y, 1e-6f);

  setAll(r);
  r.InGameReset();
  for (bool f : {r.PlayerInRange, r.LimitForwardMove, r.Walled, r.MoveForward, r.MoveBackward})
    EXPECT_FALSE(f);
  for (bool f : {r.GrabMove, r.AttackMode, r.MoveBackwardFast, r.BeenGrabed, r.Playable,
                 r.DoGrapple, r.SpeedDoer})
    EXPECT_TRUE(f);
  EXPECT_FALSE(r.Grabable);
  EXPECT_EQ(r.moveSpeed, r.moveSpeedStart);
  EXPECT_NEAR(r.Torso->localRotation.y, r.TorsoStart.y, 1e-6f);
}

// A fist that meets a hit box before the chain has found the robots and the director is ignored.
TEST_F(TrainingFighterTest, ContactsBeforeTheSetUpAreIgnored) {
  Build();
  FistHitTC* box = O->FistBoxSC.get();
  ASSERT_TRUE(box);
  Collider* fist =
      w().Find("Player")->transform().Find("RightFist")->gameObject().GetComponent<Collider>();
  ASSERT_TRUE(fist);
  Frames(3);
  EXPECT_FALSE(box->Ready());
  box->OnTriggerEnter(*fist);
  box->PunchHit();
  EXPECT_TRUE(gm->asked.empty());
  SetUpDone();
  EXPECT_TRUE(box->Ready());
}

// Targets the scene gave the camera do not move it before it has found the fighters.
TEST_F(TrainingFighterTest, TheCameraWaitsForInitiateWhateverTheSceneGaveIt) {
  Build();
  CT->targets.push_back(&w().Find("AiPos")->transform());
  const Vec3 start = CT->transform().position();
  Frames(20);
  EXPECT_FALSE(CT->Initiated());
  EXPECT_EQ(CT->transform().position(), start);
  Frames(12);
  EXPECT_TRUE(CT->Initiated());
  EXPECT_EQ(CT->targets.size(), 3u);
  Frames(2);
  EXPECT_FALSE(CT->transform().position() == start);
}

// The re-target after a heavy hit moves only the target object, never a wander point.
TEST_F(TrainingFighterTest, TheWanderRetargetLeavesTheWanderPointsWhereTheyAre) {
  Build();
  SetUpDone();
  std::vector<Vec3> before;
  for (const auto& p : O->AiPos) before.push_back(p->position());
  O->Vander = true;
  Random::ScriptInt(1);
  O->FindAiPos();
  ASSERT_EQ(O->TargetAiPos.get(), O->AiPos[1].get());
  // The player reels while the computer leans on it.
  O->LimitForwardMove = true;
  O->anim->Play("Idle");
  PA->Play("RightPunchIII");
  Frames(1);
  EXPECT_FALSE(O->LimitForwardMove);
  EXPECT_TRUE(O->Vander);
  const std::size_t index = O->transform().position().x < 0.0f ? 3 : 2;
  EXPECT_EQ(O->TargetAiPos->position(), O->AiPos[index]->position());
  EXPECT_FALSE(O->TargetAiPos.get() == O->AiPos[index].get());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(O->AiPos[i]->position(), before[i]);
}

// A list shorter than its draws need fails the scene's checks with the robot and the field.
TEST_F(TrainingFighterTest, ListsTooShortForTheirDrawsFailTheSceneChecks) {
  struct Case {
    const char* robot;
    const char* field;
    std::function<void(iRobotControllerTC&)> shorten;
  };
  const std::vector<Case> cases = {
      {"Player", "PunchSlam", [](iRobotControllerTC& r) { r.PunchSlam.pop_back(); }},
      {"Player", "DDT", [](iRobotControllerTC& r) { r.DDT.pop_back(); }},
      {"Player", "PowerSlam", [](iRobotControllerTC& r) { r.PowerSlam.pop_back(); }},
      {"Player", "AiSlam", [](iRobotControllerTC& r) { r.AiSlam.clear(); }},
      {"Player", "PlayerIntro", [](iRobotControllerTC& r) { r.PlayerIntro.clear(); }},
      {"Oponent", "OponentIntro", [](iRobotControllerTC& r) { r.OponentIntro.clear(); }},
      {"Oponent", "RandomLeftPunchI", [](iRobotControllerTC& r) { r.RandomLeftPunchI.clear(); }},
      {"Oponent", "AiPos", [](iRobotControllerTC& r) { r.AiPos.pop_back(); }},
  };
  for (const Case& c : cases) {
    Build();
    c.shorten(*w().Find(c.robot)->GetComponent<iRobotControllerTC>());
    const auto found = RobotProblems();
    ASSERT_EQ(found.size(), 1u) << c.field;
    EXPECT_NE(found[0].find(std::string("object \"") + c.robot + "\""), std::string::npos);
    EXPECT_NE(found[0].find(std::string("field \"") + c.field + "\""), std::string::npos)
        << found[0];
  }
}

}  // namespace
}  // namespace krl::trainingtest

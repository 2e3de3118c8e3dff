// Holds and slams: the no-repeat draw, the diagonal, the reversal roll, the computer's hold and
// its grab bar, the grab roll by session, the end of a slam and its single judgement, and the
// lessons' endings.
#include "fighter/GPUITriggers.h"
#include "fighter_world.h"
#include "platform/physics/Collider.h"

namespace krl::trainingtest {
namespace {

class TrainingHoldTest : public TrainingFighterTest {
 protected:
  // The player holds the computer, ready for a grapple choice.
  void PlayerHolds() {
    gm->PlayTime = true;
    P->GrabMove = true;
    P->DoGrapple = true;
    O->BeenGrabed = true;
    O->TransObject->SetParent(&P->transform());
    PA->Play("GrabLoop");
  }
  // The computer holds the player, the grab bar running.
  void ComputerHolds() {
    gm->PlayTime = true;
    O->GrabMove = true;
    P->BeenGrabed = true;
    OA->Play("GrabAiPart2");
  }
  int Asked(const std::string& op) const { return gm->Count(op); }
};

struct DrawCase {
  int last;
  int draw;
  int index;
};

// With a four-clip family: a draw equal to the last index steps to a neighbour.
TEST_F(TrainingHoldTest, TheSlamDrawNeverRepeatsTheLastClip) {
  const DrawCase cases[] = {{17, 3, 3}, {3, 3, 2}, {0, 0, 1}, {2, 0, 0}};
  for (const DrawCase& c : cases) {
    Build(10);
    SetUpDone();
    P->PunchSlam = {"PunchSlam1", "PunchSlam2", "DDT2", "DDT7"};
    P->PunchSlamName = c.last;
    PlayerHolds();
    Random::ScriptInt(c.draw);
    P->RandomPunchSlam();
    EXPECT_EQ(P->PunchSlamName, c.index) << c.last << " " << c.draw;
    EXPECT_TRUE(PA->IsPlaying(P->PunchSlam[static_cast<std::size_t>(c.index)]));
    EXPECT_TRUE(P->GrabMoveAction);
    EXPECT_FALSE(P->DoGrapple);
  }
}

// Sessions 5 and 8 play their fixed lesson slams whatever the draw.
TEST_F(TrainingHoldTest, TheLessonsPlayTheirFixedSlams) {
  struct Case {
    int session;
    void (*slam)(iRobotControllerTC&);
    const char* clip;
  };
  constexpr auto punchSlam = [](iRobotControllerTC& r) { r.RandomPunchSlam(); };
  constexpr auto ddt = [](iRobotControllerTC& r) { r.RandomDDT(); };
  constexpr auto powerSlam = [](iRobotControllerTC& r) { r.RandomPowerSlam(); };
  const Case cases[] = {
      {5, punchSlam, "PunchSlam2"}, {5, ddt, "DDT7"}, {5, powerSlam, "PowerSlam1"},
      {8, punchSlam, "PunchSlam1"}, {8, ddt, "DDT2"}, {8, powerSlam, "PowerSlam4"},
  };
  for (const Case& c : cases) {
    Build(c.session);
    SetUpDone();
    PlayerHolds();
    c.slam(*P);
    EXPECT_TRUE(PA->IsPlaying(c.clip)) << c.session << " " << c.clip;
  }
}

// Up and left at once: a punch slam then a DDT in the same press, both counted.
TEST_F(TrainingHoldTest, ADiagonalPressMakesTwoSlams) {
  Build(10);
  SetUpDone();
  PlayerHolds();
  P->moveStrightAxis = 1;
  P->moveLeftRightAxis = -1;
  Random::ScriptFloat(2.5f);  // no reversal
  P->PlayerGrabAttack();
  EXPECT_TRUE(PA->IsPlaying("DDT2") || PA->IsPlaying("DDT7"));
  EXPECT_EQ(P->Grappler, 2);
  EXPECT_EQ(Asked("IROPointCounter"), 2);
}

// A reversal roll reverses the hold whatever the stick says.
TEST_F(TrainingHoldTest, TheReversalRollOverridesTheStick) {
  for (float draw : {1.0f, 1.01f}) {
    Build(10);
    SetUpDone();
    PlayerHolds();
    P->moveStrightAxis = 1;
    Random::ScriptFloat(draw);
    P->PlayerGrabAttack();
    const bool reversed = draw <= 1.0f;
    EXPECT_EQ(OA->IsPlaying("GrabReverse"), reversed) << draw;
    EXPECT_EQ(gm->TCGrappleReversed, reversed ? 1 : 0);
    EXPECT_EQ(O->Reverse, reversed ? 1 : 0);
    EXPECT_EQ(P->Grappler, reversed ? 0 : 1);
    EXPECT_EQ(P->GrabMove, !reversed);
  }
}

// A HUD timer that runs out after the hold has ended reverses nothing and slams nothing.
TEST_F(TrainingHoldTest, LateTimersMakeNoPhantomReversalOrSlam) {
  Build(10);
  SetUpDone();
  gm->PlayTime = true;
  PA->Play("Idle");
  OA->Play("Idle");
  P->GrabReverse();
  P->AiSlamMethod();
  EXPECT_EQ(gm->TCGrappleReversed, 0);
  EXPECT_EQ(O->Reverse + O->Grappler, 0);
  EXPECT_TRUE(gm->asked.empty());
  EXPECT_TRUE(PA->IsPlaying("Idle"));
  EXPECT_TRUE(OA->IsPlaying("Idle"));
  // With the hold in force both act.
  ComputerHolds();
  P->AiSlamMethod();
  EXPECT_EQ(O->Grappler, 1);
  EXPECT_EQ(Asked("IRTPointCounter"), 1);
}

struct BarCase {
  int session;
  float healthLost;
  bool bar;
  float speed;
};

TEST_F(TrainingHoldTest, TheComputersHoldShowsTheBarAtItsHandleSpeed) {
  const BarCase cases[] = {
      {10, 0.0f, true, 1.0f}, {10, 0.5f, true, 1.5f}, {1, 0.5f, false, 1.0f},
      {4, 0.5f, false, 1.0f}, {9, 0.5f, false, 1.0f},
  };
  for (const BarCase& c : cases) {
    Build(c.session);
    SetUpDone();
    gm->PlayTime = true;
    gm->PlayerHealth->localScale.SetX(gm->MaxHealth - c.healthLost);
    OA->Play("GrabAiPart1");
    PA->Play("Idle");
    O->PlayerInRange = true;
    O->AiGrabCall = true;
    Random::ScriptFloat(0.2f);
    O->GrabCall();
    ASSERT_TRUE(O->GrabMove && P->BeenGrabed) << c.session;
    EXPECT_FLOAT_EQ(O->GrabBarSafe->localPosition.x, 0.2f);
    EXPECT_EQ(P->GrabUI->IsPlaying("GrabUIIn"), c.bar) << c.session;
    EXPECT_FLOAT_EQ(O->GrabBarHandle->GetState("GrabHandle")->speed, c.speed) << c.session;
  }
}

struct GrabRollCase {
  int session;
  float draw;
  const char* outcome;  // "hold", "escape" or ""
};

TEST_F(TrainingHoldTest, TheGrabRollBySession) {
  const GrabRollCase cases[] = {
      {10, 1.0f, "escape"}, {10, 1.01f, "hold"}, {3, 0.0f, "hold"}, {5, 0.0f, "hold"},
      {7, 1.0f, ""},        {8, 0.5f, ""},       {7, 2.0f, "hold"},
  };
  for (const GrabRollCase& c : cases) {
    Build(c.session);
    SetUpDone();
    gm->PlayTime = true;
    PA->Play("Idle");
    OA->Play("Idle");
    P->GrabCol->SetActive(true);
    Random::ScriptFloat(c.draw);
    O->FistBoxSC->OnTriggerEnter(*P->GrabCol->GetComponent<Collider>());
    std::string outcome;
    if (P->GrabMove && O->BeenGrabed && PA->IsPlaying("Grabed")) outcome = "hold";
    if (OA->IsPlaying("NoGrab") && PA->IsPlaying("Grab")) outcome = "escape";
    EXPECT_EQ(outcome, c.outcome) << c.session << " " << c.draw;
    EXPECT_EQ(gm->TCGrab, outcome == "hold" ? 1 : 0);
    // The grapple-choice display shows except in sessions 3 and 7.
    if (outcome == "hold") {
      EXPECT_EQ(P->ActionUI->IsPlaying("ActionUIIn"), c.session != 3 && c.session != 7);
    }
  }
}

// A whole slam clip: its hold ends and is judged once, before the director's end of the slam.
TEST_F(TrainingHoldTest, ASlamIsJudgedOnceAndBeforeTheDirectorsEnd) {
  Build(10);
  SetUpDone();
  PlayerHolds();
  gm->CPUEnergyLow = true;
  bool heldAtDirectorsEnd = true;
  struct Watch : Component {
    std::function<void()> f;
    void AfterKD() { f(); }
    KRL_OPS(Watch, Component, KRL_OP(Watch, AfterKD))
  };
  auto& watch = gm->gameObject().AddComponent<Watch>();
  int directorsEnds = 0;
  watch.f = [&] {
    ++directorsEnds;
    heldAtDirectorsEnd = P->GrabMove || O->BeenGrabed;
  };
  PA->CrossFade("PunchSlam1", 0.0f);
  Seconds(2.2f);
  EXPECT_EQ(directorsEnds, 1);
  EXPECT_FALSE(heldAtDirectorsEnd);
  EXPECT_EQ(gm->TCGrappleDone, 1);
  EXPECT_EQ(Asked("CPUKDMethod"), 1);
  EXPECT_TRUE(P->CamKdPosSet);
  // A second end of the same slam finds the hold released and judges nothing.
  P->GrabReleaseSlam();
  Seconds(0.5f);
  EXPECT_EQ(gm->TCGrappleDone, 1);
  EXPECT_EQ(Asked("CPUKDMethod"), 1);
}

struct JudgeCase {
  bool exhausted;
  bool kdLimited;
  bool playTime;
  const char* clip;
  bool method;
};

TEST_F(TrainingHoldTest, TheEndOfASlamDecidesTheKnockDown) {
  const JudgeCase cases[] = {
      {true, false, true, "KDStage1", true},
      {true, true, true, "GetUp", false},
      {false, false, true, "GetUp", false},
      {false, false, false, "KDStage1", false},
  };
  for (bool computerSlams : {false, true}) {
    for (const JudgeCase& c : cases) {
      Build(10);
      SetUpDone();
      iRobotControllerTC* slammer = computerSlams ? O : P;
      iRobotControllerTC* held = computerSlams ? P : O;
      computerSlams ? ComputerHolds() : PlayerHolds();
      gm->PlayTime = c.playTime;
      (computerSlams ? gm->PlayerEnergyLow : gm->CPUEnergyLow) = c.exhausted;
      gm->KDLimited = c.kdLimited;
      slammer->GrabReleaseSlam();
      Seconds(0.45f);
      EXPECT_TRUE(held->anim->IsPlaying(c.clip)) << computerSlams << " " << c.clip;
      EXPECT_EQ(Asked(computerSlams ? "PlayerKDMethod" : "CPUKDMethod"), c.method ? 1 : 0);
      EXPECT_FALSE(slammer->GrabMove || held->BeenGrabed);
      // Only the player's slams count as the player's grapples.
      EXPECT_EQ(gm->TCGrappleDone, computerSlams ? 0 : 1) << computerSlams << " " << c.clip;
    }
  }
}

// Session 13 ends at the third completed slam, and only while the bout is live.
TEST_F(TrainingHoldTest, SessionThirteenEndsAtTheThirdSlam) {
  Build(13);
  SetUpDone();
  for (int i = 1; i <= 3; ++i) {
    PlayerHolds();
    gm->PlayTime = i != 3;
    P->GrabReleaseSlam();
    Seconds(0.45f);
    EXPECT_EQ(gm->TCGrappleDone, i);
    EXPECT_FALSE(gm->SessionEnding()) << i;
  }
  PlayerHolds();
  P->GrabReleaseSlam();
  Seconds(0.45f);
  EXPECT_TRUE(gm->SessionEnding());
}

// Session 3 lets go of the first counted hold; the second is kept and ends the session.
TEST_F(TrainingHoldTest, SessionThreeKeepsItsSecondHold) {
  Build(3);
  SetUpDone();
  PlayerHolds();
  gm->TCGrab = 1;
  P->GrabRelease();
  EXPECT_FALSE(P->GrabMove || O->BeenGrabed);
  EXPECT_FALSE(gm->SessionEnding());
  PlayerHolds();
  gm->TCGrab = 2;
  P->GrabRelease();
  EXPECT_TRUE(P->GrabMove && O->BeenGrabed);
  EXPECT_TRUE(gm->SessionEnding());
}

// Session 6: only a press in the safe zone reverses; the third reversal ends the session.
TEST_F(TrainingHoldTest, SessionSixReversesOnlyInsideTheSafeZone) {
  Build(6);
  SetUpDone();
  ComputerHolds();
  P->GrabBarHandle->gameObject().SetActive(true);
  P->GrabBarHandle->Play("GrabHandle");
  P->GrabBarSafeTrigger->In = false;
  P->PlayerDefence();
  EXPECT_TRUE(P->BeenGrabed);
  EXPECT_EQ(O->Grappler, 0);  // no slam either
  for (int i = 1; i <= 3; ++i) {
    ComputerHolds();
    P->GrabBarHandle->Play("GrabHandle");
    P->GrabBarSafeTrigger->In = true;
    P->PlayerDefence();
    EXPECT_FALSE(P->BeenGrabed) << i;
    EXPECT_EQ(gm->TCGrappleReversed, i);
    EXPECT_EQ(gm->SessionEnding(), i == 3);
  }
}

// Session 5: up, then right, then left; right first does nothing.
TEST_F(TrainingHoldTest, SessionFiveTeachesTheSlamsInOrder) {
  Build(5);
  SetUpDone();
  gm->TC5Up = true;
  struct Press {
    float straight, side;
    const char* clip;
    int done;
  };
  const Press presses[] = {
      {0, 1, nullptr, 0}, {1, 0, "PunchSlam2", 1}, {0, 1, "PowerSlam1", 2}, {0, -1, "DDT7", 3}};
  for (const Press& p : presses) {
    PlayerHolds();
    P->moveStrightAxis = p.straight;
    P->moveLeftRightAxis = p.side;
    P->PlayerGrabAttack();
    if (p.clip) {
      EXPECT_TRUE(PA->IsPlaying(p.clip)) << p.clip;
    }
    EXPECT_EQ(gm->TCGrappleDone, p.done);
  }
  EXPECT_FALSE(gm->TC5Up || gm->TC5Right || gm->TC5Left);
}

// A body-lock lesson may stop the time while a robot is inside any clip, the player's own grab at
// the air included: the press it waits for still ends it, and reaches for the lock unless the
// computer is out of the grab's neutral clips. Outside a lesson the miss clip takes no press.
TEST_F(TrainingHoldTest, ABodyLockLessonEndsOnItsPressWhateverClipItFroze) {
  struct Case {
    int session;
    bool lesson;
    const char* own;
    const char* other;
    bool resumed, reaches;
  };
  const Case cases[] = {
      {3, true, "Grab", "Idle", true, true},        {5, true, "Grab", "Walk", true, true},
      {7, true, "Grab", "Defence", true, true},     {8, true, "Grab", "Idle", true, true},
      {3, true, "RightPunch", "Idle", true, false}, {8, true, "Idle", "LeftPunch", true, false},
      {3, true, "Idle", "Idle", true, true},        {3, false, "Grab", "Idle", false, false},
      {10, true, "Grab", "Idle", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.session) + " " + c.own + " " + c.other);
    Build(c.session);
    SetUpDone();
    gm->PlayTime = !c.lesson;
    gm->CanContinueTutorial = c.lesson;
    P->PlayerInRange = true;
    P->GrabCol->SetActive(false);
    gm->GrabButtonFlash->SetActive(true);
    PA->Play(c.own);
    OA->Play(c.other);
    Time::SetTimeScale(c.lesson ? 0.0f : 1.0f);
    Frames(3);
    P->PlayerGrabAttack();
    EXPECT_EQ(!gm->GrabButtonFlash->activeSelf(), c.resumed);
    if (c.resumed) {
      EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
      EXPECT_TRUE(gm->PlayTime && !gm->CanContinueTutorial);
    }
    EXPECT_EQ(P->GrabCol->activeSelf(), c.reaches);
    Time::SetTimeScale(1.0f);
  }
}

}  // namespace
}  // namespace krl::trainingtest

// Holds and slams on the small fighter world: the player's grab draw, the grapple press with its
// no-repeat draw and its diagonal, the computer's hold with the reversal bar, and the reversals.
#include <cmath>
#include <tuple>

#include "fighter/grab/GrabWorld.h"

namespace krl::fightertest {
namespace {

// --- The player's grab on the computer's hit box ----------------------------------------------

struct GrabDrawCase {
  const char* difficulty;
  float DifficaultAmount;
  float draw;
  bool holds;
};

class GrabDrawTest : public GrabWorld, public ::testing::WithParamInterface<GrabDrawCase> {};

TEST_P(GrabDrawTest, HoldsOnlyAboveOne) {
  const GrabDrawCase& c = GetParam();
  cpu.ir->DifficaultAmount = c.DifficaultAmount;
  cpu.hit->PunchingDefenceCounter = 3;
  cpu.ir->PunchDefence = true;
  GameObject& probeObj = w.CreateObject("GrabCol", &player.go->transform());
  probeObj.tag = "GrabCol";
  BoxCollider& probe = probeObj.AddComponent<BoxCollider>();
  probeObj.SetActive(false);

  Random::ScriptFloat(c.draw);
  cpu.hit->OnTriggerEnter(probe);
  if (c.holds) {
    EXPECT_TRUE(player.ir->GrabMove) << c.difficulty;
    EXPECT_TRUE(cpu.ir->BeenGrabed);
    EXPECT_TRUE(player.anim->IsPlaying("Grabed"));
    EXPECT_FALSE(cpu.anim->enabled());
    EXPECT_TRUE(actionCam->IsPlaying("PlayerGrabIn"));
    // The computer's blocking spell ends with the hold.
    EXPECT_FALSE(cpu.ir->PunchDefence);
    EXPECT_EQ(cpu.hit->PunchingDefenceCounter, 0);
    // The grapple opens half a second into the hold.
    EXPECT_FALSE(player.ir->DoGrapple);
    w.RunFor(0.4);
    EXPECT_FALSE(player.ir->DoGrapple);
    w.RunFor(0.2);
    EXPECT_TRUE(player.ir->DoGrapple);
  } else {
    EXPECT_FALSE(player.ir->GrabMove) << c.difficulty;
    EXPECT_FALSE(cpu.ir->BeenGrabed);
    EXPECT_TRUE(cpu.anim->IsPlaying("NoGrab"));
    EXPECT_TRUE(player.anim->IsPlaying("Grab"));
  }
  // A second contact on a held robot makes no draw and changes nothing.
  if (c.holds) {
    Random::ScriptFloat(0.5f);
    cpu.hit->OnTriggerEnter(probe);
    EXPECT_TRUE(player.ir->GrabMove);
    EXPECT_FALSE(cpu.anim->IsPlaying("NoGrab"));
  }
}

const float kJustAboveOne = std::nextafter(1.0f, 2.0f);
INSTANTIATE_TEST_SUITE_P(EachDifficulty, GrabDrawTest,
                         ::testing::Values(GrabDrawCase{"Easy", 2.0f, 1.0f, false},
                                           GrabDrawCase{"Easy", 2.0f, kJustAboveOne, true},
                                           GrabDrawCase{"Normal", 1.0f, 1.0f, false},
                                           GrabDrawCase{"Normal", 1.0f, kJustAboveOne, true},
                                           GrabDrawCase{"Hard", 0.0f, 1.0f, false},
                                           GrabDrawCase{"Hard", 0.0f, kJustAboveOne, true}));

TEST_F(GrabWorld, TheComputersProbeOnThePlayerOnlyCallsTheComputer) {
  GameObject& probeObj = w.CreateObject("GrabCol", &cpu.go->transform());
  probeObj.tag = "GrabCol";
  BoxCollider& probe = probeObj.AddComponent<BoxCollider>();
  probeObj.SetActive(false);
  player.hit->OnTriggerEnter(probe);
  EXPECT_TRUE(cpu.ir->AiGrabCall);
  EXPECT_FALSE(player.ir->BeenGrabed);
  // Outside live play no grab contact counts.
  cpu.ir->AiGrabCall = false;
  gm->PlayTime = false;
  player.hit->OnTriggerEnter(probe);
  EXPECT_FALSE(cpu.ir->AiGrabCall);
}

// --- The grapple press ------------------------------------------------------------------------

TEST_F(GrabWorld, SlamsNeverRepeatTheFamilysLastClip) {
  // draw, last index before -> index used
  struct Row {
    int draw;
    int last;
    int used;
  };
  constexpr Row kRows[] = {
      {1, fighterkernel::kNoSlamYet, 1},  // the first slam is a free draw
      {1, 1, 0},                          // a repeat takes the one before
      {0, 0, 1},                          // a repeat of the first takes the second
      {2, 1, 2},
      {2, 2, 1},
  };
  for (const Row& r : kRows) {
    player.ir->PunchSlamName = r.last;
    player.ir->DoGrapple = true;
    Random::ScriptInt(r.draw);
    player.ir->RandomPunchSlam();
    EXPECT_EQ(player.ir->PunchSlamName, r.used) << r.draw << " after " << r.last;
    EXPECT_EQ(player.ir->LastSlamName, player.ir->PunchSlam[static_cast<size_t>(r.used)]);
    EXPECT_FALSE(player.ir->DoGrapple);
  }
  // A one-clip family takes its clip; an empty one plays nothing and says so.
  player.ir->DDT = {"DDT1"};
  player.ir->DDTName = 0;
  player.ir->RandomDDT();
  EXPECT_EQ(player.ir->DDTName, 0);
  EXPECT_EQ(player.ir->LastSlamName, "DDT1");
  player.ir->PowerSlam.clear();
  const int grappler = player.ir->Grappler;
  player.ir->RandomPowerSlam();
  EXPECT_EQ(player.ir->Grappler, grappler);
  EXPECT_EQ(player.ir->LastSlamName, "DDT1");
  EXPECT_EQ(Transcript::Get().Count("log", player.go->name + ": no clip in PowerSlam"), 1);
}

TEST_F(GrabWorld, ADiagonalPressGivesTwoSlamsAndTwoAwardsAndTheReplayRecordsTheSecond) {
  PlayerHolds();
  ct->TurnRight = true;
  player.ir->moveStrightAxis = 1.0f;
  player.ir->moveLeftRightAxis = 1.0f;  // straight and side: a punch slam, then a power slam
  const int before = gm->iROPoints;
  Random::ScriptFloat(2.5f);  // the computer's reversal chance fails
  Random::ScriptInt(0);       // punch slam index
  Random::ScriptInt(5);       // its award draw
  Random::ScriptInt(1);       // power slam index
  Random::ScriptInt(7);       // its award draw
  player.ir->PlayerGrabAttack();
  EXPECT_EQ(player.ir->Grappler, 2);
  EXPECT_EQ(gm->iROPoints - before, matchkernel::IROPointsFor(5) + matchkernel::IROPointsFor(7));
  EXPECT_EQ(player.ir->PunchSlamName, 0);
  EXPECT_EQ(player.ir->PowerSlamName, 1);
  EXPECT_EQ(player.ir->LastSlamName, "PW2");
  EXPECT_TRUE(player.anim->IsPlaying("PW2"));
  EXPECT_TRUE(gm->PlayerReplay);
  EXPECT_FLOAT_EQ(gm->ReplayTimer, kSlamLength);
  EXPECT_TRUE(gm->CamRight);
  EXPECT_FALSE(gm->CamLeft);
  EXPECT_TRUE(player.ir->GrabMoveAction);
  EXPECT_FALSE(player.ir->DoGrapple);
}

TEST_F(GrabWorld, TheHeldComputerReversesOnItsChanceAndInTheLastSeconds) {
  // The reversal chance passes at exactly 1: the computer reverses instead of being slammed.
  PlayerHolds();
  player.ir->moveStrightAxis = 1.0f;
  Random::ScriptFloat(1.0f);
  player.ir->PlayerGrabAttack();
  EXPECT_EQ(player.ir->Grappler, 0);
  EXPECT_EQ(cpu.ir->Reverse, 1);
  EXPECT_FALSE(player.ir->GrabMove);
  EXPECT_FALSE(cpu.ir->BeenGrabed);
  EXPECT_TRUE(cpu.anim->enabled());
  EXPECT_TRUE(cpu.anim->IsPlaying("GrabReverse"));
  EXPECT_TRUE(player.anim->IsPlaying("GrabReversed"));

  // In the last seconds any grapple press is reversed, with no draw.
  PlayerHolds();
  gm->NearEnd = true;
  player.ir->MoveBackward = true;
  player.ir->moveStrightAxis = 1.0f;
  player.ir->PlayerGrabAttack();
  EXPECT_EQ(player.ir->Grappler, 0);
  EXPECT_EQ(cpu.ir->Reverse, 2);
  EXPECT_FALSE(player.ir->MoveBackward);
  EXPECT_FALSE(player.ir->DoGrapple);
}

// The approach wait after a reversal runs on the holder whose hold was reversed; the computer that
// reversed it goes on as its own decisions had it (here: wandering).
TEST_F(GrabWorld, AReversalStartsTheApproachWaitOnTheHolder) {
  PlayerHolds();
  cpu.ir->Playable = false;  // nothing but the wait may change the computer's modes
  for (Robot* r : {&player, &cpu}) {
    r->ir->Vander = true;
    r->ir->GetClose = false;
  }
  player.ir->GrabReverse();
  EXPECT_EQ(player.ir->RunningRoutines("WaitGetClose"), 1);
  EXPECT_EQ(cpu.ir->RunningRoutines("WaitGetClose"), 0);
  w.RunFor(1.1);
  EXPECT_TRUE(cpu.ir->Vander);
  EXPECT_FALSE(cpu.ir->GetClose);
  EXPECT_FALSE(player.ir->Vander);
  EXPECT_TRUE(player.ir->GetClose);
}

TEST_F(GrabWorld, GrappleIconsFollowTheStickOnlyInTheLoop) {
  GameObject* punch = player.ir->UiPunch.get();
  GameObject* ddt = player.ir->UiDDT.get();
  GameObject* slam = player.ir->UiSlam.get();
  ASSERT_TRUE(punch && ddt && slam);
  PlayerHolds();
  Axes(0.0f, -1.0f);
  w.Frame();
  // The axes reach the fighter as the camera's front view maps them; read what it made of them.
  const float side = player.ir->moveLeftRightAxis;
  ASSERT_NE(side, 0.0f);
  EXPECT_EQ(ddt->activeSelf(), side < 0);
  EXPECT_EQ(slam->activeSelf(), side > 0);
  EXPECT_FALSE(punch->activeSelf());
  player.ir->GrabMove = false;
  w.Frame();
  EXPECT_FALSE(ddt->activeSelf() || slam->activeSelf() || punch->activeSelf());
}

// --- The computer's hold and the reversal bar ---------------------------------------------------

TEST_F(GrabWorld, TheComputersHoldNeedsItsCallAndSetsTheBar) {
  cpu.ir->PlayerInRange = true;
  cpu.ir->GrabCall();  // no contact was made
  EXPECT_FALSE(cpu.ir->GrabMove);
  EXPECT_FALSE(player.ir->BeenGrabed);

  // A shoving player cannot be held, and the call is spent.
  cpu.ir->AiGrabCall = true;
  player.anim->Play("NoGrab");
  cpu.ir->GrabCall();
  EXPECT_FALSE(cpu.ir->GrabMove);
  EXPECT_FALSE(cpu.ir->AiGrabCall);

  player.anim->Play("Idle");
  safe->In = true;
  Random::ScriptFloat(5.0f);  // clamped to the bar's right end
  ComputerHolds();
  EXPECT_TRUE(cpu.ir->GrabMove);
  EXPECT_TRUE(player.ir->BeenGrabed);
  EXPECT_FALSE(player.anim->enabled());
  EXPECT_TRUE(cpu.anim->IsPlaying("GrabAiPart2"));
  EXPECT_FALSE(cpu.ir->AiGrabCall);
  EXPECT_FLOAT_EQ(safe->transform().localPosition.x, fighterkernel::kSafeZoneHalfWidth);
  EXPECT_FALSE(safe->In);
}

TEST_F(GrabWorld, TheHandleRunsFasterTheMoreHealthThePlayerHasLost) {
  struct Row {
    float DifficaultyAmount;
    float health;
    float speed;
  };
  constexpr Row kRows[] = {
      {3.2f, 1.25f, 1.0f + 3.2f / 19}, {4.2f, 1.25f, 1.0f + 4.2f / 19},
      {5.2f, 1.25f, 1.0f + 5.2f / 19}, {5.2f, 0.75f, 1.5f + 5.2f / 19},
      {3.2f, 0.25f, 2.0f + 3.2f / 19},
  };
  for (const Row& r : kRows) {
    gm->DifficaultyAmount = r.DifficaultyAmount;
    gm->PlayerHealth->localScale.SetX(r.health);
    player.ir->BeenGrabed = false;
    cpu.ir->GrabMove = false;
    ComputerHolds();
    EXPECT_NEAR(handle->GetState("GrabHandle")->speed, r.speed, 1e-5f)
        << r.DifficaultyAmount << " at " << r.health;
  }
  EXPECT_NEAR(kRows[2].speed, 1.274f, 1e-3f);
}

TEST_F(GrabWorld, AReversePressInsideTheSafeZoneReversesAndOutsideLetsTheComputerSlam) {
  ComputerHolds();
  safe->In = true;
  player.ir->PlayerReverse();
  EXPECT_EQ(player.ir->Reverse, 1);
  EXPECT_FALSE(player.ir->BeenGrabed);
  EXPECT_FALSE(cpu.ir->GrabMove);
  EXPECT_TRUE(player.anim->enabled());
  EXPECT_TRUE(player.anim->IsPlaying("GrabReverse"));
  EXPECT_TRUE(cpu.anim->IsPlaying("GrabReversed"));
  EXPECT_EQ(cpu.ir->Grappler, 0);

  ComputerHolds();
  safe->In = false;
  const int before = gm->iRTPoints;
  Random::ScriptInt(1);  // the slam
  Random::ScriptInt(6);  // its award
  player.ir->PlayerReverse();
  EXPECT_EQ(player.ir->Reverse, 1);
  EXPECT_TRUE(cpu.anim->IsPlaying("AI2"));
  EXPECT_EQ(cpu.ir->LastSlamName, "AI2");
  EXPECT_EQ(cpu.ir->Grappler, 1);
  EXPECT_EQ(gm->iRTPoints - before, matchkernel::IRTPointsFor(gm->multiplyer, 6));
  EXPECT_FALSE(gm->PlayerReplay);
  EXPECT_FLOAT_EQ(gm->ReplayTimer, kSlamLength);
  EXPECT_TRUE(cpu.ir->GrabMoveAction);
}

TEST_F(GrabWorld, AComputerWithNoSlamsLetsGoWithNoSlamShotAndSaysSo) {
  player.ir->AiSlam.clear();
  ComputerHolds();
  const int points = gm->iRTPoints;
  player.ir->AiSlamMethod();
  EXPECT_EQ(cpu.ir->Grappler, 0);
  EXPECT_EQ(gm->iRTPoints, points);
  EXPECT_TRUE(cpu.ir->LastSlamName.empty());
  EXPECT_FALSE(cpu.ir->GrabMoveAction);  // no slam shot, no crowd flash
  EXPECT_EQ(Transcript::Get().Count("log", "no clip in AiSlam"), 1);
  // Let go: the player's clips run again.
  EXPECT_FALSE(cpu.ir->GrabMove);
  EXPECT_FALSE(player.ir->BeenGrabed);
  EXPECT_TRUE(player.anim->enabled());
  EXPECT_TRUE(cpu.anim->IsPlaying("GrabRelease"));
  EXPECT_TRUE(player.anim->IsPlaying("GrabReleaseNew"));
}

// The HUD's hold timers may run out after their hold has ended (a slam chosen, a release): the
// director then stages no reversal and no slam.
TEST_F(GrabWorld, TheHoldTimersActOnlyWhileTheirHoldIsInForce) {
  gm->FinalPlayer = player.ir;
  gm->FinalOponent = cpu.ir;

  // The grapple-choice timer: only a hold whose grapple is still open is reversed.
  gm->ActionUITimer();  // no hold
  EXPECT_EQ(cpu.ir->Reverse, 0);
  EXPECT_FALSE(player.anim->IsPlaying("GrabReversed"));
  PlayerHolds();
  player.ir->DoGrapple = false;  // a slam is already under way
  gm->ActionUITimer();
  EXPECT_EQ(cpu.ir->Reverse, 0);
  EXPECT_TRUE(player.ir->GrabMove);
  player.ir->DoGrapple = true;
  gm->ActionUITimer();
  EXPECT_EQ(cpu.ir->Reverse, 1);
  EXPECT_FALSE(player.ir->GrabMove);
  EXPECT_FALSE(cpu.ir->BeenGrabed);

  // The reversal-bar timer: only a player still held is slammed.
  gm->GrabUITimer();  // nobody holds the player
  EXPECT_EQ(cpu.ir->Grappler, 0);
  EXPECT_FALSE(cpu.ir->GrabMoveAction);
  ComputerHolds();
  Random::ScriptInt(0);  // the slam
  Random::ScriptInt(5);  // its award
  gm->GrabUITimer();
  EXPECT_EQ(cpu.ir->Grappler, 1);
  EXPECT_TRUE(cpu.anim->IsPlaying("AI1"));
}

TEST_F(GrabWorld, AMutualHoldIsReleasedOncePerRound) {
  player.ir->BeenGrabed = true;
  cpu.ir->BeenGrabed = true;
  player.ir->GrabMove = true;
  w.Frame();
  EXPECT_TRUE(player.ir->DoubleGrab);
  EXPECT_FALSE(player.ir->BeenGrabed || cpu.ir->BeenGrabed || player.ir->GrabMove);
  EXPECT_TRUE(player.anim->IsPlaying("GrabReleaseNew"));
  player.ir->BeenGrabed = true;
  cpu.ir->BeenGrabed = true;
  w.Frame();
  EXPECT_TRUE(player.ir->BeenGrabed);  // not again this round
}

}  // namespace
}  // namespace krl::fightertest

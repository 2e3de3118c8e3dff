// Holds on the real arena, with the arena's own clips, HUD and relays: the player's hold and
// chosen slam that knocks an exhausted computer down for a count it gets up from; the computer's
// hold broken inside the reversal bar's safe zone and not outside it; a slam that ends the round.
#include <string>

#include "core/InputManager.h"
#include "fighter/GPUITriggers.h"
#include "match/director/ArenaFixture.h"
#include "platform/input/InputSystem.h"

namespace krl {
namespace {

class HoldScenarioTest : public ArenaTest {
 protected:
  GameManager* g = nullptr;
  iRobotController* P = nullptr;
  iRobotController* O = nullptr;
  Animation* PA = nullptr;
  Animation* OA = nullptr;

  void TearDown() override { ArenaTest::TearDown(); }

  // Live play with the two robots face to face within reach; the computer makes no decisions
  // of its own, so only what the test does happens to it.
  void LiveAndClose() {
    Start({.player = "iRobot", .opponent = "Buster"});
    RunUntilLive();
    g = &gm();
    P = g->FinalPlayer.get();
    O = g->FinalOponent.get();
    PA = P->gameObject().GetComponent<Animation>();
    OA = O->gameObject().GetComponent<Animation>();
    O->Playable = false;
    const Vec3 o = O->transform().position();
    P->transform().SetPosition({o.x + 1.6f, o.y, o.z});
    P->transform().SetRotation(Quat::LookRotation({-1.0f, 0.0f, 0.0f}));
    O->transform().SetRotation(Quat::LookRotation({1.0f, 0.0f, 0.0f}));
    world().RunFor(0.3);
    Transcript::Get().Clear();
  }

  void Tap(KeyCode (InputManager::*binding)() const) {
    InputSystem::Get().TapKey((InputManager::GM.get()->*binding)());
  }

  // Grab presses until the computer is held (each lock is a draw).
  bool PlayerTakesHold() {
    for (int attempt = 0; attempt < 12 && !P->GrabMove; ++attempt) {
      P->PlayerInRange = true;
      if (!PA->IsPlaying("Idle")) PA->Play("Idle");
      Tap(&InputManager::back);
      world().RunFor(0.4);
      if (!P->GrabMove) world().RunFor(1.2);  // the shove and the lunge play out
    }
    return P->GrabMove && O->BeenGrabed;
  }

  // The grapple press with the stick held forward, once the loop is open; the computer's
  // reversal chance is made to fail.
  void PunchSlamPress() {
    ASSERT_TRUE(world().RunUntil([&] { return P->DoGrapple && PA->IsPlaying("GrabLoop"); }, 2.0));
    InputSystem::Get().SetAxis("Vertical", 1.0f);
    world().Frame();
    ASSERT_NE(P->moveStrightAxis, 0.0f);
    Random::ScriptFloat(2.9f);
    Tap(&InputManager::back);
    world().Frame();
    InputSystem::Get().SetAxis("Vertical", 0.0f);
  }

  void ComputerTakesHold() {
    O->AiGrabCall = true;
    O->PlayerInRange = true;
    O->GrabCall();
    ASSERT_TRUE(P->BeenGrabed);
    world().Frame();  // the bar's in clip starts its timer and handle
  }

  static int ExactLines(const std::string& kind, const std::string& text) {
    int n = 0;
    for (const auto& e : Transcript::Get().Entries())
      if (e.kind == kind && e.text == text) ++n;
    return n;
  }
};

TEST_F(HoldScenarioTest, AHoldAChosenSlamAndAKnockDownWithItsCountAndGetUp) {
  LiveAndClose();
  g->CPUEnergyLow = true;  // exhausted: the slam knocks it down
  ASSERT_TRUE(PlayerTakesHold());
  EXPECT_TRUE(PA->IsPlaying("Grabed") || PA->IsPlaying("GrabLoop"));
  EXPECT_FALSE(OA->enabled());
  EXPECT_TRUE(g->ActionUITimerAnim->IsPlaying("ActionUITimer"));  // the grapple-choice timer

  PunchSlamPress();
  EXPECT_EQ(P->Grappler, 1);
  EXPECT_EQ(P->LastSlamName.rfind("PunchSlam", 0), 0u) << P->LastSlamName;
  EXPECT_TRUE(PA->IsPlaying(P->LastSlamName));
  EXPECT_FALSE(g->ActionUITimerAnim->IsPlaying());
  EXPECT_TRUE(g->PlayerReplay);

  // The slam lets go, and 0.4 s later the computer falls and is counted.
  ASSERT_TRUE(world().RunUntil([&] { return g->CPUKD; }, 3.0));
  EXPECT_TRUE(OA->enabled());
  EXPECT_TRUE(OA->IsPlaying("KDStage1"));
  EXPECT_FALSE(P->GrabMove);
  EXPECT_FALSE(O->BeenGrabed);
  EXPECT_TRUE(g->PlayTime);
  world().RunFor(1.5);
  EXPECT_TRUE(OA->IsPlaying("KDStage1Loop"));  // the fall's event laid it down
  EXPECT_TRUE(PA->IsPlaying("KDsPart1"));      // the player stands over it

  // A healthy computer always gets up before the count runs out.
  ASSERT_TRUE(world().RunUntil([&] { return !g->CPUKD; }, 10.0));
  EXPECT_TRUE(OA->IsPlaying("KDStage3"));
  EXPECT_TRUE(g->PlayTime);
  EXPECT_EQ(Lines("text", "KDTimerText: 10"), 1);
  EXPECT_EQ(ExactLines("clip", "Buster KDStage2"), 1);
  EXPECT_EQ(Lines("clip", "GamePlayMenu GPKDOut"), 1);
  // Once risen, the round goes on.
  world().RunFor(1.5);
  EXPECT_EQ(ExactLines("clip", "Buster GetUp"), 1);
  EXPECT_FALSE(g->EndOfRound);
  EXPECT_FALSE(O->CamKdPosSet || P->CamKdPosSet);
}

TEST_F(HoldScenarioTest, TheComputersHoldIsReversedInsideTheSafeZoneAndNotOutsideIt) {
  LiveAndClose();
  GPUITriggers* zone = P->GrabBarSafeTrigger.get();
  ASSERT_TRUE(zone);

  // Inside: wait for the sweeping handle to enter the zone, then press reverse.
  ComputerTakesHold();
  EXPECT_TRUE(OA->IsPlaying("GrabAiPart2"));
  EXPECT_TRUE(g->GrabUITimerAnim->IsPlaying("GrabUITimer"));
  EXPECT_TRUE(P->GrabBarHandle->IsPlaying("GrabHandle"));
  ASSERT_TRUE(world().RunUntil([&] { return zone->In; }, 2.5));
  Tap(&InputManager::reverse);
  world().Frame();
  EXPECT_EQ(P->Reverse, 1);
  EXPECT_FALSE(P->BeenGrabed);
  EXPECT_FALSE(O->GrabMove);
  EXPECT_TRUE(PA->enabled());
  EXPECT_TRUE(PA->IsPlaying("GrabReverse"));
  EXPECT_TRUE(OA->IsPlaying("GrabReversed"));
  EXPECT_EQ(O->Grappler, 0);
  EXPECT_FALSE(g->GrabUITimerAnim->IsPlaying());
  world().RunFor(2.0);

  // Outside: the press while the handle is away from the zone lets the computer slam.
  ComputerTakesHold();
  ASSERT_TRUE(world().RunUntil([&] { return zone->In; }, 2.5));
  ASSERT_TRUE(world().RunUntil([&] { return !zone->In; }, 2.5));
  world().Frame();
  ASSERT_FALSE(zone->In);
  Tap(&InputManager::reverse);
  world().Frame();
  EXPECT_EQ(P->Reverse, 1);
  EXPECT_EQ(O->Grappler, 1);
  EXPECT_EQ(O->LastSlamName.rfind("AiSlam", 0), 0u) << O->LastSlamName;
  EXPECT_TRUE(OA->IsPlaying(O->LastSlamName));
  EXPECT_FALSE(g->PlayerReplay);
  // The slam ends for the director: the player is let go and, not exhausted, gets up.
  ASSERT_TRUE(world().RunUntil([&] { return !P->BeenGrabed; }, 3.0));
  EXPECT_TRUE(PA->enabled());
  EXPECT_TRUE(PA->IsPlaying("GetUp1"));
  EXPECT_FALSE(O->GrabMove);
  EXPECT_TRUE(g->PlayTime);
}

TEST_F(HoldScenarioTest, TheReversalBarRunningOutLetsTheComputerSlam) {
  LiveAndClose();
  ComputerTakesHold();
  ASSERT_TRUE(world().RunUntil([&] { return O->Grappler == 1; }, 4.0));
  EXPECT_EQ(P->Reverse, 0);
  EXPECT_TRUE(OA->IsPlaying(O->LastSlamName));
}

// The reversal bar runs out on a computer that has no slam to make: it lets go at once, and the
// camera shows no slam.
TEST_F(HoldScenarioTest, AComputerWithNoSlamsLetsGoWhenTheBarRunsOut) {
  LiveAndClose();
  P->AiSlam.clear();
  ComputerTakesHold();
  ASSERT_TRUE(world().RunUntil([&] { return !g->GrabUITimerAnim->IsPlaying(); }, 4.0));
  world().Frame();
  EXPECT_FALSE(P->BeenGrabed);
  EXPECT_FALSE(O->GrabMove);
  EXPECT_TRUE(PA->enabled());
  EXPECT_EQ(P->TransObject->parent(), P->Root.get());
  EXPECT_EQ(O->Grappler, 0);
  world().RunFor(1.0);
  EXPECT_EQ(Lines("clip", "ActionCam CamSlam"), 0);
  EXPECT_EQ(Lines("clip", "PeopleFlash PeopleFlash"), 0);
  EXPECT_EQ(Lines("log", "no clip in AiSlam"), 1);
}

TEST_F(HoldScenarioTest, ASlamAtTheKnockOutLevelEndsTheRound) {
  LiveAndClose();
  ASSERT_TRUE(PlayerTakesHold());
  // Worn down and exhausted, so its health no longer comes back.
  g->CPUEnergyLow = true;
  g->CPUHealth->localScale.SetX(0.2f);
  PunchSlamPress();
  ASSERT_TRUE(world().RunUntil([&] { return !g->PlayTime; }, 3.0));
  EXPECT_TRUE(g->CPUKD);
  EXPECT_FALSE(g->PlayerKD);
  EXPECT_TRUE(g->EndOfRound);
  EXPECT_FALSE(P->Playable || O->Playable);
  EXPECT_TRUE(OA->IsPlaying("KDStage1"));
  EXPECT_EQ(Lines("sound", "SingleHorn"), 1);  // the round's end horn
  // Nothing of the fight goes on: no count runs after the round has ended.
  const float timer = g->KDTimer;
  world().RunFor(1.0);
  EXPECT_FLOAT_EQ(g->KDTimer, timer);
}

}  // namespace
}  // namespace krl

namespace krl {
namespace {

TEST_F(HoldScenarioTest, TheGrappleChoiceRunningOutLetsTheComputerReverse) {
  LiveAndClose();
  ASSERT_TRUE(PlayerTakesHold());
  ASSERT_TRUE(world().RunUntil([&] { return O->Reverse == 1; }, 4.0));
  EXPECT_FALSE(P->GrabMove);
  EXPECT_FALSE(O->BeenGrabed);
  EXPECT_EQ(P->Grappler, 0);
  EXPECT_TRUE(OA->IsPlaying("GrabReverse"));
}

}  // namespace
}  // namespace krl

namespace krl {
namespace {

TEST_F(HoldScenarioTest, AnExhaustedPlayerSlammedDownGetsUpByFillingTheBar) {
  LiveAndClose();
  g->PlayerEnergyLow = true;
  ComputerTakesHold();
  // No reverse press: the bar runs out, the computer slams, and the player goes down.
  ASSERT_TRUE(world().RunUntil([&] { return g->PlayerKD; }, 6.0));
  EXPECT_EQ(O->Grappler, 1);
  EXPECT_TRUE(g->FillUpBox->activeSelf());
  EXPECT_TRUE(PA->IsPlaying("KDStage1"));
  world().RunFor(1.0);
  // Reverse presses fill the bar: halfway at the first mark, up at the second.
  for (int i = 0; i < 60 && g->PlayerKD; ++i) {
    Tap(&InputManager::reverse);
    world().RunFor(0.1);
  }
  EXPECT_FALSE(g->PlayerKD);
  EXPECT_EQ(Lines("clip", "iRobot KDStage2"), 2);  // the halfway rise and its loop
  EXPECT_TRUE(PA->IsPlaying("KDStage3"));
  EXPECT_EQ(Lines("sound", "KDGetUpFx"), 1);
  EXPECT_TRUE(g->PlayTime);
  // The panel goes 2 s later.
  world().RunFor(2.1);
  EXPECT_FALSE(g->FillUpBox->activeSelf());
}

}  // namespace
}  // namespace krl

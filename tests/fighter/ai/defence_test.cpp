// Blocking on the small arena: the player's reverse press in each situation, the computer's block
// decision at the edge of its chance for each difficulty, the held block, the return to idle, and
// the computer's wander-point draw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fighter/controller/FighterWorld.h"
#include "fighter/kernel/Difficulty.h"

namespace krl::fightertest {
namespace {

enum class Actor { PlayerPress, ComputerDecision };

struct DefenceCase {
  const char* name;
  Actor actor;
  const char* selfClip;   // what the acting robot plays first
  const char* otherClip;  // what the other robot plays
  const char* difficulty = "Normal";
  float draw = 0.0f;  // the computer's chance draw
  bool punchDefence = false;
  bool aiDefence = false;
  bool playerKD = false;
  bool beenGrabed = false;
  // Expected
  const char* clip = nullptr;  // now playing; nullptr: neither "Defence" nor "NoGrab" started
  bool defenceIn = false;
  bool barFilled = false;
};

const DefenceCase kDefenceCases[] = {
    // The player's reverse press.
    {.name = "PressInIdleBlocks",
     .actor = Actor::PlayerPress,
     .selfClip = "Idle",
     .otherClip = "Idle",
     .clip = "Defence",
     .defenceIn = true},
    {.name = "PressWhileWalkingBlocks",
     .actor = Actor::PlayerPress,
     .selfClip = "WalkSide",
     .otherClip = "Idle",
     .clip = "Defence",
     .defenceIn = true},
    {.name = "PressDuringGrabAttemptShoves",
     .actor = Actor::PlayerPress,
     .selfClip = "Idle",
     .otherClip = "GrabAiPart1",
     .clip = "NoGrab"},
    {.name = "PressMidPunchDoesNothing",
     .actor = Actor::PlayerPress,
     .selfClip = "RightPunch",
     .otherClip = "Idle"},
    {.name = "PressKnockedDownFillsBarOnly",
     .actor = Actor::PlayerPress,
     .selfClip = "Idle",
     .otherClip = "Idle",
     .playerKD = true,
     .barFilled = true},
    {.name = "PressKnockedDownInStage3DoesNothing",
     .actor = Actor::PlayerPress,
     .selfClip = "KDStage3",
     .otherClip = "Idle",
     .playerKD = true},
    {.name = "PressHeldWithHandleStoppedDoesNothing",
     .actor = Actor::PlayerPress,
     .selfClip = "Idle",
     .otherClip = "Idle",
     .beenGrabed = true},
    // The computer's block decision: one chance in (DifficaultAmount + 2).
    {.name = "EasyDrawOfOneBlocks",
     .actor = Actor::ComputerDecision,
     .selfClip = "Idle",
     .otherClip = "RightPunch",
     .difficulty = "Easy",
     .draw = 1.0f,
     .clip = "Defence"},
    {.name = "EasyDrawAboveOneDoesNot",
     .actor = Actor::ComputerDecision,
     .selfClip = "Idle",
     .otherClip = "RightPunch",
     .difficulty = "Easy",
     .draw = 1.001f},
    {.name = "NormalDrawOfOneBlocks",
     .actor = Actor::ComputerDecision,
     .selfClip = "Idle",
     .otherClip = "RightPunch",
     .difficulty = "Normal",
     .draw = 1.0f,
     .clip = "Defence"},
    {.name = "NormalDrawAboveOneDoesNot",
     .actor = Actor::ComputerDecision,
     .selfClip = "Idle",
     .otherClip = "RightPunch",
     .difficulty = "Normal",
     .draw = 1.001f},
    {.name = "HardDrawOfOneBlocks",
     .actor = Actor::ComputerDecision,
     .selfClip = "Idle",
     .otherClip = "RightPunch",
     .difficulty = "Hard",
     .draw = 1.0f,
     .clip = "Defence"},
    {.name = "HardDrawAboveOneDoesNot",
     .actor = Actor::ComputerDecision,
     .selfClip = "Idle",
     .otherClip = "RightPunch",
     .difficulty = "Hard",
     .draw = 1.001f},
    {.name = "BlockingSpellBlocksAnyDraw",
     .actor = Actor::ComputerDecision,
     .selfClip = "Idle",
     .otherClip = "RightPunch",
     .draw = 3.0f,
     .punchDefence = true,
     .clip = "Defence"},
    {.name = "DecisionWithinTheSecondIsSkipped",
     .actor = Actor::ComputerDecision,
     .selfClip = "Idle",
     .otherClip = "RightPunch",
     .difficulty = "Hard",
     .draw = 0.0f,
     .aiDefence = true},
};

class DefenceTable : public FighterWorld, public ::testing::WithParamInterface<DefenceCase> {};

TEST_P(DefenceTable, Press) {
  const DefenceCase& c = GetParam();
  SetUpMatch();
  // The computer stays put, so only the press or the decision under test moves anything.
  cpu.ir->GetClose = false;
  Transform& fill = w.CreateObject("FillUpBar").transform();
  fill.localScale = {0.2f, 1.0f, 1.0f};
  gm->FillUpBar = &fill;

  Robot& self = c.actor == Actor::PlayerPress ? player : cpu;
  Robot& other = c.actor == Actor::PlayerPress ? cpu : player;
  self.anim->Play(c.selfClip);
  other.anim->Play(c.otherClip);
  gm->PlayerKD = c.playerKD;
  self.ir->BeenGrabed = c.beenGrabed;
  // Turned away, so the shove's turn toward the computer shows.
  player.go->transform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));

  if (c.actor == Actor::PlayerPress) {
    player.ir->PlayerDefence();
  } else {
    cpu.ir->DifficaultAmount =
        fighterkernel::DifficaultAmountFor(fighterkernel::ParseDifficulty(c.difficulty));
    cpu.ir->PunchDefence = c.punchDefence;
    cpu.ir->AiDefence = c.aiDefence;
    cpu.ir->AttackMode = true;
    Random::ScriptFloat(c.draw);
    cpu.ir->DefenceMethod();
  }

  const std::string expected = c.clip ? c.clip : "";
  EXPECT_EQ(self.anim->IsPlaying("Defence"), expected == "Defence");
  if (c.actor == Actor::PlayerPress) {
    const bool shove = expected == "NoGrab";
    EXPECT_EQ(self.anim->IsPlaying("NoGrab"), shove);
    EXPECT_EQ(player.ir->DefenceIn, c.defenceIn);
    EXPECT_FLOAT_EQ(fill.localScale.x, c.barFilled ? 0.2f + gm->FV : 0.2f);
    const float yaw = player.go->transform().eulerAngles().y;
    EXPECT_NEAR(yaw, shove ? 180.0f : 90.0f, 0.01f);
  } else {
    // Block or not, the decision is taken and the attack dropped; the next waits a second.
    EXPECT_TRUE(cpu.ir->AiDefence);
    EXPECT_EQ(cpu.ir->AttackMode, c.aiDefence);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DefenceTable, ::testing::ValuesIn(kDefenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Defence : public FighterWorld {
 protected:
  void RunFixed(long n) {
    const long until = w.time.fixedStepCount + n;
    while (w.time.fixedStepCount < until) w.Frame();
  }
};

TEST_F(Defence, ComputerDecisionReopensAfterOneSecond) {
  SetUpMatch();
  cpu.ir->GetClose = false;
  Random::ScriptFloat(2.5f);  // no block
  cpu.ir->DefenceMethod();
  ASSERT_TRUE(cpu.ir->AiDefence);
  w.RunFor(0.9);
  EXPECT_TRUE(cpu.ir->AiDefence);
  w.RunFor(0.2);
  EXPECT_FALSE(cpu.ir->AiDefence);
}

TEST_F(Defence, ComputerBlocksAPunchInRangeThroughItsFrameStep) {
  SetUpMatch();
  cpu.ir->GetClose = false;
  cpu.ir->PlayerInRange = true;
  cpu.ir->RandomAttackValue = 0;
  player.anim->Play("LeftPunch");  // busy, so the computer does not start its own attack
  cpu.ir->DifficaultAmount = 1.0f;
  Random::ScriptFloat(0.5f);
  w.Frame();
  EXPECT_TRUE(cpu.anim->IsPlaying("Defence"));
  EXPECT_TRUE(cpu.ir->AiDefence);
}

TEST_F(Defence, HeldBlockStaysUpUntilTheKeyIsReleased) {
  SetUpMatch();
  cpu.ir->GetClose = false;
  InputSystem::Get().PressKey(kReverse);
  w.Frame();
  ASSERT_TRUE(player.anim->IsPlaying("Defence"));
  ASSERT_TRUE(player.ir->DefenceIn);
  // While held, a walk input is swallowed: the robot does not leave its block.
  Axes(1.0f, 1.0f);
  w.Frame();
  EXPECT_EQ(player.ir->moveStrightAxis, 0.0f);
  EXPECT_EQ(player.ir->moveLeftRightAxis, 0.0f);
  Axes(0.0f, 0.0f);
  // In range the block's return to idle keeps a held block up.
  player.ir->PlayerInRange = true;
  player.ir->DefenceToIdle();
  EXPECT_TRUE(player.anim->IsPlaying("Defence"));
  InputSystem::Get().ReleaseKey(kReverse);
  w.Frame();
  EXPECT_FALSE(player.ir->DefenceIn);
  player.ir->DefenceToIdle();
  EXPECT_TRUE(player.anim->IsPlaying("Idle"));
}

TEST_F(Defence, ComputerOutOfRangeDropsItsBlockAndComesBackASecondLater) {
  SetUpMatch();
  cpu.ir->GetClose = false;
  cpu.anim->Play("Defence");
  cpu.ir->DefenceToIdle();
  EXPECT_TRUE(cpu.ir->StartGetClose);
  EXPECT_FALSE(cpu.ir->GetClose);
  w.RunFor(1.05);
  EXPECT_TRUE(cpu.ir->GetClose);
  EXPECT_FALSE(cpu.ir->StartGetClose);
}

TEST_F(Defence, ComputerKeepsReschedulingItsApproachWhileThePlayerBlocksOutOfRange) {
  SetUpMatch();
  cpu.ir->GetClose = false;
  player.anim->Play("Defence");
  player.ir->DefenceIn = true;
  // Each frame restarts the short wait, so it never wanders while the player blocks, and
  // 0.6 s on it approaches again.
  bool wandered = false;
  const double until = w.time.realTime + 2.0;
  while (w.time.realTime < until) {
    w.Frame();
    wandered = wandered || cpu.ir->Vander;
  }
  EXPECT_FALSE(wandered);
  EXPECT_TRUE(cpu.ir->GetClose);
}

// Grabs' reversal chance: one in (DifficaultAmount + 2), a draw of exactly 1 passing.
TEST_F(Defence, GrabDefenceRaisesTheReversalOnAPassingDraw) {
  SetUpMatch();
  cpu.ir->DifficaultAmount = 2.0f;
  Random::ScriptFloat(1.001f);
  cpu.ir->GrabDefence();
  EXPECT_FALSE(cpu.ir->GrabReversal);
  Random::ScriptFloat(1.0f);
  cpu.ir->GrabDefence();
  EXPECT_TRUE(cpu.ir->GrabReversal);
}

// --- Attack choice and range -------------------------------------------------------------------

TEST_F(Defence, GrabAttemptKeepsTheProbeOnForAFurtherThreeTenthsOnEachRetry) {
  SetUpMatch();
  GameObject& probe = w.CreateObject("GrabCol", &cpu.go->transform());
  probe.SetActive(false);
  cpu.ir->GrabCol = &probe;
  cpu.ir->GetClose = false;
  // In range, as its range contact leaves it: standing, attack kind drawn.
  cpu.ir->PlayerInRange = true;
  cpu.ir->moveStrightAxis = 0;
  cpu.ir->moveLeftRightAxis = 0;
  cpu.ir->RandomAttackValue = 0;
  w.Frame();
  EXPECT_TRUE(cpu.anim->IsPlaying("GrabAiPart1"));
  EXPECT_TRUE(probe.activeSelf());
  // A retry 0.2 s on restarts the probe's wait: it is still on 0.3 s after the first.
  w.RunFor(0.2);
  cpu.anim->Play("Idle");
  w.Frame();
  w.RunFor(0.15);
  EXPECT_TRUE(probe.activeSelf());
  cpu.anim->Play("KDStage1");  // no further retry
  w.RunFor(0.3);
  EXPECT_FALSE(probe.activeSelf());
  EXPECT_FALSE(cpu.ir->GrabInReach);
}

TEST_F(Defence, EnteringRangeDrawsTheAttackKindAndLeavingItDropsTheAttack) {
  SetUpMatch();
  // A "Range" trigger brought onto the computer's body, then taken away.
  GameObject& range = w.CreateObject("Range");
  auto& col = range.AddComponent<SphereCollider>();
  col.isTrigger = true;
  col.radius = 0.2f;
  range.transform().localPosition = {5.0f, 1.0f, 0.0f};
  cpu.ir->Vander = true;
  w.Frame();
  Random::ScriptInt(1);
  range.transform().localPosition = cpu.go->transform().position() + Vec3{0.0f, 1.0f, 0.0f};
  RunFixed(1);
  EXPECT_TRUE(cpu.ir->PlayerInRange);
  EXPECT_EQ(cpu.ir->RandomAttackValue, 1.0f);
  EXPECT_FALSE(cpu.ir->Vander);
  EXPECT_FALSE(cpu.ir->GetClose);
  cpu.ir->AttackMode = true;
  cpu.ir->Punch = true;
  range.transform().localPosition = {5.0f, 1.0f, 0.0f};
  RunFixed(1);
  EXPECT_FALSE(cpu.ir->PlayerInRange);
  EXPECT_FALSE(cpu.ir->AttackMode);
  EXPECT_FALSE(cpu.ir->Punch);
}

// --- Wander points ---------------------------------------------------------------------------

TEST_F(Defence, WanderDrawFromAnEmptyListPicksNothingAndLogs) {
  SetUpMatch();
  Transform& before = w.CreateObject("Before").transform();
  cpu.ir->TargetAiPos = &before;
  cpu.ir->TargetAiPosReached = true;
  cpu.ir->AiPos.clear();
  cpu.ir->Vander = true;
  cpu.ir->FindAiPos();
  cpu.ir->FindAiPos();
  EXPECT_EQ(cpu.ir->TargetAiPos.get(), &before);
  EXPECT_TRUE(cpu.ir->TargetAiPosReached);
  EXPECT_EQ(Transcript::Get().Count("log", "CPURobot: no AiPos point to wander to"), 1);
}

TEST_F(Defence, WanderDrawPicksTheDrawnPointOnlyWhileWandering) {
  SetUpMatch();
  Transform& a = w.CreateObject("A").transform();
  Transform& b = w.CreateObject("B").transform();
  cpu.ir->AiPos = {&a, &b};
  cpu.ir->TargetAiPos = nullptr;
  cpu.ir->Vander = false;
  Random::ScriptInt(1);
  cpu.ir->FindAiPos();
  EXPECT_FALSE(cpu.ir->TargetAiPos);
  cpu.ir->Vander = true;
  cpu.ir->TargetAiPosReached = true;
  cpu.ir->FindAiPos();  // takes the scripted 1
  EXPECT_EQ(cpu.ir->TargetAiPos.get(), &b);
  EXPECT_FALSE(cpu.ir->TargetAiPosReached);
}

}  // namespace
}  // namespace krl::fightertest

// Punches on the small arena: the five-stage combination landing on a standing robot, the press
// rules, the stamina of each stage, the chain's end, strikes in a hold and the clip-event sounds,
// shakes and damage.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FighterWorld.h"
#include "fighter/kernel/Punches.h"
#include "match/kernel/Damage.h"

namespace krl::fightertest {
namespace {

class Punches : public FighterWorld {
 protected:
  void SetUp() override {
    FighterWorld::SetUp();
    SetUpMatch();
  }
  // The highest punch stage the robot's clips play now, if any.
  static std::optional<int> StagePlaying(const Animation& a) {
    std::optional<int> stage;
    for (std::string_view c : fighterkernel::kPunchClips)
      if (a.IsPlaying(c)) stage = std::max(stage.value_or(0), *fighterkernel::StageOfClip(c));
    return stage;
  }
  void FillBars() {
    for (auto* bar : {&gm->PlayerHealth, &gm->CPUHealth, &gm->PlayerSTA, &gm->CPUSTA})
      (*bar)->localScale.SetX(1.25f);
  }
};

TEST_F(Punches, ScriptedComboLandsFiveStagesOnAStandingRobot) {
  static constexpr const char* kReactions[] = {
      "RightPunchHitMove", "LeftPunchHit", "RightPunchHitMove", "LeftPunchHit", "RightPunchIII"};
  std::vector<int> stages;
  std::vector<std::string> reactions;
  const float playerStamina = BarX(gm->PlayerSTA);
  const float cpuHealth = BarX(gm->CPUHealth);
  bool reacting = false;

  for (int frame = 0; frame < 120; ++frame) {
    // A press every fifth frame until the finisher starts.
    if (frame % 5 == 0 && (stages.empty() || stages.back() < 5)) Press(kSelect);
    w.Frame();
    if (auto s = StagePlaying(*player.anim); s && (stages.empty() || stages.back() != *s))
      stages.push_back(*s);
    std::optional<std::string> reaction;
    for (const char* r : kReactions)
      if (cpu.anim->IsPlaying(r) && !(*cpu.anim)[r]->fading()) reaction = r;
    if (reaction && !reacting) reactions.push_back(*reaction);
    reacting = reaction.has_value();
  }

  EXPECT_EQ(stages, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(player.ir->Landed, 5);
  EXPECT_EQ(reactions, (std::vector<std::string>(std::begin(kReactions), std::end(kReactions))));
  // Stages 3 to 5 always score for the player: 1 point each from stages 4 and 5 at least.
  EXPECT_GE(gm->iROPoints, 2);
  EXPECT_LT(BarX(gm->CPUHealth), cpuHealth);
  EXPECT_LT(BarX(gm->PlayerSTA), playerStamina);
  // The chain ends in "Idle" with every request spent.
  EXPECT_TRUE(player.anim->IsPlaying("Idle"));
  EXPECT_EQ(player.ir->chain(), fighterkernel::ChainFlags{});
  EXPECT_FALSE(player.ir->AttackMode);
}

TEST_F(Punches, APressDoesNothingWhileReelingHeldOrDuringAKnockDown) {
  struct Case {
    const char* what;
    const char* clip;  // playing on the player's robot
    bool held;
    bool knockDown;
  } cases[] = {
      {"hit reaction", "LeftPunchHit", false, false},
      {"heavy hit", "RightPunchIII 1", false, false},
      {"getting up", "GetUp1", false, false},
      {"held", "Idle", true, false},
      {"knock-down", "Idle", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player.anim->Play(c.clip);
    player.ir->BeenGrabed = c.held;
    gm->CPUKD = c.knockDown;
    const float stamina = BarX(gm->PlayerSTA);
    player.ir->PlayerPunchAttack();
    EXPECT_FALSE(StagePlaying(*player.anim));
    EXPECT_FALSE(player.ir->CanHurtRight);
    EXPECT_EQ(BarX(gm->PlayerSTA), stamina);
    player.ir->BeenGrabed = false;
    gm->CPUKD = false;
  }
}

TEST_F(Punches, APressDuringAStageRequestsTheNextOneOnly) {
  iRobotController& ir = *player.ir;
  struct Case {
    const char* what;
    const char* clip;
    bool playTime;
    fighterkernel::ChainFlags before;
    fighterkernel::ChainFlags after;
  } cases[] = {
      {"stage 1", "RightPunch", true, {.Punch = true}, {.PunchI = true}},
      {"stage 2 replaces a pending request",
       "LeftPunch",
       true,
       {.PunchI = true},
       {.PunchII = true}},
      {"stage 4", "LeftPunchIDown", true, {}, {.PunchIIII = true}},
      {"a Down variant outside live play", "RightPunchDown", false, {}, {}},
      {"the finisher", "RightPunchII", true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player.anim->Play(c.clip);
    gm->PlayTime = c.playTime;
    ir.SetChain(c.before);
    const float stamina = BarX(gm->PlayerSTA);
    ir.PunchMode();
    EXPECT_EQ(ir.chain(), c.after);
    // A punch clip plays: the press only extends the chain.
    EXPECT_TRUE(player.anim->IsPlaying(c.clip));
    EXPECT_EQ(BarX(gm->PlayerSTA), stamina);
  }
}

TEST_F(Punches, EachStageChargesItsSidesStaminaAndArmsItsHand) {
  for (bool isPlayer : {true, false}) {
    for (const fighterkernel::PunchStage& s : fighterkernel::kPunchStages) {
      SCOPED_TRACE(::testing::Message()
                   << (isPlayer ? "player" : "computer") << " stage " << s.stage);
      Robot& r = isPlayer ? player : cpu;
      FillBars();
      r.ir->CanHurtRight = r.ir->CanHurtLeft = false;
      Random::ScriptFloat(1e9f);  // the director's draw takes the top of the range
      r.ir->StartPunchStage(s.stage);
      Random::ClearScript();
      EXPECT_TRUE(r.anim->IsPlaying(s.clips[0]));
      EXPECT_EQ(r.ir->CanHurtRight, s.hand == fighterkernel::Hand::Right);
      EXPECT_EQ(r.ir->CanHurtLeft, s.hand == fighterkernel::Hand::Left);
      const std::optional<fighterkernel::FloatRange> cost =
          isPlayer ? std::optional(s.playerStamina) : s.computerStamina;
      const float spent = 1.25f - BarX(isPlayer ? gm->PlayerSTA : gm->CPUSTA);
      EXPECT_FLOAT_EQ(spent, cost ? matchkernel::EnergyCost(cost->Max, false) : 0.0f);
      EXPECT_EQ(BarX(isPlayer ? gm->CPUSTA : gm->PlayerSTA), 1.25f);
      r.anim->Play("Idle");
    }
  }
}

TEST_F(Punches, AStageWithAnEmptyListPlaysNothingAndLogs) {
  player.ir->RandomLeftPunch.clear();
  player.anim->Play("RightPunch");
  player.ir->PunchI = true;
  const float stamina = BarX(gm->PlayerSTA);
  player.ir->PunchTracker();
  EXPECT_FALSE(player.anim->IsPlaying("LeftPunch"));
  EXPECT_FALSE(player.ir->CanHurtLeft);
  EXPECT_EQ(BarX(gm->PlayerSTA), stamina);
  EXPECT_TRUE(Transcript::Get().Has("log", "PlayerRobot: no clip in RandomLeftPunch"));
}

TEST_F(Punches, TrackerEndsTheChainWithoutARequestAndTheComputerOnlyInRange) {
  // The player's stage 2 with nothing requested: back to "Idle" over 0.75 s.
  player.anim->Play("LeftPunch");
  player.ir->PunchTracker();
  EXPECT_TRUE(player.anim->IsPlaying("Idle"));
  EXPECT_TRUE((*player.anim)["LeftPunch"]->fading());

  // The computer out of range: "Idle"; in range: the stage after the one playing.
  cpu.anim->Play("RightPunch");
  cpu.ir->PlayerInRange = false;
  cpu.ir->PunchTracker();
  EXPECT_TRUE(cpu.anim->IsPlaying("Idle"));
  EXPECT_FALSE(cpu.anim->IsPlaying("LeftPunch"));

  cpu.anim->Play("LeftPunchI");
  cpu.ir->PlayerInRange = true;
  cpu.ir->PunchTracker();
  EXPECT_TRUE(cpu.anim->IsPlaying("RightPunchII"));
  EXPECT_TRUE(cpu.ir->CanHurtRight);

  // After the finisher nothing follows.
  cpu.anim->Play("RightPunchII");
  cpu.ir->PunchTracker();
  EXPECT_EQ(StagePlaying(*cpu.anim), 5);
  EXPECT_FALSE((*cpu.anim)["RightPunchII"]->fading());
}

TEST_F(Punches, StrikesInAHoldAlternatePunchAndKickOnePerPress) {
  iRobotController& ir = *player.ir;
  ir.GrabMove = true;
  ir.DoGrapple = true;  // the hold is ready: no slam chosen yet
  std::vector<std::string> strikes;
  for (int press = 0; press < 3; ++press) {
    player.anim->Play("GrabLoop");
    ir.PlayerPunchAttack();
    strikes.push_back(player.anim->IsPlaying("GrabedPunch") ? "punch"
                      : player.anim->IsPlaying("GrabKick")  ? "kick"
                                                            : "none");
    // A second press while the strike plays is ignored.
    ir.PlayerPunchAttack();
  }
  EXPECT_EQ(strikes, (std::vector<std::string>{"punch", "kick", "punch"}));
  EXPECT_TRUE(ir.GrabPunch);
  EXPECT_FALSE(ir.GrabKick);

  // Once a slam is chosen (DoGrapple goes with the slam press) the hold loop only fades out:
  // a press then strikes nothing.
  ir.DoGrapple = false;
  player.anim->Play("GrabLoop");
  ir.PlayerPunchAttack();
  EXPECT_FALSE(player.anim->IsPlaying("GrabKick"));
  EXPECT_TRUE(player.anim->IsPlaying("GrabLoop"));
}

TEST_F(Punches, ShakeSlowsTimeOnlyDuringAnActionShotOtherThanTheGrabIn) {
  iRobotController& ir = *player.ir;
  ir.DoCamShake();
  EXPECT_TRUE(camShake->IsPlaying("CamShake"));
  EXPECT_EQ(Time::timeScale(), 1.0f);

  actionCam->Play("PlayerGrabIn");
  ir.DoCamShake();
  EXPECT_EQ(Time::timeScale(), 1.0f);

  actionCam->Play("SlamShot");
  ir.DoCamJustShake();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  ir.DoCamShake();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
  ir.DoCamShake();  // already crawling: left as it is
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
}

TEST_F(Punches, GroundHitHurtsTheFallerOrTheOneSlammed) {
  struct Case {
    bool isPlayer;
    bool holding;
    bool playable;
    const char* hurt;  // the health bar that drops, or none
  } cases[] = {
      {true, false, true, "PlayerHealth"}, {true, true, true, "CPUHealth"},
      {false, false, true, "CPUHealth"},   {false, true, true, "PlayerHealth"},
      {true, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.isPlayer << c.holding << c.playable);
    FillBars();
    gm->ColorTime = false;
    iRobotController& ir = *(c.isPlayer ? player : cpu).ir;
    ir.GrabMove = c.holding;
    ir.Playable = c.playable;
    ir.PlayGroundHit();
    ir.GrabMove = false;
    ir.Playable = true;
    EXPECT_TRUE(gm->ColorTime);
    EXPECT_EQ(groundfx->ThisClip->name(), "Ground0");
    const bool playerHurt = c.hurt && std::string(c.hurt) == "PlayerHealth";
    const bool cpuHurt = c.hurt && std::string(c.hurt) == "CPUHealth";
    EXPECT_EQ(BarX(gm->PlayerHealth) < 1.25f, playerHurt);
    EXPECT_EQ(BarX(gm->CPUHealth) < 1.25f, cpuHurt);
  }
}

TEST_F(Punches, StrikeOnAHeldRobotHurtsItAndCheersUnlessInTheLoop) {
  FillBars();
  player.anim->Play("GrabedPunch");
  Random::ScriptInt(0);  // the hit sound
  Random::ScriptInt(1);  // the crowd cue: 1 is CR2
  player.ir->PlayHit();
  Random::ClearScript();
  EXPECT_LT(BarX(gm->CPUHealth), 1.25f);
  EXPECT_LT(BarX(gm->PlayerSTA), 1.25f);
  EXPECT_EQ(BarX(gm->PlayerHealth), 1.25f);
  EXPECT_TRUE(hitSource->isPlaying());
  EXPECT_TRUE(cr2->isPlaying());

  cr2->Stop();
  player.anim->Play("GrabLoop");
  player.ir->PlayHit();
  EXPECT_FALSE(cr2->isPlaying());
  EXPECT_FALSE(cr4->isPlaying());
}

}  // namespace
}  // namespace krl::fightertest

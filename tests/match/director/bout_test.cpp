// A bout on the real arena under scripted input: the player's robot walks in and its five-punch
// combination lands stage by stage on the standing opponent, with the arena's own run script.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ArenaFixture.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

namespace krl {
namespace {

class ArenaBoutTest : public ArenaTest {
 protected:
  void TearDown() override {
    InputSystem::Get().SetSource(nullptr);
    ArenaTest::TearDown();
  }
  void Script(const InputScript& script) {
    InputSystem::Get().Reset();
    auto source = std::make_shared<ScriptedInput>(script);
    source->SetBindingResolver(scenes::ResolveBinding);
    InputSystem::Get().SetSource(source);
  }
};

TEST_F(ArenaBoutTest, TheRunScriptsComboLandsFiveStagesOnAStandingRobot) {
  ScriptParseOptions options;
  options.isBindingName = scenes::IsBindingName;
  ScriptParseResult parsed =
      LoadInputScript(std::string(KRL_SOURCE_DIR) + "/scripts/arena.krs", options);
  ASSERT_TRUE(parsed.ok());
  Script(parsed.script);
  World& w = Start({.player = "iRobot", .opponent = "Buster"});
  RunUntilLive();
  GameManager& g = gm();
  // The computer stands and takes the combination: its own decisions are off for this bout.
  g.FinalOponent->Playable = false;
  // Each stage would draw between its plain swing and its "Down" variant: pin the plain ones.
  g.FinalPlayer->RandomRightPunch = {"RightPunch"};
  g.FinalPlayer->RandomLeftPunch = {"LeftPunch"};
  g.FinalPlayer->RandomRightPunchI = {"RightPunchI"};
  g.FinalPlayer->RandomLeftPunchI = {"LeftPunchI"};
  const Vec3 start = g.FinalPlayer->transform().position();
  // The walk-in brings the robots into reach without their bodies meeting.
  w.RunFor(16.6 - w.time.realTime);
  const float apart =
      Vec3::Distance(g.FinalPlayer->transform().position(), g.FinalOponent->transform().position());
  EXPECT_LT(g.FinalPlayer->transform().position().x, start.x);
  EXPECT_LT(apart, scenes::arena::kFistReachZ + scenes::arena::kHitBoxSize / 2);
  EXPECT_GT(apart, scenes::arena::kBodySize);
  EXPECT_EQ(g.FinalPlayer->Landed, 0);

  w.RunFor(20.0 - w.time.realTime);
  // One hit for each stage, each answered by its reaction.
  EXPECT_EQ(g.FinalPlayer->Landed, 5);
  for (const char* stage : {"RightPunch", "LeftPunch", "RightPunchI", "LeftPunchI"})
    EXPECT_EQ(Lines("hit", std::string("iRobot ") + stage + " lands on Buster"), 1) << stage;
  EXPECT_EQ(Lines("clip", "iRobot RightPunchII"), 1);
  EXPECT_EQ(Lines("clip", "Buster RightPunchIII"), 1);  // the finisher's heavy reaction
  EXPECT_GT(g.iROPoints, 0);
  EXPECT_LT(g.CPUHealth->localScale.x, 1.25f);
  EXPECT_LT(g.PlayerSTA->localScale.x, 1.25f);  // punches cost the player stamina
  EXPECT_EQ(g.iRTPoints, 0);
  EXPECT_FLOAT_EQ(g.PlayerHealth->localScale.x, 1.25f);
  // The robots stay in the ring.
  for (iRobotController* r : {g.FinalPlayer.get(), g.FinalOponent.get()}) {
    const Vec3 p = r->transform().position();
    EXPECT_LT(std::abs(p.x), scenes::arena::kRingHalf);
    EXPECT_LT(std::abs(p.z), scenes::arena::kRingHalf);
  }
}

TEST_F(ArenaBoutTest, WalkingIntoAWallStopsAtIt) {
  ScriptParseOptions options;
  options.isBindingName = scenes::IsBindingName;
  // Away from the opponent, toward the ring's +x wall, for longer than the ring is wide.
  ScriptParseResult parsed = ParseInputScript("4.0 axis Horizontal -1\n", "walk", options);
  ASSERT_TRUE(parsed.ok());
  Script(parsed.script);
  World& w = Start();
  RunUntilLive();
  w.RunFor(8.5);
  const Vec3 p = gm().FinalPlayer->transform().position();
  EXPECT_LT(p.x, scenes::arena::kRingHalf);
  EXPECT_GT(p.x, scenes::arena::kRingHalf - 1.5f);
}

// A punch press a frame or two after the slam press, while "GrabLoop" still fades into the slam:
// the slam goes on to its release and its end, the hold ends, and no hold strike plays over it.
TEST_F(ArenaBoutTest, APunchPressRightAfterTheSlamPressLeavesTheSlamToItsEnd) {
  ScriptParseOptions options;
  options.isBindingName = scenes::IsBindingName;
  World& w = Start();
  RunUntilLive();
  GameManager& g = gm();
  iRobotController& P = *g.FinalPlayer;
  iRobotController& O = *g.FinalOponent;
  O.Playable = false;
  // Toward the opponent, pressing grab until a press at close range takes the hold.
  std::string reach = "0 axis Horizontal 1\n";
  for (int i = 1; i <= 60; ++i) reach += std::to_string(w.time.realTime + 0.2 * i) + " tap back\n";
  ScriptParseResult parsed = ParseInputScript(reach, "reach", options);
  ASSERT_TRUE(parsed.ok());
  Script(parsed.script);
  ASSERT_TRUE(w.RunUntil([&] { return P.GrabMove; }, 20.0)) << "no hold taken";
  Script(ParseInputScript("", "quiet", options).script);
  ASSERT_TRUE(w.RunUntil([&] { return P.anim->IsPlaying("GrabLoop") && P.DoGrapple; }, 3.0));
  w.RunFor(0.5);  // the hold loop at its full weight
  ASSERT_TRUE(P.GrabMove && P.anim->IsPlaying("GrabLoop"));

  // The slam press (the stick toward the opponent: a power slam), then the punch press two frames
  // later, inside the slam's 0.2 s cross-fade. The held robot's reversal readied as the hold
  // opened is dropped: here the seed alone decides the press.
  P.GrabReversal = false;
  Random::Seed(1);  // a draw that takes the slam press as a slam, not as the opponent's reversal
  const double t = w.time.realTime;
  const std::string presses = "0 axis Horizontal 1\n" + std::to_string(t + 0.03) + " tap back\n" +
                              std::to_string(t + 0.1) + " tap select\n";
  parsed = ParseInputScript(presses, "slam-then-punch", options);
  ASSERT_TRUE(parsed.ok());
  Script(parsed.script);
  const int slams = Lines("slam", "iRobot PowerSlam");
  ASSERT_TRUE(w.RunUntil([&] { return Lines("slam", "iRobot PowerSlam") > slams; }, 0.5));

  bool strikeOverSlam = false;
  bool flash = false;
  const bool held = w.RunUntil(
      [&] {
        strikeOverSlam |= P.anim->IsPlaying("GrabedPunch") || P.anim->IsPlaying("GrabKick");
        flash |= P.WhiteFlash && P.WhiteFlash->IsPlaying("WhiteFlash1");
        return !P.GrabMove && !O.BeenGrabed && flash;
      },
      4.0);
  EXPECT_FALSE(strikeOverSlam);
  EXPECT_TRUE(held) << "the slam's end (the director lets go, with its white flash) fires within "
                       "the slam's length";
  EXPECT_TRUE(O.anim->IsPlaying("GetUp1") || O.anim->IsPlaying("KDStage1") ||
              O.anim->IsPlaying("KDStage1Loop"))
      << "the slammed robot is let go to get up or to be counted";
}

}  // namespace
}  // namespace krl

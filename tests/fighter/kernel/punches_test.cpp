#include "fighter/kernel/Punches.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <set>
#include <string>

#include "ClipNames.h"

namespace krl::fighterkernel {
namespace {

// A clip player seen only through the names it plays.
struct Playing {
  std::set<std::string, std::less<>> clips;
  Playing(std::initializer_list<const char*> names) {
    for (const char* n : names) clips.insert(n);
  }
  bool operator()(std::string_view c) const { return clips.find(c) != clips.end(); }
};

TEST(Punches, StageTableClipsHandsAndStamina) {
  struct Row {
    const char* plain;
    const char* variant;
    Hand hand;
    FloatRange player;
    std::optional<FloatRange> computer;
  };
  const Row expected[5] = {
      {"RightPunch", "RightPunchDown", Hand::Right, {0.03f, 0.05f}, std::nullopt},
      {"LeftPunch", "LeftPunchDown", Hand::Left, {0.04f, 0.06f}, FloatRange{0.07f, 0.09f}},
      {"RightPunchI", "RightPunchIDown", Hand::Right, {0.05f, 0.07f}, FloatRange{0.05f, 0.07f}},
      {"LeftPunchI", "LeftPunchIDown", Hand::Left, {0.06f, 0.08f}, FloatRange{0.06f, 0.08f}},
      {"RightPunchII", "RightPunchII 1", Hand::Right, {0.07f, 0.09f}, FloatRange{0.04f, 0.06f}},
  };
  for (int stage = 1; stage <= 5; ++stage) {
    SCOPED_TRACE(stage);
    const Row& e = expected[stage - 1];
    const PunchStage* s = PunchStageAt(stage);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clips[0], e.plain);
    EXPECT_EQ(s->clips[1], e.variant);
    EXPECT_EQ(s->hand, e.hand);
    EXPECT_EQ(s->playerStamina, e.player);
    EXPECT_EQ(s->computerStamina, e.computer);
    EXPECT_EQ(StageOfClip(e.plain), stage);
    EXPECT_EQ(StageOfClip(e.variant), stage);
  }
  EXPECT_EQ(PunchStageAt(0), nullptr);
  EXPECT_EQ(PunchStageAt(6), nullptr);
  EXPECT_FALSE(StageOfClip("RightPunchIIDown").has_value());
}

// The punch rules' clip lists, written out as the rules give them.
TEST(Punches, ClipListsOfTheRules) {
  // A press only extends the chain while one of these plays; the computer's block trigger
  // watches for the same ten in the player.
  constexpr auto kPunchRule = std::to_array<std::string_view>({
      "RightPunch",
      "LeftPunch",
      "RightPunchI",
      "LeftPunchI",
      "RightPunchII",
      "RightPunchII 1",
      "RightPunchDown",
      "LeftPunchDown",
      "RightPunchIDown",
      "LeftPunchIDown",
  });
  // Hit reactions and get-ups during which a punch press does nothing.
  constexpr auto kBlockingRule = std::to_array<std::string_view>({
      "LeftPunchHit",
      "RightPunchHit",
      "RightPunchHitMove",
      "RightPunchIII",
      "RightPunchIII 1",
      "LeftPunchHitDown",
      "RightPunchHitDown",
      "RightPunchHitMoveDown",
      "GetUp",
      "GetUp1",
  });
  // Reactions whose backward step survives the check.
  constexpr auto kKeepStepRule = std::to_array<std::string_view>({
      "DefenceHit",
      "RightPunchIII",
      "RightPunchIIIDown",
      "RightPunchIII 1",
      "LeftPunchHit",
      "RightPunchHit",
      "RightPunchHitMove",
      "LeftPunchHitDown",
      "RightPunchHitDown",
      "RightPunchHitMoveDown",
      "GrabReleaseNew",
  });
  EXPECT_TRUE(SameClipNames(kPunchClips, kPunchRule));
  EXPECT_TRUE(SameClipNames(kPunchBlockingClips, kBlockingRule));
  EXPECT_TRUE(SameClipNames(kMoveBackwardKeepClips, kKeepStepRule));
}

TEST(Punches, PressExtendsTheChainByTheStagePlaying) {
  // Stage 1 playing requests stage 2.
  EXPECT_EQ(ExtendChain({}, true, Playing{"RightPunch"}), (ChainFlags{false, true}));
  // A "Down" variant extends only while fighting is live.
  EXPECT_EQ(ExtendChain({}, false, Playing{"RightPunchDown"}), ChainFlags{});
  EXPECT_EQ(ExtendChain({}, true, Playing{"LeftPunchDown"}), (ChainFlags{false, false, true}));
  // A press during stage 2 with its request still set replaces it by the next.
  EXPECT_EQ(ExtendChain({false, true}, true, Playing{"LeftPunch"}),
            (ChainFlags{false, false, true}));
  // Across a cross-fade the tests run in stage order and each applies.
  EXPECT_EQ(ExtendChain({}, true, Playing{"RightPunch", "LeftPunch"}),
            (ChainFlags{false, false, true}));
  // The finisher requests nothing.
  EXPECT_EQ(ExtendChain({}, true, Playing{"RightPunchII"}), ChainFlags{});
  EXPECT_EQ(ExtendChain({}, true, Playing{"LeftPunchI"}),
            (ChainFlags{false, false, false, false, true}));
}

TEST(Punches, PlayerTrackerIdlesOrPlaysEveryRequest) {
  PlayerTrackerDecision idle = PlayerPunchTracker(ChainFlags{}, Playing{"LeftPunch"});
  EXPECT_TRUE(idle.toIdle);
  // Stage 1 ends by running out, not by this event.
  EXPECT_FALSE(PlayerPunchTracker(ChainFlags{}, Playing{"RightPunchDown"}).toIdle);

  PlayerTrackerDecision d = PlayerPunchTracker({false, true, false, true}, Playing{"LeftPunch"});
  EXPECT_FALSE(d.toIdle);
  EXPECT_TRUE(d.startStage[2]);
  EXPECT_FALSE(d.startStage[3]);
  EXPECT_TRUE(d.startStage[4]);
  EXPECT_FALSE(d.startStage[5]);
}

TEST(Punches, ComputerNextStageOrder) {
  EXPECT_EQ(ComputerNextStage(Playing{"RightPunch"}), 2);
  EXPECT_EQ(ComputerNextStage(Playing{"LeftPunchDown"}), 3);
  EXPECT_EQ(ComputerNextStage(Playing{"RightPunchIDown"}), 4);
  EXPECT_EQ(ComputerNextStage(Playing{"LeftPunchI"}), 5);
  // Stage 4 is tested first, then 2 before 3.
  EXPECT_EQ(ComputerNextStage(Playing{"RightPunch", "LeftPunchI"}), 5);
  EXPECT_EQ(ComputerNextStage(Playing{"RightPunchI", "LeftPunch"}), 3);
  EXPECT_FALSE(ComputerNextStage(Playing{"RightPunchII"}).has_value());
  EXPECT_FALSE(ComputerNextStage(Playing{"Idle"}).has_value());
}

TEST(Punches, PlayingStageConsumesItsRequest) {
  ChainFlags all{true, true, true, true, true};
  EXPECT_EQ(ClearPlayedStages(all, Playing{"RightPunchIDown"}),
            (ChainFlags{true, true, false, true, true}));
  EXPECT_EQ(ClearPlayedStages(all, Playing{"RightPunchII 1", "LeftPunch"}),
            (ChainFlags{true, false, true, true, false}));
  // Stage 1 leaves `Punch` to its own rule.
  EXPECT_EQ(ClearPlayedStages(all, Playing{"RightPunch"}), all);
}

TEST(Punches, HoldStrikesAlternateAndCues) {
  GrabStrikeStep s = NextGrabStrike(false, false);
  EXPECT_EQ(s.strike, GrabStrike::Punch);
  s = NextGrabStrike(s.GrabPunch, s.GrabKick);
  EXPECT_EQ(s.strike, GrabStrike::Kick);
  s = NextGrabStrike(s.GrabPunch, s.GrabKick);
  EXPECT_EQ(s.strike, GrabStrike::Punch);

  EXPECT_EQ(StrikeCrowdCue(0), CrowdCue::CR4);
  EXPECT_EQ(StrikeCrowdCue(1), CrowdCue::CR2);

  EXPECT_TRUE(HitSlowsTime(true, 1.0f));
  EXPECT_FALSE(HitSlowsTime(false, 1.0f));  // only the grab-in shot, or none
  EXPECT_FALSE(HitSlowsTime(true, 0.3f));
  EXPECT_FALSE(HitSlowsTime(true, kHitSlowMotionScale));  // a second shake leaves it
}

}  // namespace
}  // namespace krl::fighterkernel

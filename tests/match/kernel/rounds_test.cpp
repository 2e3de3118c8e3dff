/*
 * Checks the round and match rules of the kernel by calling its functions with literal inputs and
 * comparing the results with literal expectations. The tests share no fixture or state, so they
 * can run in any order. They follow a match from deciding a round, through tallying and
 * tie-breaking, to the texts shown, the condition carried over and the achievements earned. Limits
 * are tested from both sides, and out-of-range or NaN input must give a defined result.
 */
#include "match/kernel/Rounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace krl::matchkernel {
namespace {

TEST(Rounds, ARoundOnPointsWithTheTossOnlyOnATie) {
  struct Case {
    int player, computer;
    float toss;
    bool playerWins;
  };
  // The largest float below 0.5. Paired with the 0.5 row it pins the limit to one representable
  // step: at 14:14 a toss of exactly 0.5 goes to the player, anything lower to the computer.
  const float justBelowHalf = std::nextafter(0.5f, 0.0f);
  const Case cases[] = {
      {20, 12, 0.0f, true},           {12, 20, 1.0f, false},  // the toss never overrules points
      {14, 14, 0.5f, true},           {14, 14, 1.0f, true},
      {14, 14, justBelowHalf, false}, {0, 0, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player << ":" << c.computer << " toss " << c.toss);
    EXPECT_EQ(PlayerWinsRound(c.player, c.computer, c.toss), c.playerWins);
  }
}

TEST(Rounds, FourRoundsAreTalliedAndATieIsBrokenByOnePoint) {
  // Points 10, 20, 15, 5 against 12, 11, 9, 20: 50 to 52.
  const RoundRecord r1{{10, 1, 0, 7}, {12, 0, 2, 9}};
  const RoundRecord r2{{20, 2, 1, 11}, {11, 1, 0, 6}};
  const RoundRecord r3{{15, 0, 0, 8}, {9, 3, 1, 4}};
  const RoundRecord r4{{5, 1, 2, 3}, {20, 0, 0, 12}};
  // Each field is summed on its own and no side's sums mix with the other's: the player's second
  // field is 1 + 2 + 0 + 1 = 4, the last 7 + 11 + 8 + 3 = 29.
  EXPECT_EQ(Tally(r1, r2, r3, r4), (RoundRecord{{50, 4, 3, 29}, {52, 4, 3, 31}}));
  // An empty record adds nothing, so the tally of three of them and r4 is r4 itself.
  EXPECT_EQ(Tally({}, {}, {}, r4), r4);

  // The toss of 0.9 would favour the player, but unequal totals pass through unchanged.
  EXPECT_EQ(BreakTie({50, 52}, 0.9f), (MatchTotals{50, 52}));
  EXPECT_EQ(BreakTie({52, 52}, 0.5f), (MatchTotals{53, 52}));
  EXPECT_EQ(BreakTie({52, 52}, std::nextafter(0.5f, 0.0f)), (MatchTotals{52, 53}));
  // A scoreless match still gets a winner, so the totals leave here unequal.
  EXPECT_EQ(BreakTie({0, 0}, 0.0f), (MatchTotals{0, 1}));
}

TEST(Rounds, NamesHeadingsAndTheEndOfRoundIcon) {
  EXPECT_EQ(RoundName(1), "1st");
  EXPECT_EQ(RoundName(2), "2nd");
  EXPECT_EQ(RoundName(3), "3rd");
  EXPECT_EQ(RoundName(4), "4th");
  // A round outside 1 to 4 has no name, which callers must check before using the result.
  EXPECT_FALSE(RoundName(0));
  EXPECT_FALSE(RoundName(5));
  EXPECT_EQ(RoundHeading(1), "1st Round");
  EXPECT_EQ(RoundHeading(2), "2nd Round");
  EXPECT_EQ(RoundHeading(3), "3rd Round");
  EXPECT_FALSE(RoundHeading(4));  // the fourth shows the match totals as "Final"

  EXPECT_EQ(EndOfRoundIcon(1, false, false), "End of 1st Round");
  EXPECT_EQ(EndOfRoundIcon(2, false, false), "End of 2nd Round");
  EXPECT_EQ(EndOfRoundIcon(3, false, false), "End of 3rd Round");
  EXPECT_EQ(EndOfRoundIcon(4, false, false), "End of 4th Round");
  EXPECT_FALSE(EndOfRoundIcon(0, false, false));
  EXPECT_FALSE(EndOfRoundIcon(7, false, true));  // the knock-out flag alone says nothing
  // A knock-down replaces the round text: round 2 alone would read "End of 2nd Round".
  EXPECT_EQ(EndOfRoundIcon(2, true, false), "Knocked-Down");
  // With both flags set the knock-out text wins, and the round number, here out of range, no
  // longer matters.
  EXPECT_EQ(EndOfRoundIcon(9, true, true), "Knocked-Out");

  EXPECT_EQ(DjLineAfter(1), DjLine::Clap);
  EXPECT_EQ(DjLineAfter(2), DjLine::CTO);
  EXPECT_EQ(DjLineAfter(3), DjLine::Clap);
  EXPECT_EQ(DjLineAfter(4), DjLine::CTO);
  EXPECT_EQ(DjLineAfter(0), DjLine::None);
  EXPECT_EQ(DjLineAfter(5), DjLine::None);
}

TEST(Rounds, ConditionWrittenBackAndHealthAtACareerStart) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The result is a percentage of the full bar: 0.5 / 1.25 = 0.4, so 40.
  EXPECT_FLOAT_EQ(ConditionOf(0.5f, 1.25f), 40.0f);
  EXPECT_FLOAT_EQ(ConditionOf(1.25f, 1.25f), 100.0f);
  EXPECT_FLOAT_EQ(ConditionOf(1.5f, 1.25f), 100.0f);  // regeneration never passes the full bar
  EXPECT_FLOAT_EQ(ConditionOf(-0.1f, 1.25f), 0.0f);
  EXPECT_FLOAT_EQ(ConditionOf(0.5f, 0.0f), 0.0f);  // a scene whose full bar is 0
  // NaN compares false with everything, so a clamp by comparisons could let it through; it must
  // come out as 0.
  EXPECT_FLOAT_EQ(ConditionOf(nan, 1.25f), 0.0f);
  EXPECT_FLOAT_EQ(ConditionOf(0.5f, inf), 0.0f);

  EXPECT_FLOAT_EQ(CareerStartHealth(100.0f), 1.25f);
  // Condition is divided by 80 here, so 50 / 80 = 0.625, which undoes the percentage of a 1.25
  // bar.
  EXPECT_FLOAT_EQ(CareerStartHealth(50.0f), 0.625f);
  EXPECT_FLOAT_EQ(CareerStartHealth(80.0f), 1.0f);
  // 40 / 80 would be 0.5, but 0.625 is the floor; likewise 150 is capped at 1.25, and NaN lands on
  // the floor.
  EXPECT_FLOAT_EQ(CareerStartHealth(40.0f), 0.625f);
  EXPECT_FLOAT_EQ(CareerStartHealth(150.0f), 1.25f);
  EXPECT_FLOAT_EQ(CareerStartHealth(nan), 0.625f);
}

TEST(Rounds, MatchAchievements) {
  using A = MatchAchievement;
  EXPECT_STREQ(AchievementId(A::AllIn), "CgkI_krl_all_in");
  EXPECT_STREQ(AchievementId(A::OnMyWay), "CgkI_krl_on_my_way");
  EXPECT_STREQ(AchievementId(A::ShowStopper), "CgkI_krl_show_stopper");
  EXPECT_STREQ(AchievementId(A::ThisIsThe4thRound), "CgkI_krl_this_is_the_4th_round");

  struct Case {
    const char* what;
    // Filled by position: career, won, difficulty, round, seconds left, count-out, knock-out.
    MatchOutcome o;
    bool allIn, onMyWay, showStopper, fourth;
  };
  constexpr fighterkernel::Difficulty kNormal = fighterkernel::Difficulty::Normal;
  constexpr fighterkernel::Difficulty kHard = fighterkernel::Difficulty::Hard;
  // The 1.1 s, count-out and round 3 rows each change one field of the 0.5 s points win, so each
  // isolates one condition of the fourth-round achievement.
  const Case cases[] = {
      {"career win, Normal", {true, true, kNormal, 4, 0.5f, false, false}, 0, 1, 0, 0},
      {"career win, Hard", {true, true, kHard, 2, 50.0f, true, false}, 1, 1, 0, 0},
      {"career loss, Hard", {true, false, kHard, 4, 0.5f, false, false}, 0, 0, 0, 0},
      {"exhibition KO win, Hard", {false, true, kHard, 4, 40.0f, false, true}, 0, 0, 1, 0},
      {"exhibition KO win, Normal", {false, true, kNormal, 4, 40.0f, false, true}, 0, 0, 0, 0},
      {"exhibition points win at the bell, Hard",
       {false, true, kHard, 4, 0.5f, false, false},
       0,
       0,
       0,
       1},
      {"exhibition points win, 1.0 s left",
       {false, true, kHard, 4, 1.0f, false, false},
       0,
       0,
       0,
       1},
      {"exhibition, 1.1 s left", {false, true, kHard, 4, 1.1f, false, false}, 0, 0, 0, 0},
      {"exhibition count-out win", {false, true, kHard, 4, 0.5f, true, false}, 0, 0, 0, 0},
      {"exhibition win in round 3", {false, true, kHard, 3, 0.5f, false, false}, 0, 0, 0, 0},
      {"exhibition loss", {false, false, kHard, 4, 0.5f, false, true}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All four are checked on each row, so a row also proves which ones are not earned.
    EXPECT_EQ(Earned(A::AllIn, c.o), c.allIn);
    EXPECT_EQ(Earned(A::OnMyWay, c.o), c.onMyWay);
    EXPECT_EQ(Earned(A::ShowStopper, c.o), c.showStopper);
    EXPECT_EQ(Earned(A::ThisIsThe4thRound, c.o), c.fourth);
  }
}

}  // namespace
}  // namespace krl::matchkernel

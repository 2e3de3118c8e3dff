/*
 * Feeds hand-picked draws into the fighter's chance rules and checks the decision that comes out,
 * so no test depends on a random source. A difficulty key becomes an amount, the amount sets the
 * upper end of a draw, and a separate rule compares the drawn value with 1. Other rules turn a
 * draw into a list index, or health and stick input into a handle speed or an icon. The tests
 * share only constants, so they can run in any order.
 */
#include "fighter/kernel/Chance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fighter/kernel/Difficulty.h"
#include "fighter/kernel/Grapple.h"

namespace krl::fighterkernel {
namespace {

float Above(float v) { return std::nextafter(v, INFINITY); }

struct PerDifficulty {
  const char* key;
  float defenceUpper;  // one chance in this
  float grabUpper;
};
// Easy, Normal and Hard stand for the amounts 2, 1 and 0. The defence draw ends at amount + 2 and
// the grab draw at amount + 3, so Easy gives 4 and 5.
const PerDifficulty kMatch[] = {{"Easy", 4, 5}, {"Normal", 3, 4}, {"Hard", 2, 3}};

TEST(Chance, DefenceChanceBoundaryPassesAtExactlyOne) {
  for (const PerDifficulty& d : kMatch) {
    SCOPED_TRACE(d.key);
    float da = DifficaultAmountFor(ParseDifficulty(d.key));
    EXPECT_EQ(DefenceDrawUpper(da), d.defenceUpper);
    EXPECT_TRUE(DefenceChancePasses(0.0f));
    EXPECT_TRUE(DefenceChancePasses(1.0f));
    // The pass is draw <= 1, so the next float above 1 must already fail.
    EXPECT_FALSE(DefenceChancePasses(Above(1.0f)));
    EXPECT_FALSE(DefenceChancePasses(DefenceDrawUpper(da)));
  }
  // A variant's own amount (4) gives one in six.
  EXPECT_EQ(DefenceDrawUpper(4.0f), 6.0f);
}

TEST(Chance, GrabDrawFailsAtOneAndHoldsJustAbove) {
  for (const PerDifficulty& d : kMatch) {
    SCOPED_TRACE(d.key);
    float upper = GrabDrawUpper(DifficaultAmountFor(ParseDifficulty(d.key)));
    EXPECT_EQ(upper, d.grabUpper);
    // The grab reads its draw the other way round: 1 or less fails, so an even draw from 0 to 5
    // holds four times in five.
    EXPECT_FALSE(GrabSucceeds(0.0f));
    EXPECT_FALSE(GrabSucceeds(1.0f));
    EXPECT_TRUE(GrabSucceeds(Above(1.0f)));
    EXPECT_TRUE(GrabSucceeds(upper));
  }
  EXPECT_EQ(GrabDrawUpper(4.0f), 7.0f);
}

TEST(Chance, AttackKindFromItsDraw) {
  EXPECT_EQ(AttackKindOf(RandomAttackValueFor(0)), AttackKind::Grab);
  EXPECT_EQ(AttackKindOf(RandomAttackValueFor(1)), AttackKind::Punch);
  EXPECT_FALSE(AttackKindOf(0.5f).has_value());
}

TEST(Chance, ListIndexGuardsEmptyListsAndStrayDraws) {
  EXPECT_FALSE(ListIndex(0, 0).has_value());
  EXPECT_EQ(ListIndex(0, 1), 0u);
  EXPECT_EQ(ListIndex(2, 3), 2u);
  // A draw past the end takes the last index and a negative one takes the first, so the result
  // fits the list whenever the list has entries.
  EXPECT_EQ(ListIndex(5, 3), 2u);
  EXPECT_EQ(ListIndex(-1, 3), 0u);
}

TEST(Chance, NoRepeatSlamIndexTable) {
  struct Case {
    int draw, last, length;
    std::optional<int> index;
  };
  const Case cases[] = {
      {0, kNoSlamYet, 3, 0},  // first slam of a family: a free draw
      {2, kNoSlamYet, 3, 2}, {1, 0, 3, 1},
      {0, 0, 3, 1},  // a repeat of index 0 takes 1
      {2, 2, 3, 1},  // any other repeat takes the one below
      {1, 1, 3, 0},          {0, 0, 2, 1},
      {1, 1, 2, 0},          {0, 0, 1, 0},             // one clip: that clip, again
      {0, kNoSlamYet, 1, 0}, {0, 0, 0, std::nullopt},  // empty: nothing to play
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.draw << " last " << c.last << " of " << c.length);
    EXPECT_EQ(NoRepeatSlamIndex(c.draw, c.last, c.length), c.index);
  }
  // Starts at length 2 because a single clip has no other index to move to and must repeat.
  for (int length = 2; length <= 5; ++length)
    for (int last = 0; last < length; ++last)
      for (int draw = 0; draw < length; ++draw) {
        std::optional<int> i = NoRepeatSlamIndex(draw, last, length);
        ASSERT_TRUE(i.has_value());
        EXPECT_NE(*i, last);
        EXPECT_GE(*i, 0);
        EXPECT_LT(*i, length);
      }
}

TEST(Chance, HandleSpeedGrowsWithLostHealthAndDifficulty) {
  const float max = 1.25f;
  EXPECT_NEAR(GrabHandleSpeed(max, max, MatchHandleDifficultyTerm(3.2f)), 1.168f, 1e-3f);
  EXPECT_NEAR(GrabHandleSpeed(max, max, MatchHandleDifficultyTerm(4.2f)), 1.221f, 1e-3f);
  EXPECT_NEAR(GrabHandleSpeed(max, max, MatchHandleDifficultyTerm(5.2f)), 1.274f, 1e-3f);
  // Lost health adds one for one on top of the base 1 and the difficulty term: 1 + 0.5 + 0.274 =
  // 1.774.
  EXPECT_NEAR(GrabHandleSpeed(max, max - 0.5f, MatchHandleDifficultyTerm(5.2f)), 1.774f, 1e-3f);
  // Without a difficulty term.
  EXPECT_EQ(GrabHandleSpeed(max, max, 0.0f), 1.0f);
  EXPECT_EQ(GrabHandleSpeed(max, max - 0.5f, 0.0f), 1.5f);
}

TEST(Chance, SlamEndFallsOnlyWhenExhaustedWithTimeLeft) {
  EXPECT_TRUE(SlamKnocksDown(true, false));
  EXPECT_FALSE(SlamKnocksDown(true, true));
  EXPECT_FALSE(SlamKnocksDown(false, false));
}

TEST(Chance, GrappleChoiceAndIcon) {
  EXPECT_EQ(GrappleChoiceFor({1, -1}), (GrappleChoice{true, true, false}));  // two slams
  EXPECT_EQ(GrappleChoiceFor({0, 1}), (GrappleChoice{false, false, true}));
  EXPECT_EQ(GrappleChoiceFor({0, 0}), GrappleChoice{});

  struct Case {
    MoveAxes stick;
    std::optional<GrappleIcon> icon;
  };
  // A full straight push wins over a side of -1, while 0.5 leaves the side to decide. An empty
  // result differs from None, which is the answer for a stick at rest.
  const Case cases[] = {
      {{0, 0}, GrappleIcon::None},     {{1, 0}, GrappleIcon::UiPunch},
      {{0, 1}, GrappleIcon::UiSlam},   {{0, -1}, GrappleIcon::UiDDT},
      {{1, -1}, GrappleIcon::UiPunch}, {{0.5f, -1}, GrappleIcon::UiDDT},
      {{-1, 0}, std::nullopt},         {{1, 1}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stick.moveStrightAxis << "," << c.stick.moveLeftRightAxis);
    EXPECT_EQ(GrappleIconFor(c.stick), c.icon);
  }
}

}  // namespace
}  // namespace krl::fighterkernel

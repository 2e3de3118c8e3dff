#include "fighter/kernel/Difficulty.h"

#include <gtest/gtest.h>

#include <string>

namespace krl::fighterkernel {
namespace {

TEST(Difficulty, KeyToDifficaultAmountWithUnknownAsZero) {
  struct Case {
    std::string key;
    float amount;
  };
  // Saved text is outside input: anything but the three exact keys leaves the amount at 0, as
  // the training fighter does.
  const Case cases[] = {
      {"Easy", 2.0f}, {"Normal", 1.0f}, {"Hard", 0.0f},  {"", 0.0f},
      {"easy", 0.0f}, {"HARD", 0.0f},   {"Hard ", 0.0f}, {"Extreme", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(DifficaultAmountFor(ParseDifficulty(c.key)), c.amount);
  }
}

TEST(Difficulty, ParseIsExactAndOtherNumberSetsAreParameters) {
  EXPECT_EQ(ParseDifficulty("Easy"), Difficulty::Easy);
  EXPECT_EQ(ParseDifficulty("Hard"), Difficulty::Hard);
  EXPECT_FALSE(ParseDifficulty("normal").has_value());
  EXPECT_FALSE(ParseDifficulty("").has_value());
  EXPECT_EQ(DifficultyKey(DifficultyOrNormal("Hard")), "Hard");
  EXPECT_EQ(DifficultyKey(DifficultyOrNormal("?")), "Normal");

  // A variant with its own numbers passes them in; the unknown rule stays the same.
  constexpr DifficultyValues other{4.0f, 2.0f, 0.0f};
  EXPECT_EQ(DifficaultAmountFor(ParseDifficulty("Easy"), other), 4.0f);
  EXPECT_EQ(DifficaultAmountFor(ParseDifficulty("Normal"), other), 2.0f);
  EXPECT_EQ(DifficaultAmountFor(ParseDifficulty("Hard"), other), 0.0f);
  EXPECT_EQ(DifficaultAmountFor(ParseDifficulty("x"), other), 0.0f);
}

}  // namespace
}  // namespace krl::fighterkernel

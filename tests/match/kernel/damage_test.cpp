/*
 * Checks the damage, points, stamina and health arithmetic of a match on plain numbers, with no
 * scene or running match. A difficulty key goes through DifficultyOrNormal first; the result picks
 * the amount used by both damage formulas and the multiplier used by the computer's points. The
 * damage tables spell each expected value as its separate terms, so a failing row shows which term
 * moved.
 */
#include "match/kernel/Damage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace krl::matchkernel {
namespace {

// The key is case-sensitive: "hard" gets Normal's 4.2 and 1.65, not Hard's numbers.
TEST(MatchDamage, DifficultyNumbersWithUnknownAsNormal) {
  struct Case {
    std::string key;
    float amount, multiplyer;
  };
  const Case cases[] = {
      {"Easy", 3.2f, 1.5f}, {"Normal", 4.2f, 1.65f}, {"Hard", 5.2f, 1.8f},
      {"", 4.2f, 1.65f},    {"hard", 4.2f, 1.65f},   {"Insane", 4.2f, 1.65f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(DifficaultyAmountFor(fighterkernel::DifficultyOrNormal(c.key)), c.amount);
    EXPECT_EQ(MultiplyerFor(fighterkernel::DifficultyOrNormal(c.key)), c.multiplyer);
  }
}

TEST(MatchDamage, PlayerDamageOverLevelDifficultyAndExhaustion) {
  struct Case {
    float level;
    const char* difficulty;
    bool exhausted;
    float expected;
  };
  const float r = 0.1f;
  const Case cases[] = {
      {1, "Normal", false, 0.0028f + 0.04f},         {1, "Normal", true, 0.0028f + 0.08f},
      {1.99f, "Normal", false, 0.0028f + 0.04f},     {2, "Normal", false, 0.0028f + 0.1f / 3},
      {6.99f, "Normal", false, 0.0028f + 0.1f / 3},  {7, "Normal", false, 0.0028f + 0.1f / 3.5f},
      {1, "Easy", false, 3.2f / 1500 + 0.04f},       {3, "Hard", false, 5.2f / 1500 + 0.1f / 3},
      {10, "Hard", true, 5.2f / 1500 + 0.2f / 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " " << c.difficulty
                                    << (c.exhausted ? " exhausted" : ""));
    EXPECT_NEAR(
        PlayerDamageAmount(r, c.level,
                           DifficaultyAmountFor(fighterkernel::DifficultyOrNormal(c.difficulty)),
                           c.exhausted),
        c.expected, 1e-6f);
  }
}

// Here the difficulty amount is a divisor, so a harder setting lowers the result. From level 3 on,
// 0.0005 per level is added: level 5 on Hard gives 0.1 / 5.2 + 0.0025.
TEST(MatchDamage, ComputerDamageOverLevelDifficultyAndExhaustion) {
  struct Case {
    float level;
    const char* difficulty;
    bool exhausted;
    float expected;
  };
  const float r = 0.1f;
  const Case cases[] = {
      {5, "Hard", false, 0.1f / 5.2f + 0.0025f},
      {2, "Hard", false, 0.1f / 5.2f},  // no level term below 3
      {3, "Hard", false, 0.1f / 5.2f + 0.0015f},
      {1, "Easy", true, 0.2f / 3.2f},
      {7, "Normal", false, 0.1f / 4.2f + 0.0035f},
      {7, "Normal", true, 0.2f / 4.2f + 0.0035f},  // the level term is not doubled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " " << c.difficulty
                                    << (c.exhausted ? " exhausted" : ""));
    EXPECT_NEAR(
        CPUDamageAmount(r, c.level,
                        DifficaultyAmountFor(fighterkernel::DifficultyOrNormal(c.difficulty)),
                        c.exhausted),
        c.expected, 1e-6f);
  }
  // A director never given a difficulty does not divide by zero.
  float d = CPUDamageAmount(r, 1, 0.0f, false);
  EXPECT_TRUE(std::isfinite(d));
  // An amount of 0 is taken as Normal's 4.2, giving about 0.0238.
  EXPECT_NEAR(d, 0.1f / 4.2f, 1e-6f);
}

// The cost is twice the amount passed in, and the flag waives it entirely.
TEST(MatchDamage, StaminaSpent) {
  EXPECT_FLOAT_EQ(EnergyCost(0.03f, false), 0.06f);
  EXPECT_EQ(EnergyCost(0.03f, true), 0.0f);
}

// The rows fit n / 3 for the player and n * multiplier / 2 for the computer, both cut to whole
// points: 7 on Normal is 5.775, so 5.
TEST(MatchDamage, PointCounters) {
  struct Case {
    int n;
    int player;
    int easy, normal, hard;
  };
  // Draws of (5, 8) for slams, and the single-precision edge at 10.
  const Case cases[] = {
      {5, 1, 3, 4, 4},
      {6, 2, 4, 4, 5},
      {7, 2, 5, 5, 6},
      {10, 3, 7, 8, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(IROPointsFor(c.n), c.player);
    EXPECT_EQ(IRTPointsFor(MultiplyerFor(fighterkernel::DifficultyOrNormal("Easy")), c.n), c.easy);
    EXPECT_EQ(IRTPointsFor(MultiplyerFor(fighterkernel::DifficultyOrNormal("Normal")), c.n),
              c.normal);
    // For n = 10 the float product of 1.8 and 10 rounds up to 18 and gives 9; in double precision
    // it would stay just below and give 8.
    EXPECT_EQ(IRTPointsFor(MultiplyerFor(fighterkernel::DifficultyOrNormal("Hard")), c.n), c.hard);
  }
}

TEST(MatchDamage, RegenerationRecoveryAndFloors) {
  const float dt = 0.02f;
  // Health closes part of its gap to the full bar: 0.5 * 0.02 * 0.015 adds 0.00015. The flag stops
  // this, and a full bar has no gap left.
  EXPECT_NEAR(RegenerateHealth(0.75f, 1.25f, false, dt), 0.75f + 0.5f * dt * 0.015f, 1e-7f);
  EXPECT_EQ(RegenerateHealth(0.75f, 1.25f, true, dt), 0.75f);
  EXPECT_EQ(RegenerateHealth(1.25f, 1.25f, false, dt), 1.25f);

  const float h = 1.0f;
  // Stamina climbs towards current health, not a fixed maximum; the first flag cuts the rate from
  // 0.2 to 0.08.
  EXPECT_NEAR(RecoverStamina(0.5f, h, false, false, dt), 0.5f + 0.5f * dt * 0.2f, 1e-7f);
  EXPECT_NEAR(RecoverStamina(0.5f, h, true, false, dt), 0.5f + 0.5f * dt * 0.08f, 1e-7f);
  // Within 0.08 of health: only the slow top-up, and only when free.
  const float band = h - 0.08f;
  EXPECT_NEAR(RecoverStamina(band, h, false, false, dt), band + 0.08f * dt * 0.03f, 1e-7f);
  EXPECT_EQ(RecoverStamina(band, h, true, false, dt), band);
  // A gap of 0.005 is too small even for the slow top-up. The second flag, checked next, stops
  // recovery at a wide gap too.
  EXPECT_EQ(RecoverStamina(0.995f, h, false, false, dt), 0.995f);
  EXPECT_EQ(RecoverStamina(0.5f, h, false, true, dt), 0.5f);

  EXPECT_EQ(FloorStamina(0.1f), 0.15f);
  EXPECT_EQ(FloorStamina(0.4f), 0.4f);
  EXPECT_EQ(FloorHealth(0.1f, true), 0.2f);
  EXPECT_EQ(FloorHealth(0.1f, false), 0.1f);
  // Stamina resting on its 0.15 floor counts as exhausted, so the floor must not rise above this
  // threshold.
  EXPECT_TRUE(ReachesExhaustion(0.15f));
  EXPECT_FALSE(ReachesExhaustion(kRecoveredStamina));
}

}  // namespace
}  // namespace krl::matchkernel

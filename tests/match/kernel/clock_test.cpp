/*
 * Checks the clock functions of a round on plain timer values: the text and reading of the time
 * left, and the thresholds of the last seconds.
 */
#include "match/kernel/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace krl::matchkernel {
namespace {

TEST(MatchClock, Texts) {
  struct Case {
    float RoundTimer;
    std::string text;
  };
  const Case cases[] = {
      {kRoundLength, "1:45"},
      {kRoundLength - 0.02f, "1:44"},  // after the first step: whole seconds, rounded down
      {65.0f, "1:05"},
      {60.5f, "1:00"},
      {59.9f, "0:59"},
      {10.0f, "0:10"},
      {9.2f, "0:09"},
      {0.5f, "0:00"},
      {0.0f, "0:00"},
      {-0.01f, "0:00"},  // the step that passes 0
      {NAN, "0:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.RoundTimer);
    EXPECT_EQ(ClockText(c.RoundTimer), c.text);
  }
  // 104.98 rounds down to 104 s, which splits into 1 minute and 44 seconds.
  EXPECT_EQ(ClockFor(104.98f), (ClockReading{1, 44}));
}

// The limits are inclusive; nextafter gives the first float above 15 and 7, so even a tiny shift
// upwards fails.
TEST(MatchClock, LastSecondsMarks) {
  EXPECT_TRUE(KDLimitedAt(15.0f));
  EXPECT_FALSE(KDLimitedAt(std::nextafter(15.0f, 16.0f)));
  EXPECT_TRUE(NearEndAt(7.0f));
  EXPECT_FALSE(NearEndAt(std::nextafter(7.0f, 8.0f)));
  EXPECT_TRUE(ClockRunsOut(0.5f));
  EXPECT_FALSE(ClockRunsOut(0.51f));
}

}  // namespace
}  // namespace krl::matchkernel

#include "match/kernel/KnockDown.h"

#include <gtest/gtest.h>

#include <cmath>

namespace krl::matchkernel {
namespace {

TEST(KnockDown, ComputerGetUpBounds) {
  struct Case {
    float health, draw;
    bool getsUp;
  };
  const float justBelow = std::nextafter(0.3f, 0.0f);
  const Case cases[] = {
      {0.61f, 0.0f, true},  // above 0.6: always, whatever the draw
      {0.6f, 0.0f, false},  // 0.6 itself draws
      {0.6f, 0.3f, true},  {0.2f, 0.3f, true}, {0.2f, justBelow, false}, {0.5f, 0.7f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.health << " " << c.draw);
    EXPECT_EQ(CPUKDGetUpFor(c.health, c.draw), c.getsUp);
  }
  EXPECT_FLOAT_EQ(CPUGetUpDrawUpper(0.2f), 0.4f);
  EXPECT_FLOAT_EQ(CPUGetUpDrawUpper(0.5f), 0.7f);
  EXPECT_FALSE(CPUAlwaysGetsUp(0.6f));
  EXPECT_TRUE(CPUAlwaysGetsUp(std::nextafter(0.6f, 1.0f)));

  CPUGetUpTimes up = CPUGetUpTimesFor(true);
  EXPECT_EQ(up.CPUStage2Time, (FloatRange{6, 8}));
  EXPECT_EQ(up.CPUStage3Time, (FloatRange{3, 5}));
  CPUGetUpTimes down = CPUGetUpTimesFor(false);
  EXPECT_EQ(down.CPUStage2Time, (FloatRange{4, 5}));
  EXPECT_FALSE(down.CPUStage3Time.has_value());
}

TEST(KnockDown, CountShown) {
  struct Case {
    float t;
    std::optional<int> shown;
  };
  const Case cases[] = {
      {12.0f, 10}, {10.01f, 10}, {10.0f, 10}, {9.99f, 9},
      {1.0f, 1},   {0.95f, 0},   {0.9f, 0},   {0.89f, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(KDCountShown(c.t), c.shown);
  }
}

TEST(KnockDown, GetUpBar) {
  GetUpMarks full = GetUpMarksFor(1.0f);
  EXPECT_FLOAT_EQ(full.Stage3, 0.25f);
  EXPECT_FLOAT_EQ(full.Stage2, 0.75f);
  GetUpMarks low = GetUpMarksFor(0.3f);
  EXPECT_FLOAT_EQ(low.Stage3, 0.075f);
  EXPECT_FLOAT_EQ(low.Stage2, 0.4f);
  EXPECT_FLOAT_EQ(GetUpMarksFor(0.1f).Stage3, 0.05f);

  const float ref = 1.25f;
  EXPECT_EQ(GetUpGainPerPress(1.25f, ref), 0.03f);
  EXPECT_EQ(GetUpGainPerPress(0.9375f, ref), 0.027f);  // exactly three quarters
  EXPECT_EQ(GetUpGainPerPress(0.625f, ref), 0.024f);   // exactly a half
  EXPECT_EQ(GetUpGainPerPress(0.3125f, ref), 0.02f);   // exactly a quarter

  EXPECT_FLOAT_EQ(DecayGetUpBar(0.1f), 0.0995f);
  EXPECT_EQ(DecayGetUpBar(kGetUpBarStart), kGetUpBarStart);
}

}  // namespace
}  // namespace krl::matchkernel

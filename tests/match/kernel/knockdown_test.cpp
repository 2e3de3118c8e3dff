#include "match/kernel/KnockDown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace krl::matchkernel {
namespace {

// The draw of both directors: which ranges it draws from, in which order, and what it sets.
TEST(KnockDown, ComputerGetUpDraw) {
  struct Case {
    float health;
    std::vector<float> draws;        // what the generator gives, in order
    std::vector<FloatRange> ranges;  // what it is asked for, in order
    bool getsUp;
    float stage2, stage3;
  };
  constexpr float kHad = 99.0f;  // the get-up time before the draw: kept by a computer that stays
  const float justBelow = std::nextafter(0.3f, 0.0f);
  const Case cases[] = {
      // Above 0.6 it always gets up and the rise is not drawn.
      {0.61f, {7.0f, 4.0f}, {{6, 8}, {3, 5}}, true, 7.0f, 4.0f},
      // 0.6 itself draws from [0, 0.8]; below 0.3 it stays down, halfway up at 4 to 5 s left.
      {0.6f, {0.0f, 4.5f}, {{0, 0.8f}, {4, 5}}, false, 4.5f, kHad},
      {0.6f, {0.3f, 6.0f, 3.0f}, {{0, 0.8f}, {6, 8}, {3, 5}}, true, 6.0f, 3.0f},
      {0.2f, {0.3f, 8.0f, 5.0f}, {{0, 0.4f}, {6, 8}, {3, 5}}, true, 8.0f, 5.0f},
      {0.2f, {justBelow, 4.0f}, {{0, 0.4f}, {4, 5}}, false, 4.0f, kHad},
      {0.5f, {0.7f, 6.5f, 3.5f}, {{0, 0.7f}, {6, 8}, {3, 5}}, true, 6.5f, 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.health << " " << c.draws.front());
    std::vector<FloatRange> asked;
    std::size_t next = 0;
    const FloatDraw draw = [&](float min, float max) {
      asked.push_back({min, max});
      return next < c.draws.size() ? c.draws[next++] : -1.0f;
    };
    bool getsUp = !c.getsUp, stage2Do = false, stage3Do = !c.getsUp;
    float stage2 = 0, stage3 = kHad;
    DrawCPUGetUp(c.health, {getsUp, stage2, stage3, stage2Do, stage3Do}, draw);
    ASSERT_EQ(asked.size(), c.ranges.size());
    for (std::size_t i = 0; i < asked.size(); ++i) {
      EXPECT_FLOAT_EQ(asked[i].Min, c.ranges[i].Min) << i;
      EXPECT_FLOAT_EQ(asked[i].Max, c.ranges[i].Max) << i;
    }
    EXPECT_EQ(getsUp, c.getsUp);
    EXPECT_EQ(stage2, c.stage2);
    EXPECT_EQ(stage3, c.stage3);
    EXPECT_TRUE(stage2Do);
    EXPECT_EQ(stage3Do, c.getsUp);
  }
  EXPECT_FALSE(CPUAlwaysGetsUp(0.6f));
  EXPECT_TRUE(CPUAlwaysGetsUp(std::nextafter(0.6f, 1.0f)));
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

#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/DisplayMath.h"

namespace krl::display {
namespace {

TEST(Letterbox, KeepsTheAspectWithBarsOnTheLongSide) {
  struct Case {
    int w, h, aw, ah;
    PixelRect expected;
  } cases[] = {
      {1280, 720, 16, 9, {0, 0, 1280, 720}},  // the same shape: no bars
      {1920, 1080, 1920, 1080, {0, 0, 1920, 1080}},
      {1000, 1000, 16, 9, {0, 218, 1000, 563}},   // square: bars above and below
      {2560, 1080, 16, 9, {320, 0, 1920, 1080}},  // ultra-wide: bars left and right
      {1280, 1024, 1920, 1080, {0, 152, 1280, 720}},
      {801, 450, 16, 9, {0, 0, 800, 450}},  // one column spare, split as evenly as can be
      {1, 1, 16, 9, {0, 0, 1, 1}},          // never thinner than a pixel
      {0, 720, 16, 9, {}},
      {1280, -5, 16, 9, {}},
      {1280, 720, 0, 9, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Letterbox(c.w, c.h, c.aw, c.ah), c.expected) << c.w << "x" << c.h;
  }
  // Sides large enough that their products overflow 32 bits.
  const PixelRect big = Letterbox(16384, 16384, 3840, 2160);
  EXPECT_EQ(big, (PixelRect{0, 3584, 16384, 9216}));
}

TEST(WindowToScreen, MapsThroughTheBarsToScreenPixelsFromTheBottomLeft) {
  // A 1000 x 1000 window shows a 16:9 picture 1000 x 563 from y = 218; the screen is 1920 x 1080.
  const PixelRect picture = Letterbox(1000, 1000, 16, 9);
  struct Case {
    float x, y;
    bool inside;
    ScreenPoint expected;
  } cases[] = {
      {0, 218, true, {0, 1080}},        // the picture's top-left is the screen's top-left
      {1000, 781, true, {1920, 0}},     // bottom-right
      {500, 499.5f, true, {960, 540}},  // the centre
      {250, 781, true, {480, 0}},
      {500, 100, false, {960, 1080}},  // in the bar above: clamped to the top edge
      {500, 900, false, {960, 0}},     // in the bar below
      {-40, 499.5f, false, {0, 540}},  // left of the window (a drag that left it)
      {1200, 218, false, {1920, 1080}},
  };
  for (const Case& c : cases) {
    std::optional<ScreenPoint> at = WindowToScreen(c.x, c.y, picture, 1920, 1080);
    ASSERT_EQ(at.has_value(), c.inside) << c.x << "," << c.y;
    const ScreenPoint p = at ? *at : WindowToScreenClamped(c.x, c.y, picture, 1920, 1080);
    EXPECT_NEAR(p.x, c.expected.x, 0.01) << c.x << "," << c.y;
    EXPECT_NEAR(p.y, c.expected.y, 0.01) << c.x << "," << c.y;
  }
  EXPECT_FALSE(WindowToScreen(NAN, 300, picture, 1920, 1080));
  EXPECT_FALSE(WindowToScreen(10, 10, PixelRect{}, 1920, 1080));
  const ScreenPoint none = WindowToScreenClamped(10, 10, PixelRect{}, 1920, 1080);
  EXPECT_EQ(none, (ScreenPoint{0, 0}));
}

TEST(StickValue, RestsInsideTheDeadZoneAndReachesOneAtFullTravel) {
  struct Case {
    int raw;
    float expected;
  } cases[] = {
      {0, 0.0f},        {4000, 0.0f},       {-8191, 0.0f},  // inside a quarter of the travel
      {32767, 1.0f},    {-32768, -1.0f},                    // full travel, both ways
      {16384, 0.3334f}, {-16384, -0.3334f},                 // half travel: a third past the zone
      {24575, 0.6666f},
  };
  for (const Case& c : cases) EXPECT_NEAR(StickValue(c.raw), c.expected, 1e-3) << c.raw;
  EXPECT_EQ(StickValue(1, 0.0f), 1.0f / 32767.0f);
}

TEST(NextDeadline, KeepsTheScheduleAndLetsGoOfAStallButOneFrame) {
  constexpr double p = 1.0 / 30;
  struct Case {
    double deadline, now, expected;
  } cases[] = {
      {1.0, 1.01, 1.0 + p},     // on time: one period on
      {1.0, 1.0 + p, 1.0 + p},  // the frame took the whole period: the next one at once
      {1.0, 1.05, 1.0 + p},     // a little late: the schedule holds, the next frame catches up
      {1.0, 3.0, 3.0 - p},      // a two-second stall: one frame's worth behind, no more
  };
  for (const Case& c : cases)
    EXPECT_NEAR(NextDeadline(c.deadline, c.now, p), c.expected, 1e-12) << c.now;
  // After a stall, frames that take no time at all run at once once, then keep time again.
  double d = NextDeadline(1.0, 3.0, p);
  EXPECT_LT(d, 3.0);
  d = NextDeadline(d, 3.0, p);
  EXPECT_NEAR(d, 3.0, 1e-12);
  d = NextDeadline(d, 3.0, p);
  EXPECT_NEAR(d, 3.0 + p, 1e-12);
}

}  // namespace
}  // namespace krl::display

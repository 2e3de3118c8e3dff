#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "fighter/kernel/KeptAnswer.h"

namespace krl::fighterkernel {
namespace {

// The kept answer is read again only for the very same bits; any other arguments are worked out.
TEST(KeptAnswer, WorksOutAnythingButTheSameBitsAgain) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::array<float, 2> first, then;
    bool worked;  // the second ask works it out again
  };
  const Case cases[] = {
      {"the same arguments", {1.0f, 2.0f}, {1.0f, 2.0f}, false},
      {"the last argument moved a hair", {1.0f, 2.0f}, {1.0f, std::nextafter(2.0f, 3.0f)}, true},
      {"the first argument changed", {1.0f, 2.0f}, {-1.0f, 2.0f}, true},
      {"a zero's sign changed", {0.0f, 2.0f}, {-0.0f, 2.0f}, true},
      {"a NaN asked again", {nan, 2.0f}, {nan, 2.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeptAnswer<2, float> kept;
    int work = 0;
    auto sum = [&](const std::array<float, 2>& a) {
      return kept.For(a, [&] {
        ++work;
        return a[0] + a[1];
      });
    };
    sum(c.first);
    const float second = sum(c.then);
    EXPECT_EQ(work, c.worked ? 2 : 1);
    if (!std::isnan(c.then[0])) {
      EXPECT_EQ(second, c.then[0] + c.then[1]);
    }
  }
}

// Nothing is kept before the first ask, even for arguments equal to the empty ones.
TEST(KeptAnswer, TheFirstAskIsWorkedOut) {
  KeptAnswer<1, float> kept;
  EXPECT_EQ(kept.For({0.0f}, [] { return 5.0f; }), 5.0f);
}

}  // namespace
}  // namespace krl::fighterkernel

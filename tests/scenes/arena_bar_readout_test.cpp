#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "scenes/glue/ArenaBarReadout.h"

namespace krl::scenes {
namespace {

std::string Printf(float v) {
  std::array<char, 64> buf{};
  std::snprintf(buf.data(), buf.size(), "%.2f", static_cast<double>(v));
  return buf.data();
}

std::string Fixed2(float v) {
  std::string out;
  ArenaBarReadout::AppendFixed2(out, v);
  return out;
}

// The readout writes its bars itself rather than through printf, digit for digit as printf would:
// the cases where rounding can go either way, then a sweep over every bar value a fight can show
// and well beyond, both signs.
TEST(ArenaBarReadout, WritesABarAsPrintfDoes) {
  const struct {
    float v;
    const char* text;
  } rows[] = {
      {0.0f, "0.00"},           {-0.0f, "-0.00"}, {0.125f, "0.12"},   {0.375f, "0.38"},
      {0.625f, "0.62"},         {2.5f, "2.50"},   {-0.004f, "-0.00"}, {-0.005f, "-0.00"},
      {0.995f, "1.00"},         {1.0f, "1.00"},   {0.05f, "0.05"},    {99.995f, "100.00"},
      {999999.9f, "999999.88"}, {1e-40f, "0.00"}, {-1e-45f, "-0.00"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(Fixed2(r.v), r.text) << r.v;
    EXPECT_EQ(Fixed2(r.v), Printf(r.v)) << r.v;
  }
  // Densely over the bars' own range (0 to 2), sparsely on up to 1e6, both signs.
  int checked = 0;
  auto sweep = [&](uint32_t from, uint32_t to, uint32_t stride) {
    for (uint32_t bits = from; bits < to; bits += stride) {
      for (float v : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)}) {
        const std::string mine = Fixed2(v), theirs = Printf(v);
        if (mine != theirs) {
          ADD_FAILURE() << "bits " << bits << ": " << mine << " against " << theirs;
          return;
        }
        ++checked;
      }
    }
  };
  sweep(std::bit_cast<uint32_t>(0.001f), std::bit_cast<uint32_t>(2.0f), 211);
  sweep(0, std::bit_cast<uint32_t>(ArenaBarReadout::kFixedLimit), 4099);
  EXPECT_GT(checked, 1'000'000);
}

// Whole lines, with the values the C library must write: too large, infinite, not a number.
TEST(ArenaBarReadout, WritesTheWholeLineAndLeavesOddValuesToPrintf) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    std::array<float, 4> bars;
    std::array<int, 2> points;
  } rows[] = {
      {{1.0f, 0.75f, 0.3f, 0.0f}, {0, 2}},
      {{-0.01f, 0.125f, 1.005f, 0.5f}, {-7, 2147483647}},
      {{1e7f, 0.5f, 0.5f, 0.5f}, {1, 1}},
      {{inf, -inf, std::nanf(""), 3e38f}, {-2147483647 - 1, 0}},
  };
  for (const auto& r : rows) {
    std::array<char, 160> buf{};
    std::snprintf(buf.data(), buf.size(),
                  "player health %.2f stamina %.2f points %d | cpu health %.2f stamina %.2f "
                  "points %d",
                  static_cast<double>(r.bars[0]), static_cast<double>(r.bars[1]), r.points[0],
                  static_cast<double>(r.bars[2]), static_cast<double>(r.bars[3]), r.points[1]);
    std::string line;
    ArenaBarReadout::Write(r.bars, r.points, line);
    EXPECT_EQ(line, buf.data());
  }
  std::string line;
  ArenaBarReadout::Write({1.0f, 0.75f, 0.3f, 0.0f}, {0, 2}, line);
  EXPECT_EQ(line,
            "player health 1.00 stamina 0.75 points 0 | cpu health 0.30 stamina 0.00 points 2");
}

}  // namespace
}  // namespace krl::scenes

/*
 * Samples the four bar scales and the two point counts in the late step, compares them with the
 * sample last accepted, and builds a line only when they differ enough. Ordinary values are
 * formatted by hand and the rest by snprintf, so wording changed in one branch of Write must be
 * changed in the other.
 */
#include "scenes/glue/ArenaBarReadout.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "match/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"

namespace krl::scenes {

KRL_REFS_DEFINE(ArenaBarReadout)

void ArenaBarReadout::LateUpdate() {
  GameManager* gm = director.get();
  // A frame with any bar missing leaves the stored sample alone, so the first complete frame is
  // still compared as new.
  if (!gm || !gm->PlayerHealth || !gm->CPUHealth || !gm->PlayerSTA || !gm->CPUSTA) return;
  const std::array<float, 4> bars{gm->PlayerHealth->localScale.x, gm->PlayerSTA->localScale.x,
                                  gm->CPUHealth->localScale.x, gm->CPUSTA->localScale.x};
  bool changed = !written_ || gm->iROPoints != points_[0] || gm->iRTPoints != points_[1];
  // The comparison is with the last accepted sample, not the previous frame, so slow drift adds
  // up: at step 0.05, a bar falling from 1.00 by 0.02 a frame counts on the third frame, at 0.94.
  for (size_t i = 0; i < bars.size(); ++i)
    if (std::fabs(bars[i] - bars_[i]) >= step) changed = true;
  if (!changed) return;
  written_ = true;
  bars_ = bars;
  points_ = {gm->iROPoints, gm->iRTPoints};
  Write(bars, points_, line_);
  // With a step below 0.01 a bar can move and still round to the same text, which is not noted
  // twice.
  if (last_ == line_) return;
  last_ = line_;
  Transcript::Get().Note(TranscriptKind::Text, "BarReadout: ", last_);
}

void ArenaBarReadout::Write(const std::array<float, 4>& bars, const std::array<int, 2>& points,
                            std::string& out) {
  bool plain = true;
  for (float b : bars) plain = plain && std::isfinite(b) && std::fabs(b) < kFixedLimit;
  if (!plain) {
    std::array<char, 160> buf{};
    std::snprintf(buf.data(), buf.size(),
                  "player health %.2f stamina %.2f points %d | cpu health %.2f stamina %.2f "
                  "points %d",
                  static_cast<double>(bars[0]), static_cast<double>(bars[1]), points[0],
                  static_cast<double>(bars[2]), static_cast<double>(bars[3]), points[1]);
    out = buf.data();
    return;
  }
  auto number = [&out](int v) {
    std::array<char, 16> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), v).ptr;
    out.append(digits.data(), end);
  };
  out = "player health ";
  AppendFixed2(out, bars[0]);
  out += " stamina ";
  AppendFixed2(out, bars[1]);
  out += " points ";
  number(points[0]);
  out += " | cpu health ";
  AppendFixed2(out, bars[2]);
  out += " stamina ";
  AppendFixed2(out, bars[3]);
  out += " points ";
  number(points[1]);
}

// The float's exact binary value times 100, rounded to the nearest integer and a tie to the even
// one, as the C library rounds a "%.2f"; a negative value keeps its sign even when it rounds to
// zero ("-0.00"), as there.
void ArenaBarReadout::AppendFixed2(std::string& out, float v) {
  const uint32_t bits = std::bit_cast<uint32_t>(v);
  if (bits >> 31) out += '-';
  const uint32_t exponent = (bits >> 23) & 0xffu;
  // Exponent field 0 marks a subnormal or zero, which has no implicit leading bit.
  const uint64_t mantissa = exponent ? (bits & 0x7fffffu) | 0x800000u : bits & 0x7fffffu;
  // |v| = mantissa * 2^shift
  const int shift = exponent ? static_cast<int>(exponent) - 150 : -149;
  const uint64_t scaled = mantissa * 100;  // below 2^31
  uint64_t hundredths = 0;
  if (shift >= 0) {
    hundredths = scaled << shift;  // |v| < kFixedLimit keeps this small
  } else if (shift > -40) {
    // Splits off the whole hundredths, q, and the remainder, r. 0.125 gives 12.5, a tie on an even
    // q, so 12; 0.375 gives 37.5, and the odd 37 goes up to 38.
    const int s = -shift;
    const uint64_t q = scaled >> s, r = scaled & ((uint64_t{1} << s) - 1),
                   half = uint64_t{1} << (s - 1);
    hundredths = q + ((r > half || (r == half && (q & 1))) ? 1 : 0);
  }  // else below 2^-9: rounds to 0
  std::array<char, 24> digits{};
  const auto end =
      std::to_chars(digits.data(), digits.data() + digits.size(), hundredths / 100).ptr;
  out.append(digits.data(), end);
  const auto cents = static_cast<char>(hundredths % 100);
  out += '.';
  // Both digits are written even when the first is zero: 105 hundredths become "1.05".
  out += static_cast<char>('0' + cents / 10);
  out += static_cast<char>('0' + cents % 10);
}

}  // namespace krl::scenes

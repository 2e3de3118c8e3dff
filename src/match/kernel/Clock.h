#pragma once
// The round clock: whole seconds shown as minutes, a colon and two-digit seconds, and the marks
// of the last seconds of a round.
#include <string>

namespace krl::matchkernel {

inline constexpr float kRoundLength = 105.0f;

struct ClockReading {
  int Min = 0;
  int Sec = 0;

  constexpr bool operator==(const ClockReading&) const = default;
};

// Whole seconds left, rounded toward zero; never below 0 (the clock keeps counting past 0 for a
// step) and 0 for a value that is not a number.
int WholeSecondsLeft(float RoundTimer);
ClockReading ClockFor(float RoundTimer);

// "1:44", "1:00", "0:59", "0:09", "0:00".
std::string ClockText(ClockReading r);
std::string ClockText(float RoundTimer);

// 15 s or less left: a slam no longer starts a knock-down. 7 s or less: a grab or reverse press
// reverses at once. 0.5 s or less: the round ends on the clock.
inline constexpr float kKDLimitedAt = 15.0f;
inline constexpr float kNearEndAt = 7.0f;
inline constexpr float kClockOutAt = 0.5f;
constexpr bool KDLimitedAt(float RoundTimer) { return RoundTimer <= kKDLimitedAt; }
constexpr bool NearEndAt(float RoundTimer) { return RoundTimer <= kNearEndAt; }
constexpr bool ClockRunsOut(float RoundTimer) { return RoundTimer <= kClockOutAt; }

}  // namespace krl::matchkernel

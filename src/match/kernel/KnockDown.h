#pragma once
// The knock-down count's pure rules: the number it shows, the computer's get-up draw and the
// times of its rise, and the player's get-up bar (marks, gain per press, start and decay).
#include <functional>
#include <optional>

#include "fighter/kernel/Ranges.h"

namespace krl::matchkernel {

using fighterkernel::FloatRange;

inline constexpr float kKDCountStart = 12.0f;

// The number the count shows at t seconds left: 10 above 10 s, the whole part of t from 10 down
// to 0.9 s; empty below 0.9 s (the shown number stays until the count-out writes "0").
inline constexpr float kKDCountTop = 10.0f;
inline constexpr float kKDCountLastTick = 0.9f;
std::optional<int> KDCountShown(float KDTimer);

// --- The computer's get-up, drawn once when it goes down ---------------------------------------
// Above 0.6 health it always gets up. Otherwise a float draw r in [0, h + 0.2] gets it up when
// r >= 0.3: never below h = 0.1, a quarter of the counts at h = 0.2, four sevenths at h = 0.5.
inline constexpr float kCPUAlwaysGetsUpAbove = 0.6f;
inline constexpr float kCPUGetUpDrawExtra = 0.2f;
inline constexpr float kCPUGetUpRisesAt = 0.3f;
bool CPUAlwaysGetsUp(float health);
float CPUGetUpDrawUpper(float health);
bool CPUGetUpDrawRises(float draw);

// Count values (seconds left) at which the computer rises halfway and gets up, each drawn from
// its range; a computer that stays down still rises halfway and is then counted out.
struct CPUGetUpTimes {
  FloatRange CPUStage2Time;
  std::optional<FloatRange> CPUStage3Time;  // none: it stays down
};
inline constexpr FloatRange kCPURiseStage2{6.0f, 8.0f};
inline constexpr FloatRange kCPURiseStage3{3.0f, 5.0f};
inline constexpr FloatRange kCPUDownStage2{4.0f, 5.0f};
CPUGetUpTimes CPUGetUpTimesFor(bool CPUKDGetUp);

// The director's fields that the computer's get-up sets, each director naming them as its own.
struct CPUGetUpFields {
  bool& CPUKDGetUp;
  float& CPUStage2Time;
  float& CPUStage3Time;
  bool& CPUStage2Do;
  bool& CPUStage3Do;
};
// A float draw in [min, max], both ends included: the engine's generator in play.
using FloatDraw = std::function<float(float min, float max)>;
// `CPUKDCalculatore` of both directors: whether the computer at `health` gets up and when, drawn
// in this order: the rise draw (only at 0.6 or less), the halfway time, the get-up time (only
// when it rises). A computer that stays down keeps the get-up time it had.
void DrawCPUGetUp(float health, const CPUGetUpFields& fields, const FloatDraw& draw);

// --- The player's get-up bar ---------------------------------------------------------------------
inline constexpr float kGetUpBarStart = 0.02f;
inline constexpr float kGetUpBarDecayPerStep = 0.0005f;

struct GetUpMarks {
  float Stage2 = 0;  // 0.75 x health, at least 0.4
  float Stage3 = 0;  // 0.25 x health, at least 0.05
};
GetUpMarks GetUpMarksFor(float health);

// `FV`, the bar gained per reverse press, in four tiers of the health when the count starts against
// a reference health (the full health bar): above 3/4 0.03, above 1/2 0.027, above 1/4 0.024,
// else 0.02.
float GetUpGainPerPress(float health, float referenceHealth);

// One physics step of decay; it stops at the start length.
float DecayGetUpBar(float bar);

}  // namespace krl::matchkernel

/*
 * Works out the number a knock-down count shows, whether and when the computer rises, and how the
 * player's get-up bar grows and decays. `DrawCPUGetUp` joins the computer's rules, drawing through
 * the caller's function and writing straight into the caller's fields. The others depend only on
 * their arguments.
 */
#include "match/kernel/KnockDown.h"

#include <algorithm>
#include <cmath>

namespace krl::matchkernel {

std::optional<int> KDCountShown(float KDTimer) {
  if (KDTimer > kKDCountTop) return static_cast<int>(kKDCountTop);
  // 9.7 shows 9, and 0.95 already shows 0.
  if (KDTimer >= kKDCountLastTick) return static_cast<int>(std::trunc(KDTimer));
  return std::nullopt;
}

bool CPUAlwaysGetsUp(float health) { return health > kCPUAlwaysGetsUpAbove; }

float CPUGetUpDrawUpper(float health) { return health + kCPUGetUpDrawExtra; }

bool CPUGetUpDrawRises(float draw) { return draw >= kCPUGetUpRisesAt; }

CPUGetUpTimes CPUGetUpTimesFor(bool CPUKDGetUp) {
  if (CPUKDGetUp) return {kCPURiseStage2, kCPURiseStage3};
  return {kCPUDownStage2, std::nullopt};
}

void DrawCPUGetUp(float health, const CPUGetUpFields& f, const FloatDraw& draw) {
  f.CPUKDGetUp =
      CPUAlwaysGetsUp(health) || CPUGetUpDrawRises(draw(0.0f, CPUGetUpDrawUpper(health)));
  const CPUGetUpTimes times = CPUGetUpTimesFor(f.CPUKDGetUp);
  f.CPUStage2Time = draw(times.CPUStage2Time.Min, times.CPUStage2Time.Max);
  f.CPUStage2Do = true;
  // Cleared for a computer that stays down, whose old `CPUStage3Time` is left in place.
  f.CPUStage3Do = times.CPUStage3Time.has_value();
  if (times.CPUStage3Time)
    f.CPUStage3Time = draw(times.CPUStage3Time->Min, times.CPUStage3Time->Max);
}

GetUpMarks GetUpMarksFor(float health) {
  // Health 0.5 gives 0.4, raised from 0.375, and 0.125.
  return {std::max(0.75f * health, 0.4f), std::max(0.25f * health, 0.05f)};
}

float GetUpGainPerPress(float health, float referenceHealth) {
  if (health > 0.75f * referenceHealth) return 0.03f;
  if (health > 0.5f * referenceHealth) return 0.027f;
  if (health > 0.25f * referenceHealth) return 0.024f;
  return 0.02f;
}

float DecayGetUpBar(float bar) { return bar > kGetUpBarStart ? bar - kGetUpBarDecayPerStep : bar; }

}  // namespace krl::matchkernel

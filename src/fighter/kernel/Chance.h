#pragma once
// The chance tests of the fighters and their hit boxes, over a value already drawn (so the caller
// draws with the engine's generator and tests can feed exact values), and the guarded draw of an
// index into a clip list.
#include <cstddef>
#include <optional>

namespace krl::fighterkernel {

// --- Defence chance ------------------------------------------------------------------------------
// The computer's block decision, its reversal of the player's hold on a grapple press and the
// reversal clip event all draw a float in [0, DifficaultAmount + 2] and pass when it is at most 1:
// one chance in (DifficaultAmount + 2). A draw of exactly 1 passes.
inline constexpr float kChancePassAtMost = 1.0f;
float DefenceDrawUpper(float DifficaultAmount);
bool DefenceChancePasses(float draw);

// --- Grab draw -----------------------------------------------------------------------------------
// The player's grab on the computer's hit box draws a float in [0, DifficaultAmount + 3] and holds
// when the draw is above 1; a draw of exactly 1 fails.
float GrabDrawUpper(float DifficaultAmount);
bool GrabSucceeds(float draw);

// --- The computer's attack kind ------------------------------------------------------------------
// Drawn as a whole number in [0, 2) on entering range and kept in the float `RandomAttackValue`.
enum class AttackKind { Grab, Punch };
inline constexpr int kAttackKindDraws = 2;
float RandomAttackValueFor(int draw);
// 1 is a punch, 0 a grab attempt; any other value attempts nothing.
std::optional<AttackKind> AttackKindOf(float RandomAttackValue);

// --- Uniform index into a list
// -------------------------------------------------------------------- `draw` is a whole draw in
// [0, length). An empty list gives nothing (the caller plays nothing and logs); a draw outside the
// range is clamped into it.
std::optional<std::size_t> ListIndex(int draw, std::size_t length);

}  // namespace krl::fighterkernel

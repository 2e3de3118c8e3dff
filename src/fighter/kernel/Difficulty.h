#pragma once
// The three match difficulties and the numbers each rule attaches to them. The keys come from the
// player record (saved text, so outside input): a key other than the three reads as "Normal"
// everywhere, so no rule ever divides by a zero amount.
#include <optional>
#include <string_view>

namespace krl::kernel {

enum class Difficulty { Easy, Normal, Hard };

// Exact keys, letter case included: "Easy", "Normal", "Hard".
std::optional<Difficulty> ParseDifficulty(std::string_view key);

// As ParseDifficulty, with every other key counting as Normal.
Difficulty DifficultyOrNormal(std::string_view key);

std::string_view DifficultyKey(Difficulty d);

// One number per difficulty. Each rule owns its own set (the fighter's chance amount, the
// director's damage amount, the points factor, the training variants' own numbers).
struct DifficultyValues {
  float Easy = 0;
  float Normal = 0;
  float Hard = 0;

  constexpr float operator[](Difficulty d) const {
    return d == Difficulty::Easy ? Easy : (d == Difficulty::Hard ? Hard : Normal);
  }
};

// The match fighter's `DifficaultAmount`: it enters every chance test of the computer opponent
// and the hit box's grab draw.
inline constexpr DifficultyValues kDifficaultAmount{2.0f, 1.0f, 0.0f};

// `DifficaultAmount` for a key; any other key leaves the fighter's 0 (the hardest play).
float DifficaultAmountFor(std::string_view key, const DifficultyValues& values = kDifficaultAmount);

}  // namespace krl::kernel

/*
 * Maps difficulty keys to enum values and back, and looks up the number a rule attaches to a
 * difficulty, with 0 when there is none.
 */
#include "fighter/kernel/Difficulty.h"

namespace krl::fighterkernel {

std::optional<Difficulty> ParseDifficulty(std::string_view key) {
  if (key == "Easy") return Difficulty::Easy;
  if (key == "Normal") return Difficulty::Normal;
  if (key == "Hard") return Difficulty::Hard;
  return std::nullopt;
}

Difficulty DifficultyOrNormal(std::string_view key) {
  return ParseDifficulty(key).value_or(Difficulty::Normal);
}

std::string_view DifficultyKey(Difficulty d) {
  switch (d) {
    case Difficulty::Easy:
      return "Easy";
    case Difficulty::Hard:
      return "Hard";
    // Normal shares the final return, which also covers a value outside the enum.
    case Difficulty::Normal:
      break;
  }
  return "Normal";
}

float DifficaultAmountFor(std::optional<Difficulty> d, const DifficultyValues& values) {
  return d ? values[*d] : 0.0f;
}

}  // namespace krl::fighterkernel

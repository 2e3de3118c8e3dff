/*
 * Translates touch phases to words and back by searching one table in both directions, so the two
 * functions cannot disagree about a pair.
 */
#include "platform/input/Touch.h"

#include <array>

namespace krl {
namespace {

struct PhaseWord {
  TouchPhase phase;
  std::string_view word;
};

constexpr std::array<PhaseWord, 5> kPhaseWords = {{
    {TouchPhase::Began, "began"},
    {TouchPhase::Moved, "moved"},
    {TouchPhase::Stationary, "stationary"},
    {TouchPhase::Ended, "ended"},
    {TouchPhase::Canceled, "canceled"},
}};

}  // namespace

std::string_view TouchPhaseWord(TouchPhase phase) {
  for (const PhaseWord& p : kPhaseWords) {
    if (p.phase == phase) return p.word;
  }
  // Only a value that is no named phase, such as a cast integer, gets here.
  return {};
}

std::optional<TouchPhase> ParseTouchPhase(std::string_view word) {
  for (const PhaseWord& p : kPhaseWords) {
    if (p.word == word) return p.phase;
  }
  // Matching is exact, so "Began" gives nullopt.
  return std::nullopt;
}

}  // namespace krl

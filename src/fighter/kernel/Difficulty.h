#pragma once
// The three match difficulties and the numbers each rule attaches to them. The keys come from the
// player record (saved text, so outside input): a key other than the three reads as "Normal"
// everywhere, so no rule ever divides by a zero amount.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace krl::fighterkernel {

enum class Difficulty { Easy, Normal, Hard };

// Exact keys, letter case included: "Easy", "Normal", "Hard".
std::optional<Difficulty> ParseDifficulty(std::string_view key);

// As ParseDifficulty, with every other key counting as Normal.
Difficulty DifficultyOrNormal(std::string_view key);

std::string_view DifficultyKey(Difficulty d);

// A difficulty as the directors and the fighters hold it (`Difficaulty`): the key as it was given,
// with its value parsed once when the key is set. Copies carry the value, so the rules read it
// and never parse the text again.
class ParsedDifficulty {
 public:
  ParsedDifficulty() = default;
  ParsedDifficulty(std::string key) : key_(std::move(key)), value_(ParseDifficulty(key_)) {}
  ParsedDifficulty(const char* key) : ParsedDifficulty(std::string(key)) {}
  ParsedDifficulty(Difficulty d) : key_(DifficultyKey(d)), value_(d) {}

  const std::string& key() const { return key_; }
  // Nothing for a key other than the three.
  std::optional<Difficulty> value() const { return value_; }
  operator std::string_view() const { return key_; }

  friend bool operator==(const ParsedDifficulty& a, std::string_view key) { return a.key_ == key; }
  friend std::ostream& operator<<(std::ostream& os, const ParsedDifficulty& d) {
    return os << d.key_;
  }

 private:
  std::string key_;
  std::optional<Difficulty> value_;
};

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

// `DifficaultAmount` for a difficulty; a key that is none of the three leaves the fighter's 0 (the
// hardest play).
float DifficaultAmountFor(std::optional<Difficulty> d,
                          const DifficultyValues& values = kDifficaultAmount);

}  // namespace krl::fighterkernel

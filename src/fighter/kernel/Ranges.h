#pragma once
// Draw ranges handed to the director: a float range includes both ends, an int range excludes
// its upper end, as the engine's generator draws them.

namespace krl::fighterkernel {

struct FloatRange {
  float Min = 0;
  float Max = 0;

  constexpr bool operator==(const FloatRange&) const = default;
};

struct IntRange {
  int min = 0;
  int max = 0;  // excluded

  constexpr bool operator==(const IntRange&) const = default;
};

}  // namespace krl::fighterkernel

#pragma once
// The engine's one uniform generator. Integer ranges exclude the upper bound, float ranges
// include both. Tests can script the next draws.
#include <cstdint>

namespace krl {

class Random {
 public:
  static void Seed(uint64_t seed);
  // [a, b) for a < b; a when b <= a.
  static int Range(int a, int b);
  // [a, b], both ends reachable.
  static float Range(float a, float b);
  // Scripted draws: the next Range calls take these values first (an int draw takes the int,
  // clamped into its range; a float draw takes the float, clamped).
  static void ScriptInt(int v);
  static void ScriptFloat(float v);
  static void ClearScript();
};

}  // namespace krl

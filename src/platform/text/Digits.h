#pragma once
// Decimal digit strings shared by the number formatters (not for use outside this folder).
#include <cstdint>
#include <string>

namespace krl::text::detail {

// value = 0.d1 d2 d3 ... x 10^scale; no leading zeros and, after rounding, no trailing zeros.
// Zero is the empty digit string with scale 0.
struct Digits {
  std::string digits;
  int scale = 0;
  bool negative = false;
};

// Keeps `pos` digits from the left, rounding half away from zero on the digits themselves;
// a result of zero clears the sign and the scale.
void RoundDigits(Digits& n, int pos);

// The exact value of a finite float, rounded to `precision` significant digits.
Digits FloatDigits(float value, int precision);

// Every digit of an integer.
Digits IntDigits(int64_t value);

}  // namespace krl::text::detail

#include "platform/text/Digits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace krl::text::detail {

void RoundDigits(Digits& n, int pos) {
  int len = static_cast<int>(n.digits.size());
  int i = 0;
  while (i < pos && i < len) ++i;
  if (i == pos && i < len && n.digits[i] >= '5') {
    while (i > 0 && n.digits[i - 1] == '9') --i;
    if (i > 0) {
      ++n.digits[i - 1];
    } else {
      // Every kept digit was a 9: the value gains a digit (9.99 -> 10).
      ++n.scale;
      n.digits[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && n.digits[i - 1] == '0') --i;
  }
  if (i == 0) {
    n.scale = 0;
    n.negative = false;
  }
  n.digits.resize(static_cast<size_t>(i));
}

Digits FloatDigits(float value, int precision) {
  Digits n;
  n.negative = std::signbit(value);
  double d = std::fabs(static_cast<double>(value));  // exact
  if (d == 0.0) {
    n.negative = false;
    return n;
  }
  // A float's exact decimal expansion has at most 112 significant digits, so this is exact and
  // a tie at the rounding digit really is a tie.
  char buf[160];
  auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, 115);
  const char* end = res.ptr;
  const char* p = buf;
  n.digits.reserve(120);
  for (; p < end && *p != 'e'; ++p) {
    if (*p != '.') n.digits += *p;
  }
  int exp10 = 0;
  if (p < end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exp10);
  n.scale = exp10 + 1;
  RoundDigits(n, precision);
  return n;
}

Digits IntDigits(int64_t value) {
  Digits n;
  n.negative = value < 0;
  uint64_t mag = n.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  if (mag == 0) {
    n.negative = false;
    return n;
  }
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, mag);
  n.digits.assign(buf, res.ptr);
  n.scale = static_cast<int>(n.digits.size());
  while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
  return n;
}

}  // namespace krl::text::detail

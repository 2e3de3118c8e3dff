/*
 * Writes a number through a custom pattern in two passes over one section: Scan counts
 * placeholders and scaling, then Format rounds the digits and walks the same characters to emit
 * text. SectionStart, Scan and Format must agree on where quotes and escapes end, or a ';' or '0'
 * inside literal text would count in one and not in another. The FormatPattern overloads turn a
 * value into digits for Format, or hand it to the plain formatters.
 */
#include "platform/text/NumberPattern.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/text/Digits.h"
#include "platform/text/NumberFormat.h"

namespace krl::text {
namespace {

// Start of section `index` (0, 1 or 2); 0 when the pattern has no such section or it is empty.
size_t SectionStart(std::string_view p, int index) {
  if (index == 0) return 0;
  size_t i = 0;
  while (i < p.size()) {
    char c = p[i++];
    // Quoted text is skipped whole, so a ';' inside it separates nothing; an unclosed quote runs
    // to the end of the pattern.
    if (c == '\'' || c == '"') {
      while (i < p.size() && p[i++] != c) {
      }
    } else if (c == '\\') {
      if (i < p.size()) ++i;
    } else if (c == ';') {
      if (--index != 0) continue;
      if (i < p.size() && p[i] != ';') return i;
      return 0;
    }
  }
  return 0;
}

// What one section asks for, from a first pass over it.
struct Layout {
  int digitCount = 0;   // placeholders, # and 0
  int decimalPos = -1;  // placeholders before the point
  int firstZero = -1;   // placeholder index of the first 0, -1 for none
  int lastZero = 0;     // placeholder count up to and including the last 0
  bool grouping = false;
  int scaleAdjust = 0;  // powers of ten from % and scaling commas
};

Layout Scan(std::string_view p, size_t start) {
  Layout l;
  int thousandPos = -1, thousandCount = 0;
  size_t i = start;
  while (i < p.size() && p[i] != ';') {
    char c = p[i++];
    switch (c) {
      case '#':
        ++l.digitCount;
        break;
      case '0':
        if (l.firstZero < 0) l.firstZero = l.digitCount;
        ++l.digitCount;
        l.lastZero = l.digitCount;
        break;
      case '.':
        if (l.decimalPos < 0) l.decimalPos = l.digitCount;
        break;
      case ',':
        // Commas before the first placeholder or after the point have no effect.
        if (l.digitCount > 0 && l.decimalPos < 0) {
          if (thousandPos >= 0) {
            if (thousandPos == l.digitCount) {
              ++thousandCount;
              break;
            }
            // A comma at a new place proves the earlier one stood between digits, so that one
            // means grouping; only the latest run can still turn out to be scaling.
            l.grouping = true;
          }
          thousandPos = l.digitCount;
          thousandCount = 1;
        }
        break;
      case '%':
        l.scaleAdjust += 2;
        break;
      case '\'':
      case '"':
        while (i < p.size() && p[i++] != c) {
        }
        break;
      case '\\':
        if (i < p.size()) ++i;
        break;
      default:
        break;
    }
  }
  if (l.decimalPos < 0) l.decimalPos = l.digitCount;
  if (thousandPos >= 0) {
    // "0,," has its commas at the point, giving -6; "#,##0" has one at 1 with the point at 4, so
    // it groups.
    if (thousandPos == l.decimalPos) {
      l.scaleAdjust -= thousandCount * 3;
    } else {
      l.grouping = true;
    }
  }
  return l;
}

// Integer-digit counts after which a group separator goes, below `limit`.
std::vector<int> GroupBounds(const std::vector<int>& sizes, int limit) {
  std::vector<int> bounds;
  if (sizes.empty() || sizes[0] <= 0) return bounds;
  size_t index = 0;
  int size = sizes[0];
  int total = size;
  // The last size repeats, and a size of zero or less ends the grouping: sizes {3} with limit 7
  // give 3 and 6.
  while (limit > total) {
    bounds.push_back(total);
    if (index + 1 < sizes.size()) size = sizes[++index];
    if (size <= 0) break;
    total += size;
  }
  return bounds;
}

std::string Format(detail::Digits n, std::string_view p, const Culture& culture) {
  size_t section = SectionStart(p, n.digits.empty() ? 2 : n.negative ? 1 : 0);
  Layout l;
  // Runs at most twice: a value rounded away to nothing moves to the zero section, where the empty
  // digits end the loop and clear the sign and the scale left by the first section.
  while (true) {
    l = Scan(p, section);
    if (n.digits.empty()) {
      n.negative = false;
      n.scale = 0;
      break;
    }
    n.scale += l.scaleAdjust;
    // Keeps the integer digits plus one for each placeholder after the point.
    detail::RoundDigits(n, n.scale + l.digitCount - l.decimalPos);
    if (!n.digits.empty()) break;
    size_t zero = SectionStart(p, 2);
    if (zero == section) break;
    section = zero;
  }

  // Leading zeros forced before the point, and (as a negative count) zeros forced after it.
  int firstDigit = l.firstZero >= 0 && l.firstZero < l.decimalPos ? l.decimalPos - l.firstZero : 0;
  // For "#,##0.00", firstDigit is 1 and lastDigit is -2.
  int lastDigit = l.lastZero > l.decimalPos ? l.decimalPos - l.lastZero : 0;
  int digPos = std::max(n.scale, l.decimalPos);  // integer places left, counting this one
  int adjust = n.scale - l.decimalPos;           // integer digits beyond the placeholders

  std::vector<int> bounds;
  if (l.grouping && !culture.groupSeparator.empty()) {
    int total = digPos + std::min(adjust, 0);
    bounds = GroupBounds(culture.groupSizes, std::max(firstDigit, total));
  }

  std::string out;
  // The sign goes ahead of any literal text, so -5 with "@0" starts with the sign, not the "@".
  if (n.negative && section == 0) out += culture.negativeSign;
  const std::string& d = n.digits;
  size_t cur = 0;
  auto put = [&](char c) {
    out += c;
    // The search needs ascending bounds, which GroupBounds gives. 1234567 with "#,##0" has bounds
    // 3 and 6, so separators follow the 1 and the 4.
    if (digPos > 1 && std::binary_search(bounds.begin(), bounds.end(), digPos - 1)) {
      out += culture.groupSeparator;
    }
  };
  bool decimalWritten = false;
  size_t i = section;
  while (i < p.size() && p[i] != ';') {
    char c = p[i++];
    // The point counts too, so a pattern such as ".00" still writes the integer digits before it.
    if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
      // The first placeholder takes every integer digit the pattern has no room for.
      for (; adjust > 0; --adjust, --digPos) put(cur < d.size() ? d[cur++] : '0');
    }
    switch (c) {
      case '#':
      case '0': {
        char digit = 0;
        // The number starts further right than this placeholder. Zeros after the point pass the
        // test as well, since digPos is then 0 or less: 0.05 with "#.##" gives ".05".
        if (adjust < 0) {
          ++adjust;
          if (digPos <= firstDigit) digit = '0';
        } else if (cur < d.size()) {
          digit = d[cur++];
        } else if (digPos > lastDigit) {
          digit = '0';
        }
        if (digit != 0) put(digit);
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // No point is written when nothing would follow it: 3 with "0.##" gives "3".
        if (lastDigit < 0 || (l.decimalPos < l.digitCount && cur < d.size())) {
          out += culture.decimalSeparator;
          decimalWritten = true;
        }
        break;
      case '%':
        out += '%';
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (i < p.size() && p[i] != c) out += p[i++];
        if (i < p.size()) ++i;
        break;
      case '\\':
        if (i < p.size()) out += p[i++];
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

// Only a lone "G" is general; within a longer pattern it is literal text.
bool IsGeneral(std::string_view p) { return p.empty() || p == "G" || p == "g"; }

}  // namespace

std::string FormatPattern(int64_t value, std::string_view pattern, const Culture& culture) {
  if (IsGeneral(pattern)) return FormatInt(value, culture);
  return Format(detail::IntDigits(value), pattern, culture);
}

std::string FormatPattern(int32_t value, std::string_view pattern, const Culture& culture) {
  return FormatPattern(static_cast<int64_t>(value), pattern, culture);
}

std::string FormatPattern(float value, std::string_view pattern, const Culture& culture) {
  // NaN and the infinities have no digits to lay out, so they bypass the pattern and its literals.
  if (IsGeneral(pattern) || !std::isfinite(value)) return FormatFloat(value, culture);
  return Format(detail::FloatDigits(value, 7), pattern, culture);
}

}  // namespace krl::text

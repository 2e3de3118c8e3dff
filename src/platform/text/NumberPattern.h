#pragma once
// Custom numeric patterns in the .NET style, e.g. the credits form "@#,##0;(@#,##0);''".
//
// A pattern has up to three sections separated by ";": for positive values, negative values
// and zero. A missing or empty second or third section falls back to the first. The negative
// section writes no minus sign of its own (the first section does, for a negative value); a
// value that rounds to zero takes the zero section. Within a section:
//   0     a digit, written even when it is a leading or trailing zero
//   #     a digit, written only when significant
//   .     the culture's decimal separator (the first one counts)
//   ,     between digit placeholders before the point: group digits by the culture's sizes;
//         directly before the point (or at the end): divide by 1000 for each one
//   %     multiply by 100 and write "%"
//   '...' and "..."  literal text; \x writes x
//   anything else is written as it stands (exponent forms are not supported).
// The empty pattern and "G" give the general form (FormatFloat / FormatInt).
//
// A float is first rounded to its 7 significant digits, then to the pattern's places, so 1.005f
// with "0.00" gives "1.01". Rounding is half away from zero.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/Culture.h"

namespace krl::text {

std::string FormatPattern(int64_t value, std::string_view pattern,
                          const Culture& culture = FixedCulture());
std::string FormatPattern(int32_t value, std::string_view pattern,
                          const Culture& culture = FixedCulture());
std::string FormatPattern(float value, std::string_view pattern,
                          const Culture& culture = FixedCulture());
// A double would silently take one of the above; say which.
std::string FormatPattern(double value, std::string_view pattern,
                          const Culture& culture = FixedCulture()) = delete;

}  // namespace krl::text

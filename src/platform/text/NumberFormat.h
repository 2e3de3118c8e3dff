#pragma once
// Whole numbers, floats and bools as text, written and read the way the save text and the HUD
// expect (the conventions of .NET's Int32, Single and Boolean with their default styles).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/Culture.h"

namespace krl::text {

// Decimal digits, the culture's negative sign before a negative value, no group separators.
std::string FormatInt(int64_t value, const Culture& culture = FixedCulture());

// Optional white space, an optional sign, at least one digit 0-9, optional white space, and a
// value in the 32-bit range; anything else gives nothing. White space is tab, line feed,
// vertical tab, form feed, carriage return and blank. No white space between sign and digits.
std::optional<int32_t> ParseInt(std::string_view text, const Culture& culture = FixedCulture());

// The general form with 7 significant digits, rounded half away from zero; the exponent form
// ("1E+07", "9E-05", at least two exponent digits) when the decimal exponent is 7 or more or
// below -4; trailing zeros dropped; negative zero written "0"; "NaN", "Infinity", "-Infinity".
std::string FormatFloat(float value, const Culture& culture = FixedCulture());

// Optional white space and sign; digits, in which the culture's group separator may follow any
// digit before the decimal separator; an optional decimal separator and digits (".5" and "5."
// both read); an optional exponent ("e" or "E", optional sign, digits); optional white space.
// At least one digit is required. "NaN", "Infinity", a bare or half exponent ("1e", "1e+"), and
// values beyond the float range (after rounding to a float) give nothing; values too small for
// a float read as zero.
std::optional<float> ParseFloat(std::string_view text, const Culture& culture = FixedCulture());

// "True" or "False".
std::string FormatBool(bool value);

// "True" or "False" in any letter case, ignoring white space (Unicode white space included)
// and NUL characters around it.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace krl::text

#pragma once
// Dates and times as text, and the local clock.
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/Culture.h"

namespace krl::text {

// A local date and time as plain fields: month 1-12, day 1-31, hour 0-23.
struct DateTimeFields {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const DateTimeFields&) const = default;
};

// A custom date pattern: d dd (day), M MM (month), y yy (year modulo 100), yyy yyyy ... (the
// year, zero-padded to that many digits), h hh (12-hour), H HH, m mm, s ss, t tt (first letter
// or whole AM/PM designator), "/" and ":" (the culture's separators), '...' and "..." literal
// text, \x for x, % before a single specifier; anything else as it stands. Day and month names
// are not supported: ddd and MMM give the two-digit number.
std::string FormatDateTime(const DateTimeFields& t, std::string_view pattern,
                           const Culture& culture = FixedCulture());

// The general form: short date, a blank, long time ("12/18/2026 2:05:09 PM").
std::string FormatGeneralDateTime(const DateTimeFields& t, const Culture& culture = FixedCulture());

// The local clock, to the second; Today() is the date at midnight.
DateTimeFields Now();
DateTimeFields Today();
// Pins what Now() and Today() return (tests and reproducible runs); nullopt goes back to the
// system clock.
void SetClockOverride(std::optional<DateTimeFields> fixed);

// Whole seconds as minutes and two-digit seconds: 104 -> "1:44", 9 -> "0:09". Negative values
// count as 0.
std::string FormatMinSec(int seconds);

}  // namespace krl::text

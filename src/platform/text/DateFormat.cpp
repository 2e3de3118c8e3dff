/*
 * Writes dates and times as text from a pattern, and supplies the local time. FormatDateTime walks
 * the pattern by runs of one repeated character, each run choosing a field and its width. Now
 * answers with the override when one is set, and Today builds on Now, so pinning the clock governs
 * both.
 */
#include "platform/text/DateFormat.h"

#include <ctime>

#include "platform/engine/RuntimeContext.h"

namespace krl::text {
namespace {

// The sign is not counted in the width: -5 at width 2 gives "-05". Longer numbers are never cut.
void AppendPadded(std::string& out, long long value, int width) {
  bool negative = value < 0;
  std::string digits = std::to_string(negative ? -value : value);
  if (negative) out += '-';
  for (int i = static_cast<int>(digits.size()); i < width; ++i) out += '0';
  out += digits;
}

std::optional<DateTimeFields>& ClockOverride() {
  return RuntimeContext::Current().Get<std::optional<DateTimeFields>>();
}

}  // namespace

std::string FormatDateTime(const DateTimeFields& t, std::string_view p, const Culture& culture) {
  std::string out;
  size_t i = 0;
  while (i < p.size()) {
    char c = p[i];
    size_t run = 1;
    while (i + run < p.size() && p[i + run] == c) ++run;
    int count = static_cast<int>(run);
    int upTo2 = count < 2 ? count : 2;
    switch (c) {
      case 'd':
        AppendPadded(out, t.day, upTo2);
        break;
      case 'M':
        AppendPadded(out, t.month, upTo2);
        break;
      case 'y':
        if (count <= 2) {
          // For 2005, "y" gives "5" and "yy" gives "05".
          AppendPadded(out, t.year % 100, count);
        } else {
          AppendPadded(out, t.year, count);
        }
        break;
      case 'h': {
        int h = t.hour % 12;
        // Hours 0 and 12 both show as 12.
        AppendPadded(out, h == 0 ? 12 : h, upTo2);
        break;
      }
      case 'H':
        AppendPadded(out, t.hour, upTo2);
        break;
      case 'm':
        AppendPadded(out, t.minute, upTo2);
        break;
      case 's':
        AppendPadded(out, t.second, upTo2);
        break;
      case 't': {
        const std::string& designator = t.hour < 12 ? culture.amDesignator : culture.pmDesignator;
        out += count == 1 ? designator.substr(0, 1) : designator;
        break;
      }
      case '/':
        out += culture.dateSeparator;
        // Only one character is consumed, so "//" writes the separator twice.
        run = 1;
        break;
      case ':':
        out += culture.timeSeparator;
        run = 1;
        break;
      case '\'':
      case '"': {
        size_t j = i + 1;
        while (j < p.size() && p[j] != c) out += p[j++];
        // Skips both quotes: 'at' starting at 0 has j = 3 and a run of 4. Without a closing quote,
        // the rest of the pattern is literal.
        run = (j < p.size() ? j + 1 : j) - i;
        break;
      }
      case '\\':
        if (i + 1 < p.size()) out += p[i + 1];
        // A backslash that ends the pattern writes nothing.
        run = i + 1 < p.size() ? 2 : 1;
        break;
      case '%':
        run = 1;
        break;
      default:
        out.append(p.substr(i, run));
        break;
    }
    i += run;
  }
  return out;
}

std::string FormatGeneralDateTime(const DateTimeFields& t, const Culture& culture) {
  return FormatDateTime(t, culture.shortDatePattern, culture) + " " +
         FormatDateTime(t, culture.longTimePattern, culture);
}

DateTimeFields Now() {
  if (ClockOverride()) return *ClockOverride();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0. A leap second, 60, is held at 59.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec < 60 ? local.tm_sec : 59};
}

DateTimeFields Today() {
  DateTimeFields t = Now();
  t.hour = t.minute = t.second = 0;
  return t;
}

void SetClockOverride(std::optional<DateTimeFields> fixed) { ClockOverride() = fixed; }

std::string FormatMinSec(int seconds) {
  if (seconds < 0) seconds = 0;
  // Minutes do not roll over into hours: 3725 gives "62:05".
  std::string out = std::to_string(seconds / 60) + ":";
  AppendPadded(out, seconds % 60, 2);
  return out;
}

}  // namespace krl::text

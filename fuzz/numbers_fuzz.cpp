// The number and bool readers on arbitrary text, under the game's culture and a comma culture.
// Whatever they accept must format to a text that reads back to the same value; floats are
// written with 7 significant digits, so they read back within 7 significant digits, and a second
// round trip drifts no further from the first value. The same text back is not promised: the
// float nearest to a 7-digit text may itself format to another 7-digit text (1.00000008e-38
// writes "1E-38", whose float is 9.99999935e-39, below the normal range). The first byte also
// picks a pattern to format with, which must never crash.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "platform/text/NumberFormat.h"
#include "platform/text/NumberPattern.h"
#include "platform/text/Utf8.h"

namespace {

using namespace krl::text;

void Check(std::string_view text, const Culture& culture) {
  if (std::optional<int32_t> i = ParseInt(text, culture)) {
    std::optional<int32_t> back = ParseInt(FormatInt(*i, culture), culture);
    if (!back || *back != *i) std::abort();
    // Every integer text is also a float text.
    if (!ParseFloat(text, culture)) std::abort();
  }
  if (std::optional<float> f = ParseFloat(text, culture)) {
    if (!std::isfinite(*f)) std::abort();
    std::string formatted = FormatFloat(*f, culture);
    std::optional<float> back = ParseFloat(formatted, culture);
    if (!back) std::abort();
    float tolerance = std::max(std::fabs(*f) * 1e-6f, std::numeric_limits<float>::denorm_min());
    if (std::fabs(*back - *f) > tolerance) std::abort();
    std::optional<float> again = ParseFloat(FormatFloat(*back, culture), culture);
    if (!again || std::fabs(*again - *f) > tolerance) std::abort();
  }
  if (std::optional<bool> b = ParseBool(text)) {
    if (ParseBool(FormatBool(*b)) != b) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  static const Culture kComma = [] {
    Culture c;
    c.decimalSeparator = ",";
    c.groupSeparator = ".";
    c.groupSizes = {3, 2};
    return c;
  }();
  Check(text, FixedCulture());
  Check(text, kComma);

  // Pattern formatting: the text itself is the pattern.
  float f = 0.0f;
  if (size >= 4) std::copy(data, data + 4, reinterpret_cast<uint8_t*>(&f));
  std::string a = FormatPattern(f, text);
  std::string b = FormatPattern(static_cast<int64_t>(size) * 7919 - 40000, text, kComma);
  if (IsValidUtf8(text) && (!IsValidUtf8(a) || !IsValidUtf8(b))) {
    // Patterns copy their literal text, so valid text stays valid; digits and separators are
    // ASCII or come from the culture.
    std::abort();
  }
  if (DecodeUtf8(text).size() < size) std::abort();  // replacements never shrink the text
  return 0;
}

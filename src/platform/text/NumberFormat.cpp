#include "platform/text/NumberFormat.h"

#include <charconv>
#include <cmath>

#include "platform/text/Digits.h"

namespace krl::text {
namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True and advances `pos` past `token` when the text continues with it; an empty token never
// matches.
bool Take(std::string_view text, size_t& pos, std::string_view token) {
  if (token.empty() || text.substr(pos, token.size()) != token) return false;
  pos += token.size();
  return true;
}

void SkipWhite(std::string_view text, size_t& pos) {
  while (pos < text.size() && IsWhite(text[pos])) ++pos;
}

// A leading sign; true when it is the negative one.
bool TakeSign(std::string_view text, size_t& pos, const Culture& culture) {
  if (Take(text, pos, culture.positiveSign)) return false;
  return Take(text, pos, culture.negativeSign);
}

}  // namespace

std::string FormatInt(int64_t value, const Culture& culture) {
  uint64_t mag = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, mag);
  std::string out = value < 0 ? culture.negativeSign : std::string();
  out.append(buf, res.ptr);
  return out;
}

std::optional<int32_t> ParseInt(std::string_view text, const Culture& culture) {
  size_t pos = 0;
  SkipWhite(text, pos);
  bool negative = TakeSign(text, pos, culture);
  size_t first = pos;
  uint64_t mag = 0;
  constexpr uint64_t kCap = uint64_t{1} << 32;  // beyond every 32-bit value; stops growth
  while (pos < text.size() && IsDigit(text[pos])) {
    if (mag < kCap) mag = mag * 10 + static_cast<uint64_t>(text[pos] - '0');
    ++pos;
  }
  if (pos == first) return std::nullopt;
  SkipWhite(text, pos);
  if (pos != text.size()) return std::nullopt;
  if (negative) {
    if (mag > uint64_t{2147483648}) return std::nullopt;
    return static_cast<int32_t>(-static_cast<int64_t>(mag));
  }
  if (mag > uint64_t{2147483647}) return std::nullopt;
  return static_cast<int32_t>(mag);
}

std::string FormatFloat(float value, const Culture& culture) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  constexpr int kPrecision = 7;
  detail::Digits n = detail::FloatDigits(value, kPrecision);
  if (n.digits.empty()) return "0";
  std::string out = n.negative ? culture.negativeSign : std::string();
  const std::string& d = n.digits;
  size_t cur = 0;
  int digPos = n.scale;
  bool scientific = false;
  if (digPos > kPrecision || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  if (digPos > 0) {
    do out += cur < d.size() ? d[cur++] : '0';
    while (--digPos > 0);
  } else {
    out += '0';
  }
  if (cur < d.size() || digPos < 0) {
    out += culture.decimalSeparator;
    for (; digPos < 0; ++digPos) out += '0';
    out.append(d, cur);
  }
  if (scientific) {
    int e = n.scale - 1;
    out += 'E';
    out += e < 0 ? culture.negativeSign : culture.positiveSign;
    int mag = e < 0 ? -e : e;
    if (mag < 10) out += '0';
    out += std::to_string(mag);
  }
  return out;
}

std::optional<float> ParseFloat(std::string_view text, const Culture& culture) {
  size_t pos = 0;
  SkipWhite(text, pos);
  bool negative = TakeSign(text, pos, culture);

  std::string digits;  // significant digits, leading zeros dropped
  int64_t scale = 0;   // value = 0.digits x 10^scale
  bool anyDigit = false, decimal = false;
  while (pos < text.size()) {
    char c = text[pos];
    if (IsDigit(c)) {
      anyDigit = true;
      if (c != '0' || !digits.empty()) {
        digits += c;
        if (!decimal) ++scale;
      } else if (decimal) {
        --scale;
      }
      ++pos;
    } else if (!decimal && Take(text, pos, culture.decimalSeparator)) {
      decimal = true;
    } else if (anyDigit && !decimal && Take(text, pos, culture.groupSeparator)) {
      // Group separators are not checked against the group sizes.
    } else {
      break;
    }
  }
  if (!anyDigit) return std::nullopt;

  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    size_t p = pos + 1;
    bool expNegative = TakeSign(text, p, culture);
    if (p < text.size() && IsDigit(text[p])) {
      int64_t e = 0;
      for (; p < text.size() && IsDigit(text[p]); ++p) {
        if (e < 100000) e = e * 10 + (text[p] - '0');
      }
      scale += expNegative ? -e : e;
      pos = p;
    }
    // Otherwise the "e" is left unread and fails the check for trailing text below.
  }
  SkipWhite(text, pos);
  if (pos != text.size()) return std::nullopt;

  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) return 0.0f;  // any zero reads as positive zero
  // value lies in [10^(scale-1), 10^scale): far outside the float range either way.
  if (scale > 40) return std::nullopt;
  if (scale < -60) return negative ? -0.0f : 0.0f;
  // 800 digits decide the rounding of any double; a sticky 1 stands for the digits dropped.
  constexpr size_t kMaxDigits = 800;
  if (digits.size() > kMaxDigits) {
    digits.resize(kMaxDigits);
    digits += '1';
  }
  std::string canonical = "0." + digits + "e" + std::to_string(scale);
  double d = 0.0;
  auto res = std::from_chars(canonical.data(), canonical.data() + canonical.size(), d);
  if (res.ec != std::errc()) return std::nullopt;
  // Read as a double, then rounded to a float, as the save text's reader always has.
  float f = static_cast<float>(d);
  if (std::isinf(f)) return std::nullopt;
  return negative ? -f : f;
}

std::string FormatBool(bool value) { return value ? "True" : "False"; }

std::optional<bool> ParseBool(std::string_view text) {
  // White space in UTF-8, and NUL.
  static constexpr std::string_view kTrim[] = {
      std::string_view("\0", 1),
      "\t",
      "\n",
      "\v",
      "\f",
      "\r",
      " ",
      "\xC2\x85",      // next line
      "\xC2\xA0",      // no-break space
      "\xE1\x9A\x80",  // ogham space mark
      "\xE2\x80\x80",
      "\xE2\x80\x81",
      "\xE2\x80\x82",
      "\xE2\x80\x83",
      "\xE2\x80\x84",
      "\xE2\x80\x85",
      "\xE2\x80\x86",
      "\xE2\x80\x87",
      "\xE2\x80\x88",
      "\xE2\x80\x89",
      "\xE2\x80\x8A",  // en quad .. hair space
      "\xE2\x80\xA8",
      "\xE2\x80\xA9",  // line and paragraph separators
      "\xE2\x80\xAF",  // narrow no-break space
      "\xE2\x81\x9F",  // medium mathematical space
      "\xE3\x80\x80",  // ideographic space
  };
  bool trimmed = true;
  while (trimmed && !text.empty()) {
    trimmed = false;
    for (std::string_view w : kTrim) {
      if (text.starts_with(w)) {
        text.remove_prefix(w.size());
        trimmed = true;
      }
      if (text.ends_with(w)) {
        text.remove_suffix(w.size());
        trimmed = true;
      }
    }
  }
  auto equalsIgnoringCase = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
      char c = text[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != word[i]) return false;
    }
    return true;
  };
  if (equalsIgnoringCase("true")) return true;
  if (equalsIgnoringCase("false")) return false;
  return std::nullopt;
}

}  // namespace krl::text

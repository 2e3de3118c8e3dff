#include "platform/text/Utf8.h"

namespace krl::text {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at p, or 0; `consumed` is then how many bytes make up the
// ill-formed part (at least 1).
size_t SequenceAt(const uint8_t* p, size_t left, size_t& consumed) {
  uint8_t b = p[0];
  if (b < 0x80) return 1;
  size_t need;
  uint8_t lo = 0x80, hi = 0xBF;  // range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    need = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 3;
    if (b == 0xE0) lo = 0xA0;  // no overlong forms
    if (b == 0xED) hi = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 4;
    if (b == 0xF0) lo = 0x90;  // no overlong forms
    if (b == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    consumed = 1;
    return 0;
  }
  size_t i = 1;
  for (; i < need && i < left; ++i) {
    uint8_t c = p[i];
    uint8_t l = i == 1 ? lo : 0x80, h = i == 1 ? hi : 0xBF;
    if (c < l || c > h) break;
  }
  if (i == need) return need;
  consumed = i;
  return 0;
}

std::string Decode(const uint8_t* p, size_t n) {
  std::string out;
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    size_t bad = 0;
    size_t len = SequenceAt(p + i, n - i, bad);
    if (len > 0) {
      out.append(reinterpret_cast<const char*>(p + i), len);
      i += len;
    } else {
      out += kReplacement;
      i += bad;
    }
  }
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeUtf8(std::string_view text) {
  std::string valid = DecodeUtf8(text);
  return std::vector<uint8_t>(valid.begin(), valid.end());
}

std::string DecodeUtf8(std::span<const uint8_t> bytes) {
  return Decode(bytes.data(), bytes.size());
}

std::string DecodeUtf8(std::string_view bytes) {
  return Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t i = 0;
  while (i < bytes.size()) {
    size_t bad = 0;
    size_t len = SequenceAt(p + i, bytes.size() - i, bad);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

}  // namespace krl::text

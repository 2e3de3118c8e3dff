/*
 * Decodes UTF-8 one character at a time; counting, trimming and checking a name all advance by the
 * byte length FirstCharacter returns. That length is at least 1 for text that is not empty, which
 * is what ends their loops. A bad byte is stepped over alone, so decoding starts afresh at the
 * next one.
 */
#include "frontend/kernel/NickNameRules.h"

namespace krl::frontendkernel {

CharacterSpan FirstCharacter(std::string_view text) {
  if (text.empty()) return {};
  const auto b0 = static_cast<unsigned char>(text[0]);
  if (b0 < 0x80) return {1, b0, true};
  std::size_t len = 0;
  char32_t cp = 0;
  char32_t least = 0;  // the smallest code point of that length: shorter forms are ill-formed
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
    least = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
    least = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
    least = 0x10000;
  } else {
    return {1, 0xFFFD, false};
  }
  if (text.size() < len) return {1, 0xFFFD, false};
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return {1, 0xFFFD, false};
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
    cp = (cp << 6) | (b & 0x3F);
  }
  // C0 AF decodes to 0x2F, below the two-byte least of 0x80, so it is refused as an overlong form;
  // surrogates and values past the end of Unicode fail here too.
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {1, 0xFFFD, false};
  return {len, cp, true};
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t n = 0;
  while (!text.empty()) {
    text.remove_prefix(FirstCharacter(text).bytes);
    ++n;
  }
  return n;
}

// Scans from the front so that its boundaries match CharacterCount even around bad bytes; empty
// text stays empty.
std::string_view WithoutLastCharacter(std::string_view text) {
  std::size_t last = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    last = pos;
    pos += FirstCharacter(text.substr(pos)).bytes;
  }
  return text.substr(0, last);
}

namespace {

bool IsSpace(char32_t c) {
  switch (c) {
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

bool RefusedInName(const CharacterSpan& c) {
  return !c.wellFormed || IsSpace(c.codePoint) || IsControl(c.codePoint) || c.codePoint == U'|';
}

// A refused character does not end the scan, so the length covers the whole name and refusals can
// add up: "|" alone is both refused and too short.
NameCheck CheckNickName(std::string_view name) {
  NameCheck check;
  std::size_t length = 0;
  for (std::string_view rest = name; !rest.empty(); ++length) {
    const CharacterSpan c = FirstCharacter(rest);
    if (RefusedInName(c)) check.refusedCharacter = true;
    rest.remove_prefix(c.bytes);
  }
  check.tooShort = length < kNameShortest;
  check.tooLong = length > kNameLongest;
  return check;
}

}  // namespace krl::frontendkernel

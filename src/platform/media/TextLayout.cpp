/*
 * Places lines of already measured text around an anchor point and reads UTF-8 one character at a
 * time. The two functions share no state; the caller owns the widths, the output span and the read
 * position.
 */
#include "platform/media/TextLayout.h"

#include <algorithm>

namespace krl {

TextBox LayoutText(std::span<const float> lineWidths, float lineHeight, TextAnchor anchor,
                   TextAlignment alignment, std::span<TextLine> out) {
  TextBox box;
  for (float w : lineWidths) box.width = std::max(box.width, w);
  box.height = lineHeight * static_cast<float>(lineWidths.size());
  const int a = static_cast<int>(anchor);
  // Relies on the enum's row-by-row order: LowerCenter is 7, so column 1 and row 2.
  const int column = a % 3, row = a / 3;  // left/centre/right, upper/middle/lower
  box.left = -box.width * 0.5f * static_cast<float>(column);
  // Row 0 puts the bottom a full height below the anchor point, row 2 puts it level with it.
  box.bottom = -box.height * (1.0f - 0.5f * static_cast<float>(row));
  const float top = box.bottom + box.height;
  for (std::size_t i = 0; i < lineWidths.size() && i < out.size(); ++i) {
    const float w = lineWidths[i], spare = box.width - w;
    float x = box.left;
    if (alignment == TextAlignment::Center) x += spare * 0.5f;
    if (alignment == TextAlignment::Right) x += spare;
    out[i] = {x, top - lineHeight * static_cast<float>(i + 1), w};
  }
  return box;
}

// `at` must be below s.size(), as the first byte is read unchecked.
char32_t NextCodepoint(std::string_view s, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = byte(at);
  int extra = 0;
  // `least` is the smallest value that needs this many bytes: C0 80 decodes to 0, under 0x80, and
  // is refused.
  char32_t cp = 0, least = 0;
  if (c < 0x80) {
    ++at;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1, cp = c & 0x1F, least = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2, cp = c & 0x0F, least = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3, cp = c & 0x07, least = 0x10000;
  } else {
    ++at;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const std::size_t i = at + static_cast<std::size_t>(k);
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and values past the last plane are not characters.
  if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    ++at;
    return 0xFFFD;
  }
  at += static_cast<std::size_t>(extra) + 1;
  return cp;
}

}  // namespace krl

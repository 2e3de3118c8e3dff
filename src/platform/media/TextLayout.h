#pragma once
// Where the lines of a text go around its anchor point, and the UTF-8 reading of its characters.
// Pure: the renderer measures the lines with the font and hands the widths in.
#include <cstddef>
#include <span>
#include <string_view>

#include "platform/media/TextMesh.h"

namespace krl {

// A line's box, relative to the anchor point, y up.
struct TextLine {
  float x = 0;  // left edge
  float y = 0;  // bottom edge
  float width = 0;
};

// The box of the whole text, relative to the anchor point, y up.
struct TextBox {
  float left = 0, bottom = 0, width = 0, height = 0;
};

// The text's box is as wide as its widest line and `lineHeight` tall a line; the anchor names the
// box's point that sits on the anchor point (UpperLeft: its top-left corner), and the alignment
// places each line inside the box. `out` gets one entry per width (it must hold as many).
TextBox LayoutText(std::span<const float> lineWidths, float lineHeight, TextAnchor anchor,
                   TextAlignment alignment, std::span<TextLine> out);

// The character starting at `at`, which moves past it. A malformed sequence gives U+FFFD and
// moves one byte.
char32_t NextCodepoint(std::string_view s, std::size_t& at);

}  // namespace krl

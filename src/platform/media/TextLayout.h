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

// The lines a text is drawn in: one per '\n' (a '\r' before it dropped), each broken further at
// its spaces where it would be wider than `maxWidth` (0 or less: no limit); the space at a break
// is not drawn. `width(line)` measures a line in the units of `maxWidth`.
template <typename Measure, typename Out>
void BreakLines(std::string_view text, float maxWidth, Measure width, Out& out) {
  out.clear();
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (maxWidth > 0 && width(line) > maxWidth) {
      // The last space that keeps the line within the limit, else the first one.
      size_t cut = std::string_view::npos;
      for (size_t sp = line.find(' '); sp != std::string_view::npos; sp = line.find(' ', sp + 1)) {
        if (cut != std::string_view::npos && width(line.substr(0, sp)) > maxWidth) break;
        cut = sp;
      }
      if (cut == std::string_view::npos) break;
      out.push_back(line.substr(0, cut));
      line.remove_prefix(cut + 1);
    }
    out.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

// The character starting at `at`, which moves past it. A malformed sequence gives U+FFFD and
// moves one byte.
char32_t NextCodepoint(std::string_view s, std::size_t& at);

}  // namespace krl

/*
 * Turns the world into pixels in two stages: the render list is built for the current state, then
 * its passes are drawn item by item onto a canvas over the image. List, glyphs and font choice sit
 * in one RendererState held by the run's context, so they outlast a frame. The memo overload puts
 * a byte description of the list between the stages and skips the drawing when that description
 * matches the last one. Scene texts and window lines share one text routine, and the font is
 * loaded only when the first text is drawn.
 */
#include "platform/media/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/engine/RuntimeContext.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/media/GlyphCache.h"
#include "platform/media/Rasterizer.h"
#include "platform/media/RenderList.h"
#include "platform/media/TextLayout.h"
#include "platform/media/TextMesh.h"

namespace krl {

namespace {

// A run's renderer: the list and the glyphs are kept from frame to frame.
struct RendererState {
  RenderList list;
  GlyphCache glyphs;
  std::string fontPath = kDefaultTextFont;
  bool fontTried = false;
  // Scratch of one text.
  std::vector<std::string_view> lineTexts;
  std::vector<float> widths;
  std::vector<TextLine> lines;
};

void LoadFont(RendererState& s) {
  if (s.fontTried) return;
  // Set before the load, so that a font that fails is neither read again nor logged again for each
  // text.
  s.fontTried = true;
  std::string why;
  if (!s.glyphs.Load(s.fontPath, why))
    Debug::Log("renderer: font ", s.fontPath, " ", why, "; texts show as bars");
}

// Without a font a character is half an em wide.
constexpr float kBarCharacterWidth = 0.55f;

// How one text is drawn: a scene's text mesh, or a line the window draws over the picture.
struct TextLook {
  float lineSpacing = 1.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  Color color = Color::white();
  float wrapEms = 0.0f;
};

void DrawText(RendererState& s, Canvas& canvas, std::string_view text, const TextLook& mesh,
              Vec2 at, float em, float sx, float sy) {
  // Glyphs come in whole pixel sizes, so the em is scaled by the vertical factor and rounded: an
  // em of 20.4 at sy 1.5 is 30.6 and gives 31. All measuring below uses this px, which keeps the
  // layout in step with the glyphs drawn.
  const int px = std::clamp(static_cast<int>(std::lround(em * sy)), 1, GlyphCache::kMaxPixels);
  const bool font = s.glyphs.loaded();
  auto measure = [&](std::string_view line) {
    float w = 0;
    for (size_t i = 0; i < line.size();) {
      const char32_t c = NextCodepoint(line, i);
      w += font ? s.glyphs.Get(c, px).advance : kBarCharacterWidth * static_cast<float>(px);
    }
    return w;
  };
  // The wrap width is in ems and becomes image pixels here; a width that is not finite counts as
  // 0.
  const float wrap = std::isfinite(mesh.wrapEms) ? mesh.wrapEms * static_cast<float>(px) : 0.0f;
  BreakLines(text, wrap, measure, s.lineTexts);
  s.widths.clear();
  for (std::string_view line : s.lineTexts) s.widths.push_back(measure(line));
  const float spacing = std::isfinite(mesh.lineSpacing) ? mesh.lineSpacing : 1.0f;
  const float lineHeight = s.glyphs.LineHeight(px) * spacing;
  s.lines.resize(s.widths.size());
  LayoutText(s.widths, lineHeight, mesh.anchor, mesh.alignment, s.lines);
  const float ax = at.x * sx, ay = at.y * sy;
  const float ascender = s.glyphs.Ascender(px);
  for (size_t i = 0; i < s.lines.size(); ++i) {
    const TextLine& l = s.lines[i];
    if (!font) {
      // A negative lineSpacing makes lineHeight negative; the bar still gets a positive height.
      canvas.FillRect(ax + l.x, ay + l.y, ax + l.x + l.width, ay + l.y + std::fabs(lineHeight),
                      mesh.color);
      continue;
    }
    // l.y is the bottom of the line's box and y grows upwards, so the baseline lies one ascender
    // below the box's top. With the bottom at 100, a line height of 24 and an ascender of 18 it is
    // 106; a glyph whose top is 14 then starts at row 119.
    const int baseline = static_cast<int>(std::floor(ay + l.y + lineHeight - ascender));
    float pen = ax + l.x;
    std::string_view line = s.lineTexts[i];
    for (size_t k = 0; k < line.size();) {
      const Glyph& g = s.glyphs.Get(NextCodepoint(line, k), px);
      // A glyph without pixels, such as a space, draws nothing but still moves the pen.
      if (g.width > 0 && g.rows > 0)
        canvas.DrawCoverage(static_cast<int>(std::floor(pen)) + g.left, baseline + g.top - 1,
                            s.glyphs.Bitmap(g), g.width, g.rows, g.width, mesh.color);
      pen += g.advance;
    }
  }
}

}  // namespace

void SetTextFont(std::string path) {
  RendererState& s = RuntimeContext::Current().Get<RendererState>();
  s.fontPath = std::move(path);
  // Lets the next text drawn load the new path.
  s.fontTried = false;
}

namespace {

// Appends the value's raw bytes, which are later compared as they are, so T must be a plain type
// without padding or pointers to its content.
template <typename T>
void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Every value the drawing of the built list reads, in drawing order.
void Describe(const RendererState& s, std::string& out) {
  out.clear();
  Put(out, s.list.screenWidth());
  Put(out, s.list.screenHeight());
  Put(out, s.list.picture());
  Put(out, s.glyphs.loaded());
  // The description is taken before Draw loads the font, so the frame after the first text differs
  // here and is drawn once more.
  Put(out, s.fontTried);
  // Lengths go before the strings, so that the end of one value cannot be taken for the start of
  // the next.
  Put(out, s.fontPath.size());
  out += s.fontPath;
  for (const RenderPass& pass : s.list.passes()) {
    Put(out, pass.view.pixelWidth);
    Put(out, pass.view.pixelHeight);
    Put(out, pass.items.size());
    for (const DrawItem& item : pass.items) {
      Put(out, item.kind);
      if (item.kind == DrawItem::Kind::Text) {
        const ScreenText& t = pass.texts[item.index];
        const TextMesh& m = *t.mesh;
        Put(out, t.at);
        Put(out, t.em);
        Put(out, m.color);
        Put(out, m.lineSpacing);
        Put(out, m.wrapEms);
        Put(out, m.anchor);
        Put(out, m.alignment);
        Put(out, m.text().size());
        out += m.text();
        continue;
      }
      const ScreenPolygon& p = pass.polygons[item.index];
      Put(out, p.count);
      Put(out, p.color);
      out.append(reinterpret_cast<const char*>(p.points),
                 sizeof(Vec2) * static_cast<size_t>(std::clamp(p.count, 0, p.kMaxPoints)));
    }
  }
}

// The built list, drawn over the background: the screen's picture, black bars around it.
void Draw(RendererState& s, RenderImage& image) {
  Canvas canvas(image);
  const float sx = static_cast<float>(image.width()) / static_cast<float>(s.list.screenWidth());
  const float sy = static_cast<float>(image.height()) / static_cast<float>(s.list.screenHeight());
  const ScreenRect picture = s.list.picture();
  // Both edges are rounded, not the width: a picture from 125 to 875 at sx 0.5 runs from 62.5 to
  // 437.5 and covers pixels 63 up to 438.
  const int x0 = static_cast<int>(std::lround(static_cast<float>(picture.x) * sx));
  const int y0 = static_cast<int>(std::lround(static_cast<float>(picture.y) * sy));
  const int x1 = static_cast<int>(std::lround(static_cast<float>(picture.x + picture.width) * sx));
  const int y1 = static_cast<int>(std::lround(static_cast<float>(picture.y + picture.height) * sy));
  if (x0 > 0 || y0 > 0 || x1 < image.width() || y1 < image.height()) {
    // The bars are painted over the whole image before the clip is set; afterwards the background
    // clear has to stay inside the picture.
    canvas.Clear(kRenderBars);
    canvas.SetClip(x0, y0, x1, y1);
  }
  canvas.Clear(kRenderBackground);
  for (const RenderPass& pass : s.list.passes()) {
    for (const DrawItem& item : pass.items) {
      if (item.kind == DrawItem::Kind::Text) {
        LoadFont(s);
        const ScreenText& t = pass.texts[item.index];
        const TextMesh& m = *t.mesh;
        DrawText(s, canvas, m.text(), {m.lineSpacing, m.anchor, m.alignment, m.color, m.wrapEms},
                 t.at, t.em, sx, sy);
        continue;
      }
      const ScreenPolygon& p = pass.polygons[item.index];
      Vec2 points[ScreenPolygon::kMaxPoints];
      for (int i = 0; i < p.count; ++i) points[i] = {p.points[i].x * sx, p.points[i].y * sy};
      canvas.FillConvex(points, p.count, p.color);
    }
  }
}

}  // namespace

void RenderWorld(const World& world, RenderImage& image) {
  if (image.empty()) return;
  RendererState& s = world.context().Get<RendererState>();
  s.list.Build(world);
  Draw(s, image);
}

bool RenderWorld(const World& world, RenderImage& image, RenderMemo& memo) {
  if (image.empty()) return false;
  RendererState& s = world.context().Get<RendererState>();
  s.list.Build(world);
  Describe(s, memo.next);
  // The list is built and described on each call; only the drawing is saved. The image's address
  // and size are checked apart because the description holds the screen's size, not the image's,
  // and a blank image is drawn even when the description matches.
  if (memo.image == &image && memo.width == image.width() && memo.height == image.height() &&
      !image.blank() && memo.next == memo.drawn)
    return false;
  // Swapping keeps both strings' memory for the next frame; the old description is overwritten
  // then.
  memo.drawn.swap(memo.next);
  memo.image = &image;
  memo.width = image.width();
  memo.height = image.height();
  Draw(s, image);
  return true;
}

}  // namespace krl

namespace krl {

void DrawImageText(const World& world, RenderImage& image, std::string_view text, Vec2 centre,
                   float emPixels, Color color) {
  if (image.empty() || text.empty()) return;
  RendererState& s = world.context().Get<RendererState>();
  LoadFont(s);
  Canvas canvas(image);
  // The centre and em are already in image pixels, hence both scales of 1; wrapEms keeps its
  // default of 0.
  DrawText(s, canvas, text, {1.0f, TextAnchor::MiddleCenter, TextAlignment::Center, color}, centre,
           emPixels, 1.0f, 1.0f);
}

}  // namespace krl

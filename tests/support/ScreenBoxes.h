#pragma once
// Where a quad or a text lands on the screen through a camera, in pixels, as the
// renderer draws it (texts measured in the font they are drawn in and broken into lines as it
// breaks them), so that a test can say a text stays inside its panel or clear of a button.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/media/Camera.h"
#include "platform/media/GlyphCache.h"
#include "platform/media/RenderList.h"
#include "platform/media/TextLayout.h"
#include "platform/media/TextMesh.h"
#include "platform/media/Visual.h"

namespace krl::test {

struct ScreenBox {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  void Add(Vec3 p) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  bool Holds(const ScreenBox& b) const {
    return b.left >= left && b.right <= right && b.bottom >= bottom && b.top <= top;
  }
  // The box with `by` pixels more on every side.
  ScreenBox Grown(float by) const { return {left - by, bottom - by, right + by, top + by}; }
  // Whether the two share at least `least` of b's area (and some area, however little).
  bool Overlaps(const ScreenBox& b, float least) const {
    const float w = std::min(right, b.right) - std::max(left, b.left);
    const float h = std::min(top, b.top) - std::max(bottom, b.bottom);
    return w > 0 && h > 0 && w * h >= least * (b.right - b.left) * (b.top - b.bottom);
  }
  // Whether the two share any area at all.
  bool Meets(const ScreenBox& b) const { return Overlaps(b, 0.0f); }
};

// The box of the object's first quad.
inline ScreenBox QuadBoxOn(const Camera& cam, const GameObject& go) {
  const Visual* v = go.GetComponent<Visual>();
  const CameraView::Projector p = cam.View().MakeProjector();
  ScreenBox b;
  if (!v) return b;
  for (float sx : {-0.5f, 0.5f})
    for (float sy : {-0.5f, 0.5f}) {
      const Vec3 local = v->center + Vec3{v->size.x * sx, v->size.y * sy, 0.0f};
      b.Add(p.ToScreen(p.ToView(go.transform().TransformPoint(local))));
    }
  return b;
}

// A text's lines at `px` pixels to the em, `spacing` times the font's line height apart, broken
// and laid out about its anchor as the renderer lays them out (the font loaded on first use).
inline TextBox LaidOut(GlyphCache& glyphs, const TextMesh& t, int px, float spacing = 1.0f) {
  if (!glyphs.loaded()) {
    std::string why;
    glyphs.Load(kDefaultTextFont, why);
  }
  auto measure = [&](std::string_view line) {
    float w = 0;
    size_t i = 0;
    while (i < line.size()) w += glyphs.Get(NextCodepoint(line, i), px).advance;
    return w;
  };
  std::vector<std::string_view> texts;
  BreakLines(t.text(), t.wrapEms * static_cast<float>(px), measure, texts);
  std::vector<float> widths;
  for (std::string_view l : texts) widths.push_back(measure(l));
  std::vector<TextLine> lines(widths.size());
  return LayoutText(widths, glyphs.LineHeight(px) * spacing, t.anchor, t.alignment, lines);
}

inline ScreenBox TextBoxOn(GlyphCache& glyphs, const Camera& cam, const TextMesh& t) {
  const GameObject& go = t.gameObject();
  const CameraView view = cam.View();
  const Vec3 at = view.WorldToScreenPoint(go.transform().position());
  const Vec3 up =
      view.WorldToScreenPoint(go.transform().position() + Vec3{0.0f, TextEmHeight(t), 0.0f});
  const int px = std::max(1, static_cast<int>(std::lround(up.y - at.y)));
  const TextBox tb = LaidOut(glyphs, t, px);
  ScreenBox b;
  b.Add({at.x + tb.left, at.y + tb.bottom, 0});
  b.Add({at.x + tb.left + tb.width, at.y + tb.bottom + tb.height, 0});
  return b;
}

}  // namespace krl::test

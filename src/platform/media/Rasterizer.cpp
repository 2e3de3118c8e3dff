/*
 * Polygons are filled row by row: the line through a row's pixel centres is cut with the edges to
 * find a left and a right x, and Span blends the pixels between. Glyph bitmaps have no edges to
 * cut and are blended pixel by pixel. Both turn the colour into bytes first and weigh it from 0 to
 * 256, where 256 replaces the old pixel. SetClip keeps the clip rectangle inside the image, so
 * clipping to it is also the bounds check for the pixel writes.
 */
#include "platform/media/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace krl {

namespace {

uint8_t ToByte(float v) {
  // Written as a negation so that a value that is not a number also gives 0 and never reaches the
  // cast.
  if (!(v > 0)) return 0;
  if (v >= 1) return 255;
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// The first pixel whose centre is at or past `v`.
int FirstCentreAtOrPast(float v) { return static_cast<int>(std::ceil(v - 0.5f)); }

uint8_t Mix(uint8_t src, uint8_t dst, int a) {
  // The weights add up to 256 and the 128 rounds: 200 over 100 at a = 128 gives (25600 + 12800 +
  // 128) >> 8 = 150.
  return static_cast<uint8_t>((src * a + dst * (256 - a) + 128) >> 8);
}

}  // namespace

Color32 ToColor32(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

void Canvas::SetClip(int x0, int y0, int x1, int y1) {
  clipX0_ = std::clamp(x0, 0, width_);
  clipY0_ = std::clamp(y0, 0, height_);
  // Clamped from the near corner, so reversed bounds give an empty rectangle.
  clipX1_ = std::clamp(x1, clipX0_, width_);
  clipY1_ = std::clamp(y1, clipY0_, height_);
}

void Canvas::Clear(Color32 c) {
  if (!pixels_) return;
  c.a = 255;
  for (int y = clipY0_; y < clipY1_; ++y) {
    Color32* row = pixels_ + static_cast<size_t>(y) * static_cast<size_t>(width_);
    std::fill(row + clipX0_, row + clipX1_, c);
  }
}

void Canvas::Span(int y, int x0, int x1, Color32 c, int alpha) {
  x0 = std::max(x0, clipX0_);
  x1 = std::min(x1, clipX1_);
  if (x0 >= x1 || alpha <= 0) return;
  Color32* row = pixels_ + static_cast<size_t>(y) * static_cast<size_t>(width_);
  if (alpha >= 256) {
    std::fill(row + x0, row + x1, Color32{c.r, c.g, c.b, 255});
    return;
  }
  for (int x = x0; x < x1; ++x) {
    Color32& d = row[x];
    d = {Mix(c.r, d.r, alpha), Mix(c.g, d.g, alpha), Mix(c.b, d.b, alpha), 255};
  }
}

void Canvas::FillConvex(const Vec2* p, int n, Color color) {
  if (!pixels_ || n < 3) return;
  const Color32 c = ToColor32(color);
  const int alpha = c.a == 255 ? 256 : c.a;
  if (alpha == 0) return;
  float y0 = p[0].y, y1 = p[0].y;
  for (int i = 1; i < n; ++i) y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
  if (!(y0 <= y1)) return;  // a point not a number
  const float hf = static_cast<float>(height_);
  // Clamping before the conversion to int keeps huge coordinates in its range, and the extra pixel
  // on either side still lies outside the image.
  const int r0 = std::max(clipY0_, FirstCentreAtOrPast(std::clamp(y0, -1.0f, hf + 1.0f)));
  // The end row is exclusive: y from 1.5 to 3.5 gives rows 1 and 2, as centre 1.5 counts and 3.5
  // does not.
  const int r1 = std::min(FirstCentreAtOrPast(std::clamp(y1, -1.0f, hf + 1.0f)), clipY1_);
  for (int r = r0; r < r1; ++r) {
    const float yc = static_cast<float>(r) + 0.5f;
    float xl = INFINITY, xr = -INFINITY;
    for (int i = 0; i < n; ++i) {
      // Each edge from its lower end, so that two polygons sharing it find the same x.
      Vec2 a = p[i], b = p[(i + 1) % n];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      // Both ends count, so a centre line through a corner meets both edges there; min and max
      // absorb the repeated x.
      if (yc < a.y || yc > b.y) continue;
      const float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
      xl = std::min(xl, x);
      xr = std::max(xr, x);
    }
    if (!(xl < xr)) continue;  // also a point not a number
    const float wf = static_cast<float>(width_);
    Span(r, FirstCentreAtOrPast(std::clamp(xl, -1.0f, wf + 1.0f)),
         FirstCentreAtOrPast(std::clamp(xr, -1.0f, wf + 1.0f)), c, alpha);
  }
}

void Canvas::FillRect(float x0, float y0, float x1, float y1, Color color) {
  const Vec2 p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  FillConvex(p, 4, color);
}

void Canvas::DrawCoverage(int x, int yTop, const uint8_t* bitmap, int w, int rows, int pitch,
                          Color color) {
  if (!pixels_ || !bitmap) return;
  const Color32 c = ToColor32(color);
  if (c.a == 0) return;
  for (int r = 0; r < rows; ++r) {
    // The bitmap runs top row first and the image bottom row first, so y falls as r grows.
    const int y = yTop - r;
    if (y < clipY0_ || y >= clipY1_) continue;
    const uint8_t* src = bitmap + static_cast<ptrdiff_t>(r) * pitch;
    Color32* row = pixels_ + static_cast<size_t>(y) * static_cast<size_t>(width_);
    const int c0 = std::max(clipX0_ - x, 0), c1 = std::min(w, clipX1_ - x);
    for (int k = c0; k < c1; ++k) {
      const int cover = src[k];
      if (cover == 0) continue;
      // Coverage times the colour's alpha, 0..256.
      const int a = (cover * (c.a + 1) + 128) >> 8;
      Color32& d = row[x + k];
      // Full coverage of an opaque colour comes to (255 * 256 + 128) >> 8 = 255; raising it to 256
      // leaves nothing of the old pixel.
      const int alpha = a >= 255 ? 256 : a;
      d = {Mix(c.r, d.r, alpha), Mix(c.g, d.g, alpha), Mix(c.b, d.b, alpha), 255};
    }
  }
}

}  // namespace krl

#pragma once
// Fills into an image's pixels (bottom row first): convex polygons, rectangles and glyph coverage,
// alpha-blended over what is there, clipped to the image (or to a rectangle of it). The image stays
// opaque.
#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/media/Color.h"
#include "platform/media/RenderImage.h"

namespace krl {

class Canvas {
 public:
  explicit Canvas(RenderImage& image)
      : pixels_(image.empty() ? nullptr : image.mutableData()),
        width_(image.width()),
        height_(image.height()),
        clipX1_(width_),
        clipY1_(height_) {}

  int width() const { return width_; }
  int height() const { return height_; }

  // From now on only the pixels [x0, x1) x [y0, y1) (within the image) are drawn to.
  void SetClip(int x0, int y0, int x1, int y1);

  // Every pixel of the clip rectangle.
  void Clear(Color32 c);
  // Pixels whose centres lie inside the polygon (either winding), a centre on a left or bottom
  // edge counting as inside and one on a right or top edge not, so that polygons sharing an edge
  // cover each of its pixels once. Points in pixels from the bottom-left.
  void FillConvex(const Vec2* points, int count, Color color);
  // The pixels [x0, x1) x [y0, y1) by their centres, as FillConvex.
  void FillRect(float x0, float y0, float x1, float y1, Color color);
  // An 8-bit coverage bitmap (top row first, `pitch` bytes a row) with its top-left pixel at
  // (x, yTop), tinted by the colour.
  void DrawCoverage(int x, int yTop, const uint8_t* bitmap, int width, int rows, int pitch,
                    Color color);

 private:
  void Span(int y, int x0, int x1, Color32 c, int alpha);

  Color32* pixels_;
  int width_, height_;
  int clipX0_ = 0, clipY0_ = 0, clipX1_, clipY1_;
};

Color32 ToColor32(Color c);

}  // namespace krl

// Stands in for the software renderer on this branch until the renderer lands: the window shows
// a plain gradient, so that its flip, letterbox and screenshot can be seen at work. Delete this
// file when the real RenderWorld is merged.
#include "platform/media/Renderer.h"

namespace krl {

void RenderWorld(const World&, RenderImage& image) {
  const int w = image.width(), h = image.height();
  if (w <= 0 || h <= 0) return;
  Color32* px = image.mutableData();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          {static_cast<uint8_t>(255 * x / w), static_cast<uint8_t>(255 * y / h), 64, 255};
}

}  // namespace krl

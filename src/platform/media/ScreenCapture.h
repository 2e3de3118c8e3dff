#pragma once
// Screen capture and PNG encoding (the cover image of cloud saves).
#include <cstdint>
#include <vector>

#include "platform/media/RenderImage.h"

namespace krl {

class ScreenCapture {
 public:
  // An image of the screen's size with the screen's pixels (headless: blank). A screen with no
  // pixels gives a 1 x 1 image, so that there is always something to encode.
  static RenderImage Capture();
};

// PNG (8-bit RGBA, top row first as the format wants). An empty image, or a failure of the
// encoder, gives no bytes.
std::vector<uint8_t> EncodeToPNG(const RenderImage& image);

}  // namespace krl

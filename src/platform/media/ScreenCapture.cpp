#include "platform/media/ScreenCapture.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "platform/input/Screen.h"

namespace krl {

RenderImage ScreenCapture::Capture() {
  return RenderImage(std::max(Screen::width(), 1), std::max(Screen::height(), 1));
}

std::vector<uint8_t> EncodeToPNG(const RenderImage& image) {
  if (image.empty()) return {};
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width());
  png.height = static_cast<png_uint_32>(image.height());
  png.format = PNG_FORMAT_RGBA;
  // The image keeps its bottom row first; a negative stride tells the encoder so.
  const auto stride = -static_cast<png_int_32>(image.width() * 4);
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(png, size, 0, image.bytes(), stride, nullptr) || size == 0) {
    png_image_free(&png);
    return {};
  }
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.bytes(), stride, nullptr)) {
    png_image_free(&png);
    return {};
  }
  out.resize(size);
  return out;
}

}  // namespace krl

#include "platform/media/ScreenCapture.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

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
  // One pass into a buffer as large as any encoding of this image can be: sizing the output
  // first would cost a whole second encoding. Only the bytes written are ever touched.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size]);
  if (!buffer ||
      !png_image_write_to_memory(&png, buffer.get(), &size, 0, image.bytes(), stride, nullptr)) {
    png_image_free(&png);
    return {};
  }
  return std::vector<uint8_t>(buffer.get(), buffer.get() + size);
}

}  // namespace krl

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

namespace {

// What the row-by-row writer below fills; on the heap, so that an error's long jump out of the
// encoder leaves nothing of it half-changed on the stack.
struct PngOutput {
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> row;
};

void Append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<PngOutput*>(png_get_io_ptr(png));
  out->bytes.insert(out->bytes.end(), data, data + size);
}
void NoFlush(png_structp) {}
// Errors end the encoding with no bytes, and nothing is printed.
[[noreturn]] void Failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void NoWarning(png_structp, png_const_charp) {}

// A blank image (every pixel opaque black) in exactly the bytes the general encoder writes for
// it, for a third of its work: the general encoder tries five row filters on every row and keeps
// the one whose output sums smallest, and on identical rows that choice is known in advance.
// The first row keeps the smallest of None, Sub and Up (Sub, or None for a one-pixel-wide image:
// Avg and Paeth never come out smaller there), and every later row is all zeros after Up, which
// no filter can beat, so only Up is tried. The same header, colour space, compression and chunks
// as the general encoder (libpng's simplified writer, which rests on these same calls).
std::vector<uint8_t> EncodeBlank(int width, int height) {
  auto out = std::make_unique<PngOutput>();
  out->row.assign(static_cast<size_t>(width) * 4, 0);
  for (size_t i = 3; i < out->row.size(); i += 4) out->row[i] = 255;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Failed, NoWarning);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, out.get(), Append, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    if (y == 1) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_row(png, out->row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::move(out->bytes);
}

}  // namespace

std::vector<uint8_t> EncodeToPNG(const RenderImage& image) {
  if (image.empty()) return {};
  // A screen capture headless, and so every save's cover there, is blank.
  if (image.blank()) return EncodeBlank(image.width(), image.height());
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

#include "platform/media/ScreenCapture.h"

#include <png.h>
#include <zlib.h>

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

// The bits of a deflate stream, first bit lowest.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Put(uint32_t value, int bits) {
    acc_ |= uint64_t{value} << used_;
    used_ += bits;
    for (; used_ >= 8; used_ -= 8, acc_ >>= 8) out_.push_back(static_cast<uint8_t>(acc_));
  }
  // A Huffman code goes highest bit first.
  void Code(uint32_t code, int bits) {
    uint32_t reversed = 0;
    for (int i = 0; i < bits; ++i) reversed |= ((code >> i) & 1u) << (bits - 1 - i);
    Put(reversed, bits);
  }
  void Finish() {
    if (used_ > 0) out_.push_back(static_cast<uint8_t>(acc_));
    acc_ = 0;
    used_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint64_t acc_ = 0;
  int used_ = 0;
};

// One dynamic-Huffman block whose codes fit a blank image: the length code of 258 in one bit,
// the literals 0x00, 0x02 and 0xff, the end of the block and the other length codes in six, and
// the distances 1 and 4 in one bit each.
class BlankDeflate {
 public:
  explicit BlankDeflate(BitWriter& bits) : bits_(bits) {}

  void Header() {
    bits_.Put(1, 1);   // the last block
    bits_.Put(2, 2);   // dynamic codes
    bits_.Put(29, 5);  // 286 literal and length codes
    bits_.Put(3, 5);   // 4 distance codes
    bits_.Put(14, 4);  // 18 code-length codes
    // Their lengths, in the order deflate lists them (16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4,
    // 12, 3, 13, 2, 14, 1): 6 and 18 in two bits, 0, 1, 16 and 17 in three.
    static constexpr uint8_t kLengths[18] = {3, 3, 2, 3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
    for (uint8_t l : kLengths) bits_.Put(l, 3);
    // The literal and length code lengths: 0x00 6, 0x01 none, 0x02 6, none up to 0xff, 0xff 6,
    // 256 to 284 six each, 285 one; then the distance code lengths 1, 0, 0, 1.
    Length(6);
    Length(0);
    Length(6);
    bits_.Code(kRepeatZeros, 2);
    bits_.Put(138 - 11, 7);
    bits_.Code(kRepeatZeros, 2);
    bits_.Put(114 - 11, 7);
    Length(6);  // 0xff
    Length(6);  // 256
    for (int left = 28; left > 0; left -= std::min(left, 6)) {
      bits_.Code(kRepeatLast, 3);
      bits_.Put(static_cast<uint32_t>(std::min(left, 6) - 3), 2);
    }
    Length(1);  // 285
    Length(1);
    Length(0);
    Length(0);
    Length(1);
  }
  void Literal(uint8_t byte) {
    const uint32_t index = byte == 0 ? 0 : byte == 2 ? 1 : 2;  // only 0x00, 0x02 and 0xff come
    bits_.Code(kSixBits + index, 6);
  }
  // `length` bytes copied from `distance` back (1 or 4); at least 3.
  void Copy(size_t length, int distance) {
    while (length > 0) {
      size_t take = std::min<size_t>(length, 258);
      if (length > 258 && length - 258 < 3) take = length - 3;  // leave no piece under 3
      Match(static_cast<uint32_t>(take));
      bits_.Code(distance == 1 ? 0 : 1, 1);
      length -= take;
    }
  }
  void End() { bits_.Code(kSixBits + 3, 6); }

 private:
  // The code-length codes (canonical: 6 and 18 are 00 and 01; 0, 1, 16, 17 are 100 to 111).
  static constexpr uint32_t kRepeatZeros = 1;  // 18, two bits
  static constexpr uint32_t kRepeatLast = 6;   // 16, three bits
  static constexpr uint32_t kSixBits = 32;     // the first six-bit literal or length code
  void Length(int l) {
    switch (l) {
      case 6:
        bits_.Code(0, 2);
        break;
      case 0:
        bits_.Code(4, 3);
        break;
      default:
        bits_.Code(5, 3);
        break;
    }
  }
  void Match(uint32_t length) {
    if (length == 258) {
      bits_.Code(0, 1);
      return;
    }
    static constexpr uint16_t kBase[28] = {3,  4,  5,  6,   7,   8,   9,   10, 11, 13,
                                           15, 17, 19, 23,  27,  31,  35,  43, 51, 59,
                                           67, 83, 99, 115, 131, 163, 195, 227};
    static constexpr uint8_t kExtra[28] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2,
                                           2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
    int code = 27;
    while (kBase[code] > length) --code;
    // Codes 257 to 284 follow 0x00, 0x02, 0xff and 256 among the six-bit codes.
    bits_.Code(kSixBits + 4 + static_cast<uint32_t>(code), 6);
    bits_.Put(length - kBase[code], kExtra[code]);
  }
  BitWriter& bits_;
};

void Chunk(std::vector<uint8_t>& png, const char (&type)[5], const uint8_t* data, size_t size) {
  auto be32 = [&png](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) png.push_back(static_cast<uint8_t>(v >> s));
  };
  be32(static_cast<uint32_t>(size));
  const size_t at = png.size();
  png.insert(png.end(), type, type + 4);
  if (size > 0) png.insert(png.end(), data, data + size);
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, png.data() + at, static_cast<uInt>(png.size() - at));
  be32(static_cast<uint32_t>(crc));
}

// A blank image (every pixel opaque black), written straight out: the rows are known, so no
// compressor has to look for what repeats in them. Eight bits per channel, RGBA, sRGB, as the
// general encoder writes. The first row is filtered with None (its pixels repeat four bytes
// back), every later one with Up (all zeros); both are copies in the deflate stream, a couple of
// bits for each 258 bytes.
std::vector<uint8_t> EncodeBlank(int width, int height) {
  const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  const size_t rowBytes = 4 * w + 1;
  std::vector<uint8_t> z = {0x78, 0x01};
  BitWriter bits(z);
  BlankDeflate deflate(bits);
  deflate.Header();
  deflate.Literal(0);  // None
  deflate.Literal(0);
  deflate.Literal(0);
  deflate.Literal(0);
  deflate.Literal(255);
  if (w > 1) deflate.Copy(4 * w - 4, 4);
  for (size_t y = 1; y < h; ++y) {
    deflate.Literal(2);  // Up
    deflate.Literal(0);
    deflate.Copy(4 * w - 1, 1);
  }
  deflate.End();
  bits.Finish();
  // The checksum of the rows: the first, then every later one (all alike) joined on.
  std::vector<uint8_t> row(rowBytes, 0);
  for (size_t i = 4; i < rowBytes; i += 4) row[i] = 255;
  uLong first = adler32(adler32(0L, Z_NULL, 0), row.data(), static_cast<uInt>(rowBytes));
  std::fill(row.begin(), row.end(), 0);
  row[0] = 2;
  const uLong up = adler32(adler32(0L, Z_NULL, 0), row.data(), static_cast<uInt>(rowBytes));
  uLong sum = first;
  for (size_t y = 1; y < h; ++y) sum = adler32_combine(sum, up, static_cast<z_off_t>(rowBytes));
  for (int s = 24; s >= 0; s -= 8) z.push_back(static_cast<uint8_t>(sum >> s));

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  png.reserve(z.size() + 64);
  uint8_t ihdr[13] = {};
  for (int k = 0; k < 4; ++k) {
    ihdr[k] = static_cast<uint8_t>(static_cast<uint32_t>(width) >> (24 - 8 * k));
    ihdr[4 + k] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (24 - 8 * k));
  }
  ihdr[8] = 8;  // bits per channel
  ihdr[9] = 6;  // RGBA
  Chunk(png, "IHDR", ihdr, sizeof ihdr);
  const uint8_t perceptual = 0;
  Chunk(png, "sRGB", &perceptual, 1);
  Chunk(png, "IDAT", z.data(), z.size());
  Chunk(png, "IEND", nullptr, 0);
  return png;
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

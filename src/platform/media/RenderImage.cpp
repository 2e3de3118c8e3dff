/*
 * Work on the pixels is put off by two flags: written_ says that the image has content, stale_
 * that the stored pixels are leftovers to be blanked. Resize and Clear fill nothing themselves;
 * Materialize allocates or blanks, and has to run before pixels_ is handed out or written.
 */
#include "platform/media/RenderImage.h"

#include <algorithm>

namespace krl {

namespace {
constexpr Color32 kBlank{0, 0, 0, 255};

int ClampSide(int v) { return std::clamp(v, 0, RenderImage::kMaxSide); }
}  // namespace

void RenderImage::Resize(int width, int height) {
  width = ClampSide(width);
  height = ClampSide(height);
  if (width == width_ && height == height_) {
    Clear();
    return;
  }
  width_ = width;
  height_ = height;
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  std::vector<Color32>().swap(pixels_);  // made when first used
  written_ = false;
  stale_ = false;
}

void RenderImage::Clear() {
  if (!written_) return;
  written_ = false;
  stale_ = true;  // filled when next used
}

void RenderImage::Materialize() const {
  const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (pixels_.size() != n) {
    pixels_.assign(n, kBlank);
  } else if (stale_) {
    std::fill(pixels_.begin(), pixels_.end(), kBlank);
  }
  stale_ = false;
}

Color32 RenderImage::GetPixel(int x, int y) const {
  // A blank image may have no pixels stored, or old ones, so written_ is checked before indexing.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || !written_) return kBlank;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void RenderImage::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Comes before the store, or the other pixels could show what was there before a Clear.
  Materialize();
  written_ = true;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

void RenderImage::CopyFrom(const RenderImage& other) {
  if (this == &other) return;
  // Equal sizes guarantee that the copy below fits.
  if (other.width_ != width_ || other.height_ != height_) Resize(other.width_, other.height_);
  if (other.written_) {
    Materialize();
    std::copy(other.pixels_.begin(), other.pixels_.end(), pixels_.begin());
    written_ = true;
  } else {
    Clear();
  }
}

void RenderImage::DiscardContents(bool color, bool depth) {
  (void)depth;
  if (color) Clear();
}

}  // namespace krl

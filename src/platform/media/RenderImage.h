#pragma once
// An RGBA image with 8 bits a channel: what a camera renders into and a screen capture holds.
// Headless, images start blank (opaque black). Rows are stored bottom row first, so that (x, y)
// is the pixel at screen point (x, y) from the bottom-left corner.
//
// Keeping track of whether anything was written lets the frame loop clear and copy blank images
// for free, which is the common case headless. The pixels of a blank image are not even kept
// until something reads or writes them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/media/Color.h"

namespace krl {

class RenderImage {
 public:
  // Larger sides are cut to this, so that a bad size can neither overflow nor exhaust memory.
  static constexpr int kMaxSide = 16384;

  RenderImage() = default;
  RenderImage(int width, int height) { Resize(width, height); }

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  // Each side is clamped to [0, kMaxSide]; the image becomes blank. Keeps the memory when the size
  // stays the same.
  void Resize(int width, int height);
  // Back to blank; costs nothing when it already is.
  void Clear();
  // True while no pixel has been written since the last Resize or Clear.
  bool blank() const { return !written_; }

  // Out of range reads give opaque black; out of range writes do nothing.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);

  // width × height pixels, bottom row first.
  const Color32* data() const {
    Materialize();
    return pixels_.data();
  }
  // The same pixels as RGBA bytes, width × height × 4 of them.
  const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(data()); }
  size_t byteCount() const {
    return static_cast<size_t>(width_) * static_cast<size_t>(height_) * sizeof(Color32);
  }
  // For writing; the image counts as written from now on.
  Color32* mutableData() {
    Materialize();
    written_ = true;
    return pixels_.data();
  }

  // Takes the other's size and pixels (cheap when the other is blank and the sizes match).
  void CopyFrom(const RenderImage& other);
  // What a renderer may throw away after a pass: the colour makes the image blank again; there is
  // no depth headless.
  void DiscardContents(bool color = true, bool depth = true);

 private:
  // The stored pixels made whole and, unless written, blank.
  void Materialize() const;

  mutable std::vector<Color32> pixels_;  // width × height of them, or none yet
  int width_ = 0;
  int height_ = 0;
  bool written_ = false;
  mutable bool stale_ = false;  // pixels_ still holds what was written before a Clear
};

}  // namespace krl

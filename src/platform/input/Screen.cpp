/*
 * Keeps the screen size in the current RuntimeContext and works out from it the centred rectangle
 * that cameras draw in. The picture is computed afresh from the size at each call, so a new size
 * shows at once.
 */
#include "platform/input/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/RuntimeContext.h"

namespace krl {
namespace {

struct Size {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
};

Size& Current() { return RuntimeContext::Current().Get<Size>(); }

}  // namespace

int Screen::width() { return Current().width; }
int Screen::height() { return Current().height; }

bool Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  Current() = {width, height};
  return true;
}

void Screen::Reset() { Current() = {}; }

ScreenRect FitInside(int width, int height, int shapeW, int shapeH) {
  if (width <= 0 || height <= 0 || shapeW <= 0 || shapeH <= 0) return {};
  // Compared in 64 bits: sides times shape sides overflow 32 on large screens.
  const std::int64_t wide = std::int64_t{width} * shapeH;
  // Cross-multiplying compares the two shapes without rounding. For 16:9 in 2048 x 1536, 18432 is
  // below 24576, so the width stays, the height becomes 1152 and y is 192.
  const std::int64_t tall = std::int64_t{height} * shapeW;
  ScreenRect r{0, 0, width, height};
  if (wide > tall)
    r.width = static_cast<int>(std::llround(static_cast<double>(height) * shapeW / shapeH));
  else if (wide < tall)
    r.height = static_cast<int>(std::llround(static_cast<double>(width) * shapeH / shapeW));
  // A very thin shape can round to 0 pixels; the result keeps at least one.
  r.width = std::clamp(r.width, 1, width);
  r.height = std::clamp(r.height, 1, height);
  r.x = (width - r.width) / 2;
  r.y = (height - r.height) / 2;
  return r;
}

ScreenRect Screen::picture() {
  const Size s = Current();
  const std::int64_t w = s.width, h = s.height;
  if (w * kNarrowestPicture[1] < h * kNarrowestPicture[0])
    return FitInside(s.width, s.height, kNarrowestPicture[0], kNarrowestPicture[1]);
  // Strict comparisons leave a screen of exactly a limiting shape whole. At 2520 x 1080, 45360
  // exceeds 39960, giving a picture 2220 wide with x at 150.
  if (w * kWidestPicture[1] > h * kWidestPicture[0])
    return FitInside(s.width, s.height, kWidestPicture[0], kWidestPicture[1]);
  return {0, 0, s.width, s.height};
}

}  // namespace krl

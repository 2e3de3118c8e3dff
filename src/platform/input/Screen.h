#pragma once
// The screen in pixels: its size is a setting (1920 x 1080 unless the runner or a test sets
// another), and points on it are pixels from the bottom-left corner, x to the right, y up.
namespace krl {

struct ScreenPoint {
  float x = 0, y = 0;
  constexpr bool operator==(const ScreenPoint&) const = default;
  constexpr ScreenPoint operator+(ScreenPoint o) const { return {x + o.x, y + o.y}; }
  constexpr ScreenPoint operator-(ScreenPoint o) const { return {x - o.x, y - o.y}; }
};

class Screen {
 public:
  static constexpr int kDefaultWidth = 1920;
  static constexpr int kDefaultHeight = 1080;
  // The longest side a device's screen has (4K UHD, the largest phone and tablet screens). Every
  // camera renders an image of the screen's size, so a size beyond any device's only costs memory.
  static constexpr int kMaxSide = 3840;

  static int width();
  static int height();
  // Both must be from 1 to kMaxSide; otherwise nothing changes and the answer is false.
  static bool SetSize(int width, int height);
  static void Reset();  // back to the default size
};

}  // namespace krl

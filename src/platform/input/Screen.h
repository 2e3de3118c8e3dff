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

  static int width();
  static int height();
  // Both must be positive; otherwise nothing changes and the answer is false.
  static bool SetSize(int width, int height);
  static void Reset();  // back to the default size
};

}  // namespace krl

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

// A rectangle of whole pixels on the screen, from its bottom-left corner.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const ScreenRect&) const = default;
};

// The largest rectangle of the shape shapeW:shapeH inside width x height, centred: bars above and
// below, or left and right, and none when the shapes agree. Empty for an empty size or shape.
ScreenRect FitInside(int width, int height, int shapeW, int shapeH);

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

  // Where the cameras draw: the whole screen when its shape lies from 16:9 to 37:18, the shapes
  // phone screens have and the scenes' cameras are made for; else the largest centred rectangle
  // of the nearer of the two, black bars around it (a 4:3 tablet shows the 16:9 picture with
  // bars above and below it, a 21:9 phone the 37:18 one with bars at its sides). A camera then
  // shows the same view on every screen shape, nothing of it cut away at the sides.
  static constexpr int kNarrowestPicture[2] = {16, 9};
  static constexpr int kWidestPicture[2] = {37, 18};
  static ScreenRect picture();
};

}  // namespace krl

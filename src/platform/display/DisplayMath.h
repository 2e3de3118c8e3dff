#pragma once
// The arithmetic of showing the game in a window and reading a person's devices, apart from any
// window system so that it can be checked without one.
#include <optional>

#include "platform/input/Screen.h"

namespace krl::display {

// A rectangle in window pixels, from the top-left corner (as window systems count).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

// The largest rectangle of the aspect aspectW:aspectH that fits a window of the given size,
// centred: bars above and below, or left and right. Empty (w or h 0) for an empty window or
// aspect.
PixelRect Letterbox(int windowW, int windowH, int aspectW, int aspectH);

// A window point (from the top-left, in the units of `picture`) as a point on the game's screen
// of screenW x screenH pixels (from the bottom-left). Nothing when the point lies in a bar, off
// the picture.
std::optional<ScreenPoint> WindowToScreen(float x, float y, PixelRect picture, int screenW,
                                          int screenH);
// The same, with a point off the picture moved to its nearest edge: a drag that leaves the
// picture stays on the screen.
ScreenPoint WindowToScreenClamped(float x, float y, PixelRect picture, int screenW, int screenH);

// A controller stick's raw reading (-32768..32767) as an axis value in [-1, 1]: 0 inside the dead
// zone (a stick at rest never reads exactly centred), then rising from 0 to 1 over the rest of
// the travel. `up` readings are negative on controllers; the caller negates the vertical stick.
inline constexpr float kStickDeadZone = 0.25f;
float StickValue(int raw, float deadZone = kStickDeadZone);

// Real-time pacing: the deadline of the next frame, given this frame's and the clock now. Frames
// keep to a schedule one period apart; after a stall the schedule is moved up so that it lags the
// clock by at most one period: one frame's worth is caught up, the rest is let go rather than
// rushed through.
double NextDeadline(double deadline, double now, double period);

}  // namespace krl::display

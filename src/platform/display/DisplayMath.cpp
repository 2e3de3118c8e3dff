/*
 * Converts window positions to game-screen points, shapes stick readings and paces frames, keeping
 * no state between calls. Letterbox yields the picture's rectangle, which the caller passes to
 * either pointer conversion. Both of those deal with an empty rectangle first, then share Map for
 * the scaling.
 */
#include "platform/display/DisplayMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace krl::display {

PixelRect Letterbox(int windowW, int windowH, int aspectW, int aspectH) {
  // The same centring as the screen's picture: the bar above gets the odd pixel's lesser half.
  const ScreenRect r = FitInside(windowW, windowH, aspectW, aspectH);
  return {r.x, r.y, r.width, r.height};
}

namespace {

// Divides by the picture's size, so callers must rule out a zero width or height first. Window y
// grows downward, hence the flip: a quarter of the way down gives 0.75 of screenH.
ScreenPoint Map(float x, float y, PixelRect p, int screenW, int screenH) {
  const float u = (x - static_cast<float>(p.x)) / static_cast<float>(p.w);
  const float v = (y - static_cast<float>(p.y)) / static_cast<float>(p.h);
  return {u * static_cast<float>(screenW), (1.0f - v) * static_cast<float>(screenH)};
}

}  // namespace

std::optional<ScreenPoint> WindowToScreen(float x, float y, PixelRect p, int screenW, int screenH) {
  if (p.w <= 0 || p.h <= 0 || !std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  if (x < static_cast<float>(p.x) || y < static_cast<float>(p.y) ||
      x > static_cast<float>(p.x + p.w) || y > static_cast<float>(p.y + p.h))
    return std::nullopt;
  return Map(x, y, p, screenW, screenH);
}

ScreenPoint WindowToScreenClamped(float x, float y, PixelRect p, int screenW, int screenH) {
  if (p.w <= 0 || p.h <= 0) return {};
  if (!std::isfinite(x)) x = static_cast<float>(p.x);
  if (!std::isfinite(y)) y = static_cast<float>(p.y);
  x = std::clamp(x, static_cast<float>(p.x), static_cast<float>(p.x + p.w));
  y = std::clamp(y, static_cast<float>(p.y), static_cast<float>(p.y + p.h));
  return Map(x, y, p, screenW, screenH);
}

float StickValue(int raw, float deadZone) {
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  // The 0.99 cap keeps the divisor 1 - dz above zero. With a dead zone of 0.25, a deflection of
  // 0.625 gives 0.375 / 0.75 = 0.5.
  const float dz = std::clamp(deadZone, 0.0f, 0.99f);
  const float a = std::fabs(v);
  if (a <= dz) return 0.0f;
  const float out = std::min(1.0f, (a - dz) / (1.0f - dz));
  return v < 0 ? -out : out;
}

double NextDeadline(double deadline, double now, double period) {
  // With period 1, deadline 10 and now 15, the result is 14, not 11.
  return std::max(deadline + period, now - period);
}

}  // namespace krl::display

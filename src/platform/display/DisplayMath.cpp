#include "platform/display/DisplayMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace krl::display {

PixelRect Letterbox(int windowW, int windowH, int aspectW, int aspectH) {
  if (windowW <= 0 || windowH <= 0 || aspectW <= 0 || aspectH <= 0) return {};
  // Compared in 64 bits: window sides times aspect sides overflow 32 on large screens.
  const std::int64_t wide = std::int64_t{windowW} * aspectH;
  const std::int64_t tall = std::int64_t{windowH} * aspectW;
  PixelRect r;
  if (wide > tall) {  // bars left and right
    r.h = windowH;
    r.w = static_cast<int>(std::llround(static_cast<double>(windowH) * aspectW / aspectH));
  } else {  // bars above and below (or none)
    r.w = windowW;
    r.h = static_cast<int>(std::llround(static_cast<double>(windowW) * aspectH / aspectW));
  }
  r.w = std::clamp(r.w, 1, windowW);
  r.h = std::clamp(r.h, 1, windowH);
  r.x = (windowW - r.w) / 2;
  r.y = (windowH - r.h) / 2;
  return r;
}

namespace {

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
  const float dz = std::clamp(deadZone, 0.0f, 0.99f);
  const float a = std::fabs(v);
  if (a <= dz) return 0.0f;
  const float out = std::min(1.0f, (a - dz) / (1.0f - dz));
  return v < 0 ? -out : out;
}

double NextDeadline(double deadline, double now, double period) {
  return std::max(deadline + period, now - period);
}

}  // namespace krl::display

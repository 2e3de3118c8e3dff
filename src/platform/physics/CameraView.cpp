#include "platform/physics/CameraView.h"

#include <cmath>

namespace krl {

namespace {

float Width(const CameraView& c) {
  return c.pixelWidth > 0 ? static_cast<float>(c.pixelWidth) : 1.0f;
}
float Height(const CameraView& c) {
  return c.pixelHeight > 0 ? static_cast<float>(c.pixelHeight) : 1.0f;
}

// Half the view's height at depth 1 (perspective) or at any depth (orthographic).
float HalfHeight(const CameraView& c) {
  if (c.orthographic) {
    float s = std::fabs(c.orthographicSize);
    return std::isfinite(s) && s > 1e-6f ? s : 1e-6f;
  }
  float fov = std::isfinite(c.fieldOfView) ? Mathf::Clamp(c.fieldOfView, 1e-3f, 179.0f) : 60.0f;
  return std::tan(fov * 0.5f * kDeg2Rad);
}

// Pixel to the view's -1..1 square.
Vec2 ToView(const CameraView& c, Vec2 pixel) {
  return {pixel.x / Width(c) * 2.0f - 1.0f, pixel.y / Height(c) * 2.0f - 1.0f};
}

}  // namespace

float CameraView::Aspect() const {
  if (aspect > 0.0f && std::isfinite(aspect)) return aspect;
  return Width(*this) / Height(*this);
}

Ray CameraView::ScreenPointToRay(Vec2 pixel) const {
  Quat q = rotation.normalized();
  Vec2 v = ToView(*this, pixel);
  float hh = HalfHeight(*this), hw = hh * Aspect();
  if (orthographic) {
    Vec3 local{v.x * hw, v.y * hh, nearClipPlane};
    return Ray(position + q * local, q * Vec3::forward());
  }
  Vec3 dir{v.x * hw, v.y * hh, 1.0f};
  return Ray(position + q * (dir * nearClipPlane), q * dir);
}

Vec3 CameraView::ScreenToWorldPoint(Vec3 screen) const {
  Quat q = rotation.normalized();
  Vec2 v = ToView(*this, {screen.x, screen.y});
  float hh = HalfHeight(*this), hw = hh * Aspect();
  float depth = screen.z;
  Vec3 local = orthographic ? Vec3{v.x * hw, v.y * hh, depth}
                            : Vec3{v.x * hw * depth, v.y * hh * depth, depth};
  return position + q * local;
}

Vec3 CameraView::WorldToScreenPoint(Vec3 world) const {
  Quat q = rotation.normalized();
  Vec3 local = q.inverse() * (world - position);
  float hh = HalfHeight(*this), hw = hh * Aspect();
  float sx = hw, sy = hh;
  if (!orthographic) {
    // A point in the camera's own plane has no projection; keep the answer finite.
    float d = std::fabs(local.z) > 1e-7f ? local.z : 1e-7f;
    sx *= d;
    sy *= d;
  }
  float vx = local.x / sx, vy = local.y / sy;
  return {(vx + 1.0f) * 0.5f * Width(*this), (vy + 1.0f) * 0.5f * Height(*this), local.z};
}

}  // namespace krl

/*
 * Converts between screen pixels and world space. Going out, a pixel becomes a point in the view's
 * -1..1 square, is scaled by the half sizes and then turned and moved by the camera's pose;
 * MakeProjector gathers the same numbers for the way back. A Projector is a snapshot, so it must
 * be made again after the camera changes.
 */
#include "platform/physics/CameraView.h"

#include <cmath>

namespace krl {

namespace {

// A size of 0 or less counts as one pixel, which keeps the divisions by it finite.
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
  // Held below 180 degrees, where the tangent of the half angle runs off to infinity; 60 gives
  // tan(30°), about 0.577.
  float fov = std::isfinite(c.fieldOfView) ? Mathf::Clamp(c.fieldOfView, 1e-3f, 179.0f) : 60.0f;
  return std::tan(fov * 0.5f * kDeg2Rad);
}

// Pixel to the view's -1..1 square.
Vec2 ToView(const CameraView& c, Vec2 pixel) {
  // With pixelX 0 and a width of 1920, pixel 960 gives 0 and pixel 1920 gives 1.
  return {(pixel.x - static_cast<float>(c.pixelX)) / Width(c) * 2.0f - 1.0f,
          (pixel.y - static_cast<float>(c.pixelY)) / Height(c) * 2.0f - 1.0f};
}

}  // namespace

float CameraView::Aspect() const {
  if (aspect > 0.0f && std::isfinite(aspect)) return aspect;
  return Width(*this) / Height(*this);
}

Ray CameraView::ScreenPointToRay(Vec2 pixel) const {
  Quat q = rotation.normalized();
  Vec2 v = ToView(*this, pixel);
  // Written as a negated test so that NaN coordinates are turned away too.
  if (!(std::fabs(v.x) <= 1.0f && std::fabs(v.y) <= 1.0f)) {
    Ray none;
    none.origin = position;
    none.direction = Vec3{};
    return none;
  }
  float hh = HalfHeight(*this), hw = hh * Aspect();
  if (orthographic) {
    Vec3 local{v.x * hw, v.y * hh, nearClipPlane};
    return Ray(position + q * local, q * Vec3::forward());
  }
  // Its depth is exactly 1, so scaling by nearClipPlane lands on the near plane itself.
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
  const Projector p = MakeProjector();
  return p.ToScreen(p.ToView(world));
}

CameraView::Projector CameraView::MakeProjector() const {
  Projector p;
  p.position = position;
  p.toView = rotation.normalized().inverse();
  p.halfHeight = HalfHeight(*this);
  p.halfWidth = p.halfHeight * Aspect();
  p.x = static_cast<float>(pixelX);
  p.y = static_cast<float>(pixelY);
  p.width = Width(*this);
  p.height = Height(*this);
  p.orthographic = orthographic;
  return p;
}

}  // namespace krl

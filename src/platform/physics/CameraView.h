#pragma once
// A camera's view as plain data: where it is, how it projects, and the screen it draws to. The
// media layer's camera fills one from its fields; picking and the runner's taps use it.
// Screen points are pixels from the bottom-left corner, x to the right, y up; the camera looks
// along its forward (+z) with its up (+y) at the top of the screen.
#include <cmath>

#include "platform/engine/Math.h"
#include "platform/physics/Ray.h"

namespace krl {

struct CameraView {
  Vec3 position;
  Quat rotation;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height, in world units
  float fieldOfView = 60.0f;      // vertical, in degrees
  float aspect = 0.0f;            // width / height; 0 or less: from the pixel size
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // The rectangle of the screen it draws into: its bottom-left corner and size, in pixels.
  int pixelX = 0, pixelY = 0;
  int pixelWidth = 1920;
  int pixelHeight = 1080;

  float Aspect() const;
  // From the near plane through the pixel: away from the camera's position for a perspective
  // camera, along its forward for an orthographic one. A pixel off the camera's rectangle (in a
  // bar beside its picture) sees nothing: the ray hits nothing.
  Ray ScreenPointToRay(Vec2 pixel) const;
  // x, y in pixels; z the depth in world units in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // x, y in pixels; z the depth in front of the camera, negative behind it.
  Vec3 WorldToScreenPoint(Vec3 world) const;

  // What WorldToScreenPoint works out, split in its two steps and made once for many points (the
  // renderer clips in the camera's frame between them), so that drawing and picking agree.
  struct Projector {
    Vec3 position;
    Quat toView;                          // world directions into the camera's frame
    float halfWidth = 1, halfHeight = 1;  // of the view at depth 1 (any depth, orthographic)
    float x = 0, y = 0;                   // the rectangle's bottom-left corner, pixels
    float width = 1, height = 1;          // pixels
    bool orthographic = false;
    // x right, y up, z the depth in front of the camera.
    Vec3 ToView(Vec3 world) const { return toView * (world - position); }
    Vec3 ToScreen(Vec3 view) const {
      float sx = halfWidth, sy = halfHeight;
      if (!orthographic) {
        // A point in the camera's own plane has no projection; keep the answer finite.
        float d = std::fabs(view.z) > 1e-7f ? view.z : 1e-7f;
        sx *= d;
        sy *= d;
      }
      return {x + (view.x / sx + 1.0f) * 0.5f * width, y + (view.y / sy + 1.0f) * 0.5f * height,
              view.z};
    }
  };
  Projector MakeProjector() const;
};

}  // namespace krl

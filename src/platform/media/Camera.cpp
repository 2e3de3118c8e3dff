/*
 * Derives a camera's pixel area, aspect and view data from its settings each time they are asked
 * for, and enters or removes the camera in its world's media system as it is enabled or disabled.
 * View() builds on aspect() and pixelRect(), so a new target texture or screen picture shows up in
 * the next call.
 */
#include "platform/media/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Screen.h"
#include "platform/media/MediaSystem.h"

namespace krl {

float Camera::aspect() const {
  if (aspectSet_) return aspect_;
  // pixelRect() keeps both sides at least 1, so this cannot divide by zero.
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::SetAspect(float a) {
  // Rejected before anything is written, so an earlier aspect stays in force.
  if (!std::isfinite(a) || a <= 0) return;
  aspect_ = a;
  aspectSet_ = true;
}

ScreenRect Camera::pixelRect() const {
  ScreenRect r = targetTexture ? ScreenRect{0, 0, targetTexture->width(), targetTexture->height()}
                               : Screen::picture();
  r.width = std::max(r.width, 1);
  r.height = std::max(r.height, 1);
  return r;
}

CameraView Camera::View() const {
  CameraView v;
  v.position = transform().position();
  v.rotation = transform().rotation();
  v.orthographic = orthographic;
  v.orthographicSize = orthographicSize;
  v.fieldOfView = fieldOfView;
  v.aspect = aspect();
  v.nearClipPlane = nearClipPlane;
  v.farClipPlane = farClipPlane;
  const ScreenRect r = pixelRect();
  v.pixelX = r.x;
  v.pixelY = r.y;
  v.pixelWidth = r.width;
  v.pixelHeight = r.height;
  return v;
}

// A camera belongs to its own world's media system, whichever world is current.
void Camera::OnEnable() {
  if (MediaSystem* m = world().GetSystem<MediaSystem>()) m->AddCamera(*this);
}

void Camera::OnDisable() {
  if (MediaSystem* m = world().GetSystem<MediaSystem>()) m->RemoveCamera(*this);
}

Camera::~Camera() {
  // Only a camera still marked as listed looks up its world here.
  if (listed_)
    if (MediaSystem* m = world().GetSystem<MediaSystem>()) m->RemoveCamera(*this);
}

Camera* Camera::main() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  for (const auto& o : w->objects()) {
    if (!o->activeInHierarchy() || !o->CompareTag("MainCamera")) continue;
    // A disabled camera does not end the search; later components and objects are still tried.
    for (const auto& c : o->components())
      if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled()) return cam;
  }
  return nullptr;
}

}  // namespace krl

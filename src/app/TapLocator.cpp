#include "app/TapLocator.h"

#include "platform/engine/GameObject.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace krl::app {

std::optional<ScreenPoint> LocateTap(World& w, std::string_view objectName) {
  GameObject* go = w.Find(objectName);
  if (!go) return std::nullopt;
  Collider* target = nullptr;
  for (Collider* c : go->GetComponents<Collider>())
    if (c->enabled()) {
      target = c;
      break;
    }
  if (!target) return std::nullopt;
  const Vec3 centre = target->worldCenter();
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  for (Camera* cam : w.FindObjectsOfType<Camera>()) {
    if (!cam->enabled()) continue;
    const CameraView view = cam->View();
    const Vec3 p = view.WorldToScreenPoint(centre);
    // In front of the camera and on the screen.
    if (!(p.z > 0) || !(p.x >= 0 && p.x < width) || !(p.y >= 0 && p.y < height)) continue;
    // The point counts only if a touch there reaches this collider first.
    RaycastHit hit;
    if (Physics::Raycast(view.ScreenPointToRay({p.x, p.y}), hit) && hit.collider == target)
      return ScreenPoint{p.x, p.y};
  }
  return std::nullopt;
}

}  // namespace krl::app

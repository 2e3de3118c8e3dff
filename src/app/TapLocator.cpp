#include "app/TapLocator.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/media/Camera.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/TextMesh.h"
#include "platform/media/Visual.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace krl::app {

namespace {

// Whether a player sees the object now: one of its own boxes, quads or texts is drawn. A touch
// area that draws nothing of its own counts as seen while the object holding it is: the swipe area
// of a panel on the screen, not that of a panel hidden away.
bool Shown(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    bool hasLooks = false;
    for (const auto& c : t->gameObject().components()) {
      const auto* text = dynamic_cast<const TextMesh*>(c.get());
      if (!text && !dynamic_cast<const Visual*>(c.get())) continue;
      hasLooks = true;
      if (c->enabled() && (!text || !text->text().empty())) return true;
    }
    if (hasLooks) return false;
  }
  return true;
}

// The cameras as a player sees their pictures: the one drawn last, on top, first. The renderer
// draws the screen's cameras in increasing depth, equal depths in creation order; cameras that
// draw into a texture come after all of them.
std::vector<Camera*> TopMostFirst(World& w) {
  // The renderer's own list: the enabled cameras on active objects, without asking every
  // component of the scene whether it is one.
  std::vector<Camera*> cams;
  if (const MediaSystem* media = w.GetSystem<MediaSystem>()) cams = media->cameras();
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
    const bool screenA = !a->targetTexture, screenB = !b->targetTexture;
    if (screenA != screenB) return screenA;
    if (a->depth != b->depth) return a->depth > b->depth;
    return a->instanceId() > b->instanceId();
  });
  return cams;
}

// Where a touch through this camera reaches the collider first: its centre, when that lies on
// the camera's picture (never in a bar beside it), inside the camera's clip range, and no other
// collider is in front of it there.
std::optional<ScreenPoint> TouchPoint(const Camera& cam, const Collider& target) {
  const CameraView view = cam.View();
  const Vec3 p = view.WorldToScreenPoint(target.worldCenter());
  const float x0 = static_cast<float>(view.pixelX), y0 = static_cast<float>(view.pixelY);
  const float x1 = x0 + static_cast<float>(view.pixelWidth);
  const float y1 = y0 + static_cast<float>(view.pixelHeight);
  if (!(p.z >= cam.nearClipPlane && p.z <= cam.farClipPlane)) return std::nullopt;
  if (!(p.x >= x0 && p.x < x1) || !(p.y >= y0 && p.y < y1)) return std::nullopt;
  RaycastHit hit;
  if (!Physics::Raycast(view.ScreenPointToRay({p.x, p.y}), hit) || hit.collider != &target)
    return std::nullopt;
  return ScreenPoint{p.x, p.y};
}

}  // namespace

std::optional<ScreenPoint> LocateTap(World& w, std::string_view objectName) {
  // Panels share their buttons' names (the pause menu's and the result panel's TRY AGAIN are
  // both "TryAgainIndex"), and a hidden panel keeps its colliders: every object of the name is a
  // candidate, the ones a player sees before the others.
  struct Candidate {
    const Collider* collider;
    bool shown;
  };
  std::vector<Candidate> candidates;
  for (const auto& o : w.objects()) {
    if (o->name != objectName || !o->activeInHierarchy()) continue;
    for (Collider* c : o->GetComponents<Collider>())
      if (c->enabled()) {
        candidates.push_back({c, Shown(*o)});
        break;
      }
  }
  if (candidates.empty()) return std::nullopt;
  std::stable_partition(candidates.begin(), candidates.end(),
                        [](const Candidate& c) { return c.shown; });
  // A panel reads its touches through the camera that draws it, and where two cameras see one
  // button the player touches the picture on top.
  const std::vector<Camera*> cams = TopMostFirst(w);
  for (const Candidate& c : candidates)
    for (const Camera* cam : cams)
      if (auto at = TouchPoint(*cam, *c.collider)) return at;
  return std::nullopt;
}

}  // namespace krl::app

#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/World.h"
#include "platform/input/Screen.h"

namespace krl {
class Camera;
}  // namespace krl

namespace krl::app {

// The screen point at which a touch reaches the named object's collider through a camera of the
// scene, or nothing when no camera sees it. Of several objects of that name, one a player sees
// (see Shown in the source) goes first; of several cameras, the one whose picture is on top.
std::optional<ScreenPoint> LocateTap(World& w, std::string_view objectName);

// LocateTap for a run that asks one world again and again: the same answers, with the world's
// cameras looked up again only once a component came or went.
class TapLocator {
 public:
  explicit TapLocator(World& w) : world_(&w) {}
  std::optional<ScreenPoint> operator()(std::string_view objectName);

 private:
  World* world_;
  uint64_t camerasVersion_ = 0;   // the world structure `cameras_` was found in (0: none yet)
  std::vector<Camera*> cameras_;  // every camera of the world's objects, in creation order
};

}  // namespace krl::app

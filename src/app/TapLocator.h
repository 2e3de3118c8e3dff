#pragma once
#include <optional>
#include <string_view>

#include "platform/engine/World.h"
#include "platform/input/Screen.h"

namespace krl::app {

// The screen point at which a touch reaches the named object's collider through a camera of the
// scene, or nothing when no camera sees it.
std::optional<ScreenPoint> LocateTap(World& w, std::string_view objectName);

}  // namespace krl::app

#pragma once
#include <optional>
#include <string_view>

#include "platform/engine/World.h"
#include "platform/input/Screen.h"

namespace krl::app {

// The screen point at which a touch reaches the named object's collider through a camera of the
// scene, or nothing when no camera sees it. Of several objects of that name, one a player sees
// (see Shown in the source) goes first; of several cameras, the one whose picture is on top.
std::optional<ScreenPoint> LocateTap(World& w, std::string_view objectName);

}  // namespace krl::app

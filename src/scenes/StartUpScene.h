#pragma once
#include "scenes/SceneDef.h"

namespace krl::scenes {

// "StartUp": the objects kept for the whole run (the player record, the consent holder, the
// controller bindings), the display defaults, then the start-up portal.
Definition StartUpScene();

// Only the kept objects, as the start-up scene makes them.
Definition StartUpKeptObjects();

}  // namespace krl::scenes

#pragma once
#include "platform/engine/World.h"

namespace krl::scenes {

// "StartUp": the objects kept for the whole run (the player record, the consent holder, the
// controller bindings), then the start-up portal.
void BuildStartUp(World& w);

// Only the kept objects, as the start-up scene makes them.
void BuildStartUpKeptObjects(World& w);

}  // namespace krl::scenes

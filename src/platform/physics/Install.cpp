#include "platform/engine/World.h"

namespace krl {

// Adds this layer's system to a new world.
void InstallPhysics(World& w) { (void)w; }

}  // namespace krl

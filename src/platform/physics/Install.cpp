#include <memory>

#include "platform/engine/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace krl {

// Adds this layer's system to a new world.
void InstallPhysics(World& w) { w.AddSystem(std::make_unique<PhysicsSystem>()); }

}  // namespace krl

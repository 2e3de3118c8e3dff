#include <memory>

#include "platform/anim/AnimationSystem.h"
#include "platform/engine/World.h"

namespace krl {

// Adds this layer's system to a new world.
void InstallAnimation(World& w) { w.AddSystem(std::make_unique<AnimationSystem>()); }

}  // namespace krl

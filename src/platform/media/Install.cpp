#include <memory>

#include "platform/engine/World.h"
#include "platform/media/MediaSystem.h"

namespace krl {

// Adds this layer's system to a new world.
void InstallMedia(World& w) { w.AddSystem(std::make_unique<MediaSystem>()); }

}  // namespace krl

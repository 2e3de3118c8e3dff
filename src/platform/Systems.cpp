// The platform systems every world runs.
#include "platform/engine/World.h"

namespace krl {

void InstallDefaultSystems(World& w) { (void)w; }

}  // namespace krl

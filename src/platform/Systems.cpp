// The platform systems every world runs, in the order their steps come in a frame.
#include "platform/engine/World.h"

namespace krl {

void InstallInput(World& w);
void InstallPhysics(World& w);
void InstallAnimation(World& w);
void InstallMedia(World& w);

void InstallDefaultSystems(World& w) {
  InstallInput(w);
  InstallPhysics(w);
  InstallAnimation(w);
  InstallMedia(w);
}

}  // namespace krl

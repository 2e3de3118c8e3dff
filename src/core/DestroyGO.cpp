/*
 * Hands its own object to the world for delayed destruction on waking.
 */
#include "core/DestroyGO.h"

#include "platform/engine/World.h"

namespace krl {

void DestroyGO::Awake() { world().Destroy(gameObject(), Delay); }

}  // namespace krl

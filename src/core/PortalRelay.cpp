/*
 * Forwards the clip event to a static function, so no live Portal is needed.
 */
#include "core/PortalRelay.h"

#include "core/Portal.h"

namespace krl {

void PortalRelay::StartTheGame() { Portal::StartLogoScreen(); }

}  // namespace krl

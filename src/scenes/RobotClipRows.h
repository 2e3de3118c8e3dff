#pragma once
// The clip rows every fighting robot carries, one table for the arena and the training center,
// and a scene's clip list made from it: the scene names only the rows its own rules need apart
// (a length, a shape) and its slams, so that what sets the two scenes apart is all in one place.
#include <span>
#include <vector>

#include "scenes/RobotBody.h"

namespace krl::scenes::robot {

// The rows both scenes share, in the clip player's order: the names the fighter plays, then the
// director's end-of-round and knock-out poses. The slams are each scene's own.
std::span<const ClipRow> SharedClipRows();

// The shared rows, each replaced by the scene's row of the same name where it gives one, then
// the scene's slams.
std::vector<ClipRow> SceneClipRows(std::span<const ClipRow> overrides,
                                   std::span<const ClipRow> slams);

}  // namespace krl::scenes::robot

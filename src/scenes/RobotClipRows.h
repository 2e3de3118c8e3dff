#pragma once
// The clip rows and clip events every fighting robot carries, one table each for the arena and
// the training center, and a scene's clip list and events made from them: the scene names only
// the rows its own rules need apart (a length, a shape, an event) and its slams, so that what
// sets the two scenes apart is all in one place.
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

// The events both scenes' clips carry beyond their shapes.
std::span<const ClipEvent> SharedClipEvents();

// The scene's own events, then the shared ones, each shared event that a moved event names (the
// same clip and operation) at the moved event's time instead. A clip's events keep their table
// order where they fall at the same time, so a scene's own event at a moment comes before the
// shared one.
std::vector<ClipEvent> SceneClipEvents(std::span<const ClipEvent> own,
                                       std::span<const ClipEvent> moved = {});

}  // namespace krl::scenes::robot

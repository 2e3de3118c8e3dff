#pragma once
// The get-up bar's marks, the same in the arenas and the training center.
#include "platform/media/Color.h"
#include "scenes/SceneDef.h"

namespace krl::scenes {

// A mark of the get-up bar ("Stage2" or "Stage3"). The director sets its horizontal scale from
// the robot's health; the mark hangs from the bar's far end and its collider reaches back toward
// the start by that scale, so a larger mark is met sooner.
Obj GetUpMark(const char* name, Color colour);

}  // namespace krl::scenes

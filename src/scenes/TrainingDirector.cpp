/*
 * Returns an empty list, which adds no objects to a definition.
 */
#include "scenes/TrainingCenterScene.h"

namespace krl::scenes::training {

std::vector<Obj> DirectorAndHud() { return {}; }

}  // namespace krl::scenes::training

#include "scenes/TrainingCenterScene.h"

namespace krl::scenes::training {

std::vector<Obj> Robots() { return {}; }

}  // namespace krl::scenes::training

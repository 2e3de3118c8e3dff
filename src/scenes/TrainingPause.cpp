#include "scenes/TrainingCenterScene.h"

namespace krl::scenes::training {

std::vector<Obj> PauseMenu() { return {}; }

}  // namespace krl::scenes::training

#include "scenes/TrainingCenterScene.h"

namespace krl::scenes {

Definition TrainingCenterScene() {
  Definition def;
  for (auto* part : {&training::DirectorAndHud, &training::Robots, &training::PauseMenu})
    for (Obj& o : part()) def.push_back(std::move(o));
  return def;
}

}  // namespace krl::scenes

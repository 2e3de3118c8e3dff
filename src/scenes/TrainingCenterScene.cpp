/*
 * Joins the three parts into one definition, director and HUD first, then robots, then pause menu.
 */
#include "scenes/TrainingCenterScene.h"

#include "core/UserPref.h"

namespace krl::scenes {

Definition TrainingCenterScene() {
  Definition def;
  for (auto* part : {&training::DirectorAndHud, &training::Robots, &training::PauseMenu})
    for (Obj& o : part()) def.push_back(std::move(o));
  return def;
}

// Does nothing without a player record; `n` is stored unchecked.
void SetTrainingRecord(int n) {
  if (UserPref* record = UserPref::control.get()) record->TCnum = n;
}

}  // namespace krl::scenes

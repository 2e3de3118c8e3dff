#pragma once
// The training center: the director with its HUD and result panel, the two training robots with
// their camera, and the pause menu. Each part is written in its own source file.
#include <vector>

#include "scenes/SceneDef.h"

namespace krl::scenes {

Definition TrainingCenterScene();

// Books training session `n` on the player record (its `TCnum`), as the training desk does.
void SetTrainingRecord(int n);

// Names the player of a training center started on its own (no portal, so no sign-in and no
// cloud read to bring the name): the nickname of the career stored in the data folder, else the
// nickname entry's example, so that the panels and the first contract's letter greet someone.
// A record that has a name keeps it.
void NameTrainingRecord();

namespace training {
// The director on "GameManager", its HUD texts and bars, and the result panel.
std::vector<Obj> DirectorAndHud();
// The two training robots, their hit boxes, the fight camera and the objects they look up.
std::vector<Obj> Robots();
// The training pause menu.
std::vector<Obj> PauseMenu();
}  // namespace training

}  // namespace krl::scenes

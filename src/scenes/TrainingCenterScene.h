#pragma once
// The training center: the director with its HUD and result panel, the two training robots with
// their camera, and the pause menu. Each part is written in its own source file.
#include <vector>

#include "scenes/SceneDef.h"

namespace krl::scenes {

Definition TrainingCenterScene();

// Books training session `n` on the player record (its `TCnum`), as the training desk does.
void SetTrainingRecord(int n);

namespace training {
// The HUD, 10 units in front of its camera, in the plane where the stick knob is placed while it
// is pushed and when it springs back (world z -32.67574), so the knob stays drawn and touchable.
inline constexpr Vec3 kHudAt{0.0f, 50.0f, -32.67574f};

// The director on "GameManager", its HUD texts and bars, and the result panel.
std::vector<Obj> DirectorAndHud();
// The two training robots, their hit boxes, the fight camera and the objects they look up.
std::vector<Obj> Robots();
// The training pause menu.
std::vector<Obj> PauseMenu();
}  // namespace training

}  // namespace krl::scenes

#pragma once
// The scene "MainMenu": the front end with every screen, panel, button and clip its menu reads,
// built anew at every visit; and the loading screen for any scene that a run may start in.
#include "platform/anim/ClipLibrary.h"
#include "platform/engine/World.h"
#include "scenes/SceneDef.h"

namespace krl::scenes {

Definition MainMenuScene();

// The loading screen object ("LoadingScreen"); a scene that holds one while another lives gets
// rid of its own.
Obj LoadingScreen();
void BuildLoadingScreen(World& w);

// The loading screen's clips and its animator controller "LoadingScreen".
const ClipLibrary& LoadingScreenClips();

}  // namespace krl::scenes

#pragma once
// Scene data of the way from start-up to the main menu: the portal's objects in "StartUp" (with
// the logo screen, which the start-up scene keeps), "MainMenuStarter" and "LoadEmpty".
#include "platform/anim/ClipLibrary.h"
#include "scenes/SceneDef.h"

namespace krl::scenes {

// The portal, its opening relay, the portal camera ("TCamHolder") and the logo screen.
Definition PortalObjects();
// The scene the portal loads: it starts the logo screen toward "MainMenu".
Definition MainMenuStarterScene();
// The empty scene between every scene and the next through the loading screen.
Definition LoadEmptyScene();

// The clip libraries of these objects ("Portal", "PortalStartUp", "LogoScreen",
// "MainMenuStarter"), filled the first time they are asked for.
const ClipLibrary& PortalClips();
const ClipLibrary& PortalStartUpClips();
const ClipLibrary& LogoScreenClips();
const ClipLibrary& MainMenuStarterClips();

// The orthographic camera a scene without its own views is seen through ("TCamHolder").
Obj SceneCamera();

}  // namespace krl::scenes

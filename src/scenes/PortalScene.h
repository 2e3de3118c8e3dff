#pragma once
// Scene data of the way from start-up to the main menu: the portal's objects in "StartUp" (with
// the logo screen, which the start-up scene keeps), "MainMenuStarter" and "LoadEmpty".
#include "platform/anim/ClipLibrary.h"
#include "platform/engine/World.h"

namespace krl::scenes {

// The portal, its opening relay, the portal camera ("TCamHolder") and the logo screen.
void BuildPortalObjects(World& w);
// The scene the portal loads: it starts the logo screen toward "MainMenu".
void BuildMainMenuStarter(World& w);
// The empty scene between every scene and the next through the loading screen.
void BuildLoadEmpty(World& w);

// The clip libraries of these objects ("Portal", "PortalStartUp", "LogoScreen",
// "MainMenuStarter"), filled the first time they are asked for.
const ClipLibrary& PortalClips();
const ClipLibrary& PortalStartUpClips();
const ClipLibrary& LogoScreenClips();
const ClipLibrary& MainMenuStarterClips();

}  // namespace krl::scenes

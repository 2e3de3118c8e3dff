// The menu's calls into the exhibition. Each is reached where the menu's flows reach it; what it
// does comes with that part of the menu, and until then it does nothing.
#include "frontend/MainMenu.h"

namespace krl {

// The exhibition's pickers and match card.
void MainMenu::ExSelectPlayer() {}
void MainMenu::ExSelectCPU() {}
void MainMenu::GetMatchInfoEX() {}
void MainMenu::CheckExUnlockIcons() {}

}  // namespace krl

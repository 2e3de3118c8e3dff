#include "frontend/NickNameInput.h"

#include "frontend/MainMenu.h"
#include "frontend/MenuParts.h"

namespace krl {

KRL_REFS_DEFINE(NickNameInput)

void NickNameInput::ShowKeyboard() {
  if (MainMenu* m = Menu.get()) m->ShowKeyboard();
}

void NickNameInput::ShowTutorial() {
  menu::Play(SwipeTutorial, "SwipeLeftRightIn");
  StartRoutine(WaitMakeTutorial(), "WaitMakeTutorial");
}

// The hint holds the menu again: if the player ended it meanwhile, it comes back on screen too,
// so that the menu never waits on a hint nobody can see.
Routine NickNameInput::WaitMakeTutorial() {
  co_await RealSeconds(1);
  if (MainMenu* m = Menu.get()) {
    if (!m->AtSwipeTutorial) menu::Play(SwipeTutorial, "SwipeLeftRightIn");
    m->AtSwipeTutorial = true;
  }
}

}  // namespace krl

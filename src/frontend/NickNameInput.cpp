#include "frontend/NickNameInput.h"

#include "frontend/MainMenu.h"
#include "frontend/MenuParts.h"

namespace krl {

KRL_REFS_DEFINE(NickNameInput)

void NickNameInput::ShowKeyboard() {
  if (MainMenu* m = Menu.get()) m->ShowKeyboard();
}

void NickNameInput::ShowTutorial() {
  // An entry going out as a cloud copy takes the name away again brings no hint: the entry is
  // coming back, and the hint would stand over it.
  if (const MainMenu* m = Menu.get(); m && m->HoldsForNickName()) return;
  menu::Play(SwipeTutorial, "SwipeLeftRightIn");
  StartRoutine(WaitMakeTutorial(), "WaitMakeTutorial");
}

// The hint holds the menu again: if the player ended it meanwhile, it comes back on screen too,
// so that the menu never waits on a hint nobody can see.
Routine NickNameInput::WaitMakeTutorial() {
  co_await RealSeconds(1);
  if (MainMenu* m = Menu.get(); m && !m->HoldsForNickName()) {
    if (!m->AtSwipeTutorial) menu::Play(SwipeTutorial, "SwipeLeftRightIn");
    m->AtSwipeTutorial = true;
  }
}

}  // namespace krl

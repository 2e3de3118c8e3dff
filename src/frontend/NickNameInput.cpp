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

Routine NickNameInput::WaitMakeTutorial() {
  co_await RealSeconds(1);
  if (MainMenu* m = Menu.get()) m->AtSwipeTutorial = true;
}

}  // namespace krl

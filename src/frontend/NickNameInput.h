#pragma once
// The event relay of the nickname entry's clips: "NickName" opens the on-screen keyboard through
// it, and "NickNameOut", near its end, brings in the first swipe hint.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace krl {

class Animation;
class MainMenu;

class NickNameInput : public Component {
 public:
  Ref<MainMenu> Menu;
  Ref<Animation> SwipeTutorial;  // the first swipe hint

  void ShowKeyboard();
  // The hint comes in, and 1 s of real time later it holds the menu again, whether or not a move
  // ended it meanwhile.
  void ShowTutorial();
  Routine WaitMakeTutorial();

  KRL_OPS(NickNameInput, Component, KRL_OP(NickNameInput, ShowKeyboard),
          KRL_OP(NickNameInput, ShowTutorial), KRL_OP(NickNameInput, WaitMakeTutorial))
  KRL_REFS(NickNameInput, Component, KRL_REF(Menu), KRL_REF(SwipeTutorial),
           KRL_PLAYS(SwipeTutorial, "SwipeLeftRightIn"))
};

}  // namespace krl

#pragma once
// What the main menu does when it starts, as far as the loading and logo screens go: it ends
// both and removes the logo screen 3 s of real time later. Until the main menu itself is built it
// also stands in for the menu's changes of scene: the select binding reloads "MainMenu" through
// the loading screen.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace krl::scenes {

class MainMenuStandIn : public Component {
 public:
  static constexpr const char* kScene = "MainMenu";

  // 3 s of real time, then the logo screen's object goes and its handle is empty.
  Routine DestroyLS();

  void Start() override;
  void Update() override;

  KRL_OPS(MainMenuStandIn, Component, KRL_OP(MainMenuStandIn, DestroyLS))
};

}  // namespace krl::scenes

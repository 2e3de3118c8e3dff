#pragma once
// A scene brought in by a load is drawn in the frame of the load, before its components start:
// the menu's own start comes a frame later. This sets, as the scene is built, the looks the menu's
// start gives its first picture (see MainMenu::SetFirstLooks). It stands before the menu's tiles,
// so that their focus looks, set up at the same moment, see the focus it sets.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {
class MainMenu;
}

namespace krl::scenes {

class MenuFirstPicture : public Component {
 public:
  Ref<MainMenu> menu;

  MenuFirstPicture() { StartBeforeDrawn(); }
  void Start() override;

  KRL_REFS(MenuFirstPicture, Component, KRL_REF(menu))
};

}  // namespace krl::scenes

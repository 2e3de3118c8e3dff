#pragma once
// The menu's on-screen select and back buttons drawn only while they act: from the menu's return
// after a career match until the after-match panel's OK, and while a contract waits for its
// notice's OK, only that OK and the select key go on, so the buttons (and their label) are not
// drawn. It reads the menu's state and writes only the looks of its object and its children.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneRefs.h"

namespace krl {
class GameObject;
class MainMenu;
}  // namespace krl

namespace krl::scenes {

class ButtonsLook : public Component {
 public:
  Ref<MainMenu> Menu;

  void Start() override;
  void LateUpdate() override;

  KRL_REFS(ButtonsLook, Component, KRL_REF(Menu))

 private:
  void Collect(GameObject& go);
  void Apply(bool show);

  std::vector<Ref<Component>> looks_;
  bool applied_ = false;
  bool shown_ = false;
};

}  // namespace krl::scenes

#pragma once
// A touch button that a player without a touch screen can also reach with the keys. A desktop
// window keeps a focus over the ones a camera shows (Tab, Shift+Tab and the arrows move it) and
// presses the focused one with Return, as a finger on its centre would. The button itself stays
// a collider that the game reads touches on; this only tells the window that it is one.
#include "platform/engine/Component.h"

namespace krl {

class KeyFocusable : public Component {
 public:
  // The panel's main choice: the focus starts on it when its panel comes in.
  bool main = false;
};

}  // namespace krl

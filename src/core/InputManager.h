#pragma once
// The controller bindings: four key codes (select, back, reverse, pause) read from the preference
// store by name. The first holder created lives for the whole run and is reached through `GM`;
// the fighters, directors and menus test the bindings every frame.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/input/KeyCode.h"

namespace krl {

class InputManager : public Component {
 public:
  static Ref<InputManager> GM;

  // Preference-store keys and the names used when a key holds nothing.
  static constexpr std::string_view kSelectKey = "selectKey";
  static constexpr std::string_view kBackKey = "backKey";
  static constexpr std::string_view kReverseKey = "reverseKey";
  static constexpr std::string_view kPauseKey = "pauseKey";

  // The keys a desk's window gives the default bindings' controller buttons from, so that the
  // defaults play from a keyboard: each key also gives its button while no binding is the key.
  struct DeskKey {
    KeyCode key;
    KeyCode button;
    std::string_view binding;  // the binding whose default is the button
    std::string_view does;
  };
  static constexpr DeskKey kDeskKeys[] = {
      {KeyCode::Z, KeyCode::JoystickButton0, "select", "punch, confirm"},
      {KeyCode::X, KeyCode::JoystickButton1, "back", "grab"},
      {KeyCode::C, KeyCode::JoystickButton2, "reverse", "block, reversal, get-up"},
      {KeyCode::Escape, KeyCode::JoystickButton7, "pause", "the pause menu"},
  };

  // Punch; confirm in menus.
  KeyCode select() const { return select_; }
  void select(KeyCode k) { select_ = k; }
  // Grab; back in menus.
  KeyCode back() const { return back_; }
  void back(KeyCode k) { back_ = k; }
  // Block, reversal, get-up.
  KeyCode reverse() const { return reverse_; }
  void reverse(KeyCode k) { reverse_ = k; }
  KeyCode pause() const { return pause_; }
  void pause(KeyCode k) { pause_ = k; }

  // Reloads the four bindings from the preference store. The setters above change only the live
  // bindings; this brings back what the store holds.
  void RTD();

  void Awake() override;

 private:
  struct Defaults {
    std::string_view select, back, reverse, pause;
  };
  void LoadFromStore(const Defaults& defaults);
  // The load every platform uses: controller buttons 0, 1, 2 and 7.
  void SetKeysAndroid();
  // Other default sets, kept for other controllers; nothing calls them.
  void SetKeysIOS();
  void SetKeysEditor();

  KeyCode select_ = KeyCode::None;
  KeyCode back_ = KeyCode::None;
  KeyCode reverse_ = KeyCode::None;
  KeyCode pause_ = KeyCode::None;
};

}  // namespace krl

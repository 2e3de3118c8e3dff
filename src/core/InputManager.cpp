/*
 * Fills the four bindings from key names in the preference store, with a default name where a key
 * is absent. Awake and RTD both go through SetKeysAndroid, which hands its defaults to
 * LoadFromStore; nothing here writes to the store.
 */
#include "core/InputManager.h"

#include <optional>
#include <string>

#include "core/KeepFirst.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/store/Preferences.h"

namespace krl {

Ref<InputManager> InputManager::GM;

void InputManager::Awake() {
  KeepFirst(*this, GM);
  SetKeysAndroid();
}

void InputManager::RTD() { SetKeysAndroid(); }

void InputManager::LoadFromStore(const Defaults& d) {
  struct Binding {
    std::string_view key;
    std::string_view fallback;
    KeyCode* code;
  };
  // Ties each store key to its default and to the member it fills, so one loop treats all four
  // alike.
  const Binding bindings[] = {
      {kSelectKey, d.select, &select_},
      {kBackKey, d.back, &back_},
      {kReverseKey, d.reverse, &reverse_},
      {kPauseKey, d.pause, &pause_},
  };
  Preferences& prefs = Preferences::Get();
  for (const Binding& b : bindings) {
    std::string name = prefs.HasKey(b.key) ? prefs.GetString(b.key) : std::string(b.fallback);
    std::optional<KeyCode> code = ParseKeyCode(name);
    if (!code) {
      // One bad entry must not leave this and every later button dead (pause unreachable on a
      // controller): this binding takes its default and the others load as usual.
      Debug::Log("controller bindings: \"" + name + "\" under " + std::string(b.key) +
                 " names no key; using " + std::string(b.fallback));
      // If the default names no key either, the binding ends up as None.
      code = ParseKeyCode(b.fallback);
    }
    *b.code = code.value_or(KeyCode::None);
  }
}

void InputManager::SetKeysAndroid() {
  LoadFromStore({"JoystickButton0", "JoystickButton1", "JoystickButton2", "JoystickButton7"});
}

// Only the defaults differ from SetKeysAndroid; names held in the store still win.
void InputManager::SetKeysIOS() {
  LoadFromStore({"JoystickButton16", "JoystickButton17", "JoystickButton18", "JoystickButton9"});
}

// Sets the members directly, so stored names are not consulted.
void InputManager::SetKeysEditor() {
  select_ = KeyCode::K;
  back_ = KeyCode::L;
  reverse_ = KeyCode::J;
  pause_ = KeyCode::P;
}

}  // namespace krl

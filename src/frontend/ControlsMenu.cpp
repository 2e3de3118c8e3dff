/*
 * Captures a key press and gives it to the binding the player chose, through one table that ties a
 * binding's name to its accessors, label and preference key. StartAssignment stores the name, and
 * Update then polls each frame, but a key is taken only while the menu's CMCanDo is set, which
 * this code only ever clears. A free key goes on to AssignKey and a taken one changes the tip;
 * both paths end the wait.
 */
#include "frontend/ControlsMenu.h"

#include <array>
#include <string_view>

#include "core/InputManager.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuParts.h"
#include "frontend/kernel/KeyClash.h"
#include "platform/engine/Transcript.h"
#include "platform/input/Input.h"
#include "platform/store/Preferences.h"

namespace krl {

KRL_REFS_DEFINE(ControlsMenu)

namespace {

// The four bindings: name, setter and getter, label and preference key.
struct Binding {
  std::string_view name;
  KeyCode (InputManager::*get)() const;
  void (InputManager::*set)(KeyCode);
  Ref<TextMesh> ControlsMenu::*label;
  std::string_view storeKey;
};
// The names must match the strings given to StartAssignment: a name without a row here binds
// nothing, though AssignKey still ends the wait.
constexpr Binding kBindings[] = {
    {"select", &InputManager::select, &InputManager::select, &ControlsMenu::SelectText,
     InputManager::kSelectKey},
    {"back", &InputManager::back, &InputManager::back, &ControlsMenu::BackText,
     InputManager::kBackKey},
    {"reverse", &InputManager::reverse, &InputManager::reverse, &ControlsMenu::ReverseText,
     InputManager::kReverseKey},
    {"pause", &InputManager::pause, &InputManager::pause, &ControlsMenu::PauseText,
     InputManager::kPauseKey},
};

}  // namespace

void ControlsMenu::Start() {
  waitingForKey = false;
  DrawLabels();
}

void ControlsMenu::DrawLabels() {
  const InputManager* bindings = InputManager::GM.get();
  if (!bindings) return;
  for (const Binding& b : kBindings) menu::Text(this->*b.label, KeyCodeName((bindings->*b.get)()));
}

void ControlsMenu::Update() { Capture(); }

void ControlsMenu::Capture() {
  MainMenu* mm = MM.get();
  // Only once armed, with the sticks at rest and nothing on the screen: an arrow key or a touch
  // is a move, never a new binding.
  if (mm && mm->CMCanDo && Input::GetAxisRaw("Horizontal") == 0.0f &&
      Input::GetAxisRaw("Vertical") == 0.0f && Input::touchCount() == 0 && Input::anyKeyDown()) {
    // The whole list in its order: when several went down together, the last one wins.
    for (KeyCode k : AllKeyCodes()) {
      if (Input::GetKeyDown(k)) {
        newKey = k;
        CanDo = true;
      }
    }
  }
  if (CanDo) {
    const InputManager* bindings = InputManager::GM.get();
    // This holds the waiting row's own current key as well, since KeyInUse is not told which row
    // is being changed.
    std::array<KeyCode, 4> bound{};
    if (bindings)
      bound = {bindings->pause(), bindings->reverse(), bindings->select(), bindings->back()};
    if (!frontendkernel::KeyInUse(newKey, bound)) {
      AssignKey(LastName);
    } else {
      menu::Play(BlueBG, "BlueBGLoopOut");
      menu::Text(TipText, kInUseTip);
      waitingForKey = false;
      if (mm) mm->CMCanDo = false;
    }
  }
  // The refused path relies on this reset; without it the same key would be judged again on the
  // next frame.
  CanDo = false;
}

void ControlsMenu::StartAssignment(std::string keyName) {
  waitingForKey = true;
  LastName = std::move(keyName);
}

// Binds whatever newKey holds, so a capture must come first.
void ControlsMenu::AssignKey(std::string keyName) {
  InputManager* bindings = InputManager::GM.get();
  for (const Binding& b : kBindings) {
    if (b.name != keyName || !bindings) continue;
    (bindings->*b.set)(newKey);
    const std::string_view name = KeyCodeName(newKey);
    menu::Text(this->*b.label, name);
    // The key is stored by name, and the transcript notes it only when the write succeeded.
    if (Preferences::Get().SetString(b.storeKey, name))
      Transcript::Get().Note(TranscriptKind::Save, "preference ", b.storeKey, " = ", name);
    menu::Play(BlueBG, "BlueBGLoopOut");
    menu::Text(TipText, kDefaultTip);
    break;
  }
  waitingForKey = false;
  if (MainMenu* mm = MM.get()) mm->CMCanDo = false;
  CanDo = false;
}

// Resets the pulse and the tip only; waitingForKey and CMCanDo keep their values.
void ControlsMenu::CancelAssgin() {
  menu::Play(BlueBG, "BlueBGLoopOut");
  menu::Text(TipText, kDefaultTip);
}

void ControlsMenu::RTD() { StartRoutine(WaitGetKey(), "WaitGetKey"); }

Routine ControlsMenu::WaitGetKey() {
  co_await RealSeconds(0.25);
  DrawLabels();
}

}  // namespace krl

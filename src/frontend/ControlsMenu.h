#pragma once
// The controller rebinding screen. Selecting a binding row makes it wait for a key; the release of
// the select key (or of the select button) arms it, and the next key or button that goes down,
// with the sticks at rest and no touch, becomes that binding, is shown and is kept in the
// preference store. A key that one press would share with another binding is refused.
//   idle --select a row--> waiting --select released--> armed --a key--> idle
//   waiting or armed --back--> idle
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/input/KeyCode.h"

namespace krl {

class Animation;
class MainMenu;
class TextMesh;

class ControlsMenu : public Component {
 public:
  KeyCode keyEvent = KeyCode::None;                            // never read or written
  KeyCode newKey = KeyCode::None;                              // the key captured last
  Ref<TextMesh> SelectText, BackText, ReverseText, PauseText;  // the bound keys' names
  Ref<TextMesh> TipText;
  bool waitingForKey = false;  // a binding row waits for a new key
  Ref<Animation> BlueBG;       // the waiting row's pulse; "BlueBGLoopOut" stops it
  Ref<MainMenu> MM;
  std::string LastName;   // the waiting binding: "select", "back", "reverse" or "pause"
  bool CanDo = false;     // a key was captured this frame
  std::string InputName;  // never read

  static constexpr const char* kDefaultTip = "Tip: Select the input you would like to change.";
  static constexpr const char* kInUseTip =
      "Tip: Selected Button is already in use, Please choose\nanother Button.";

  // The screen's first picture already shows the bound keys.
  ControlsMenu() { StartBeforeDrawn(); }

  void Start() override;
  void Update() override;

  void StartAssignment(std::string keyName);
  void AssignKey(std::string keyName);
  void CancelAssgin();
  // The labels are drawn again 0.25 s of real time later.
  void RTD();
  Routine WaitGetKey();

  KRL_OPS(ControlsMenu, Component, KRL_OP(ControlsMenu, StartAssignment),
          KRL_OP(ControlsMenu, AssignKey), KRL_OP(ControlsMenu, CancelAssgin),
          KRL_OP(ControlsMenu, RTD), KRL_OP(ControlsMenu, WaitGetKey))
  KRL_REFS(ControlsMenu, Component, KRL_REF(SelectText), KRL_REF(BackText), KRL_REF(ReverseText),
           KRL_REF(PauseText), KRL_REF(TipText), KRL_REF(BlueBG), KRL_REF(MM),
           KRL_PLAYS(BlueBG, "BlueBGLoopOut"))

 private:
  void DrawLabels();
  void Capture();
};

}  // namespace krl

// The nickname entry of a first start: the menu waits behind it until a valid name is confirmed,
// stored and saved. It is worked by touch with the on-screen keyboard, or by the mouse and typed
// keys where the platform has no keyboard of its own.
#include <string>

#include "core/UserPref.h"
#include "frontend/MainMenu.h"
#include "frontend/MainMenuLists.h"
#include "frontend/MenuParts.h"
#include "frontend/kernel/NickNameRules.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace krl {

using namespace menu;
using namespace frontendkernel;
using L = MainMenuLists;

void MainMenu::HoldForNickName() {
  nameHeld_ = true;
  Show(MainMenuHolder, false);
  Show(MeunHeader, false);
  Show(InputButtons, false);
  // The entry holds the screen alone, whatever the resume chose: no screen may be worked under it.
  ClearScreens();
  Show(MyCareer, false);
  Show(TrainingCeneterHolder, false);
  StartRoutine("WaitNickName");
}

void MainMenu::HideScreens() {
  for (const Ref<Transform>* t :
       {&MainMenuHolder, &MyCareer, &FightOffers, &Extras, &CityIndex, &TrainingCeneterHolder,
        &StoreHolder, &SettingsMenu, &GraphicsMenu, &GamePlayMenu, &ControlsMenu, &VSIndex})
    Show(*t, false);
  for (const Ref<GameObject>* g : {&ShopMenuHolder, &VSPannel, &VSFIndex}) Show(*g, false);
  ShowObjectOf(ExhibitionMenu, false);
}

bool MainMenu::CloudReadSettled() const {
  const UserPref* rec = Record();
  // Signed out, no read will come. A failed first read is an answer too: the record tries it
  // again by itself, and holds every write until one succeeds.
  return !rec || !rec->Authenticated() || rec->firstReadAnswered();
}

Routine MainMenu::WaitNickName() {
  co_await RealSeconds(1);
  // A first start may reach the menu before the cloud copy has been read: the career it holds,
  // and its name, must not be met with an empty prompt.
  Until settled([this] { return CloudReadSettled(); });
  co_await settled;
  const UserPref* rec = Record();
  if (rec && !rec->UserName.empty()) {
    ResumeWithCloudName();
    co_return;
  }
  // The entry takes input from the moment it comes in.
  AtNickName = true;
  Play(NickNameAnim, "NickName");
}

void MainMenu::ResumeWithCloudName() {
  nameHeld_ = false;
  DrawContract();
  CheckPref();
  if (!Record()->MatchIsDone) FetchFightOffers();
  Show(MainMenuHolder, true);
  Show(MeunHeader, true);
  Show(InputButtons, true);
  MainMenuDesiredPos = OtherDesiredPos = LocalPos(LeftBound);
  L::FocusTo(*this, L::kMainMenu, 0);
  AtMainMenu = true;
}

void MainMenu::ShowKeyboard() {
  // A platform without an on-screen keyboard takes the typed keys instead: a keyboard opened
  // there would swallow them.
  if (keyboard || !TouchScreenKeyboard::isSupported()) return;
  keyboard = TouchScreenKeyboard::Open(TextOf(NickNameText), TouchScreenKeyboardType::Default);
  if (keyboard) keyboard->set_characterLimit(kKeyboardNameLimit);
}

// ------------------------------------------------------------------------------ every frame

void MainMenu::NickNameFrame() {
  if (!AtNickName) return;
  if (keyboard) {
    Text(NickNameText, keyboard->text());
    // Finished or dismissed, the keyboard lets go and its text stays; the text box opens a new one.
    if (!keyboard->active()) keyboard.reset();
  }
  if (!TouchScreenKeyboard::isSupported()) TypedName();
  if (!AtNickName) return;
  const bool empty = TextOf(NickNameText).empty();
  Show(EGText, empty && !CanType);
}

void MainMenu::TypedName() {
  if (Input::GetMouseButtonDown(0) && Cam) {
    const ScreenPoint at = Input::mousePosition();
    RaycastHit hit;
    const Collider* on = nullptr;
    if (Physics::Raycast(Cam->View().ScreenPointToRay({at.x, at.y}), hit)) on = hit.collider;
    if (on && on == TextBoxButton.get() && !CanType) {
      Text(NickNameText, "");
      CanType = true;
    }
    if (on && on == ConfirmNameButton.get() && CanType) {
      CheckName();
      CanType = false;
    }
  }
  if (!CanType) return;
  std::string typed = Input::inputString();
  for (std::string_view rest = typed; !rest.empty() && CanType && AtNickName;) {
    const CharacterSpan c = FirstCharacter(rest);
    const std::string_view ch = rest.substr(0, c.bytes);
    rest.remove_prefix(c.bytes);
    const std::string text(TextOf(NickNameText));
    if (ch == "\b") {
      if (!text.empty()) Text(NickNameText, WithoutLastCharacter(text));
    } else if (ch == "\r" || ch == "\n") {
      Debug::Log("User entered their name: " + text);
      if (CheckName()) CanType = false;
    } else if (CharacterCount(text) < kTypedNameLimit) {
      Text(NickNameText, text + std::string(ch));
    }
  }
}

bool MainMenu::CheckName() {
  const NameCheck check = CheckNickName(TextOf(NickNameText));
  // Each refusal shows once: a name failing two checks shows twice.
  for (int i = 0; i < check.refusals(); ++i) {
    Sound(BlockFx);
    Replay(NickNameTextAnim, "TextError");
  }
  if (!check.accepted()) return false;
  Sound(SelectFx);
  ConfirmName();
  return true;
}

void MainMenu::ConfirmName() {
  if (keyboard && keyboard->active()) keyboard->set_active(false);
  keyboard.reset();
  UserPref* rec = Record();
  if (!rec) return;
  rec->UserName = std::string(TextOf(NickNameText));
  Text(UserName, rec->UserName);
  Play(NickNameAnim, "NickNameOut");
  Show(MainMenuHolder, true);
  L::FocusTo(*this, L::kMainMenu, 0);
  MainMenuDesiredPos = OtherDesiredPos = LocalPos(LeftBound);
  Show(MeunHeader, true);
  Show(InputButtons, true);
  AtSwipeTutorial = true;
  AtNickName = false;
  nameHeld_ = false;
  // The record holds this write until the run's first cloud read has answered.
  rec->OpenSave(true);
}

}  // namespace krl

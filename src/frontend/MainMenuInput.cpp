// The three roads into the menu's commands: the select and back keys in the physics step, the
// touch buttons and the swipe every frame (two ray casts per touch: the press, then the release
// over whatever lies under the finger afterwards), and the one question panel they answer.
#include <string>

#include "core/InputManager.h"
#include "core/UserPref.h"
#include "frontend/ControlsMenu.h"
#include "frontend/MainMenu.h"
#include "frontend/MainMenuLists.h"
#include "frontend/MenuParts.h"
#include "frontend/kernel/Swipe.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace krl {

using namespace menu;
using namespace frontendkernel;

// ------------------------------------------------------------------------------ keys

void MainMenu::KeyInput() {
  // The record is dereferenced unchecked, so this may run only while Record() returns one.
  const UserPref& rec = *Record();
  // Without an input manager both bindings become KeyCode::None, and Return and Tab still work the
  // menu.
  const InputManager* bindings = InputManager::GM.get();
  const KeyCode select = bindings ? bindings->select() : KeyCode::None;
  const KeyCode back = bindings ? bindings->back() : KeyCode::None;
  // Return and Tab always act as select and back beside the bindings.
  const bool selectDown = Input::GetKeyDown(select) || Input::GetKeyDown(KeyCode::Return);
  const bool selectUp = Input::GetKeyUp(select) || Input::GetKeyUp(KeyCode::Return);
  const bool backDown = Input::GetKeyDown(back) || Input::GetKeyDown(KeyCode::Tab);
  const bool backUp = Input::GetKeyUp(back) || Input::GetKeyUp(KeyCode::Tab);
  // While one of the three swipe hints is up, both select and back are ignored here.
  const bool hint = AtSwipeTutorial || AtSwipeTutorial1 || AtSwipeTutorial2;
  // The after-match panel holds the menu from the start, but it comes in only when its wait is
  // over: until then no press may answer it.
  const bool panelComing = AtAM && RunningRoutines("WaitCAM") > 0;

  // CanSelect makes one press act once: it drops after the action and rises again on release. A
  // press refused by a hint or by the coming panel leaves it set, so the next press works at once.
  if (selectDown && CanSelect && !hint && !panelComing) {
    if (!rec.AtContract && !AtAM) {
      if (AtQuestion) {
        SelectQ();
      } else {
        Select();
      }
    }
    // A contract on the record takes the select key away from both the menu and the question
    // panel; the after-match panel comes before either.
    if (rec.AtContract && !AtAM) SelectOffer();
    if (AtAM) CheckContract();
    Sound(SelectFx);
    CanSelect = false;
  }
  if (selectUp && !CanSelect) {
    CanSelect = true;
    // The press that chose the row must not become the new key: listening starts now.
    if (AtControls && CM && CM->waitingForKey) CMCanDo = true;
  }
  // The after-match panel takes no back, as its touch back button takes none.
  if (backDown && !AtQuestion && CanBack && !rec.AtContract && !hint && !AtAM) {
    Back();
    Sound(BackFx);
    CanBack = false;
  }
  if (backUp && !AtQuestion && !CanBack) CanBack = true;
}

// ------------------------------------------------------------------------------ touches

const Collider* MainMenu::HitAt(const Touch& t) const {
  // No camera and no hit both give null, which TouchPress and TouchRelease take as a touch on
  // nothing.
  if (!Cam) return nullptr;
  const Ray ray = Cam->View().ScreenPointToRay({t.position.x, t.position.y});
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit)) return nullptr;
  return hit.collider;
}

void MainMenu::TouchPress(const Collider* hit) {
  const UserPref& rec = *Record();
  // The test for an unset reference matters: with a null hit, an unset button would otherwise
  // compare equal and be pressed.
  auto is = [hit](const Ref<BoxCollider>& c) { return c && hit == c.get(); };
  // Worked out once, before a handler can change the flags. It guards only the select and back
  // buttons; the loan, after-match and question buttons have their own conditions, since they must
  // work while these two are held off.
  const bool buttonsFree = !AtQuestion && !Swiping && !AtAM && !AtSwipeTutorial &&
                           !AtSwipeTutorial1 && !AtSwipeTutorial2 && !AtLoan && !AtLoan1;
  // Swiping stays set until the release or the end of the touch and keeps select, back, accept and
  // cancel from acting under a moving finger.
  if (is(SwipeBox)) {
    if (!Swiping) Swiping = true;
  } else if (is(ST1Button)) {
    // The Touched flags are latches: a finger resting on a button over several frames triggers it
    // once, until TouchRelease or TouchEnded clears the flag.
    if (!ST1ButtonTouched) {
      ST1Methode();
      ST1ButtonTouched = true;
    }
  } else if (is(ST2Button)) {
    if (!ST2ButtonTouched) {
      ST2Methode();
      ST2ButtonTouched = true;
    }
  } else if (is(ST3Button)) {
    if (!ST3ButtonTouched) {
      ST3Methode();
      ST3ButtonTouched = true;
    }
  } else if (is(AfterMatchButton)) {
    // Released only when the panel is shown again.
    if (!AfterMatchButtonTouched) {
      CheckContract();
      Sound(SelectFx);
      AfterMatchButtonTouched = true;
    }
  } else if (is(AtLoanButton)) {
    if (!AtLoanButtonTouched) {
      Select();
      Sound(SelectFx);
      AtLoanButtonTouched = true;
    }
  } else if (is(AtLoanButton1)) {
    if (!AtLoanButtonTouched1) {
      Select();
      Sound(SelectFx);
      AtLoanButtonTouched1 = true;
    }
  } else if (is(SkipCButton)) {
    if (rec.AtContract) SelectOffer();
  } else if (is(ConfirmNameButton)) {
    if (!ConfirmNameButtonTouched && AtNickName) {
      CheckName();
      ConfirmNameButtonTouched = true;
    }
  } else if (is(TextBoxButton)) {
    if (!TextBoxButtonTouched && AtNickName) {
      if (!keyboard) ShowKeyboard();
      TextBoxButtonTouched = true;
    }
  } else if (is(SelectButton)) {
    if (!SelectButtonTouched && buttonsFree) {
      if (!rec.AtContract) {
        Select();
        Sound(SelectFx);
        // The link and service tiles leave the menu for a moment: no pressed look.
        if (!OnSupportIndex && !OnMoreGamesIndex && !OnCommunityIndex && !OnAchievementsIndex &&
            !OnMyRankIndex)
          Show(SelectButtonShadow, true);
      }
      // Latched even when a contract blocked the select, so a finger still held down does not
      // select once the contract is over.
      SelectButtonTouched = true;
    }
  } else if (is(BackButton)) {
    if (!BackButtonTouched && buttonsFree) {
      Show(BackButtonShadow, true);
      if (!rec.AtContract) {
        Back();
        Sound(BackFx);
      }
      BackButtonTouched = true;
    }
  } else if (is(AcceptButton)) {
    // A notice has no accept answer, so this button is dead while OnOk is set.
    if (!AcceptButtonTouched && AtQuestion && !Swiping && !OnOk) AcceptTouched();
  } else if (is(CancelButton)) {
    if (!CancelButtonTouched && AtQuestion && !Swiping) CancelTouched();
  }
}

void MainMenu::AcceptTouched() {
  // The touch first moves the focus to the touched answer and then goes through SelectQ, the same
  // path as the select key. The flags must be set before that call, because SelectQ reads nothing
  // else to tell the answers apart.
  if (!YesNoQ) {
    OnAccept = true;
    OnCancel = false;
    Show(BlueBGAccept, true);
    Show(BlueBGCancel, false);
  } else {
    OnQYes = true;
    OnQNo = false;
    Show(BlueBGNo, false);
    Show(BlueBGYes, true);
  }
  Sound(SelectFx);
  SelectQ();
  // If the answer opens another question, this latch keeps the same touch from accepting that one
  // too.
  AcceptButtonTouched = true;
}

void MainMenu::CancelTouched() {
  // The cancel button is also the OK of a notice.
  if (OnOk) {
    Sound(SelectFx);
    SelectQ();
    return;
  }
  if (!YesNoQ) {
    OnAccept = false;
    OnCancel = true;
    Show(BlueBGAccept, false);
    Show(BlueBGCancel, true);
  } else {
    OnQYes = false;
    OnQNo = true;
    Show(BlueBGNo, true);
    Show(BlueBGYes, false);
  }
  Sound(SelectFx);
  SelectQ();
  CancelButtonTouched = true;
}

void MainMenu::TouchRelease(const Collider* hit) {
  auto is = [hit](const Ref<BoxCollider>& c) { return c && hit == c.get(); };
  // A latch is cleared here only when the finger is over its own button. If it slid off, the latch
  // holds until TouchEnded.
  auto release = [&](const Ref<BoxCollider>& c, bool& latch) {
    if (is(c) && latch) latch = false;
  };
  if (is(SwipeBox) && Swiping) Swiping = false;
  release(ST1Button, ST1ButtonTouched);
  release(ST2Button, ST2ButtonTouched);
  release(ST3Button, ST3ButtonTouched);
  release(AtLoanButton, AtLoanButtonTouched);
  release(AtLoanButton1, AtLoanButtonTouched1);
  release(ConfirmNameButton, ConfirmNameButtonTouched);
  release(TextBoxButton, TextBoxButtonTouched);
  release(AcceptButton, AcceptButtonTouched);
  release(CancelButton, CancelButtonTouched);
  if (is(SelectButton) && SelectButtonTouched) {
    Show(SelectButtonShadow, false);
    // As with the select key, listening for a new key starts only after the release. This needs
    // the latch still set, so a TouchEnded that runs earlier skips it.
    if (AtControls && CM && CM->waitingForKey) CMCanDo = true;
    SelectButtonTouched = false;
  }
  if (is(BackButton) && BackButtonTouched) {
    Show(BackButtonShadow, false);
    BackButtonTouched = false;
  }
}

void MainMenu::Swipe() {
  // The first touch only, from its start to its end on the game clock.
  const Touch t = Input::GetTouch(0);
  if (t.phase == TouchPhase::Began) {
    startTime = Time::time();
    startPos = {t.position.x, t.position.y, 0.0f};
    return;
  }
  // Other phases change nothing here. A touch that vanishes without an Ended phase has its latches
  // cleared by ResolveConflicts.
  if (t.phase != TouchPhase::Ended) return;
  // The latches and Swiping are cleared before the gesture is judged, so the moves below run with
  // no button held, and a touch that is no swipe is cleaned up as well.
  TouchEnded();
  endTime = Time::time();
  endPos = {t.position.x, t.position.y, 0.0f};
  swipeDistance = (endPos - startPos).magnitude();
  // A touch that began at 2.0 and ended at 2.3 gives 0.3, which is judged against maxTime.
  swipeTime = endTime - startTime;
  switch (ClassifySwipe(startPos, endPos, swipeTime, maxTime, minSwipeDist)) {
    case SwipeDirection::Right:
      MoveRight();
      Sound(IndexFx);
      break;
    case SwipeDirection::Left:
      MoveLeft();
      Sound(IndexFx);
      break;
    case SwipeDirection::Up:
      MoveUp();
      Sound(IndexFx1);
      break;
    case SwipeDirection::Down:
      MoveDown();
      Sound(IndexFx1);
      break;
    case SwipeDirection::None:
      break;
  }
}

void MainMenu::TouchEnded() {
  // Clears each latch except AfterMatchButtonTouched, which must outlive the touch. Repeating the
  // call does no harm: the shadows are hidden only if their latch was set.
  AtLoanButtonTouched = false;
  AtLoanButtonTouched1 = false;
  ConfirmNameButtonTouched = false;
  TextBoxButtonTouched = false;
  if (SelectButtonTouched) {
    SelectButtonTouched = false;
    Show(SelectButtonShadow, false);
  }
  if (BackButtonTouched) {
    BackButtonTouched = false;
    Show(BackButtonShadow, false);
  }
  AcceptButtonTouched = false;
  CancelButtonTouched = false;
  Swiping = false;
  ST1ButtonTouched = false;
  ST2ButtonTouched = false;
  ST3ButtonTouched = false;
}

void MainMenu::ResolveConflicts() {
  // Runs on the touch count alone, so no latch cleared by TouchEnded can stay stuck once the
  // screen is free.
  if (Input::touchCount() == 0) TouchEnded();
}

// ------------------------------------------------------------------------------ the question panel

void MainMenu::OpenYesNo(const std::string& text, int cost) {
  Text(MembershipQuestionText, text);
  // The focus starts on No, so a hasty select declines.
  OnQNo = true;
  // Exactly one of the five answer flags may be set. SelectQ tests them in a fixed order, and a
  // leftover OnQYes would win over the OK of a later notice.
  OnQYes = OnOk = OnAccept = OnCancel = false;
  Show(BlueBGNo, true);
  Show(BlueBGYes, false);
  YesNoQ = true;
  MembershipCost = cost;
  AtQuestion = true;
  Play(MembershipQuestion, "QuestionPannelIn");
}

void MainMenu::OpenAcceptCancel(const std::string& tag) {
  OnCancel = true;
  OnQYes = OnQNo = OnOk = OnAccept = false;
  Show(BlueBGCancel, true);
  Show(BlueBGAccept, false);
  YesNoQ = false;
  // The tag is kept until the answer comes, when SelectQ hands it to QAccept.
  LastFo = tag;
  AtQuestion = true;
  Play(MembershipQuestion, "FOPannelIn");
}

bool MainMenu::OnScreenButtonsAct() const {
  const UserPref* rec = Record();
  // A missing record counts as no contract.
  return !AtAM && !(rec && rec->AtContract);
}

void MainMenu::OpenNotice(const std::string& text) {
  Text(NotificationText, text);
  // YesNoQ keeps its old value here, which is harmless because CancelTouched tests OnOk before it.
  OnOk = true;
  OnQYes = OnQNo = OnAccept = OnCancel = false;
  AtQuestion = true;
  Play(MembershipQuestion, "NotificationPannelIn");
}

void MainMenu::SelectQ() {
  // Answers are dropped during a scene change, and the panel stays as it is.
  if (!AtQuestion || SceneChangeUnderWay()) return;
  if (OnQYes) {
    // Unlike the other branches, yes and no do not clear AtQuestion here, so closing the panel has
    // to happen inside QYes and QNo.
    QYes();
  } else if (OnQNo) {
    QNo();
  } else if (OnOk) {
    Play(MembershipQuestion, "NotificationPannelOut");
    OnOk = false;
    // Cleared before Earn, so a question that Earn might open is not marked closed again.
    AtQuestion = false;
    if (NotificationIAPEarn) {
      Earn();
      NotificationIAPEarn = false;
    }
  } else if (OnAccept) {
    // The question still counts as open while QAccept runs, and AtQuestion is false afterwards
    // whatever QAccept did to it.
    QAccept(LastFo);
    AtQuestion = false;
  } else if (OnCancel) {
    // OnCancel and LastFo keep their values; the next opening sets the answer flags anew.
    Play(MembershipQuestion, "FOPannelOut");
    AtQuestion = false;
  }
}

}  // namespace krl

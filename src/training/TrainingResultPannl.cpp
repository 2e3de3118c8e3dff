#include "training/TrainingResultPannl.h"

#include <string>

#include "core/InputManager.h"
#include "core/KRLIds.h"
#include "core/LoadingManager.h"
#include "core/UserPref.h"
#include "match/PanelButton.h"
#include "match/PanelSwipe.h"
#include "match/kernel/Swipe.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberPattern.h"
#include "training/SessionCatalogue.h"
#include "training/TCGM.h"

namespace krl {

KRL_REFS_DEFINE(TrainingResultPannl)

namespace {

constexpr std::string_view kAskContinue =
    "Are you sure you want to continue to your next training Session?";
constexpr std::string_view kAskRetry =
    "Are you sure you want to try your Current training Session Again?";
constexpr std::string_view kAskMainMenu = "Are you sure you want to go Back to Main Menu?";
constexpr std::string_view kNotCompleted =
    "You need to complete your current Training\nin order to continue.";
constexpr std::string_view kCredits = "@#,##0;(@#,##0);''";
constexpr std::string_view kNotEnough = "Sorry, you do not have enough credits for\nthis action!";

// The weekly fee due when continuing from the last session of a week into the next week, by the
// running session; 0 where continuing stays within a week or ends the level.
int WeeklyFeeAfter(int n) {
  switch (n) {
    case 3:
    case 6:
    case 9:
      return 600;
    case 15:
    case 18:
    case 21:
      return 850;
    case 27:
    case 30:
    case 33:
      return 1200;
    default:
      return 0;
  }
}

}  // namespace

void TrainingResultPannl::Start() {
  if (GameObject* go = world().Find("GameManager")) gameManager = go->GetComponent<TCGM>();
}

bool TrainingResultPannl::Acts() const {
  const TCGM* gm = gameManager.get();
  return gm && !gm->PlayTime && !gm->AtTutorial && Available;
}

void TrainingResultPannl::Update() {
  if (!Acts()) return;
  Move();
  InputManager* keys = InputManager::GM.get();
  const KeyCode select = keys ? keys->select() : KeyCode::None;
  if (select != KeyCode::None) {
    if (Input::GetKeyDown(select) && CanSelect) {
      UserPref* record = UserPref::control.get();
      if (record && record->AtContract) {
        SelectNotification();
      } else {
        SelectQ();
      }
      PlaySource(SelectFx);
      CanSelect = false;
    } else if (Input::GetKeyUp(select) && !CanSelect) {
      CanSelect = true;
    }
  }
  if (Input::touchCount() > 0) {
    TouchStep();
    SwipeStep();
  }
  ResolveConflicts();
}

void TrainingResultPannl::Move() { StepPanelAxis(*this, Input::GetAxis("Vertical")); }

void TrainingResultPannl::FocusEntry(int entry) {
  OnContinueIndex = entry == 0;
  OnTryAgainIndex = entry == 1;
  OnMainMenuIndex = entry == 2;
  const Ref<GameObject>& target = entry == 0   ? ContinueIndex
                                  : entry == 1 ? TryAgainIndex
                                               : MainMenuIndex;
  if (BlueBG && target) BlueBG->transform().localPosition.SetY(target->transform().localPosition.y);
}

void TrainingResultPannl::FocusAnswer(bool accept) {
  OnAccept = accept;
  OnCancel = !accept;
  SetActive(BlueBGAccept, accept);
  SetActive(BlueBGCancel, !accept);
}

void TrainingResultPannl::MoveUp() {
  if (AtMenu) {
    if (OnMainMenuIndex) {
      FocusEntry(1);
    } else if (OnTryAgainIndex) {
      FocusEntry(0);
    }
  } else if (AtQuestion && OnCancel) {
    FocusAnswer(true);
  }
}

void TrainingResultPannl::MoveDown() {
  if (AtQuestion && OnAccept) {
    FocusAnswer(false);
  } else if (AtMenu) {
    if (OnContinueIndex) {
      FocusEntry(1);
    } else if (OnTryAgainIndex) {
      FocusEntry(2);
    }
  }
}

void TrainingResultPannl::OpenQuestion(std::string_view text) {
  AtMenu = false;
  AtQuestion = true;
  SetText(QestioneText, text);
  PlayClip(MembershipQuestion, "FOPannelIn");
  FocusAnswer(false);
}

void TrainingResultPannl::SelectQ() {
  if (AtQuestion && OnAccept) {
    QAccept();
    PlayClip(MembershipQuestion, "FOPannelOut");
    Available = false;
    AtMenu = true;
    AtQuestion = false;
  } else if (AtQuestion && OnCancel) {
    AtMenu = true;
    AtQuestion = false;
    PlayClip(MembershipQuestion, "FOPannelOut");
  } else if (AtMenu) {
    if (OnContinueIndex) {
      // Continue's question, or its notice when the session is not passed: ContinueTraining
      // writes the text of the one it opens, so that only the shown text is ever written.
      AtMenu = false;
      ContinueTraining();
    } else if (OnTryAgainIndex) {
      OpenQuestion(kAskRetry);
    } else if (OnMainMenuIndex) {
      OpenQuestion(kAskMainMenu);
    }
  } else if (AtNotification) {
    if (gameManager && gameManager->Redirect) {
      StartRoutine(WaitOffer(), "WaitOffer");
      if (gameManager) gameManager->CheckPref();
      Available = false;
    } else {
      StartRoutine(WaitMakeAvailable(), "WaitMakeAvailable");
      if (gameManager) gameManager->CheckPref();
      AtNotification = false;
      AtMenu = true;
    }
    CanSelect = true;
    PlayClip(LevelUpPannle, "LevelUpOUT");
  } else if (AtOK) {
    PlayClip(MembershipQuestion, "NotificationPannelOut");
    AtOK = false;
    AtMenu = true;
  }
  TouchEnded();
}

void TrainingResultPannl::ContinueTraining() {
  TCGM* gm = gameManager.get();
  UserPref* record = UserPref::control.get();
  if (!gm || !record) return;
  const int n = gm->RunningSession();
  const bool* done = TCGM::DoneFlag(*record, n);
  if (!done || !*done) {
    SetText(NotText, kNotCompleted);
    AtMenu = false;
    AtOK = true;
    PlayClip(MembershipQuestion, "NotificationPannelIn");
    return;
  }
  std::string question(kAskContinue);
  if (training::EndsLevel(n)) {
    question = kAskMainMenu;
  } else if (const int fee = WeeklyFeeAfter(n); fee > 0) {
    const bool* next = TCGM::DoneFlag(*record, n + 1);
    // A week already paid (at the desk, or here before a replay) is never charged again.
    if (next && !*next && !record->WeeklyCostPayed) {
      question.append("\nWeekly payment: ");
      question.append(text::FormatPattern(fee, kCredits));
      Payable = true;
      gm->weeklyCost = fee;
    }
  }
  OpenQuestion(question);
}

void TrainingResultPannl::QAccept() {
  TCGM* gm = gameManager.get();
  if (!gm) return;
  const int n = gm->RunningSession();
  if (OnContinueIndex && !training::EndsLevel(n)) {
    if (!Payable) {
      LeaveForNextBout();
      StartRoutine(WaitContinue(), "WaitContinue");
    } else {
      UserPref* record = UserPref::control.get();
      const bool covers = record && record->UserWealth >= gm->weeklyCost;
      gm->Pay();
      if (covers) {
        record->WeeklyCostPayed = true;
        StartRoutine(WaitContinuePay(), "WaitContinuePay");
      }
      Payable = false;
    }
  } else if (OnContinueIndex) {
    LeaveForMainMenu();
  } else if (OnTryAgainIndex) {
    LeaveForNextBout();
    StartRoutine(WaitRetry(), "WaitRetry");
  } else if (OnMainMenuIndex) {
    LeaveForMainMenu();
  }
  TouchEnded();
}

void TrainingResultPannl::LeaveForMainMenu() {
  Available = false;
  // Through the loading screen, or directly (`--scene`) with game time and the listener released
  // as the loading screen's empty scene releases them.
  krl::LeaveForMainMenu(world());
}

Routine TrainingResultPannl::WaitContinue() {
  co_await Seconds(1.0);
  if (gameManager) gameManager->ContinueTraining();
}

Routine TrainingResultPannl::WaitContinuePay() {
  co_await Seconds(1.5);
  LeaveForNextBout();
  StartRoutine(WaitContinue(), "WaitContinue");
}

// The panel goes, and the next bout follows it: the ring comes back under it as it leaves, not
// a second later with the bout.
void TrainingResultPannl::LeaveForNextBout() {
  if (TCGM* gm = gameManager.get()) {
    PlayClip(gm->ResultPannel, "TCResultPannelOut");
    gm->ShowRingAgain();
  }
}

Routine TrainingResultPannl::WaitRetry() {
  co_await Seconds(1.0);
  if (gameManager) gameManager->RetryTraining();
}

Routine TrainingResultPannl::WaitMakeAvailable() {
  co_await Seconds(3.0);
  // A notice closed just before a continue or a retry: the panel has gone with its bout, and a
  // select in the next bout's lead-in must not answer it.
  const TCGM* gm = gameManager.get();
  if (!gm || !gm->EndOfRound) co_return;
  Available = true;
  CanSelect = true;
}

Routine TrainingResultPannl::WaitOffer() {
  co_await Seconds(3.2);
  AtMenu = AtQuestion = false;
  AtNotification = true;
  UserPref* record = UserPref::control.get();
  if (record) record->AtContract = true;
  PlayClip(NotificationPannel, "ContractOffer");
  SetText(NotificationText, "Dear " + (record ? record->UserName : std::string()) + ",");
  StartRoutine(WaitMakeAvailable(), "WaitMakeAvailable");
}

void TrainingResultPannl::MakeAvailable() {
  TCGM* gm = gameManager.get();
  if (!gm) return;
  if (!gm->Redirect) Available = true;
  if (gm->LevelUp) {
    AtMenu = AtQuestion = false;
    AtNotification = true;
    GetLevelInfo();
    PlayClip(LevelUpPannle, "LevelUpIN");
    StartRoutine(WaitMakeAvailable(), "WaitMakeAvailable");
    gm->LevelUp = false;
  }
}

void TrainingResultPannl::MakeUnavailable() {
  Available = false;
  CanSelect = true;
  StopRoutines("WaitMakeAvailable");  // the panel is gone: nothing may bring it back to input
}

void TrainingResultPannl::GetLevelInfo() {
  UserPref* record = UserPref::control.get();
  if (!record) return;
  SetText(DoneObejctive, gameManager && gameManager->TC9 ? "9/9" : "3/3");
  const float level = record->UserLevel;
  SetText(LevelText, text::FormatFloat(level));
  SetText(ReachedLevel, text::FormatFloat(level - 1) + " ------> " + text::FormatFloat(level));
  if (level == 5.0f) record->UnlockAchievement(KRLIds::achievement_halfway_there);
  if (level != 1.0f) record->OpenSave(true);
}

void TrainingResultPannl::SelectNotification() {
  UserPref* record = UserPref::control.get();
  if (!record) return;
  record->ContractName = "Rookie Contract";
  record->ContractGoal = 6;
  record->ContractGoalDone = 0;
  LeaveForMainMenu();
}

void TrainingResultPannl::ShowNotification() {
  AtMenu = false;
  AtOK = true;
  PlayClip(MembershipQuestion, "NotificationPannelIn");
  SetText(NotText, kNotEnough);
}

void TrainingResultPannl::TouchEnded() {
  if (SelectButtonTouched) SetActive(SelectButtonShadow, false);
  SelectButtonTouched = B1ButtonTouched = B2ButtonTouched = B3ButtonTouched = AcceptButtonTouched =
      CancelButtonTouched = NotifButtonTouched = RankButtonTouched = false;
  Swiping = false;
}

void TrainingResultPannl::ResolveConflicts() {
  if (Input::touchCount() == 0) {
    SelectButtonTouched = B1ButtonTouched = B2ButtonTouched = B3ButtonTouched =
        AcceptButtonTouched = CancelButtonTouched = NotifButtonTouched = RankButtonTouched = false;
    Swiping = false;
    SetActive(SelectButtonShadow, false);
  }
}

void TrainingResultPannl::TouchStep() {
  // The entries and the select button act at the menu, the answers at the question, the notice's
  // buttons at the notice, and Cancel also closes the OK notice; none while a finger rests on the
  // swipe area, nor once a choice earlier in the frame has closed the panel.
  using P = TrainingResultPannl;
  static constexpr auto atMenu = [](const P& r) {
    return r.Acts() && !r.AtQuestion && !r.AtNotification && !r.Swiping && !r.AtOK;
  };
  static constexpr auto atQuestion = [](const P& r) {
    return r.Acts() && r.AtQuestion && !r.AtNotification && !r.Swiping && !r.AtOK;
  };
  static constexpr auto atNotice = [](const P& r) {
    return r.Acts() && r.AtNotification && !r.Swiping && !r.AtOK;
  };
  static constexpr auto atOK = [](const P& r) {
    return r.Acts() && r.AtOK && !r.AtNotification && !r.Swiping && !r.AtQuestion;
  };
  static constexpr PanelButton<P> kButtons[] = {
      {&P::SwipeBox, &P::Swiping},
      {&P::SelectButton, &P::SelectButtonTouched, atMenu,
       [](P& r) {
         SetActive(r.SelectButtonShadow, true);
         r.SelectQ();
         PlaySource(r.SelectFx);
       },
       [](P& r) { SetActive(r.SelectButtonShadow, false); }},
      {&P::B1Button, &P::B1ButtonTouched, atMenu, [](P& r) { r.TapEntry(0); }},
      {&P::B2Button, &P::B2ButtonTouched, atMenu, [](P& r) { r.TapEntry(1); }},
      {&P::B3Button, &P::B3ButtonTouched, atMenu, [](P& r) { r.TapEntry(2); }},
      {&P::AcceptButton, &P::AcceptButtonTouched, atQuestion, [](P& r) { r.TapAnswer(true); }},
      {&P::CancelButton, &P::CancelButtonTouched, atQuestion, [](P& r) { r.TapAnswer(false); }},
      // The latch the question's Cancel has just set keeps that touch from closing a notice too.
      {&P::CancelButton, &P::CancelButtonTouched, atOK,
       [](P& r) {
         PlaySource(r.SelectFx);
         r.SelectQ();
       }},
      {&P::RankButton, &P::RankButtonTouched, atNotice,
       [](P& r) {
         PlaySource(r.SelectFx);
         r.SelectQ();
       }},
      {&P::NotifButton, &P::NotifButtonTouched, atNotice,
       [](P& r) {
         PlaySource(r.SelectFx);
         r.SelectNotification();
       }},
  };
  // A copy: a choice may load the main menu, and the touches stay as this frame took them.
  const std::vector<Touch> touches = Input::touches();
  // A touch that ends over nothing lets every button go.
  for (const Touch& t : touches)
    if (!PressPanelButton(*this, t, kButtons) && t.phase == TouchPhase::Ended) TouchEnded();
}

void TrainingResultPannl::TapEntry(int entry) {
  FocusEntry(entry);
  PlaySource(SelectFx);
  SelectQ();
}

void TrainingResultPannl::TapAnswer(bool accept) {
  FocusAnswer(accept);
  PlaySource(SelectFx);
  SelectQ();
}

void TrainingResultPannl::SwipeStep() {
  const auto s = TrackPanelSwipe(*this);
  if (Acts()) StepPanelFocus(*this, s);
}

}  // namespace krl

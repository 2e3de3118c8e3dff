#include "training/TrainingResultPannl.h"

#include <string>

#include "core/InputManager.h"
#include "core/KRLIds.h"
#include "core/LoadingManager.h"
#include "core/UserPref.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextMesh.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberPattern.h"
#include "training/SessionCatalogue.h"
#include "training/TCGM.h"

namespace krl {

namespace {

constexpr std::string_view kAskContinue =
    "Are you sure you want to continue to your next training Session?";
constexpr std::string_view kAskRetry =
    "Are you sure you want to try your Current training Session Again?";
constexpr std::string_view kAskMainMenu = "Are you sure you want to go Back to Main Menu?";
constexpr std::string_view kNotCompleted =
    "You need to complete your current Training\nin order to continue.";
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

void SetText(const Ref<TextMesh>& t, std::string_view s) {
  if (t) t->SetText(s);
}
void PlayClip(const Ref<Animation>& a, std::string_view clip) {
  if (a) a->Play(clip);
}
void SetActive(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void TrainingResultPannl::Start() {
  if (GameObject* go = world().Find("GameManager")) gameManager = go->GetComponent<TCGM>();
}

void TrainingResultPannl::Update() {
  TCGM* gm = gameManager.get();
  if (!gm || gm->PlayTime || gm->AtTutorial || !Available) return;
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
  ResolveConflicts();
}

void TrainingResultPannl::Move() {
  const float v = Input::GetAxis("Vertical");
  if (v > 0 && CanMoveV) {
    MoveUp();
    PlaySource(IndexFx1);
    CanMoveV = false;
  } else if (v < 0 && CanMoveV) {
    MoveDown();
    PlaySource(IndexFx1);
    CanMoveV = false;
  } else if (v == 0 && !CanMoveV) {
    CanMoveV = true;
  }
}

void TrainingResultPannl::FocusEntry(int entry) {
  OnContinueIndex = entry == 0;
  OnTryAgainIndex = entry == 1;
  OnMainMenuIndex = entry == 2;
  const Ref<GameObject>& target = entry == 0   ? ContinueIndex
                                  : entry == 1 ? TryAgainIndex
                                               : MainMenuIndex;
  if (BlueBG && target) BlueBG->transform().localPosition.y = target->transform().localPosition.y;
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
      SetText(QestioneText, kAskContinue);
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
  SetText(NotText, kNotCompleted);
  bool* done = TCGM::DoneFlag(*record, n);
  if (!done || !*done) {
    AtMenu = false;
    AtOK = true;
    PlayClip(MembershipQuestion, "NotificationPannelIn");
    return;
  }
  AtQuestion = true;
  OpenQuestion(QestioneText ? std::string(QestioneText->text()) : std::string(kAskContinue));
  if (training::EndsLevel(n)) {
    SetText(QestioneText, kAskMainMenu);
    return;
  }
  const int fee = WeeklyFeeAfter(n);
  bool* next = TCGM::DoneFlag(*record, n + 1);
  // A week already paid (at the desk, or here before a replay) is never asked for again.
  if (fee > 0 && next && !*next && !record->WeeklyCostPayed) {
    SetText(QestioneText, std::string(kAskContinue) + "\nWeekly payment: " +
                              text::FormatPattern(fee, "@#,##0;(@#,##0);''"));
    Payable = true;
    gm->weeklyCost = fee;
  }
}

void TrainingResultPannl::QAccept() {
  TCGM* gm = gameManager.get();
  if (!gm) return;
  const int n = gm->RunningSession();
  if (OnContinueIndex && !training::EndsLevel(n)) {
    if (!Payable) {
      PlayClip(gm->ResultPannel, "TCResultPannelOut");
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
    PlayClip(gm->ResultPannel, "TCResultPannelOut");
    StartRoutine(WaitRetry(), "WaitRetry");
  } else if (OnMainMenuIndex) {
    LeaveForMainMenu();
  }
  TouchEnded();
}

void TrainingResultPannl::LeaveForMainMenu() {
  Available = false;
  if (LoadingManager* loading = LoadingManager::GMLoad.get()) {
    loading->StartAnim("MainMenu");
  } else {
    world().LoadSceneAsync("MainMenu");
  }
}

Routine TrainingResultPannl::WaitContinue() {
  co_await Seconds(1.0);
  if (gameManager) gameManager->ContinueTraining();
}

Routine TrainingResultPannl::WaitContinuePay() {
  co_await Seconds(1.5);
  if (gameManager) PlayClip(gameManager->ResultPannel, "TCResultPannelOut");
  StartRoutine(WaitContinue(), "WaitContinue");
}

Routine TrainingResultPannl::WaitRetry() {
  co_await Seconds(1.0);
  if (gameManager) gameManager->RetryTraining();
}

Routine TrainingResultPannl::WaitMakeAvailable() {
  co_await Seconds(3.0);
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

void TrainingResultPannl::TouchStep() {}
void TrainingResultPannl::SwipeStep() {}

}  // namespace krl

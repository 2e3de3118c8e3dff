#include "training/PuaseMenuTC.h"

#include "core/InputManager.h"
#include "core/LoadingManager.h"
#include "match/PanelButton.h"
#include "match/PanelSwipe.h"
#include "match/kernel/Swipe.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "training/TCGM.h"

namespace krl {

namespace {

constexpr double kAvailableWait = 1.0;
constexpr double kResumeWait = 0.5;
constexpr double kRetryWait = 1.0;

bool SelectDown() { return InputManager::GM && Input::GetKeyDown(InputManager::GM->select()); }
bool SelectUp() { return InputManager::GM && Input::GetKeyUp(InputManager::GM->select()); }

}  // namespace

KRL_REFS_DEFINE(PuaseMenuTC)

void PuaseMenuTC::Start() {
  // The menu's own sounds are heard while the rest of the game's audio is paused.
  for (AudioSource* s : {IndexFx1.get(), SelectFx.get()}) {
    if (!s) continue;
    s->ignoreListenerPause = true;
    s->ignoreListenerVolume = true;
  }
  if (GameObject* go = world().Find("GameManager")) gameManager = go->GetComponent<TCGM>();
  ThisAnim = gameObject().GetComponent<Animator>();
}

// --- The frame update ----------------------------------------------------------------------------

bool PuaseMenuTC::Acts() const {
  const TCGM* gm = gameManager.get();
  return gm && !gm->PlayTime && gm->Paused && Available;
}

void PuaseMenuTC::Update() {
  if (!Acts()) return;
  Move();
  if (SelectDown() && CanSelect) {
    SelectQ();
    PlaySource(SelectFx);
    CanSelect = false;
  }
  if (SelectUp() && !CanSelect) CanSelect = true;
  TouchPass();
  SwipePass();
  ResolveConflicts();
}

void PuaseMenuTC::TouchPass() {
  // The rows and the select button act at the menu, the answers at the question; none while a
  // finger rests on the swipe area.
  static constexpr auto atMenu = [](const PuaseMenuTC& m) { return !m.AtQuestion && !m.Swiping; };
  static constexpr auto atQuestion = [](const PuaseMenuTC& m) {
    return !m.Swiping && m.AtQuestion;
  };
  static constexpr PanelButton<PuaseMenuTC> kButtons[] = {
      {&PuaseMenuTC::SwipeBox, &PuaseMenuTC::Swiping},
      {&PuaseMenuTC::SelectButton, &PuaseMenuTC::SelectButtonTouched, atMenu,
       [](PuaseMenuTC& m) {
         SetActive(m.SelectButtonShadow, true);
         m.SelectQ();
         PlaySource(m.SelectFx);
       },
       [](PuaseMenuTC& m) { SetActive(m.SelectButtonShadow, false); }},
      {&PuaseMenuTC::B1Button, &PuaseMenuTC::B1ButtonTouched, atMenu,
       [](PuaseMenuTC& m) { m.TapRow(Row::Resume); }},
      {&PuaseMenuTC::B2Button, &PuaseMenuTC::B2ButtonTouched, atMenu,
       [](PuaseMenuTC& m) { m.TapRow(Row::TryAgain); }},
      {&PuaseMenuTC::B3Button, &PuaseMenuTC::B3ButtonTouched, atMenu,
       [](PuaseMenuTC& m) { m.TapRow(Row::MainMenu); }},
      {&PuaseMenuTC::AcceptButton, &PuaseMenuTC::AcceptButtonTouched, atQuestion,
       [](PuaseMenuTC& m) { m.TapAnswer(true); }},
      {&PuaseMenuTC::CancelButton, &PuaseMenuTC::CancelButtonTouched, atQuestion,
       [](PuaseMenuTC& m) { m.TapAnswer(false); }},
  };
  // A touch that ends over nothing lets every button go.
  for (const Touch& t : Input::touches())
    if (!PressPanelButton(*this, t, kButtons) && t.phase == TouchPhase::Ended) TouchEnded();
}

void PuaseMenuTC::TapRow(Row row) {
  Highlight(row);
  PlaySource(SelectFx);
  SelectQ();
}

void PuaseMenuTC::TapAnswer(bool accept) {
  HighlightAnswer(accept);
  PlaySource(SelectFx);
  SelectQ();
}

void PuaseMenuTC::SwipePass() {
  if (Input::touchCount() == 0) return;
  StepPanelFocus(*this, TrackPanelSwipe(*this));
}

// --- Moves ---------------------------------------------------------------------------------------

void PuaseMenuTC::Move() { StepPanelAxis(*this, Input::GetAxisRaw("Vertical")); }

void PuaseMenuTC::Highlight(Row row) {
  OnResumeIndex = row == Row::Resume;
  OnTryAgainIndex = row == Row::TryAgain;
  OnMainMenuIndex = row == Row::MainMenu;
  const Ref<Transform>& at = row == Row::Resume     ? ResumeIndex
                             : row == Row::TryAgain ? TryAgainIndex
                                                    : MainMenuIndex;
  if (BlueBG && at) BlueBG->localPosition.y = at->localPosition.y;
}

void PuaseMenuTC::HighlightAnswer(bool accept) {
  OnAccept = accept;
  OnCancel = !accept;
  SetActive(BlueBGAccept, accept);
  SetActive(BlueBGCancel, !accept);
}

void PuaseMenuTC::MoveUp() {
  if (AtMenu) {
    if (OnMainMenuIndex) {
      Highlight(Row::TryAgain);
    } else if (OnTryAgainIndex) {
      Highlight(Row::Resume);
    }
  } else if (AtQuestion && OnCancel) {
    HighlightAnswer(true);
  }
}

void PuaseMenuTC::MoveDown() {
  if (AtQuestion) {
    if (OnAccept) HighlightAnswer(false);
  } else if (AtMenu) {
    if (OnResumeIndex) {
      Highlight(Row::TryAgain);
    } else if (OnTryAgainIndex) {
      Highlight(Row::MainMenu);
    }
  }
}

void PuaseMenuTC::Reset() {
  AtQuestion = false;
  OnResumeIndex = true;
  AtMenu = true;
  if (BlueBG && ResumeIndex) BlueBG->localPosition.y = ResumeIndex->localPosition.y;
}

// --- Choices -------------------------------------------------------------------------------------

void PuaseMenuTC::PlayPanel(const char* state) {
  if (ThisAnim) ThisAnim->Play(state);
}

void PuaseMenuTC::OpenQuestion(const char* question) {
  AtMenu = false;
  AtQuestion = true;
  if (QestioneText) QestioneText->SetText(question);
  PlayPanel("PMQIn");
  HighlightAnswer(false);
}

void PuaseMenuTC::Close() {
  AtMenu = false;
  Available = false;
  // The entry clip's timed wait may still be counting after a quick choice: left to run, it would
  // make the closed panel usable again, through the exit and into the next pause.
  StopRoutines("WaitMakeAvailable");
}

void PuaseMenuTC::SelectQ() {
  if (AtQuestion) {
    if (OnAccept) {
      Close();
      AtQuestion = false;
      if (OnTryAgainIndex) {
        PlayPanel("PauseMenuQOut");
        StartRoutine(WaitRetry(), "WaitRetry");
      } else if (OnMainMenuIndex) {
        PlayPanel("PMQOut");
        // Without a loading screen, the menu must not start with the pause's frozen time.
        LeaveForMainMenu(world());
      }
    } else if (OnCancel) {
      AtMenu = true;
      AtQuestion = false;
      PlayPanel("PMQOut");
    }
    return;
  }
  if (!AtMenu) return;
  if (OnResumeIndex) {
    Close();
    PlayPanel("PauseMenuOut");
    StartRoutine(WaitResume(), "WaitResume");
  } else if (OnTryAgainIndex) {
    OpenQuestion(kTryAgainQuestion);
  } else if (OnMainMenuIndex) {
    OpenQuestion(kMainMenuQuestion);
  }
}

void PuaseMenuTC::TouchEnded() {
  if (SelectButtonTouched) SetActive(SelectButtonShadow, false);
  SelectButtonTouched = B1ButtonTouched = B2ButtonTouched = B3ButtonTouched = false;
  AcceptButtonTouched = CancelButtonTouched = false;
  Swiping = false;
}

void PuaseMenuTC::ResolveConflicts() {
  if (Input::touchCount() > 0) return;
  TouchEnded();
  if (SelectButtonShadow && SelectButtonShadow->activeSelf()) SelectButtonShadow->SetActive(false);
}

void PuaseMenuTC::MakeAvailable() {
  Available = true;
  CanSelect = true;
}

void PuaseMenuTC::MakeUnavailable() { Available = false; }

// --- Waits ---------------------------------------------------------------------------------------

Routine PuaseMenuTC::WaitMakeAvailable() {
  // Real time: the menu is open only while the game's time stands still.
  co_await RealSeconds(kAvailableWait);
  Available = true;
  // The select that chose the last resume was let go while the menu was closed, unseen: re-arm.
  CanSelect = true;
}

Routine PuaseMenuTC::WaitResume() {
  co_await RealSeconds(kResumeWait);
  if (gameManager) gameManager->PauseMenuOut();
}

Routine PuaseMenuTC::WaitRetry() {
  co_await RealSeconds(kRetryWait);
  if (gameManager) gameManager->RetryTraining();
}

}  // namespace krl

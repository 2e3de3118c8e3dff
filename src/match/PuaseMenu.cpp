#include "match/PuaseMenu.h"

#include <cmath>

#include "core/InputManager.h"
#include "core/LoadingManager.h"
#include "match/GameManager.h"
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

namespace krl {

KRL_REFS_DEFINE(PuaseMenu)

namespace {

bool SelectDown() { return InputManager::GM && Input::GetKeyDown(InputManager::GM->select()); }
bool SelectUp() { return InputManager::GM && Input::GetKeyUp(InputManager::GM->select()); }

}  // namespace

void PuaseMenu::Start() {
  // The panel's own sounds are heard while the game's audio is paused.
  for (AudioSource* s : {IndexFx1.get(), SelectFx.get()}) {
    if (!s) continue;
    s->ignoreListenerPause = true;
    s->ignoreListenerVolume = true;
  }
  if (GameObject* go = world().Find("GameManager")) gameManager = go->GetComponent<GameManager>();
  ThisAnim = gameObject().GetComponent<Animator>();
}

// --- The frame step ---------------------------------------------------------------------------

bool PuaseMenu::Acts() const {
  const GameManager* gm = gameManager.get();
  return gm && !gm->PlayTime && gm->Paused && Available;
}

void PuaseMenu::Update() {
  if (!Acts()) return;
  Move();
  // A choice that starts an exit makes the panel unavailable: nothing later in the frame acts.
  if (SelectDown() && CanSelect) {
    SelectQ();
    PlaySource(SelectFx);
    CanSelect = false;
  }
  if (SelectUp()) CanSelect = true;
  if (Input::touchCount() > 0 && Acts()) {
    TouchPass();
    if (Acts()) SwipePass();
  }
  ResolveConflicts();
}

void PuaseMenu::TouchPass() {
  // The rows and the select button act at the menu, the answers at the question; none while a
  // finger rests on the swipe area, nor once a choice earlier in the frame has closed the panel.
  static constexpr auto atMenu = [](const PuaseMenu& m) {
    return !m.AtQuestion && !m.Swiping && m.Acts();
  };
  static constexpr auto atQuestion = [](const PuaseMenu& m) {
    return m.AtQuestion && !m.Swiping && m.Acts();
  };
  static constexpr PanelButton<PuaseMenu> kButtons[] = {
      {&PuaseMenu::SwipeBox, &PuaseMenu::Swiping},
      {&PuaseMenu::SelectButton, &PuaseMenu::SelectButtonTouched, atMenu,
       [](PuaseMenu& m) {
         SetActive(m.SelectButtonShadow, true);
         m.SelectQ();
         PlaySource(m.SelectFx);
       },
       [](PuaseMenu& m) { SetActive(m.SelectButtonShadow, false); }},
      {&PuaseMenu::B1Button, &PuaseMenu::B1ButtonTouched, atMenu,
       [](PuaseMenu& m) { m.TapRow(Row::Resume); }},
      {&PuaseMenu::B2Button, &PuaseMenu::B2ButtonTouched, atMenu,
       [](PuaseMenu& m) { m.TapRow(Row::TryAgain); }},
      {&PuaseMenu::B3Button, &PuaseMenu::B3ButtonTouched, atMenu,
       [](PuaseMenu& m) { m.TapRow(Row::MainMenu); }},
      {&PuaseMenu::AcceptButton, &PuaseMenu::AcceptButtonTouched, atQuestion,
       [](PuaseMenu& m) { m.TapAnswer(true); }},
      {&PuaseMenu::CancelButton, &PuaseMenu::CancelButtonTouched, atQuestion,
       [](PuaseMenu& m) { m.TapAnswer(false); }},
  };
  // A touch over nothing lets every button go.
  for (const Touch& t : Input::touches())
    if (!PressPanelButton(*this, t, kButtons)) TouchEnded();
}

void PuaseMenu::TapRow(Row row) {
  Highlight(row);
  PlaySource(SelectFx);
  SelectQ();
}

void PuaseMenu::TapAnswer(bool accept) {
  HighlightAnswer(accept);
  PlaySource(SelectFx);
  SelectQ();
}

void PuaseMenu::SwipePass() { StepPanelFocus(*this, TrackPanelSwipe(*this)); }

// --- Navigation -------------------------------------------------------------------------------

void PuaseMenu::Move() { StepPanelAxis(*this, Input::GetAxisRaw("Vertical")); }

void PuaseMenu::Highlight(Row row) {
  OnResumeIndex = row == Row::Resume;
  OnTryAgainIndex = row == Row::TryAgain;
  OnMainMenuIndex = row == Row::MainMenu;
  const Ref<Transform>& at = row == Row::Resume     ? ResumeIndex
                             : row == Row::TryAgain ? TryAgainIndex
                                                    : MainMenuIndex;
  if (BlueBG && at) BlueBG->localPosition.y = at->localPosition.y;
}

void PuaseMenu::HighlightAnswer(bool accept) {
  OnAccept = accept;
  OnCancel = !accept;
  SetActive(BlueBGAccept, accept);
  SetActive(BlueBGCancel, !accept);
}

void PuaseMenu::MoveUp() {
  if (AtQuestion) {
    if (OnCancel) HighlightAnswer(true);
    return;
  }
  if (!AtMenu) return;
  if (OnMainMenuIndex) {
    Highlight(Row::TryAgain);
  } else if (OnTryAgainIndex) {
    Highlight(Row::Resume);
  }
}

void PuaseMenu::MoveDown() {
  if (AtQuestion) {
    if (OnAccept) HighlightAnswer(false);
    return;
  }
  if (!AtMenu) return;
  if (OnResumeIndex) {
    Highlight(Row::TryAgain);
  } else if (OnTryAgainIndex) {
    Highlight(Row::MainMenu);
  }
}

void PuaseMenu::Reset() {
  AtQuestion = false;
  AtMenu = true;
  // Only resume is lit: a row left highlighted by the last pause (the try-again row after a
  // retry) would otherwise be chosen by the next select or move.
  Highlight(Row::Resume);
}

// --- Choices ----------------------------------------------------------------------------------

void PuaseMenu::PlayPanel(const char* state) {
  if (ThisAnim) ThisAnim->Play(state);
}

void PuaseMenu::OpenQuestion(const char* question) {
  AtMenu = false;
  AtQuestion = true;
  if (QestioneText) QestioneText->SetText(question);
  PlayPanel("PMQIn");
  HighlightAnswer(false);
}

void PuaseMenu::Close() {
  AtMenu = false;
  Available = false;
  // The entry clip's timed wait may still be counting after a quick choice: left to run, it would
  // make the closed panel usable again, through the exit and into the next pause.
  StopRoutines("WaitMakeAvailable");
}

void PuaseMenu::SelectQ() {
  if (AtQuestion) {
    if (OnAccept) {
      Close();
      AtQuestion = false;
      LoadingManager* loading = LoadingManager::GMLoad.get();
      if (OnTryAgainIndex) {
        PlayPanel("PauseMenuQOut");
        if (loading) loading->AudioOut = true;
        StartRoutine(WaitRetry(), "WaitRetry");
      } else if (OnMainMenuIndex) {
        PlayPanel("PMQOut");
        // Leaving from the pause writes nothing into the player record.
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
    OpenQuestion(kRestartQuestion);
  } else if (OnMainMenuIndex) {
    OpenQuestion(kMainMenuQuestion);
  }
}

void PuaseMenu::TouchEnded() {
  SelectButtonTouched = false;
  B1ButtonTouched = false;
  B2ButtonTouched = false;
  B3ButtonTouched = false;
  AcceptButtonTouched = false;
  CancelButtonTouched = false;
  Swiping = false;
  SetActive(SelectButtonShadow, false);
}

void PuaseMenu::ResolveConflicts() {
  if (Input::touchCount() == 0) TouchEnded();
}

void PuaseMenu::MakeAvailable() {
  Available = true;
  CanSelect = true;
}

void PuaseMenu::MakeUnavailable() { Available = false; }

// --- Timed waits ------------------------------------------------------------------------------

Routine PuaseMenu::WaitMakeAvailable() {
  // Real time: the panel is open only while game time stands still.
  co_await RealSeconds(1.0);
  Available = true;
}

Routine PuaseMenu::WaitResume() {
  co_await RealSeconds(0.5);
  if (gameManager) gameManager->PauseMenuOut();
}

Routine PuaseMenu::WaitRetry() {
  co_await RealSeconds(1.0);
  if (LoadingManager* loading = LoadingManager::GMLoad.get()) loading->AudioOut = false;
  if (gameManager) gameManager->ReMatch();
}

}  // namespace krl

#include "match/PuaseMenu.h"

#include <cmath>

#include "core/InputManager.h"
#include "core/LoadingManager.h"
#include "match/GameManager.h"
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
#include "platform/physics/Physics.h"

namespace krl {

KRL_REFS_DEFINE(PuaseMenu)

namespace {

void Show(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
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

const Collider* PuaseMenu::HitControl(const Touch& t) const {
  if (!Cam) return nullptr;
  const Ray ray = Cam->View().ScreenPointToRay({t.position.x, t.position.y});
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit)) return nullptr;
  return hit.collider;
}

void PuaseMenu::TouchPass() {
  for (const Touch& t : Input::touches()) {
    const Collider* hit = HitControl(t);
    if (!hit) {
      TouchEnded();
      continue;
    }
    const bool free = !AtQuestion && !Swiping && Acts();
    if (hit == SwipeBox.get()) {
      if (!Swiping) Swiping = true;
    } else if (hit == SelectButton.get()) {
      if (!SelectButtonTouched && free) {
        Show(SelectButtonShadow, true);
        SelectQ();
        PlaySource(SelectFx);
        SelectButtonTouched = true;
      }
    } else if (hit == B1Button.get() || hit == B2Button.get() || hit == B3Button.get()) {
      const Row row = hit == B1Button.get()   ? Row::Resume
                      : hit == B2Button.get() ? Row::TryAgain
                                              : Row::MainMenu;
      bool& held = row == Row::Resume     ? B1ButtonTouched
                   : row == Row::TryAgain ? B2ButtonTouched
                                          : B3ButtonTouched;
      if (!held && free) {
        Highlight(row);
        PlaySource(SelectFx);
        SelectQ();
        held = true;
      }
    } else if (hit == AcceptButton.get() || hit == CancelButton.get()) {
      const bool accept = hit == AcceptButton.get();
      bool& held = accept ? AcceptButtonTouched : CancelButtonTouched;
      if (!held && AtQuestion && !Swiping && Acts()) {
        HighlightAnswer(accept);
        PlaySource(SelectFx);
        SelectQ();
        held = true;
      }
    }
    if (t.phase != TouchPhase::Ended) continue;
    if (hit == SwipeBox.get()) {
      Swiping = false;
    } else if (hit == SelectButton.get()) {
      SelectButtonTouched = false;
      Show(SelectButtonShadow, false);
    } else if (hit == B1Button.get()) {
      B1ButtonTouched = false;
    } else if (hit == B2Button.get()) {
      B2ButtonTouched = false;
    } else if (hit == B3Button.get()) {
      B3ButtonTouched = false;
    } else if (hit == AcceptButton.get()) {
      AcceptButtonTouched = false;
    } else if (hit == CancelButton.get()) {
      CancelButtonTouched = false;
    }
  }
}

void PuaseMenu::SwipePass() {
  const auto s = TrackPanelSwipe(*this);
  if (s == matchkernel::SwipeDirection::Up) {
    MoveUp();
    PlaySource(IndexFx1);
  } else if (s == matchkernel::SwipeDirection::Down) {
    MoveDown();
    PlaySource(IndexFx1);
  }
}

// --- Navigation -------------------------------------------------------------------------------

void PuaseMenu::Move() {
  const float v = Input::GetAxisRaw("Vertical");
  if (v > 0 && CanMoveV) {
    MoveUp();
    PlaySource(IndexFx1);
    CanMoveV = false;
  } else if (v < 0 && CanMoveV) {
    MoveDown();
    PlaySource(IndexFx1);
    CanMoveV = false;
  } else if (v == 0) {
    CanMoveV = true;
  }
}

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
  Show(BlueBGAccept, accept);
  Show(BlueBGCancel, !accept);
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

void PuaseMenu::SelectQ() {
  if (AtQuestion) {
    if (OnAccept) {
      Available = false;
      AtMenu = false;
      AtQuestion = false;
      LoadingManager* loading = LoadingManager::GMLoad.get();
      if (OnTryAgainIndex) {
        PlayPanel("PauseMenuQOut");
        if (loading) loading->AudioOut = true;
        StartRoutine(WaitRetry(), "WaitRetry");
      } else if (OnMainMenuIndex) {
        PlayPanel("PMQOut");
        // Leaving from the pause writes nothing into the player record.
        if (loading) {
          loading->StartAnim("MainMenu");
        } else {
          world().LoadSceneAsync("MainMenu");
        }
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
    AtMenu = false;
    Available = false;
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
  Show(SelectButtonShadow, false);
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

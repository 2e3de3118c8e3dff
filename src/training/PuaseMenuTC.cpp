#include "training/PuaseMenuTC.h"

#include "core/InputManager.h"
#include "core/LoadingManager.h"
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
#include "training/TCGM.h"

namespace krl {

namespace {

constexpr double kAvailableWait = 1.0;
constexpr double kResumeWait = 0.5;
constexpr double kRetryWait = 1.0;

void Show(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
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

const Collider* PuaseMenuTC::HitControl(Vec2 screen) const {
  if (!Cam) return nullptr;
  RaycastHit hit;
  if (!Physics::Raycast(Cam->View().ScreenPointToRay({screen.x, screen.y}), hit)) return nullptr;
  return hit.collider;
}

void PuaseMenuTC::TouchPass() {
  for (const Touch& t : Input::touches()) {
    const Collider* hit = HitControl({t.position.x, t.position.y});
    const bool ended = t.phase == TouchPhase::Ended;
    if (!hit) {
      if (ended) TouchEnded();
      continue;
    }
    auto is = [hit](const Ref<BoxCollider>& c) { return c && hit == c.get(); };
    const bool rowsFree = !AtQuestion && !Swiping;
    if (is(SwipeBox)) {
      Swiping = true;
    } else if (is(SelectButton)) {
      if (!SelectButtonTouched && rowsFree) {
        Show(SelectButtonShadow, true);
        SelectQ();
        PlaySource(SelectFx);
        SelectButtonTouched = true;
      }
    } else if (is(B1Button) || is(B2Button) || is(B3Button)) {
      const Row row = is(B1Button) ? Row::Resume : is(B2Button) ? Row::TryAgain : Row::MainMenu;
      bool& held = row == Row::Resume     ? B1ButtonTouched
                   : row == Row::TryAgain ? B2ButtonTouched
                                          : B3ButtonTouched;
      if (!held && rowsFree) {
        Highlight(row);
        PlaySource(SelectFx);
        SelectQ();
        held = true;
      }
    } else if (is(AcceptButton) || is(CancelButton)) {
      const bool accept = is(AcceptButton);
      bool& held = accept ? AcceptButtonTouched : CancelButtonTouched;
      if (!held && !Swiping && AtQuestion) {
        HighlightAnswer(accept);
        PlaySource(SelectFx);
        SelectQ();
        held = true;
      }
    }
    if (!ended) continue;
    if (is(SwipeBox)) {
      Swiping = false;
    } else if (is(SelectButton)) {
      SelectButtonTouched = false;
      Show(SelectButtonShadow, false);
    } else if (is(B1Button)) {
      B1ButtonTouched = false;
    } else if (is(B2Button)) {
      B2ButtonTouched = false;
    } else if (is(B3Button)) {
      B3ButtonTouched = false;
    } else if (is(AcceptButton)) {
      AcceptButtonTouched = false;
    } else if (is(CancelButton)) {
      CancelButtonTouched = false;
    }
  }
}

void PuaseMenuTC::SwipePass() {
  if (Input::touchCount() == 0) return;
  const auto s = TrackPanelSwipe(*this);
  if (s == matchkernel::SwipeDirection::Up) {
    MoveUp();
    PlaySource(IndexFx1);
  } else if (s == matchkernel::SwipeDirection::Down) {
    MoveDown();
    PlaySource(IndexFx1);
  }
}

// --- Moves ---------------------------------------------------------------------------------------

void PuaseMenuTC::Move() {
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
  Show(BlueBGAccept, accept);
  Show(BlueBGCancel, !accept);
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

void PuaseMenuTC::SelectQ() {
  if (AtQuestion) {
    if (OnAccept) {
      Available = false;
      AtMenu = false;
      AtQuestion = false;
      if (OnTryAgainIndex) {
        PlayPanel("PauseMenuQOut");
        StartRoutine(WaitRetry(), "WaitRetry");
      } else if (OnMainMenuIndex) {
        PlayPanel("PMQOut");
        if (LoadingManager* loading = LoadingManager::GMLoad.get()) {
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
    OpenQuestion(kTryAgainQuestion);
  } else if (OnMainMenuIndex) {
    OpenQuestion(kMainMenuQuestion);
  }
}

void PuaseMenuTC::TouchEnded() {
  if (SelectButtonTouched) Show(SelectButtonShadow, false);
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

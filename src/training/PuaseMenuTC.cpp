#include "training/PuaseMenuTC.h"

#include "core/InputManager.h"
#include "core/LoadingManager.h"
#include "match/PanelSwipe.h"
#include "match/PausePanelSteps.h"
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
constexpr double kRetryWait = 1.0;

bool SelectDown() { return InputManager::GM && Input::GetKeyDown(InputManager::GM->select()); }
bool SelectUp() { return InputManager::GM && Input::GetKeyUp(InputManager::GM->select()); }

}  // namespace

template class PausePanel<PuaseMenuTC, TCGM>;

KRL_REFS_DEFINE(PuaseMenuTC)

// --- The frame update ----------------------------------------------------------------------------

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
  // A touch that ends over nothing lets every button go.
  for (const Touch& t : Input::touches())
    if (!PressButtonUnder<AfterClose::Presses>(t) && t.phase == TouchPhase::Ended) TouchEnded();
}

void PuaseMenuTC::SwipePass() {
  if (Input::touchCount() == 0) return;
  StepPanelFocus(*this, TrackPanelSwipe(*this));
}

// --- Reset --------------------------------------------------------------------------------------

// Unlike the match's panel, only resume's flag is set: the other rows keep theirs.
void PuaseMenuTC::Reset() {
  AtQuestion = false;
  OnResumeIndex = true;
  AtMenu = true;
  if (BlueBG && ResumeIndex) BlueBG->localPosition.SetY(ResumeIndex->localPosition.y);
}

// --- Choices -------------------------------------------------------------------------------------

void PuaseMenuTC::StartRetry() { StartRoutine(WaitRetry(), "WaitRetry"); }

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

// --- Waits ---------------------------------------------------------------------------------------

Routine PuaseMenuTC::WaitMakeAvailable() {
  // Real time: the menu is open only while the game's time stands still.
  co_await RealSeconds(kAvailableWait);
  Available = true;
  // The select that chose the last resume was let go while the menu was closed, unseen: re-arm.
  CanSelect = true;
}

Routine PuaseMenuTC::WaitRetry() {
  co_await RealSeconds(kRetryWait);
  if (gameManager) gameManager->RetryTraining();
}

}  // namespace krl

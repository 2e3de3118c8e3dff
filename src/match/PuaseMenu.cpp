#include "match/PuaseMenu.h"

#include <cmath>

#include "core/InputManager.h"
#include "core/LoadingManager.h"
#include "match/GameManager.h"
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

namespace krl {

template class PausePanel<PuaseMenu, GameManager>;

KRL_REFS_DEFINE(PuaseMenu)

namespace {

bool SelectDown() { return InputManager::GM && Input::GetKeyDown(InputManager::GM->select()); }
bool SelectUp() { return InputManager::GM && Input::GetKeyUp(InputManager::GM->select()); }

}  // namespace

// --- The frame step ---------------------------------------------------------------------------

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
  // A touch over nothing lets every button go; once a choice earlier in the frame has closed the
  // panel, no later touch presses.
  for (const Touch& t : Input::touches())
    if (!PressButtonUnder<AfterClose::PressesNothing>(t)) TouchEnded();
}

void PuaseMenu::SwipePass() { StepPanelFocus(*this, TrackPanelSwipe(*this)); }

// --- Reset ------------------------------------------------------------------------------------

void PuaseMenu::Reset() {
  AtQuestion = false;
  AtMenu = true;
  // Only resume is lit: a row left highlighted by the last pause (the try-again row after a
  // retry) would otherwise be chosen by the next select or move.
  Highlight(Row::Resume);
}

// --- Choices ----------------------------------------------------------------------------------

// The retry turns the match's audio out until the director starts the match again.
void PuaseMenu::StartRetry() {
  if (LoadingManager* loading = LoadingManager::GMLoad.get()) loading->AudioOut = true;
  StartRoutine(WaitRetry(), "WaitRetry");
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

// --- Timed waits ------------------------------------------------------------------------------

Routine PuaseMenu::WaitMakeAvailable() {
  // Real time: the panel is open only while game time stands still.
  co_await RealSeconds(1.0);
  Available = true;
}

Routine PuaseMenu::WaitRetry() {
  co_await RealSeconds(1.0);
  if (LoadingManager* loading = LoadingManager::GMLoad.get()) loading->AudioOut = false;
  if (gameManager) gameManager->ReMatch();
}

}  // namespace krl

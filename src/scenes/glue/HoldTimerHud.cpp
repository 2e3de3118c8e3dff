/*
 * Starts and stops the hold's clips as a pair of operations, skipping whichever of the three
 * references is unset.
 */
#include "scenes/glue/HoldTimerHud.h"

#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"

namespace krl::scenes {

KRL_REFS_DEFINE(HoldTimerHud)

void HoldTimerHud::StartTimer() {
  if (Safe) Safe->SetActive(true);
  if (Handle) {
    Handle->gameObject().SetActive(true);
    Handle->Rewind("GrabHandle");
    Handle->Play("GrabHandle");
  }
  if (Timer) {
    Timer->Stop(TimerClip);
    Timer->Play(TimerClip);
  }
}

void HoldTimerHud::StopTimer() {
  if (Timer) Timer->Stop();
  if (Handle) {
    // Stopped while its object is still active, the reverse of the order in StartTimer.
    Handle->Stop();
    Handle->gameObject().SetActive(false);
  }
  if (Safe) Safe->SetActive(false);
}

}  // namespace krl::scenes

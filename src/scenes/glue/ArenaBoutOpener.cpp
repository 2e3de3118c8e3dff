#include "scenes/glue/ArenaBoutOpener.h"

#include "fighter/CameraTarget.h"
#include "match/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"

namespace krl::scenes {

KRL_REFS_DEFINE(ArenaBoutOpener)

void ArenaBoutOpener::Start() { StartRoutine(Open(), "Open"); }

Routine ArenaBoutOpener::Open() {
  co_await Seconds(setUpAfter);
  GameManager* gm = director.get();
  if (!gm || !gm->KeysAccepted()) co_return;
  gm->GameSetUp();
  gm->RoundCounter = 1;
  co_await Seconds(cueAfter);
  // The round start puts the camera to its front view; by now it has started and taken its
  // damping from the scene.
  if (gm->CT) gm->CT->Reset();
  if (gm->GPAC) gm->GPAC->Play("GPFadeIn");
}

}  // namespace krl::scenes

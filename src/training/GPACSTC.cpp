/*
 * Passes the HUD's clip events to the director found in `Start`; each call does nothing when there
 * is none.
 */
#include "training/GPACSTC.h"

#include "core/UserPref.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "training/TCGM.h"

namespace krl {

KRL_REFS_DEFINE(GPACSTC)

void GPACSTC::Start() {
  if (GameObject* go = world().Find("GameManager")) gameManager = go->GetComponent<TCGM>();
}

void GPACSTC::PlayTime() {
  if (gameManager) gameManager->PlayTimeTrue();
}

void GPACSTC::TC9Call() {
  if (gameManager && gameManager->TC9) gameManager->TC9Toturial();
}

void GPACSTC::GPFadeIn() {
  TCGM* gm = gameManager.get();
  if (!gm) return;
  const UserPref* record = UserPref::control.get();
  // A missing record counts as no first visit, so the HUD fades in instead of the intro opening.
  const bool firstVisit = record && record->TCnum == 1 && !record->BasicTC1Done;
  if (firstVisit) {
    gm->IntroTC();
  } else if (gm->GPAC) {
    gm->GPAC->Play("GPFadeIn");
  }
}

}  // namespace krl

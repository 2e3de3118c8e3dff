/*
 * Relays trigger contacts by the name of the object that touched: the ground relay plays a crowd
 * cue, the other sends the stage messages to the director. `Start` finds both partners, and
 * contacts without a director are dropped.
 */
#include "training/ReplayTriggerTC.h"

#include "fighter/FXManager.h"
#include "fighter/FighterDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace krl {

KRL_REFS_DEFINE(ReplayTriggerTC)

void ReplayTriggerTC::Start() {
  World& w = world();
  if (GameObject* g = w.Find("GameManager")) gameManager = g->GetComponent<FighterDirector>();
  if (GameObject* h = w.Find("HitClips")) fx = h->GetComponent<FXManager>();
}

// The knock-down steps are the director's; they are reached by name.
void ReplayTriggerTC::SetACZero() {
  if (gameManager) gameManager->gameObject().SendMessage("AfterKD");
}

void ReplayTriggerTC::OnTriggerEnter(Collider& other) {
  FighterDirector* gm = gameManager.get();
  if (!gm) return;
  const std::string& name = other.gameObject().name;
  if (!GroundTrigger) {
    // Stage markers count only while the player is knocked down.
    if (!gm->PlayerKD) return;
    if (name == "Stage2") gm->gameObject().SendMessage("Stage2Method");
    if (name == "Stage3") gm->gameObject().SendMessage("Stage3Method");
    return;
  }
  if (gm->PlayTime && name == "EqualizerBox") RandomFX();
}

void ReplayTriggerTC::RandomFX() {
  // Drawn before the check on `fx`, so the random sequence advances even when no sound can play.
  const int draw = Random::Range(0, 2);
  if (!fx) return;
  if (draw == 0) {
    fx->PlayCR1();
  } else {
    fx->PlayCR3();
  }
}

}  // namespace krl

#include "match/ReplayTrigger.h"

#include "fighter/FXManager.h"
#include "match/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace krl {

KRL_REFS_DEFINE(ReplayTrigger)

void ReplayTrigger::Start() {
  World& w = world();
  if (GameObject* go = w.Find("GameManager")) gameManager = go->GetComponent<GameManager>();
  if (GameObject* go = w.Find("HitClips")) fx = go->GetComponent<FXManager>();
}

void ReplayTrigger::OnTriggerEnter(Collider& other) {
  GameManager* gm = gameManager.get();
  if (!gm) return;
  const std::string& n = other.gameObject().name;
  if (!GroundTrigger) {
    // The marks raise the robot only during a live count: once the count is out (play stopped),
    // a bar still filling must not undo the loss.
    if (!gm->PlayerKD || !gm->PlayTime) return;
    // By name on the director's object, where the knock-down rules answer them.
    if (n == "Stage2")
      gm->gameObject().SendMessage("Stage2Method");
    else if (n == "Stage3")
      gm->gameObject().SendMessage("Stage3Method");
    return;
  }
  if (gm->PlayTime && n == "EqualizerBox") RandomFX();
}

void ReplayTrigger::SetACZero() {
  if (gameManager) gameManager->gameObject().SendMessage("AfterKD");
}

void ReplayTrigger::RandomFX() {
  if (!KRL_HAS(fx)) return;
  FXManager* f = fx.get();
  if (Random::Range(0, 2) == 0)
    f->PlayCR1();
  else
    f->PlayCR3();
}

}  // namespace krl

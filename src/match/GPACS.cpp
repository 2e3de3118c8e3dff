/*
 * Forwards two named events to the match director found at start; an event does nothing while a
 * reference it needs is empty.
 */
#include "match/GPACS.h"

#include "match/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace krl {

void GPACS::Start() {
  if (GameObject* go = world().Find("GameManager")) gameManager = go->GetComponent<GameManager>();
}

void GPACS::PlayTime() {
  if (gameManager) gameManager->PlayTimeTrue();
}

void GPACS::GPFadeIn() {
  if (gameManager && gameManager->GPAC) gameManager->GPAC->Play("GPFadeIn");
}

}  // namespace krl

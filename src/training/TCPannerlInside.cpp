/*
 * Forwards the panel's clip events to the director looked up once in Start; each handler first
 * checks the director and its own panel or session flag, so an event that does not apply does
 * nothing.
 */
#include "training/TCPannerlInside.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "training/TCGM.h"

namespace krl {

KRL_REFS_DEFINE(TCPannerlInside)

void TCPannerlInside::Start() {
  if (GameObject* go = world().Find("GameManager")) gameManager = go->GetComponent<TCGM>();
}

void TCPannerlInside::ActivateInsidePannel() {
  if (gameManager && gameManager->TutorialInsidePannel)
    gameManager->TutorialInsidePannel->SetActive(true);
}

void TCPannerlInside::TC5Call() {
  if (gameManager && gameManager->TC5) gameManager->TC5Toturial();
}

void TCPannerlInside::TC6Call() {
  if (gameManager && gameManager->TC6) gameManager->TC6Toturial();
}

}  // namespace krl

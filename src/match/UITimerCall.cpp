#include "match/UITimerCall.h"

#include "match/GameManager.h"
#include "match/TrainingDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace krl {

void UITimerCall::Start() {
  GameObject* go = world().Find("GameManager");
  if (!go) return;
  if (TC)
    TCgameManager = go->GetComponent<TrainingDirector>();
  else
    gameManager = go->GetComponent<GameManager>();
}

void UITimerCall::Forward(bool reversalBar) {
  if (TC) {
    TrainingDirector* tc = TCgameManager.get();
    if (!tc || !tc->PlayTime) return;
    if (reversalBar)
      tc->GrabUITimer();
    else
      tc->ActionUITimer();
    return;
  }
  GameManager* gm = gameManager.get();
  // By name on the director's object, where the hold rules answer it.
  if (gm && gm->PlayTime)
    gm->gameObject().SendMessage(reversalBar ? "GrabUITimer" : "ActionUITimer");
}

void UITimerCall::CallIt() {
  // The reversal bar first, when one relay carries both.
  if (GrabUI) Forward(true);
  if (ActionUI) Forward(false);
}

}  // namespace krl

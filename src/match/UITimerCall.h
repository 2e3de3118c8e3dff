#pragma once
// The relay at the end of a hold's HUD timer clip: the clip's last event `CallIt` tells the
// director that the reversal bar (`GrabUI`) or the grapple choice (`ActionUI`) ran out. In an
// arena it reaches the match director; in the training scene (`TC`) the training director. Outside
// play time (paused, after the round's end) the events are dropped.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {

class GameManager;
class TrainingDirector;

class UITimerCall : public Component {
 public:
  bool GrabUI = false;                  // on the reversal-bar timer clip
  bool ActionUI = false;                // on the grapple-choice timer clip
  bool TC = false;                      // in the training scene
  Ref<GameManager> gameManager;         // found at start when TC is clear
  Ref<TrainingDirector> TCgameManager;  // found at start when TC is set

  void Start() override;
  void CallIt();

  KRL_OPS(UITimerCall, Component, KRL_OP(UITimerCall, CallIt))

 private:
  void Forward(bool reversalBar);
};

}  // namespace krl

#pragma once
// The relay of the knock-down fill bar's and the ring floor's trigger contacts, and of the slam
// clips' end event. On the fill bar (`GroundTrigger` clear) the bar meeting its marks "Stage2" and
// "Stage3" raises the player's robot while it is down and counted; on the floor the equalizer's
// box landing gives a crowd cue while fighting is live.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {

class GameManager;
class FXManager;

class ReplayTrigger : public Component {
 public:
  Ref<GameManager> gameManager;  // found at start: "GameManager"
  bool GroundTrigger = false;    // set: the ring floor's trigger; clear: the fill bar's
  Ref<FXManager> fx;             // found at start: "HitClips"

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  // The end-of-slam check of the director.
  void SetACZero();
  // Crowd cue 1 or 3, even odds.
  void RandomFX();

  KRL_OPS(ReplayTrigger, Component, KRL_OP(ReplayTrigger, SetACZero),
          KRL_OP(ReplayTrigger, RandomFX))
  KRL_REFS(ReplayTrigger, Component, KRL_FINDS(fx, "HitClips"))
};

}  // namespace krl

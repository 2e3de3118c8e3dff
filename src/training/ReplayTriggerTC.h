#pragma once
// The training scene's small trigger relay: on the knock-down bar it forwards the bar's stage
// markers to the director's knock-down steps, on the ground it plays a crowd cue when a body lands,
// and an animation event on it ends a slam for the director (`SetACZero`).
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {

class Collider;
class FighterDirector;
class FXManager;

class ReplayTriggerTC : public Component {
 public:
  Ref<FighterDirector> gameManager;  // scene start: "GameManager"
  bool GroundTrigger = false;        // scene: the ground relay, else the knock-down bar relay
  Ref<FXManager> fx;                 // scene start: "HitClips"

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void SetACZero();
  void RandomFX();

  KRL_OPS(ReplayTriggerTC, Component, KRL_OP(ReplayTriggerTC, SetACZero),
          KRL_OP(ReplayTriggerTC, RandomFX))
  KRL_REFS(ReplayTriggerTC, Component, KRL_FINDS(gameManager, "GameManager"),
           KRL_FINDS(fx, "HitClips"))
};

}  // namespace krl

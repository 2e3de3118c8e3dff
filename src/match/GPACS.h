#pragma once
// The in-match HUD's event relay, on the object "GamePlayMenu": the HUD's round-start clip calls
// `PlayTime` when its cue comes, which starts (or, after the pause menu, resumes) fighting.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {

class GameManager;

class GPACS : public Component {
 public:
  Ref<GameManager> gameManager;  // found at start: "GameManager"

  void Start() override;

  void PlayTime();
  void GPFadeIn();

  KRL_OPS(GPACS, Component, KRL_OP(GPACS, PlayTime), KRL_OP(GPACS, GPFadeIn))
};

}  // namespace krl

#pragma once
// The relay on the training HUD's animator ("GamePlayMenu"): the HUD's clip events call these by
// name to open the first visit's intro or fade the HUD in, to let fighting begin, and to open
// session 9's get-up lesson.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {

class TCGM;

class GPACSTC : public Component {
 public:
  Ref<TCGM> gameManager;  // the director on "GameManager", found at the relay's start

  void Start() override;
  void PlayTime();
  void TC9Call();
  void GPFadeIn();

  KRL_OPS(GPACSTC, Component, KRL_OP(GPACSTC, PlayTime), KRL_OP(GPACSTC, TC9Call),
          KRL_OP(GPACSTC, GPFadeIn))
  KRL_REFS(GPACSTC, Component, KRL_FINDS(gameManager, "GameManager"))
};

}  // namespace krl

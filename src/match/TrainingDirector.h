#pragma once
// What the match's HUD timer relay needs of the training director (`TCGM`, on the training
// scene's object "GameManager"). The training center builds its director on this base; the relay
// reaches it here, without knowing the training rules. The training director also runs its
// scene's fighters, so this base is a fighter's director too; the relay forwards the timers only
// while its `PlayTime` (a live bout) is set.
#include "fighter/FighterDirector.h"

namespace krl {

class TrainingDirector : public FighterDirector {
 public:
  // The grapple-choice timer ran out while the player's robot holds the computer's: the held
  // robot reverses the hold.
  virtual void ActionUITimer() = 0;
  // The reversal-bar timer ran out while the computer's robot holds the player's: the computer
  // slams.
  virtual void GrabUITimer() = 0;

  KRL_OPS(TrainingDirector, Component, KRL_OP(TrainingDirector, ActionUITimer),
          KRL_OP(TrainingDirector, GrabUITimer))
};

}  // namespace krl

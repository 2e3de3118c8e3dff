#pragma once
// What the match's HUD timer relay needs of the training director (`TCGM`, on the training
// scene's object "GameManager"). The training center builds its director on this base; the relay
// reaches it here, without knowing the training rules.
#include "platform/engine/Component.h"

namespace krl {

class TrainingDirector : public Component {
 public:
  // A training bout is live; the relay forwards its timer events only while it is set.
  bool PlayTime = false;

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

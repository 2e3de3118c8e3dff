#pragma once
// The training fighter as far as the director reads and writes it: the fields both fighters
// share, the grapple HUD's and grab bar's clip players and the one-shot tutorial triggers. The
// training fighter's own rules (set-up, gating, strikes, grabs, movement) build on this class.
#include "fighter/iRobotController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {

class Animation;

class iRobotControllerTC : public Component, public RobotFighterState {
 public:
  Ref<Animation> ActionUI;              // the player's grapple HUD ("ActionUIOut", "ActionUIReset")
  Ref<Animation> GrabUI;                // the player's grab bar ("GrabUIOut", "GrabUIReset")
  bool DoTC3A = false, DoTC3B = false;  // one-shot tutorial triggers
};

}  // namespace krl

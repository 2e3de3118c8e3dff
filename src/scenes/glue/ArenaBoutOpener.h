#pragma once
// Stands in for the entrance show and the overlay's fight transition, which come later: once the
// arena has settled it sets up the two fighters, opens round 1 and gives the HUD its round-start
// cue. The waits leave time for the fighters' and hit boxes' set-up chains (0.8 s) and the fight
// camera's (1 s) before fighting starts.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace krl {
class GameManager;
}

namespace krl::scenes {

class ArenaBoutOpener : public Component {
 public:
  Ref<GameManager> director;
  float setUpAfter = 1.0f;
  float cueAfter = 1.5f;

  void Start() override;
  Routine Open();

  KRL_REFS(ArenaBoutOpener, Component, KRL_REF(director))
};

}  // namespace krl::scenes

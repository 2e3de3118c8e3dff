#pragma once
// The credits roll after the champion scene: the component on the roll's object relays the
// events of the roll's clip. It pauses the listener (the credits music ignores the pause), opens
// the roll's skip, hides the champion's studio robot and finally goes back to the main menu
// through the loading screen.
//
// The roll's own return and the skip make one change of scene between them: the return closes
// the skip, and neither the return nor the opening of the skip acts while the loading screen is
// already on its way somewhere.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {

class GameManager;
class GameObject;

class Credits : public Component {
 public:
  Ref<GameObject> iRoboIdle;  // the studio robot of the champion scene
  Ref<GameManager> GM1;       // the match director

  // --- Clip events ------------------------------------------------------------------------------
  void CutAudio();
  void MakeCreditSkipAvailable();
  void Deactivate();
  void LoadMainMenu();

  KRL_OPS(Credits, Component, KRL_OP(Credits, CutAudio), KRL_OP(Credits, MakeCreditSkipAvailable),
          KRL_OP(Credits, Deactivate), KRL_OP(Credits, LoadMainMenu))
  KRL_REFS(Credits, Component, KRL_OPT(iRoboIdle), KRL_REF(GM1))

 private:
  // A change of scene is on its way: through the loading screen, or (a run without one) the
  // roll's own direct load.
  bool Leaving() const;
  bool loaded_ = false;
};

}  // namespace krl

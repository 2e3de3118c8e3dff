#include "scenes/StartUpScene.h"

#include "core/GameControlFV.h"
#include "core/GlobalConfig.h"
#include "core/InputManager.h"
#include "core/UserPref.h"
#include "scenes/PortalScene.h"

namespace krl::scenes {

Definition StartUpKeptObjects() {
  return {
      // A new player's robot comes out of the box in full condition.
      std::move(Obj("UserPref").With(Comp<UserPref>().Set(&UserPref::UserCurrentPH, 100.0f))),
      std::move(Obj("GameControlFV").With(Comp<GameControlFV>())),
      std::move(Obj("InputManager").With(Comp<InputManager>())),
  };
}

Definition StartUpScene() {
  Definition scene = StartUpKeptObjects();
  // The display defaults: the record's 30 frames a second stand, shaders at full detail, no
  // mouse cursor.
  scene.push_back(std::move(Obj("GlobalConfig").With(Comp<GlobalConfig>())));
  for (Obj& o : PortalObjects()) scene.push_back(std::move(o));
  return scene;
}

}  // namespace krl::scenes

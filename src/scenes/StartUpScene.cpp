#include "scenes/StartUpScene.h"

#include "core/GameControlFV.h"
#include "core/GlobalConfig.h"
#include "core/InputManager.h"
#include "core/UserPref.h"
#include "scenes/PortalScene.h"

namespace krl::scenes {

void BuildStartUpKeptObjects(World& w) {
  UserPref& record = w.CreateObject("UserPref").AddComponent<UserPref>();
  // A new player's robot comes out of the box in full condition.
  record.UserCurrentPH = 100;
  w.CreateObject("GameControlFV").AddComponent<GameControlFV>();
  w.CreateObject("InputManager").AddComponent<InputManager>();
}

void BuildStartUp(World& w) {
  BuildStartUpKeptObjects(w);
  // The display defaults: the record's 30 frames a second stand, shaders at full detail, no
  // mouse cursor.
  w.CreateObject("GlobalConfig").AddComponent<GlobalConfig>();
  BuildPortalObjects(w);
}

}  // namespace krl::scenes

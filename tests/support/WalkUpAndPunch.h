#pragma once
// The plainest player a whole match needs: out of reach it is stood beside the opponent, and it
// taps select (a punch) every 0.4 s of real time. Called once a frame while fighting is allowed.
#include "core/InputManager.h"
#include "fighter/iRobotController.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"

namespace krl::test {

class WalkUpAndPunch {
 public:
  void Step(const World& w, iRobotController& player, const iRobotController& opponent) {
    const Vec3 o = opponent.transform().position();
    if (!player.PlayerInRange) player.transform().SetPosition({o.x + 1.6f, o.y, o.z});
    if (w.time.realTime >= nextPress_) {
      InputSystem::Get().TapKey(InputManager::GM->select());
      nextPress_ = w.time.realTime + 0.4;
    }
  }

 private:
  double nextPress_ = 0;
};

}  // namespace krl::test

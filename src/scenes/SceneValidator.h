#pragma once
// Checks a built scene's data against what its components declare (KRL_REFS): every required
// reference is set, every object the code looks up by name is there, every clip the code plays is
// held by the animation it plays on. Also: every clip event names an operation some component of
// the animated object has, every curve reaches a child that exists, every animator state's next
// state exists.
#include <string>
#include <vector>

#include "platform/engine/World.h"

namespace krl {
class GameObject;
}

namespace krl::scenes {

// One message a problem, naming the scene, the object and what is wrong; empty when all is well.
std::vector<std::string> ValidateScene(const World& w);

// The object's path from its root, names joined by "/" ("GamePlayMenu/LiveH/TimerText").
std::string ObjectPath(const GameObject& go);

}  // namespace krl::scenes

#pragma once
// Checks a built scene's data: every clip event names an operation some component of the animated
// object has, every curve reaches a child that exists, every animator state's next state exists.
#include <string>
#include <vector>

#include "platform/engine/World.h"

namespace krl::scenes {

// One message a problem, naming the scene, the object and what is wrong; empty when all is well.
std::vector<std::string> ValidateScene(const World& w);

}  // namespace krl::scenes

#pragma once
// Removes its own object Delay seconds of game time after it is created.
#include "platform/engine/Component.h"

namespace krl {

class DestroyGO : public Component {
 public:
  float Delay = 0.5f;
  void Awake() override;
};

}  // namespace krl

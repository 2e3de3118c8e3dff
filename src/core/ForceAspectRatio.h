#pragma once
// Holds the camera of its object at horizontal:vertical, every frame.
#include "platform/engine/Component.h"

namespace krl {

class ForceAspectRatio : public Component {
 public:
  float horizontal = 16.0f;
  float vertical = 9.0f;
  // A ratio that is not a positive number (a vertical of 0) leaves the aspect as it is.
  void Update() override;
};

}  // namespace krl

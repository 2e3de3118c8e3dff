#pragma once
// Pins the camera of its object to 16:9 when it is created.
#include "platform/engine/Component.h"

namespace krl {

class CameraAspectRatio : public Component {
 public:
  static constexpr float kAspect = 1.7777778f;
  void Awake() override;
};

}  // namespace krl

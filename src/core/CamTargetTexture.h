#pragma once
// Sizes a camera's render target by the graphics setting: the screen's size for "High", half of
// it for "Normal", a third for "Low"; the anti-aliasing count comes from the player record.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/Camera.h"

namespace krl {

class CamTargetTexture : public Component {
 public:
  Ref<Camera> Cam;  // renders into a render texture

  // The divisor of the screen size for a graphics key; 0 for a key that leaves the size alone.
  static int SizeDivisor(std::string_view key);

  void Start() override;

  KRL_REFS(CamTargetTexture, Component, KRL_REF(Cam))
};

}  // namespace krl

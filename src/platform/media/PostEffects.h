#pragma once
// The platform's own post effects, as data: each can be switched on and off (the component's
// enabled flag) and draws as a plain pass headless. A camera's object carries either, both or none.
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/media/ImageEffect.h"

namespace krl {

// Darkened corners with a colour fringe.
class VignetteAndChromaticAberration : public ImageEffect {
 public:
  float intensity = 0.375f;
  float chromaticAberration = 0.2f;
};

enum class BlurSampleCount { Low, Medium, High };

// Depth of field around a focus object (or the focal distance when there is none).
class DepthOfField : public ImageEffect {
 public:
  BlurSampleCount blurSampleCount = BlurSampleCount::High;
  Ref<Transform> focalTransform;
  float focalLength = 10.0f;
  float focalSize = 0.05f;
  float aperture = 0.5f;
};

}  // namespace krl

#pragma once
// A colour fringe where the picture's gradient and colour pass their thresholds.
#include "core/ShaderEffect.h"

namespace krl {

class SimpleChromaticAberration : public ShaderEffect {
 public:
  float GradThresh = 0.0f;
  float ColorThreshold = 0.0f;

  void OnRenderImage(RenderImage& src, RenderImage& dst) override;
};

}  // namespace krl

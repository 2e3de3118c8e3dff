#pragma once
// A painterly filter over the whole picture.
#include "core/ShaderEffect.h"

namespace krl {

class Kuwuhara : public ShaderEffect {
 public:
  float Radius = 1.9f;

  void OnRenderImage(RenderImage& src, RenderImage& dst) override;
};

}  // namespace krl

#pragma once
// An edge filter sampling two pairs of offsets around each pixel.
#include "core/ShaderEffect.h"

namespace krl {

class Sobel : public ShaderEffect {
 public:
  float DeltaX = 0.005f;
  float DeltaY = 0.005f;
  float DeltaX1 = -0.00019f;
  float DeltaY1 = -0.0002f;

  void OnRenderImage(RenderImage& src, RenderImage& dst) override;
};

}  // namespace krl

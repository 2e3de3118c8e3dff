#pragma once
// Drawing commands. Headless a blit copies the source into the destination (the material draws
// nothing) and is counted, with the last material used, for tests.
#include <memory>

#include "platform/media/Material.h"
#include "platform/media/RenderImage.h"

namespace krl {

class Graphics {
 public:
  // One full-screen pass from src into dst through the material (none: a plain copy).
  static void Blit(const RenderImage& src, RenderImage& dst,
                   const std::shared_ptr<Material>& material = nullptr);

  // Blits in the current world, and the material of the last one (empty when it had none or the
  // material is gone).
  static long blitCount();
  static std::shared_ptr<Material> lastBlitMaterial();
};

}  // namespace krl

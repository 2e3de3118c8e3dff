/*
 * Keeps an effect's material in step with its shader and draws the image through it.
 */
#include "core/ShaderEffect.h"

#include "platform/media/Graphics.h"

namespace krl {

const std::shared_ptr<Material>& ShaderEffect::EnsureMaterial() {
  if (!shader) {
    material.reset();
    return material;
  }
  // Comparing shaders lets one material serve frame after frame, yet replaces it once the shader
  // is swapped.
  if (!material || material->shader() != shader) {
    material = Material::Create(shader);
    material->dontSave = true;
  }
  return material;
}

void ShaderEffect::Pass(RenderImage& src, RenderImage& dst, Params params) {
  const std::shared_ptr<Material>& m = EnsureMaterial();
  if (m)
    for (const auto& [name, value] : params) m->SetFloat(name, value);
  Graphics::Blit(src, dst, m);
  // Must follow the blit, which still reads the source.
  src.DiscardContents(true, true);
  dst.DiscardContents(false, true);
}

}  // namespace krl

#pragma once
// The shared pass of the game's full-screen effects: a material made once from the effect's
// shader (again only when the shader changes), the effect's parameters handed to it, one blit.
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/media/ImageEffect.h"
#include "platform/media/Material.h"
#include "platform/media/RenderImage.h"
#include "platform/media/Shader.h"

namespace krl {

class ShaderEffect : public ImageEffect {
 public:
  std::shared_ptr<Shader> shader;      // scene-set
  std::shared_ptr<Material> material;  // made on demand, never saved with the scene

  // The material for the current shader: the one held while its shader is `shader`, else a new
  // one. Empty while there is no shader.
  const std::shared_ptr<Material>& EnsureMaterial();

 protected:
  using Params = std::initializer_list<std::pair<std::string_view, float>>;
  // Draws src into dst through the material with these parameters; without a shader the picture
  // passes through unchanged. The source's contents and the destination's depth are dropped.
  void Pass(RenderImage& src, RenderImage& dst, Params params);
};

}  // namespace krl

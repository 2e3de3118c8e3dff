#pragma once
// A shader with its parameters. Only float parameters exist headless; they are kept by name.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/media/Shader.h"

namespace krl {

class Material {
 public:
  explicit Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

  static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader) {
    return std::make_shared<Material>(std::move(shader));
  }

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> s) { shader_ = std::move(s); }

  // A material the game makes at run time is marked so that it is never saved with the scene.
  bool dontSave = false;

  // Setting a parameter that exists again allocates nothing.
  void SetFloat(std::string_view name, float v);
  // 0 for a parameter never set.
  float GetFloat(std::string_view name) const;
  // Headless a shader declares nothing, so a parameter exists once it has been set.
  bool HasProperty(std::string_view name) const;
  size_t floatCount() const { return floats_.size(); }

 private:
  std::shared_ptr<Shader> shader_;
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace krl

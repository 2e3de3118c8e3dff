#pragma once
// A shader program, known by name. Headless it draws nothing; materials made from it carry the
// parameters the game hands it, for tests to read.
#include <memory>
#include <string>
#include <string_view>

namespace krl {

class Shader {
 public:
  explicit Shader(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // The one shader of that name (the same object each time); nullptr for an empty name.
  static std::shared_ptr<Shader> Find(std::string_view name);

  // The global maximum level of detail shaders may use (the current world's setting).
  static int globalMaximumLOD();
  static void SetGlobalMaximumLOD(int lod);

 private:
  std::string name_;
};

}  // namespace krl

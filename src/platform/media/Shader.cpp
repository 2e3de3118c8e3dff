/*
 * Hands out shaders by name from a table that lives as long as the process, while the
 * level-of-detail limit belongs to the current MediaState.
 */
#include "platform/media/Shader.h"

#include <map>

#include "platform/media/MediaSystem.h"

namespace krl {

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  // std::less<> lets find take the string_view without building a string.
  static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
  auto it = shaders.find(name);
  if (it != shaders.end()) return it->second;
  auto s = std::make_shared<Shader>(std::string(name));
  shaders.emplace(std::string(name), s);
  return s;
}

int Shader::globalMaximumLOD() { return MediaState::Current().shaderGlobalMaximumLOD; }
void Shader::SetGlobalMaximumLOD(int lod) { MediaState::Current().shaderGlobalMaximumLOD = lod; }

}  // namespace krl

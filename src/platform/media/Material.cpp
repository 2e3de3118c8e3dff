/*
 * Float parameters sit in an unsorted list searched from the front by exact name; updating in
 * place before appending keeps each name in it at most once.
 */
#include "platform/media/Material.h"

namespace krl {

void Material::SetFloat(std::string_view name, float v) {
  for (auto& [n, f] : floats_)
    if (n == name) {
      f = v;
      return;
    }
  floats_.emplace_back(std::string(name), v);
}

float Material::GetFloat(std::string_view name) const {
  for (const auto& [n, f] : floats_)
    if (n == name) return f;
  return 0.0f;
}

bool Material::HasProperty(std::string_view name) const {
  for (const auto& [n, f] : floats_)
    if (n == name) return true;
  return false;
}

}  // namespace krl

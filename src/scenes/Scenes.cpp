#include "scenes/Scenes.h"

#include <string_view>

namespace krl::scenes {

namespace {
void BuildStartUp(World& w) { (void)w; }

struct Entry {
  std::string_view name;
  void (*build)(World&);
};

constexpr Entry kScenes[] = {
    {"StartUp", &BuildStartUp},
};
}  // namespace

void RegisterAll() {
  for (const auto& e : kScenes) SceneRegistry::Register(std::string(e.name), e.build);
}

void BuildKeptObjects(World& w) { (void)w; }

bool IsBindingName(std::string_view name) {
  return name == "select" || name == "back" || name == "reverse" || name == "pause";
}

std::optional<KeyCode> ResolveBinding(std::string_view name) {
  (void)name;
  return std::nullopt;
}

void SetDeviceMemory(int megabytes) { (void)megabytes; }

}  // namespace krl::scenes

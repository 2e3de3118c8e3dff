#include "scenes/Scenes.h"

#include <string_view>

#include "core/InputManager.h"
#include "platform/media/SystemInfo.h"
#include "scenes/ArenaScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PortalScene.h"
#include "scenes/SceneValidator.h"
#include "scenes/StartUpScene.h"

namespace krl::scenes {

namespace {
struct Entry {
  std::string_view name;
  void (*build)(World&);
};

constexpr Entry kScenes[] = {
    {"StartUp", &BuildStartUp},
    {"MainMenuStarter", &BuildMainMenuStarter},
    {"LoadEmpty", &BuildLoadEmpty},
    {"MainMenu", &BuildMainMenu},
    {"TorontoStage", &BuildTorontoStage},
    {"CalgaryStage", &BuildCalgaryStage},
    {"MontrealStage", &BuildMontrealStage},
    {"VancouverStage", &BuildVancouverStage},
};

struct BindingName {
  std::string_view name;
  KeyCode (InputManager::*get)() const;
};
constexpr BindingName kBindings[] = {
    {"select", &InputManager::select},
    {"back", &InputManager::back},
    {"reverse", &InputManager::reverse},
    {"pause", &InputManager::pause},
};
}  // namespace

void RegisterAll() {
  for (const auto& e : kScenes) {
    // Every load is checked against what the scene's components declare; broken data fails it.
    SceneRegistry::Register(std::string(e.name), [build = e.build](World& w) {
      build(w);
      for (auto& problem : ValidateScene(w)) w.RejectScene(std::move(problem));
    });
  }
}

void BuildKeptObjects(World& w) { BuildStartUpKeptObjects(w); }

bool IsBindingName(std::string_view name) {
  for (const auto& b : kBindings)
    if (b.name == name) return true;
  return false;
}

std::optional<KeyCode> ResolveBinding(std::string_view name) {
  for (const auto& b : kBindings) {
    if (b.name != name) continue;
    // Without a bindings holder the binding has no key (the script says so, line by line).
    InputManager* gm = InputManager::GM.get();
    return gm ? (gm->*b.get)() : KeyCode::None;
  }
  return std::nullopt;
}

void SetDeviceMemory(int megabytes) { SystemInfo::SetSystemMemorySize(megabytes); }

}  // namespace krl::scenes

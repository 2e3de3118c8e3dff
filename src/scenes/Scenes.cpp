#include "scenes/Scenes.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/InputManager.h"
#include "core/SaveText.h"
#include "core/UserPref.h"
#include "platform/media/SystemInfo.h"
#include "platform/services/GameServices.h"
#include "platform/text/Utf8.h"
#include "scenes/ArenaScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PortalScene.h"
#include "scenes/SceneValidator.h"
#include "scenes/StartUpScene.h"
#include "scenes/TrainingCenterScene.h"

namespace krl::scenes {

namespace {
struct Entry {
  std::string_view name;
  Definition (*definition)();
  bool fight = false;  // a scene the player fights in
};

constexpr Entry kScenes[] = {
    {"StartUp", &StartUpScene},
    {"MainMenuStarter", &MainMenuStarterScene},
    {"LoadEmpty", &LoadEmptyScene},
    {"MainMenu", &MainMenuScene},
    {"TorontoStage",
     [] {
       return ArenaDefinition({"TorontoStage", false});
     },
     true},
    {"CalgaryStage",
     [] {
       return ArenaDefinition({"CalgaryStage", false});
     },
     true},
    {"MontrealStage",
     [] {
       return ArenaDefinition({"MontrealStage", false});
     },
     true},
    // The last city of the career holds the finals, so its arena ends a won career with the
    // credits.
    {"VancouverStage",
     [] {
       return ArenaDefinition({"VancouverStage", true});
     },
     true},
    {"TrainingCenter", &TrainingCenterScene, true},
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

namespace {
#ifdef NDEBUG
bool g_checkLoads = false;
#else
bool g_checkLoads = true;
#endif
}  // namespace

void SetCheckLoads(bool check) { g_checkLoads = check; }
bool ChecksLoads() { return g_checkLoads; }

namespace {
void BuildFrom(World& w, const Definition& definition) {
  for (auto& problem : Instantiate(w, definition)) w.RejectScene(std::move(problem));
  if (!g_checkLoads) return;
  for (auto& problem : ValidateScene(w)) w.RejectScene(std::move(problem));
}
}  // namespace

void RegisterDefinition(std::string name, std::function<Definition()> definition) {
  SceneRegistry::Register(std::move(name), [definition = std::move(definition)](World& w) {
    BuildFrom(w, definition());
  });
}

bool KeepDefinition(std::string_view name) {
  for (const auto& e : kScenes) {
    if (e.name != name) continue;
    // A definition is data alone (each load makes its objects anew), so one copy serves them all.
    auto kept = std::make_shared<const Definition>(e.definition());
    SceneRegistry::Register(std::string(name), [kept](World& w) { BuildFrom(w, *kept); });
    return true;
  }
  return false;
}

void RegisterAll() {
  for (const auto& e : kScenes) {
    // A definition is data alone (each load makes its objects anew), so the one made at a
    // scene's first load serves every later load: a career builds each arena and the main menu
    // many times over.
    auto kept = std::make_shared<std::optional<const Definition>>();
    SceneRegistry::Register(std::string(e.name), [kept, make = e.definition](World& w) {
      if (!*kept) kept->emplace(make());
      BuildFrom(w, **kept);
    });
  }
}

void BuildKeptObjects(World& w) { BuildDefinition(w, StartUpKeptObjects()); }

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

bool IsBoundKey(KeyCode key) {
  InputManager* gm = InputManager::GM.get();
  if (!gm || key == KeyCode::None) return false;
  for (const auto& b : kBindings)
    if ((gm->*b.get)() == key) return true;
  return false;
}

void SetDeviceMemory(int megabytes) { SystemInfo::SetSystemMemorySize(megabytes); }

namespace {

// The example the nickname entry shows in its empty box.
constexpr const char* kExampleNickname = "Robo";

// The nickname in the newest save of the player's slot, read from the services' local copy as it
// stands (the run signs nothing in): empty when there is none or it cannot be read.
std::string StoredNickname() {
  const std::optional<Bytes> saved = GameServices::Get().SavedGame().LocalCopy(UserPref::kSaveSlot);
  if (!saved) return {};
  UserPref scratch;  // applied field by field: a text damaged before the name leaves it empty
  SaveText::Apply(scratch, text::DecodeUtf8(*saved));
  return scratch.UserName;
}

}  // namespace

void NamePlayerOfSceneAlone() {
  UserPref* record = UserPref::control.get();
  if (!record || !record->UserName.empty()) return;
  const std::string stored = StoredNickname();
  record->UserName = stored.empty() ? kExampleNickname : stored;
}

bool IsFightScene(std::string_view scene) {
  for (const Entry& e : kScenes)
    if (e.name == scene) return e.fight;
  return false;
}

}  // namespace krl::scenes

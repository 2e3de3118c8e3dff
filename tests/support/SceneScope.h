#pragma once
// Scenes a test registers for itself: registered while the scope lives, and afterwards the
// registry holds what it held before (the game's own scene of that name, or nothing).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/World.h"

namespace krl::test {

class SceneScope {
 public:
  SceneScope() = default;
  SceneScope(const SceneScope&) = delete;
  SceneScope& operator=(const SceneScope&) = delete;
  ~SceneScope() {
    for (auto it = before_.rbegin(); it != before_.rend(); ++it) {
      if (it->second)
        SceneRegistry::Register(it->first, std::move(*it->second));
      else
        SceneRegistry::Remove(it->first);
    }
  }

  void Add(std::string name, SceneBuilder build) {
    const SceneBuilder* old = SceneRegistry::Find(name);
    before_.emplace_back(name, old ? std::optional<SceneBuilder>(*old) : std::nullopt);
    SceneRegistry::Register(std::move(name), std::move(build));
  }

 private:
  std::vector<std::pair<std::string, std::optional<SceneBuilder>>> before_;
};

}  // namespace krl::test

/*
 * Reduces the scene registry to a table of comparable function pointers, so that a table taken
 * earlier can be checked against the present one and the differences told in words.
 */
#include "support/RunState.h"

#include "platform/engine/Transcript.h"

namespace krl::test {

SceneTable Scenes() {
  using BuildFn = void (*)(World&);
  SceneTable out;
  for (const auto& name : SceneRegistry::Names()) {
    const SceneBuilder* b = SceneRegistry::Find(name);
    // A builder holding anything but this exact pointer type, such as a lambda, gives null here;
    // its name still goes into the table.
    const BuildFn* fn = b ? b->target<BuildFn>() : nullptr;
    out[name] = fn ? *fn : nullptr;
  }
  return out;
}

std::vector<std::string> Leftovers(const SceneTable& scenesAtStart) {
  std::vector<std::string> out;
  if (World::CurrentOrNull()) out.push_back("a world outlived the test");
  const SceneTable scenes = Scenes();
  for (const auto& [name, fn] : scenes) {
    auto it = scenesAtStart.find(name);
    if (it == scenesAtStart.end())
      out.push_back("scene \"" + name + "\" is still registered");
    else if (it->second != fn)
      out.push_back("scene \"" + name + "\" is still replaced");
  }
  // The loop above walks only the names registered now, so a removed scene shows up only from this
  // side.
  for (const auto& [name, fn] : scenesAtStart)
    if (!scenes.count(name)) out.push_back("scene \"" + name + "\" was removed");
  if (std::size_t n = Transcript::Get().ListenerCount())
    out.push_back(std::to_string(n) + " transcript listener(s) left");
  return out;
}

}  // namespace krl::test

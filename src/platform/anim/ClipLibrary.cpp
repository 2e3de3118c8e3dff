/*
 * Keeps clips and controllers by name, with shared ownership, so replacing or clearing an entry
 * leaves alive what players already hold. Get finds the library itself in the current runtime
 * context and creates it when missing.
 */
#include "platform/anim/ClipLibrary.h"

#include <map>

#include "platform/engine/RuntimeContext.h"

namespace krl {

ClipLibrary& ClipLibrary::Get(std::string_view name) {
  auto& libraries = RuntimeContext::Current()
                        .Get<std::map<std::string, std::unique_ptr<ClipLibrary>, std::less<>>>();
  // The map's transparent comparison lets a string_view be looked up without building a string.
  auto it = libraries.find(name);
  if (it == libraries.end())
    it = libraries.emplace(std::string(name), std::make_unique<ClipLibrary>(std::string(name)))
             .first;
  return *it->second;
}

std::shared_ptr<AnimationClip> ClipLibrary::Add(std::shared_ptr<AnimationClip> clip) {
  // Null is turned away here, so the name searches can follow every stored pointer.
  if (!clip) return nullptr;
  for (auto& c : clips_)
    if (c->name == clip->name) {
      // The new clip takes the old one's place, which keeps the order of clips().
      c = clip;
      return clip;
    }
  clips_.push_back(clip);
  return clip;
}

std::shared_ptr<AnimationClip> ClipLibrary::Add(std::string clipName, float length, WrapMode wrap) {
  return Add(AnimationClip::Make(std::move(clipName), length, wrap));
}

std::shared_ptr<const AnimationClip> ClipLibrary::Find(std::string_view clipName) const {
  for (auto& c : clips_)
    if (c->name == clipName) return c;
  return nullptr;
}

std::shared_ptr<AnimatorController> ClipLibrary::AddController(std::string controllerName) {
  for (auto& c : controllers_)
    if (c->name == controllerName) {
      // A fresh, empty controller, not the earlier one: states added before do not carry over.
      c = std::make_shared<AnimatorController>(std::move(controllerName));
      return c;
    }
  controllers_.push_back(std::make_shared<AnimatorController>(std::move(controllerName)));
  return controllers_.back();
}

std::shared_ptr<const AnimatorController> ClipLibrary::FindController(
    std::string_view controllerName) const {
  for (auto& c : controllers_)
    if (c->name == controllerName) return c;
  return nullptr;
}

void ClipLibrary::Clear() {
  clips_.clear();
  controllers_.clear();
}

}  // namespace krl

#pragma once
// A named set of clips and animator controllers that scene builders fill and players share.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

namespace krl {

class ClipLibrary {
 public:
  explicit ClipLibrary(std::string name = {}) : name_(std::move(name)) {}

  // The process-wide library of that name, created empty the first time it is asked for.
  static ClipLibrary& Get(std::string_view name);

  const std::string& name() const { return name_; }

  // A clip of a name already held replaces the earlier one (players keep the clip they took).
  std::shared_ptr<AnimationClip> Add(std::shared_ptr<AnimationClip> clip);
  std::shared_ptr<AnimationClip> Add(std::string clipName, float length,
                                     WrapMode wrap = WrapMode::Once);
  // Empty when there is no clip of that name.
  std::shared_ptr<const AnimationClip> Find(std::string_view clipName) const;
  bool Has(std::string_view clipName) const { return Find(clipName) != nullptr; }
  const std::vector<std::shared_ptr<AnimationClip>>& clips() const { return clips_; }

  std::shared_ptr<AnimatorController> AddController(std::string controllerName);
  std::shared_ptr<const AnimatorController> FindController(std::string_view controllerName) const;
  const std::vector<std::shared_ptr<AnimatorController>>& controllers() const {
    return controllers_;
  }

  void Clear();

 private:
  std::string name_;
  std::vector<std::shared_ptr<AnimationClip>> clips_;  // in the order added
  std::vector<std::shared_ptr<AnimatorController>> controllers_;
};

}  // namespace krl

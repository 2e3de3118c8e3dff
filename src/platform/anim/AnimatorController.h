#pragma once
// The states of an animator: each plays one clip and may name the state that follows its end.
// Shared between animators by pointer, like clips.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace krl {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: a state that ends at once
  // Entered when a once-clip ends, or when a looping clip finishes a cycle; "" for none.
  std::string next;
  float speed = 1.0f;  // times the animator's speed; negative plays backward
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string n = {}) : name(std::move(n)) {}

  std::string name;
  std::string defaultState;  // entered when the animator's object becomes active; "" for none

  AnimatorController& AddState(std::string state, std::shared_ptr<const AnimationClip> clip,
                               std::string next = {}, float speed = 1.0f);
  const std::vector<AnimatorState>& states() const { return states_; }
  // -1 when there is no state of that name.
  int IndexOf(std::string_view state) const;
  const AnimatorState* Find(std::string_view state) const;

 private:
  std::vector<AnimatorState> states_;
};

}  // namespace krl

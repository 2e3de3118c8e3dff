/*
 * Keeps states in a vector and finds them by name; animators remember the current one by its
 * index, so positions must stay put.
 */
#include "platform/anim/AnimatorController.h"

namespace krl {

AnimatorController& AnimatorController::AddState(std::string state,
                                                 std::shared_ptr<const AnimationClip> clip,
                                                 std::string next, float speed) {
  AnimatorState s{std::move(state), std::move(clip), std::move(next), speed};
  int i = IndexOf(s.name);
  if (i >= 0) {
    // Replacing in place leaves the indices of the other states as they were.
    states_[static_cast<size_t>(i)] = std::move(s);  // a state defined again replaces the first
  } else {
    states_.push_back(std::move(s));
  }
  return *this;
}

int AnimatorController::IndexOf(std::string_view state) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == state) return static_cast<int>(i);
  return -1;
}

const AnimatorState* AnimatorController::Find(std::string_view state) const {
  int i = IndexOf(state);
  // Points into the vector, so a later AddState may invalidate it.
  return i < 0 ? nullptr : &states_[static_cast<size_t>(i)];
}

}  // namespace krl

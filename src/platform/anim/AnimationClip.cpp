/*
 * Builds clips out of time-ordered keys and events, and finds the two keys around a sampled time.
 * The inline Evaluate in the header answers times outside the keys or inside the hinted pair; the
 * rest reach Search, which tries the following pair before a binary search. Both rely on the order
 * AddCurve gives the keys.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace krl {

float AnimationCurve::Evaluate(float t) const {
  unsigned hint = 0;
  return Evaluate(t, hint);
}

// t lies strictly between the first and the last key, and not between the hint's.
float AnimationCurve::Search(float t, unsigned& hint) const {
  const size_t n = keys.size();
  size_t lo = hint;
  // With keys at 0, 1, 2, 3 and hint 0, t = 1.5 moves on to pair 1, while t = 2.5 needs the full
  // search.
  if (lo + 2 < n && keys[lo + 1].time <= t && t < keys[lo + 2].time) {
    ++lo;  // the next pair: a clip played forward
  } else {
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    if (hi == keys.begin() || hi == keys.end()) return keys.back().value;  // t is not a number
    // The key found is the first one later than t, so the one before it opens the pair.
    lo = static_cast<size_t>(hi - keys.begin()) - 1;
  }
  hint = static_cast<unsigned>(lo);
  return Between(lo, t);
}

AnimationClip::AnimationClip(std::string n, float len, WrapMode wrap)
    : name(std::move(n)), length(len), wrapMode(wrap) {}

std::shared_ptr<AnimationClip> AnimationClip::Make(std::string n, float len, WrapMode wrap) {
  return std::make_shared<AnimationClip>(std::move(n), len, wrap);
}

AnimationClip& AnimationClip::AddCurve(std::string path, CurveProperty property,
                                       std::vector<Keyframe> keys) {
  // Stable, so two keys of equal time keep their given order and make a jump: between other keys,
  // the second one's value holds from that time on.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  curves_.push_back(AnimationCurve{std::move(path), property, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent e) {
  auto pos = std::upper_bound(events_.begin(), events_.end(), e.time,
                              [](float t, const AnimationEvent& other) { return t < other.time; });
  events_.insert(pos, std::move(e));
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string op) {
  return AddEvent(AnimationEvent{time, std::move(op), {}, 0, 0.0f});
}
AnimationClip& AnimationClip::AddEvent(float time, std::string op, std::string arg) {
  return AddEvent(AnimationEvent{time, std::move(op), std::move(arg), 0, 0.0f});
}
AnimationClip& AnimationClip::AddEvent(float time, std::string op, const char* arg) {
  // A null pointer becomes empty text, since std::string cannot be built from null.
  return AddEvent(time, std::move(op), std::string(arg ? arg : ""));
}
AnimationClip& AnimationClip::AddEvent(float time, std::string op, int arg) {
  return AddEvent(AnimationEvent{time, std::move(op), {}, arg, 0.0f});
}
AnimationClip& AnimationClip::AddEvent(float time, std::string op, float arg) {
  return AddEvent(AnimationEvent{time, std::move(op), {}, 0, arg});
}

}  // namespace krl

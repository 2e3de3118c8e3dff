#pragma once
// A clip: a length, a wrap mode, curves that drive properties of the animated object or of its
// descendants, and events that call operations by name at given times. Clips are immutable once
// a scene is running and are shared between players by pointer.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ops.h"

namespace krl {

enum class WrapMode {
  Once,          // stops and rewinds at its end
  Loop,          // starts again at its end
  PingPong,      // runs back and forth
  ClampForever,  // holds its last frame and keeps playing
};

// What a curve drives. Positions, euler angles (degrees) and scales are local to the parent;
// Active switches the target object on (value >= 0.5) or off and is read as a step curve.
enum class CurveProperty {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalEulerX,
  LocalEulerY,
  LocalEulerZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  Active,
};

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

struct AnimationCurve {
  std::string path;  // "" is the animated object itself, "Arm/Fist" a descendant
  CurveProperty property = CurveProperty::LocalPositionX;
  std::vector<Keyframe> keys;  // sorted by time

  // Linear between keys (a step for Active); the first or last value outside them; 0 without keys.
  float Evaluate(float t) const;
  // The same, starting the search for t's keys at `hint` (the index of the key at or before the
  // time sampled last) and leaving there the one found. Clips mostly play forward, so the keys
  // are the same or the next ones almost every frame.
  float Evaluate(float t, unsigned& hint) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Between the first and the last key: the pair with lo.time <= t < hi.time is one only, so
    // a pair found from the hint is the one a search of all keys finds.
    const size_t lo = hint;
    if (lo + 1 < keys.size() && keys[lo].time <= t && t < keys[lo + 1].time) return Between(lo, t);
    return Search(t, hint);
  }

 private:
  float Search(float t, unsigned& hint) const;
  float Between(size_t lo, float t) const {
    const Keyframe& a = keys[lo];
    const Keyframe& b = keys[lo + 1];
    if (property == CurveProperty::Active) return a.value;
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    return a.value + (b.value - a.value) * ((t - a.time) / span);
  }
};

struct AnimationEvent {
  float time = 0.0f;
  std::string op;  // the operation called on the components of the animated object
  std::string stringArg;
  int intArg = 0;
  float floatArg = 0.0f;

  OpArg arg() const { return OpArg{stringArg, intArg, floatArg}; }
};

class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string name, float length, WrapMode wrap = WrapMode::Once);
  static std::shared_ptr<AnimationClip> Make(std::string name, float length,
                                             WrapMode wrap = WrapMode::Once);

  std::string name;
  float length = 0.0f;  // seconds
  WrapMode wrapMode = WrapMode::Once;

  // The keys are sorted by time here, so builders may list them in any order.
  AnimationClip& AddCurve(std::string path, CurveProperty property, std::vector<Keyframe> keys);
  // Events are kept in time order; events of equal time keep the order they were added in.
  AnimationClip& AddEvent(AnimationEvent e);
  AnimationClip& AddEvent(float time, std::string op);
  AnimationClip& AddEvent(float time, std::string op, std::string arg);
  AnimationClip& AddEvent(float time, std::string op, const char* arg);
  AnimationClip& AddEvent(float time, std::string op, int arg);
  AnimationClip& AddEvent(float time, std::string op, float arg);

  const std::vector<AnimationCurve>& curves() const { return curves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  std::vector<AnimationCurve> curves_;
  std::vector<AnimationEvent> events_;
};

}  // namespace krl

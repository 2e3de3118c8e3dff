#pragma once
// Which robot clips play on an animation, found through its playing slots rather than by asking
// for each clip by name: both fighters ask this many times a frame.
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "fighter/FighterClips.h"
#include "platform/anim/Animation.h"

namespace krl::fighter {

// An animation's states as robot clips, found once for that animation and its list of clips.
struct ClipSlots {
  ClipSlots() { clipOf.reserve(128); }  // room for a robot's clips before play
  uint64_t animation = 0;               // its instance id
  int count = -1;                       // its clip count then
  std::vector<int8_t> clipOf;           // per state: its place in the robot clips, or -1
  unsigned playing = 0;                 // the animation's playingVersion() when `set` was found
  RobotClipSet set = 0;
  std::array<int16_t, kRobotClips.size()> stateOf{};  // per robot clip: its state's place, or -1
  // While its owner's frame step runs, the animation the slots are asked about: taken from its
  // handle once for the step, which asks what plays a dozen times (nothing is destroyed before
  // the frame ends).
  const Animation* held = nullptr;
};

// The set found again, after the animation's states or what plays on it changed.
RobotClipSet FindPlayingClips(const Animation& a, ClipSlots& slots);

// The set of robot clips that play on `a` now (none without an animation). Most asks find
// nothing changed since the last one: that answer stays inline.
inline RobotClipSet PlayingClips(const Animation* a, ClipSlots& slots) {
  if (!a) return 0;
  if (slots.playing == a->playingVersion() && slots.animation == a->instanceId() &&
      slots.count == a->clipCount())
    return slots.set;
  return FindPlayingClips(*a, slots);
}

// The state of one robot clip on `a` (nullptr when `a` has none of that name), as `a.GetState`
// gives it, without the name's look-up: the walks' speeds are set most frames.
inline AnimationState* RobotState(const Animation& a, ClipSlots& slots, RobotClip clip) {
  if (slots.animation != a.instanceId() || slots.count != a.clipCount()) FindPlayingClips(a, slots);
  const int k = slots.stateOf[static_cast<std::size_t>(std::countr_zero(clip.set))];
  return k < 0 ? nullptr : a.states()[static_cast<std::size_t>(k)].get();
}

// The fighters' clip tests (FighterSteps.h) read a fighter's own slots; each fighter befriends
// them.
template <class Fighter>
RobotClipSet OwnPlaying(const Fighter& f);  // all the robot clips that play on this robot
template <class Fighter>
bool PlaysAny(const Fighter& f, RobotClipSet clips);
template <class Fighter>
RobotClipSet OtherPlaying(const Fighter& f);  // all the robot clips that play on the other robot
template <class Fighter>
bool OtherPlaysAny(const Fighter& f, RobotClipSet clips);
template <class Fighter>
AnimationState* OwnState(const Fighter& f, RobotClip clip);  // a robot clip's state on this robot

}  // namespace krl::fighter

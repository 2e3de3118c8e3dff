/*
 * Maps an animation's states to robot clips once, then finds what plays by walking only the
 * playing slots.
 */
#include "fighter/ClipSlots.h"

namespace krl::fighter {

RobotClipSet FindPlayingClips(const Animation& a, ClipSlots& slots) {
  if (slots.animation != a.instanceId() || slots.count != a.clipCount()) {
    const auto& states = a.states();
    slots.animation = a.instanceId();
    slots.count = a.clipCount();
    slots.clipOf.resize(states.size());
    // Cleared first, so a clip the new list lacks reads -1, not an old place.
    slots.stateOf.fill(-1);
    for (size_t k = 0; k < states.size(); ++k) {
      const int clip = RobotClipIndex(states[k]->name());
      slots.clipOf[k] = static_cast<int8_t>(clip);
      // State names are unique on an animation (a clip added again replaces its state).
      if (clip >= 0) slots.stateOf[static_cast<size_t>(clip)] = static_cast<int16_t>(k);
    }
  }
  RobotClipSet set = 0;
  // Playing slots mapped to clips 2 and -1 give 1 << 2, a set of 4.
  for (unsigned k : a.playingSlots())
    if (slots.clipOf[k] >= 0) set |= RobotClipSet{1} << slots.clipOf[k];
  slots.playing = a.playingVersion();
  slots.set = set;
  return set;
}

}  // namespace krl::fighter

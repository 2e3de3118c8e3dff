#pragma once
// Step 7 of the frame: every enabled clip player and animator on an active object advances once,
// in creation order, by the game delta (or the real delta for a real-time animator).
#include <cstdint>
#include <vector>

#include "platform/engine/World.h"

namespace krl {

class ClipPlayer;

class AnimationSystem : public System {
 public:
  void Animate(World& w) override;

  void Register(ClipPlayer& p);
  void Unregister(ClipPlayer& p);
  // A registered player is no longer idle.
  void Wake(ClipPlayer& p);
  // Registered players (tests).
  size_t count() const;

 private:
  struct Entry {
    uint64_t id;
    ClipPlayer* player;  // null once unregistered, until compacted
  };
  void Insert(const Entry& e);
  void Compact();
  // Drops the players gone or idle from busy_.
  void CompactBusy();

  std::vector<Entry> entries_;  // sorted by instance id, which follows creation order
  std::vector<Entry> pending_;  // registered during a pass; join after it
  // The players of entries_ that were not idle when last looked at, in the same order: every
  // player that is not idle is here. Idle ones leave after a pass.
  std::vector<Entry> busy_;
  size_t cursor_ = 0;  // the place in busy_ of the player the pass is at
  bool iterating_ = false;
  bool dirty_ = false;
  bool busyDirty_ = false;  // busy_ holds a player gone or idle
};

}  // namespace krl

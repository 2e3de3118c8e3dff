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
  // Registered players (tests).
  size_t count() const;

 private:
  struct Entry {
    uint64_t id;
    ClipPlayer* player;  // null once unregistered, until compacted
  };
  void Insert(const Entry& e);
  void Compact();

  std::vector<Entry> entries_;  // sorted by instance id, which follows creation order
  std::vector<Entry> pending_;  // registered during a pass; join after it
  bool iterating_ = false;
  bool dirty_ = false;
};

}  // namespace krl

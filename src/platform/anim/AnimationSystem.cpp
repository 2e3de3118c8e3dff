#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/ClipPlayer.h"
#include "platform/engine/GameObject.h"

namespace krl {

void AnimationSystem::Insert(const Entry& e) {
  if (entries_.empty() || entries_.back().id < e.id) {
    entries_.push_back(e);
    return;
  }
  auto pos = std::lower_bound(entries_.begin(), entries_.end(), e.id,
                              [](const Entry& a, uint64_t id) { return a.id < id; });
  entries_.insert(pos, e);
}

void AnimationSystem::Register(ClipPlayer& p) {
  if (p.system_) return;
  p.system_ = this;
  Entry e{p.instanceId(), &p};
  if (iterating_) {
    pending_.push_back(e);
  } else {
    Insert(e);
  }
}

void AnimationSystem::Unregister(ClipPlayer& p) {
  if (p.system_ != this) return;
  p.system_ = nullptr;
  auto pos = std::lower_bound(entries_.begin(), entries_.end(), p.instanceId(),
                              [](const Entry& a, uint64_t id) { return a.id < id; });
  if (pos != entries_.end() && pos->player == &p) {
    pos->player = nullptr;  // the pass in progress skips it; compacted after
    dirty_ = true;
    return;
  }
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [&p](const Entry& e) { return e.player == &p; }),
                 pending_.end());
}

size_t AnimationSystem::count() const {
  size_t n = pending_.size();
  for (const auto& e : entries_)
    if (e.player) ++n;
  return n;
}

void AnimationSystem::Compact() {
  if (!dirty_ || iterating_) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return e.player == nullptr; }),
                 entries_.end());
  dirty_ = false;
}

void AnimationSystem::Animate(World& w) {
  if (iterating_) return;
  Compact();
  const float game = static_cast<float>(w.time.deltaTime);
  const float real = static_cast<float>(w.time.unscaledDeltaTime);
  iterating_ = true;
  // Players may be switched off, destroyed or created by events: entries are only nulled while
  // the pass runs, and new ones wait in pending_.
  for (size_t i = 0; i < entries_.size(); ++i) {
    ClipPlayer* p = entries_[i].player;
    if (p && !p->idle_ && ActiveAndEnabled(*p)) p->Advance(game, real);
  }
  iterating_ = false;
  for (const auto& e : pending_)
    if (e.player) Insert(e);
  pending_.clear();
  Compact();
}

}  // namespace krl

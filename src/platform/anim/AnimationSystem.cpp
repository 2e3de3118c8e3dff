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
    if (!p.idle_) Wake(p);
  }
}

void AnimationSystem::Wake(ClipPlayer& p) {
  if (p.listed_ || p.system_ != this) return;
  // One registered during this pass joins after it, like the pass's other newcomers.
  if (iterating_)
    for (const auto& e : pending_)
      if (e.player == &p) return;
  p.listed_ = true;
  const uint64_t id = p.instanceId();
  auto pos = busy_.end();
  if (!busy_.empty() && busy_.back().id > id)
    pos = std::lower_bound(busy_.begin(), busy_.end(), id,
                           [](const Entry& a, uint64_t v) { return a.id < v; });
  const size_t at = static_cast<size_t>(pos - busy_.begin());
  busy_.insert(pos, Entry{id, &p});
  // Woken by a player after it in this pass: it is behind the pass already, as it was in the
  // order of every player.
  if (iterating_ && at <= cursor_) ++cursor_;
}

void AnimationSystem::Unregister(ClipPlayer& p) {
  if (p.system_ != this) return;
  p.system_ = nullptr;
  if (p.listed_) {
    p.listed_ = false;
    auto b = std::lower_bound(busy_.begin(), busy_.end(), p.instanceId(),
                              [](const Entry& a, uint64_t id) { return a.id < id; });
    if (b != busy_.end() && b->player == &p) {
      b->player = nullptr;
      busyDirty_ = true;
    }
  }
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

void AnimationSystem::CompactBusy() {
  busy_.erase(std::remove_if(busy_.begin(), busy_.end(),
                             [](const Entry& e) {
                               if (!e.player) return true;
                               if (!e.player->idle_) return false;
                               e.player->listed_ = false;
                               return true;
                             }),
              busy_.end());
  busyDirty_ = false;
}

void AnimationSystem::Animate(World& w) {
  if (iterating_) return;
  Compact();
  const float game = static_cast<float>(w.time.deltaTime);
  const float real = static_cast<float>(w.time.unscaledDeltaTime);
  iterating_ = true;
  // Players may be switched off, destroyed, woken or created by events: entries are only nulled
  // while the pass runs, a player woken goes in its place, and new ones wait in pending_.
  for (cursor_ = 0; cursor_ < busy_.size(); ++cursor_) {
    ClipPlayer* p = busy_[cursor_].player;
    if (!p) continue;
    if (p->idle_) {
      busyDirty_ = true;
      continue;
    }
    if (ActiveAndEnabled(*p)) p->Advance(game, real);
    // Come to rest (or gone): it leaves the list after the pass.
    p = busy_[cursor_].player;
    if (!p || p->idle_) busyDirty_ = true;
  }
  iterating_ = false;
  for (const auto& e : pending_)
    if (e.player) {
      Insert(e);
      if (!e.player->idle_) Wake(*e.player);
    }
  pending_.clear();
  Compact();
  if (busyDirty_) CompactBusy();
}

}  // namespace krl

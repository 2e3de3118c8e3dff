#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace krl {

namespace {

std::pair<uint64_t, uint64_t> Key(const Collider& a, const Collider& b) {
  uint64_t x = a.instanceId(), y = b.instanceId();
  return x < y ? std::pair{x, y} : std::pair{y, x};
}

bool Before(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) {
  return a1 < a2 || (a1 == a2 && b1 < b2);
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
  // Room for a busy scene, so that steps do not allocate once it is warm.
  colliders_.reserve(256);
  entries_.reserve(256);
  order_.reserve(256);
  pairs_.reserve(512);
  spare_.reserve(512);
  pushes_.reserve(64);
  seen_.reserve(256);
  contacts_.reserve(256);
  current_.reserve(256);
  events_.reserve(512);
}

PhysicsSystem::~PhysicsSystem() {
  for (Collider* c : colliders_) {
    c->registered_ = false;
    c->system_ = nullptr;
  }
  for (auto& ig : ignored_) {
    ig.a->system_ = nullptr;
    ig.b->system_ = nullptr;
  }
}

// ---------------------------------------------------------------- membership

void PhysicsSystem::Add(Collider& c) {
  if (c.registered_) return;
  c.registered_ = true;
  c.system_ = this;
  colliders_.push_back(&c);
  membershipChanged_ = true;
}

void PhysicsSystem::Remove(Collider& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &c));
  membershipChanged_ = true;
  Collider* p = &c;
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                 [p](const Contact& k) { return k.a == p || k.b == p; }),
                  contacts_.end());
  for (auto& e : events_)
    if (e.a == p || e.b == p) e.dead = true;
}

void PhysicsSystem::Forget(Collider& c) {
  Remove(c);
  Collider* p = &c;
  auto gone = std::remove_if(ignored_.begin(), ignored_.end(),
                             [p](const Ignore& k) { return k.a == p || k.b == p; });
  for (auto it = gone; it != ignored_.end(); ++it) {
    --it->a->ignores_;
    --it->b->ignores_;
  }
  if (gone != ignored_.end()) ++ignoreVersion_;
  ignored_.erase(gone, ignored_.end());
  c.system_ = nullptr;
}

void PhysicsSystem::DropPair(const Collider& a, const Collider& b) {
  auto match = [&](const Collider* x, const Collider* y) {
    return (x == &a && y == &b) || (x == &b && y == &a);
  };
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                 [&](const Contact& k) { return match(k.a, k.b); }),
                  contacts_.end());
  for (auto& e : events_)
    if (match(e.a, e.b)) e.dead = true;
}

// ---------------------------------------------------------------- ignored pairs

void PhysicsSystem::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  auto [lo, hi] = Key(a, b);
  auto at = std::lower_bound(
      ignored_.begin(), ignored_.end(), lo,
      [lo = lo, hi = hi](const Ignore& k, uint64_t) { return Before(k.ida, k.idb, lo, hi); });
  bool present = at != ignored_.end() && at->ida == lo && at->idb == hi;
  if (!ignore) {
    if (present) {
      --at->a->ignores_;
      --at->b->ignores_;
      ignored_.erase(at);
      ++ignoreVersion_;
    }
    return;
  }
  if (!present) {
    // The colliders remember the system, so that destroying one clears its entries.
    if (!a.system_) a.system_ = this;
    if (!b.system_) b.system_ = this;
    Collider* first = a.instanceId() == lo ? &a : &b;
    Collider* second = first == &a ? &b : &a;
    ignored_.insert(at, Ignore{lo, hi, first, second});
    ++a.ignores_;
    ++b.ignores_;
    ++ignoreVersion_;
  }
  DropPair(a, b);
}

bool PhysicsSystem::Ignored(uint64_t lo, uint64_t hi) const {
  if (ignored_.empty()) return false;
  auto at = std::lower_bound(
      ignored_.begin(), ignored_.end(), lo,
      [lo = lo, hi = hi](const Ignore& k, uint64_t) { return Before(k.ida, k.idb, lo, hi); });
  return at != ignored_.end() && at->ida == lo && at->idb == hi;
}

// A pair's entry in the ignore list, looked up again only when the list has changed.
bool PhysicsSystem::Ignored(Pair& p) {
  if (p.ignoreVersion != ignoreVersion_) {
    const Collider& a = *entries_[p.i].c;
    const Collider& b = *entries_[p.j].c;
    p.ignored = false;
    if (a.ignores_ > 0 && b.ignores_ > 0) {
      auto [lo, hi] = Key(a, b);
      p.ignored = Ignored(lo, hi);
    }
    p.ignoreVersion = ignoreVersion_;
  }
  return p.ignored;
}

bool PhysicsSystem::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  auto [lo, hi] = Key(a, b);
  return Ignored(lo, hi);
}

bool PhysicsSystem::InContact(const Collider& a, const Collider& b) const {
  auto [lo, hi] = Key(a, b);
  auto at = std::lower_bound(
      contacts_.begin(), contacts_.end(), lo,
      [lo = lo, hi = hi](const Contact& k, uint64_t) { return Before(k.ida, k.idb, lo, hi); });
  return at != contacts_.end() && at->ida == lo && at->idb == hi;
}

// ---------------------------------------------------------------- the step

void PhysicsSystem::Refresh(Entry& e) {
  e.c->RefreshShape();
  e.shape = &e.c->shape_;
  e.box = e.c->box_;
  e.version = e.c->shapeVersion_;
  e.valid = e.c->boxFinite_;
}

void PhysicsSystem::Gather() {
  entries_.clear();
  for (Collider* c : colliders_) {
    Entry e{c, c->attachedRigidbody(), nullptr, {}, 0, false, false};
    Refresh(e);
    entries_.push_back(e);
  }
}

// The sweep's order: along its axis by the boxes' low ends, ties by entry. Pairs are tested, and
// pushed apart, first collider first in this order, as the sweep found them.
float PhysicsSystem::SweepKey(uint32_t i) const {
  return alongZ_ ? entries_[i].box.min.z : entries_[i].box.min.x;
}

bool PhysicsSystem::SweepsBefore(uint32_t x, uint32_t y) const {
  float a = SweepKey(x), b = SweepKey(y);
  return a < b || (a == b && x < y);
}

void PhysicsSystem::Sweep() {
  float margin = sweepMargin_;
  order_.clear();
  for (uint32_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].valid) order_.push_back(i);
  auto lo = [this](const Bounds& b) { return alongZ_ ? b.min.z : b.min.x; };
  auto hi = [this](const Bounds& b) { return alongZ_ ? b.max.z : b.max.x; };
  std::sort(order_.begin(), order_.end(),
            [this](uint32_t x, uint32_t y) { return SweepsBefore(x, y); });
  pairs_.clear();
  for (size_t i = 0; i < order_.size(); ++i) {
    const Bounds& bi = entries_[order_[i]].box;
    for (size_t j = i + 1; j < order_.size(); ++j) {
      const Bounds& bj = entries_[order_[j]].box;
      if (lo(bj) > hi(bi) + margin) break;
      if (!bi.Intersects(bj, margin)) continue;
      Pair p;
      p.i = std::min(order_[i], order_[j]);
      p.j = std::max(order_[i], order_[j]);
      pairs_.push_back(p);
    }
  }
}

// The pairs of colliders whose boxes meet. Pairs of two colliders that kept their shapes since
// the last broad phase keep their place (and their answers); the colliders that moved are tested
// against all. The whole sweep runs again when colliders came or went, or when most moved.
void PhysicsSystem::BroadPhase(bool full) {
  float margin = std::isfinite(contactOffset) ? std::max(0.0f, contactOffset) : 0.0f;
  // The axis the colliders' box centres spread over more.
  float sx = 0, sxx = 0, sz = 0, szz = 0;
  size_t valid = 0, moved = 0;
  for (Entry& e : entries_) {
    if (!e.valid) continue;
    ++valid;
    Vec3 c = e.box.center();
    sx += c.x;
    sxx += c.x * c.x;
    sz += c.z;
    szz += c.z * c.z;
  }
  float n = valid == 0 ? 1.0f : static_cast<float>(valid);
  alongZ_ = szz - sz * sz / n > sxx - sx * sx / n;

  if (membershipChanged_ || seen_.size() != entries_.size() || margin != sweepMargin_) full = true;
  membershipChanged_ = false;
  seen_.resize(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    e.moved = full || seen_[i] != e.version;
    seen_[i] = e.version;
    if (e.moved && e.valid) ++moved;
  }
  sweepMargin_ = margin;
  if (full || moved * 2 > valid) {
    Sweep();
    return;
  }
  spare_.clear();
  for (const Pair& p : pairs_)
    if (!entries_[p.i].moved && !entries_[p.j].moved) spare_.push_back(p);
  const uint32_t count = static_cast<uint32_t>(entries_.size());
  for (uint32_t i = 0; i < count; ++i) {
    const Entry& a = entries_[i];
    if (!a.moved || !a.valid) continue;
    for (uint32_t j = 0; j < count; ++j) {
      const Entry& b = entries_[j];
      if (j == i || !b.valid || (b.moved && j < i)) continue;
      if (!a.box.Intersects(b.box, margin)) continue;
      Pair p;
      p.i = std::min(i, j);
      p.j = std::max(i, j);
      spare_.push_back(p);
    }
  }
  pairs_.swap(spare_);
}

PhysicsSystem::Kind PhysicsSystem::KindOf(const Entry& a, const Entry& b) const {
  if (&a.c->gameObject() == &b.c->gameObject()) return Kind::None;
  if (a.body && a.body == b.body) return Kind::None;  // parts of one body
  if (a.c->isTrigger || b.c->isTrigger) return Kind::Trigger;
  if (a.body || b.body) return Kind::Collision;
  return Kind::None;
}

bool PhysicsSystem::PushOut() {
  // The pairs that may push, each first collider first, in the order the sweep met them (all as
  // the boxes stood before any push).
  pushes_.clear();
  for (Pair& p : pairs_) {
    const Entry& a = entries_[p.i];
    const Entry& b = entries_[p.j];
    if (KindOf(a, b) != Kind::Collision) continue;
    bool pushA = a.body && !a.body->isKinematic;
    bool pushB = b.body && !b.body->isKinematic;
    if (!pushA && !pushB) continue;
    if (a.body && b.body &&
        (a.body->transform().IsChildOf(b.body->transform()) ||
         b.body->transform().IsChildOf(a.body->transform())))
      continue;  // one carries the other: no move parts them
    if (Ignored(p)) continue;
    pushes_.push_back(SweepsBefore(p.i, p.j) ? std::pair{p.i, p.j} : std::pair{p.j, p.i});
  }
  if (pushes_.empty()) return false;
  std::sort(pushes_.begin(), pushes_.end(), [this](auto x, auto y) {
    return x.first != y.first ? SweepsBefore(x.first, y.first) : SweepsBefore(x.second, y.second);
  });
  bool moved = false;
  for (auto [i, j] : pushes_) {
    const Entry& a = entries_[i];
    const Entry& b = entries_[j];
    bool pushA = a.body && !a.body->isKinematic;
    bool pushB = b.body && !b.body->isKinematic;
    Vec3 push;
    if (!GroundPush(*a.shape, *b.shape, push)) continue;
    Transform& ta = a.body ? a.body->transform() : a.c->transform();
    Transform& tb = b.body ? b.body->transform() : b.c->transform();
    if (pushA && pushB) {
      ta.SetPosition(ta.position() + push * 0.5f);
      tb.SetPosition(tb.position() - push * 0.5f);
    } else if (pushA) {
      ta.SetPosition(ta.position() + push);
    } else {
      tb.SetPosition(tb.position() - push);
    }
    moved = true;
    // Every collider under a moved body moved with it.
    for (Entry& e : entries_) Refresh(e);
  }
  return moved;
}

void PhysicsSystem::Diff() {
  events_.clear();
  // Exits first: contacts of the last step that are gone, or changed kind.
  size_t j = 0;
  for (const Contact& p : contacts_) {
    while (j < current_.size() && Before(current_[j].ida, current_[j].idb, p.ida, p.idb)) ++j;
    bool kept = j < current_.size() && current_[j].ida == p.ida && current_[j].idb == p.idb &&
                current_[j].kind == p.kind;
    if (!kept) events_.push_back({p.a, p.b, p.kind, Phase::Exit, false});
  }
  size_t i = 0;
  for (const Contact& c : current_) {
    while (i < contacts_.size() && Before(contacts_[i].ida, contacts_[i].idb, c.ida, c.idb)) ++i;
    bool was = i < contacts_.size() && contacts_[i].ida == c.ida && contacts_[i].idb == c.idb &&
               contacts_[i].kind == c.kind;
    if (!was) {
      events_.push_back({c.a, c.b, c.kind, Phase::Enter, false});
    } else if (c.kind == Kind::Trigger &&
               ((c.a->gameObject().hooks() | c.b->gameObject().hooks()) & Hooks::TriggerStay)) {
      // A stay only where some component of the pair's objects has something to do with it.
      events_.push_back({c.a, c.b, c.kind, Phase::Stay, false});
    }
  }
  contacts_.swap(current_);
  current_.clear();
}

void PhysicsSystem::Deliver(size_t event, Collider& self, Collider& other) {
  GameObject& go = self.gameObject();
  const Event& first = events_[event];
  uint16_t hook = 0;
  if (first.kind == Kind::Trigger) {
    hook = first.phase == Phase::Enter  ? Hooks::TriggerEnter
           : first.phase == Phase::Stay ? Hooks::TriggerStay
                                        : Hooks::TriggerExit;
  } else {
    hook = first.phase == Phase::Enter  ? Hooks::CollisionEnter
           : first.phase == Phase::Exit ? Hooks::CollisionExit
                                        : 0;
  }
  if (!(go.hooks() & hook)) return;
  // Re-checked before every call: a callback may switch either collider off or destroy it.
  for (size_t i = 0;; ++i) {
    const Event& e = events_[event];
    if (e.dead) return;
    const auto& comps = go.components();
    if (i >= comps.size()) return;
    Component* c = comps[i].get();
    if (!c->HasHook(hook) || !c->isActiveAndEnabled()) continue;
    if (e.kind == Kind::Trigger) {
      switch (e.phase) {
        case Phase::Enter:
          c->OnTriggerEnter(other);
          break;
        case Phase::Stay:
          c->OnTriggerStay(other);
          break;
        case Phase::Exit:
          c->OnTriggerExit(other);
          break;
      }
    } else {
      Collision col{&other, &other.gameObject(), &other.transform(), other.attachedRigidbody()};
      if (e.phase == Phase::Enter) {
        c->OnCollisionEnter(col);
      } else if (e.phase == Phase::Exit) {
        c->OnCollisionExit(col);
      }
    }
  }
}

void PhysicsSystem::Dispatch() {
  // Index loop and no appends while it runs: Remove marks events dead instead.
  for (size_t e = 0; e < events_.size(); ++e) {
    if (events_[e].dead) continue;
    Collider* a = events_[e].a;
    Collider* b = events_[e].b;
    Deliver(e, *a, *b);
    if (events_[e].dead) continue;
    Deliver(e, *b, *a);
  }
  events_.clear();
}

void PhysicsSystem::Step() {
  Gather();
  BroadPhase(false);
  if (PushOut()) BroadPhase(true);
  float offset = std::isfinite(contactOffset) ? std::max(0.0f, contactOffset) : 0.0f;
  current_.clear();
  for (Pair& p : pairs_) {
    const Entry& ei = entries_[p.i];
    const Entry& ej = entries_[p.j];
    Kind kind = KindOf(ei, ej);
    if (kind == Kind::None) continue;
    if (Ignored(p)) continue;
    const float margin = kind == Kind::Collision ? offset : 0.0f;
    const bool iFirst = SweepsBefore(p.i, p.j);
    if (p.vi != ei.version || p.vj != ej.version || p.iFirst != iFirst ||
        std::memcmp(&p.margin, &margin, sizeof margin) != 0) {
      const Entry& a = iFirst ? ei : ej;
      const Entry& b = iFirst ? ej : ei;
      p.overlap = ShapesOverlap(*a.shape, *b.shape, margin);
      p.vi = ei.version;
      p.vj = ej.version;
      p.iFirst = iFirst;
      p.margin = margin;
    }
    if (!p.overlap) continue;
    auto [lo, hi] = Key(*ei.c, *ej.c);
    bool iLow = ei.c->instanceId() == lo;
    current_.push_back({iLow ? ei.c : ej.c, iLow ? ej.c : ei.c, lo, hi, kind});
  }
  std::sort(current_.begin(), current_.end(),
            [](const Contact& x, const Contact& y) { return Before(x.ida, x.idb, y.ida, y.idb); });
  Diff();
  Dispatch();
}

// ---------------------------------------------------------------- ray casts

bool PhysicsSystem::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  bool found = false;
  float best = std::numeric_limits<float>::infinity();
  const Collider* bestCollider = nullptr;
  Vec3 bestNormal;
  for (const Collider* c : colliders_) {
    float d = 0.0f;
    Vec3 n;
    if (!RaycastShape(c->worldShape(), ray, maxDistance, d, n)) continue;
    // Equal distances go to the older collider, so the answer does not depend on enabling order.
    if (d < best || (d == best && c->instanceId() < bestCollider->instanceId())) {
      best = d;
      bestCollider = c;
      bestNormal = n;
      found = true;
    }
  }
  if (!found) return false;
  Collider* c = const_cast<Collider*>(bestCollider);
  hit.collider = c;
  hit.distance = best;
  hit.point = ray.GetPoint(best);
  hit.normal = bestNormal;
  hit.transform = &c->transform();
  hit.rigidbody = c->attachedRigidbody();
  return true;
}

}  // namespace krl

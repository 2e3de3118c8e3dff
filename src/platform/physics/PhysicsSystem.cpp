#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace krl {

namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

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
  candidates_.reserve(512);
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
}

void PhysicsSystem::Remove(Collider& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &c));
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
  ignored_.erase(std::remove_if(ignored_.begin(), ignored_.end(),
                                [p](const Ignore& k) { return k.a == p || k.b == p; }),
                 ignored_.end());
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
  auto at = std::lower_bound(ignored_.begin(), ignored_.end(), lo, [lo = lo, hi = hi](const Ignore& k, uint64_t) {
    return Before(k.ida, k.idb, lo, hi);
  });
  bool present = at != ignored_.end() && at->ida == lo && at->idb == hi;
  if (!ignore) {
    if (present) ignored_.erase(at);
    return;
  }
  if (!present) {
    // The colliders remember the system, so that destroying one clears its entries.
    if (!a.system_) a.system_ = this;
    if (!b.system_) b.system_ = this;
    Collider* first = a.instanceId() == lo ? &a : &b;
    Collider* second = first == &a ? &b : &a;
    ignored_.insert(at, Ignore{lo, hi, first, second});
  }
  DropPair(a, b);
}

bool PhysicsSystem::Ignored(uint64_t lo, uint64_t hi) const {
  if (ignored_.empty()) return false;
  auto at = std::lower_bound(ignored_.begin(), ignored_.end(), lo, [lo = lo, hi = hi](const Ignore& k, uint64_t) {
    return Before(k.ida, k.idb, lo, hi);
  });
  return at != ignored_.end() && at->ida == lo && at->idb == hi;
}

bool PhysicsSystem::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  auto [lo, hi] = Key(a, b);
  return Ignored(lo, hi);
}

bool PhysicsSystem::InContact(const Collider& a, const Collider& b) const {
  auto [lo, hi] = Key(a, b);
  auto at =
      std::lower_bound(contacts_.begin(), contacts_.end(), lo,
                       [lo = lo, hi = hi](const Contact& k, uint64_t) { return Before(k.ida, k.idb, lo, hi); });
  return at != contacts_.end() && at->ida == lo && at->idb == hi;
}

// ---------------------------------------------------------------- the step

void PhysicsSystem::Gather() {
  entries_.clear();
  for (Collider* c : colliders_) {
    Entry e{c, c->attachedRigidbody(), c->worldShape(), {}, false};
    e.box = e.shape.bounds();
    e.valid = Finite(e.box.min) && Finite(e.box.max);
    entries_.push_back(e);
  }
}

void PhysicsSystem::Sweep() {
  float margin = std::isfinite(contactOffset) ? std::max(0.0f, contactOffset) : 0.0f;
  order_.clear();
  // Sweep along whichever of x and z the colliders spread over more.
  float sx = 0, sxx = 0, sz = 0, szz = 0;
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].valid) continue;
    order_.push_back(i);
    Vec3 c = entries_[i].box.center();
    sx += c.x;
    sxx += c.x * c.x;
    sz += c.z;
    szz += c.z * c.z;
  }
  float n = order_.empty() ? 1.0f : static_cast<float>(order_.size());
  bool alongZ = szz - sz * sz / n > sxx - sx * sx / n;
  auto lo = [alongZ](const Bounds& b) { return alongZ ? b.min.z : b.min.x; };
  auto hi = [alongZ](const Bounds& b) { return alongZ ? b.max.z : b.max.x; };
  std::sort(order_.begin(), order_.end(), [&](uint32_t x, uint32_t y) {
    float a = lo(entries_[x].box), b = lo(entries_[y].box);
    return a < b || (a == b && x < y);
  });
  candidates_.clear();
  for (size_t i = 0; i < order_.size(); ++i) {
    const Bounds& bi = entries_[order_[i]].box;
    for (size_t j = i + 1; j < order_.size(); ++j) {
      const Bounds& bj = entries_[order_[j]].box;
      if (lo(bj) > hi(bi) + margin) break;
      if (bi.Intersects(bj, margin)) candidates_.push_back({order_[i], order_[j]});
    }
  }
}

PhysicsSystem::Kind PhysicsSystem::KindOf(const Entry& a, const Entry& b) const {
  if (&a.c->gameObject() == &b.c->gameObject()) return Kind::None;
  if (a.body && a.body == b.body) return Kind::None;  // parts of one body
  if (a.c->isTrigger || b.c->isTrigger) return Kind::Trigger;
  if (a.body || b.body) return Kind::Collision;
  return Kind::None;
}

bool PhysicsSystem::PushOut() {
  bool moved = false;
  for (auto [i, j] : candidates_) {
    const Entry& a = entries_[i];
    const Entry& b = entries_[j];
    if (KindOf(a, b) != Kind::Collision) continue;
    bool pushA = a.body && !a.body->isKinematic;
    bool pushB = b.body && !b.body->isKinematic;
    if (!pushA && !pushB) continue;
    if (a.body && b.body &&
        (a.body->transform().IsChildOf(b.body->transform()) ||
         b.body->transform().IsChildOf(a.body->transform())))
      continue;  // one carries the other: no move parts them
    auto [lo, hi] = Key(*a.c, *b.c);
    if (Ignored(lo, hi)) continue;
    Vec3 push;
    if (!GroundPush(a.shape, b.shape, push)) continue;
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
    for (Entry& e : entries_) {
      e.shape = e.c->worldShape();
      e.box = e.shape.bounds();
      e.valid = Finite(e.box.min) && Finite(e.box.max);
    }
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
    } else if (c.kind == Kind::Trigger) {
      events_.push_back({c.a, c.b, c.kind, Phase::Stay, false});
    }
  }
  contacts_.swap(current_);
  current_.clear();
}

void PhysicsSystem::Deliver(size_t event, Collider& self, Collider& other) {
  GameObject& go = self.gameObject();
  // Re-checked before every call: a callback may switch either collider off or destroy it.
  for (size_t i = 0;; ++i) {
    const Event& e = events_[event];
    if (e.dead) return;
    const auto& comps = go.components();
    if (i >= comps.size()) return;
    Component* c = comps[i].get();
    if (!c->isActiveAndEnabled()) continue;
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
  Sweep();
  if (PushOut()) Sweep();
  float offset = std::isfinite(contactOffset) ? std::max(0.0f, contactOffset) : 0.0f;
  current_.clear();
  for (auto [i, j] : candidates_) {
    const Entry& a = entries_[i];
    const Entry& b = entries_[j];
    Kind kind = KindOf(a, b);
    if (kind == Kind::None) continue;
    auto [lo, hi] = Key(*a.c, *b.c);
    if (Ignored(lo, hi)) continue;
    if (!ShapesOverlap(a.shape, b.shape, kind == Kind::Collision ? offset : 0.0f)) continue;
    bool aFirst = a.c->instanceId() == lo;
    current_.push_back({aFirst ? a.c : b.c, aFirst ? b.c : a.c, lo, hi, kind});
  }
  std::sort(current_.begin(), current_.end(),
            [](const Contact& x, const Contact& y) { return Before(x.ida, x.idb, y.ida, y.idb); });
  Diff();
  Dispatch();
}

// ---------------------------------------------------------------- ray casts

bool PhysicsSystem::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  float best = std::numeric_limits<float>::infinity();
  const Collider* bestCollider = nullptr;
  Vec3 bestNormal;
  for (const Collider* c : colliders_) {
    float d = 0.0f;
    Vec3 n;
    if (!RaycastShape(c->worldShape(), ray, maxDistance, d, n)) continue;
    // Equal distances go to the older collider, so the answer does not depend on enabling order.
    if (!bestCollider || d < best || (d == best && c->instanceId() < bestCollider->instanceId())) {
      best = d;
      bestCollider = c;
      bestNormal = n;
    }
  }
  if (!bestCollider) return false;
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

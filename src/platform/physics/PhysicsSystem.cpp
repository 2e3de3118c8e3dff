#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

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

// One box tested against blocks of boxes stored in rows of one bound each (low x, y, z, and the
// high x, y, z with the margin added; `stride` apart): the comparisons of Bounds::Intersects, four
// boxes at a time, the stored sums the very ones Intersects would add. The probe is finite; a
// stored box that meets none (infinite, the wrong way round) fails one of the comparisons
// whatever the margin.
class BoxProbe {
 public:
  static constexpr uint32_t kBlock = 4;
  BoxProbe(const Bounds& b, float margin, const float* rows, uint32_t stride)
      : rows_(rows), stride_(stride) {
#if defined(__SSE__)
    lo_[0] = _mm_set1_ps(b.min.x);
    lo_[1] = _mm_set1_ps(b.min.y);
    lo_[2] = _mm_set1_ps(b.min.z);
    hi_[0] = _mm_set1_ps(b.max.x + margin);
    hi_[1] = _mm_set1_ps(b.max.y + margin);
    hi_[2] = _mm_set1_ps(b.max.z + margin);
#else
    b_ = b;
    margin_ = margin;
#endif
  }
  // The box stored at `at` in those rows as the probe, its high ends as they are stored.
  BoxProbe(const float* at, const float* rows, uint32_t stride) : rows_(rows), stride_(stride) {
    const size_t s = stride;
#if defined(__SSE__)
    for (size_t k = 0; k < 3; ++k) {
      lo_[k] = _mm_set1_ps(at[k * s]);
      hi_[k] = _mm_set1_ps(at[(k + 3) * s]);
    }
#else
    b_ = {{at[0], at[s], at[2 * s]}, {at[3 * s], at[4 * s], at[5 * s]}};
    margin_ = 0;
#endif
  }
  // Bit k set where the box of place block * kBlock + k meets the probe.
  uint32_t Meets(uint32_t block) const {
    const float* lo = rows_ + block * kBlock;
    const float* hi = lo + 3 * stride_;
#if defined(__SSE__)
    __m128 hit = _mm_cmple_ps(_mm_loadu_ps(lo), hi_[0]);
    hit = _mm_and_ps(hit, _mm_cmple_ps(lo_[0], _mm_loadu_ps(hi)));
    hit = _mm_and_ps(hit, _mm_cmple_ps(_mm_loadu_ps(lo + stride_), hi_[1]));
    hit = _mm_and_ps(hit, _mm_cmple_ps(lo_[1], _mm_loadu_ps(hi + stride_)));
    hit = _mm_and_ps(hit, _mm_cmple_ps(_mm_loadu_ps(lo + 2 * stride_), hi_[2]));
    hit = _mm_and_ps(hit, _mm_cmple_ps(lo_[2], _mm_loadu_ps(hi + 2 * stride_)));
    return static_cast<uint32_t>(_mm_movemask_ps(hit));
#else
    uint32_t mask = 0;
    for (uint32_t i = 0; i < kBlock; ++i) {
      const bool meets = b_.min.x <= hi[i] && lo[i] <= b_.max.x + margin_ &&
                         b_.min.y <= hi[stride_ + i] && lo[stride_ + i] <= b_.max.y + margin_ &&
                         b_.min.z <= hi[2 * stride_ + i] &&
                         lo[2 * stride_ + i] <= b_.max.z + margin_;
      mask |= static_cast<uint32_t>(meets) << i;
    }
    return mask;
#endif
  }

 private:
  const float* rows_;
  uint32_t stride_;
#if defined(__SSE__)
  __m128 lo_[3], hi_[3];
#else
  Bounds b_;
  float margin_;
#endif
};

}  // namespace

PhysicsSystem::PhysicsSystem() {
  // Room for a busy scene, so that steps do not allocate once it is warm.
  colliders_.reserve(256);
  entries_.reserve(256);
  posed_.reserve(4);
  movedEntries_.reserve(256);
  order_.reserve(256);
  pairs_.reserve(512);
  fresh_.reserve(512);
  freshKeys_.reserve(256);
  boxes_.reserve(6 * 256);
  near_.reserve(6 * 64);
  nearBits_.reserve(64);
  groupBits_.reserve(64);
  seenVersion_.reserve(64);
  touched_.reserve(64);
  byRank_.reserve(256);
  pushes_.reserve(64);
  contacts_.reserve(256);
  current_.reserve(256);
  events_.reserve(512);
}

PhysicsSystem::~PhysicsSystem() {
  for (Collider* c : colliders_) {
    c->transform().StopListening(*c);
    c->registered_ = false;
    c->entry_ = Collider::kNoEntry;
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
  // Its entry is made, and looked at, in the next step; from then on its transform tells.
  c.transform().Listen(c);
  colliders_.push_back(&c);
  membershipChanged_ = true;
}

void PhysicsSystem::Remove(Collider& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  c.transform().StopListening(c);
  c.entry_ = Collider::kNoEntry;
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
bool PhysicsSystem::LookUpIgnore(Pair& p) {
  const Collider& a = *entries_[p.i].c;
  const Collider& b = *entries_[p.j].c;
  p.ignored = a.ignores_ > 0 && b.ignores_ > 0 && Ignored(entries_[p.i].id, entries_[p.j].id);
  p.ignoreVersion = ignoreVersion_;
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

void PhysicsSystem::RefreshChanged(Entry& e, bool params) {
  ++work_.shapeRefreshes;
  // The world rotation and scale its transform keeps, worked out from the parents' as they change.
  const Transform& t = *e.t;
  e.moved = e.c->RefreshShape(t.poseVersion(), t.rotation(), t.lossyScale(), params) ||
            e.version != e.c->shapeVersion_;
  if (!e.moved) return;
  e.box = e.c->box_;
  e.version = e.c->shapeVersion_;
  e.valid = e.c->boxFinite_;
  StoreBox(e);
}

void PhysicsSystem::RefreshShapes(bool all) {
  const uint64_t writes = ShapeWrites::count();
  all = all || writes != shapeWrites_;
  shapeWrites_ = writes;
  for (uint32_t i : movedEntries_) entries_[i].moved = false;
  movedEntries_.clear();
  if (all) {
    // Only a comparison tells whose numbers changed.
    std::fill(posed_.begin(), posed_.end(), 0);
    valid_ = 0;
    for (uint32_t i = 0; i < entries_.size(); ++i) {
      Entry& e = entries_[i];
      Refresh(e);
      valid_ += e.valid;
      if (e.moved) movedEntries_.push_back(i);
    }
    return;
  }
  // Every other entry keeps its pose and numbers, and so its shape. In the entries' order, as a
  // look at every one would take them.
  for (uint32_t word = 0; word < posed_.size(); ++word) {
    for (uint64_t bits = std::exchange(posed_[word], 0); bits != 0; bits &= bits - 1) {
      const uint32_t i = word * 64 + static_cast<uint32_t>(__builtin_ctzll(bits));
      Entry& e = entries_[i];
      valid_ -= e.valid;
      RefreshChanged(e, false);
      valid_ += e.valid;
      if (e.moved) movedEntries_.push_back(i);
    }
  }
}

void PhysicsSystem::StoreBox(const Entry& e) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  static constexpr Bounds kNone{{kInf, kInf, kInf}, {-kInf, -kInf, -kInf}};
  const Bounds& b = e.valid ? e.box : kNone;
  float* at = boxes_.data() + e.rank;
  const size_t s = stride_;
  at[0] = b.min.x;
  at[s] = b.min.y;
  at[2 * s] = b.min.z;
  at[3 * s] = b.max.x + sweepMargin_;
  at[4 * s] = b.max.y + sweepMargin_;
  at[5 * s] = b.max.z + sweepMargin_;
}

void PhysicsSystem::Gather() {
  rebuilt_ = membershipChanged_ || entries_.size() != colliders_.size();
  membershipChanged_ = false;
  if (rebuilt_) {
    entries_.clear();
    // What the old entries were told of is looked at below with every new one.
    posed_.assign((colliders_.size() + 63) / 64, 0);
    movedEntries_.clear();
    for (Collider* c : colliders_) {
      c->entry_ = static_cast<uint32_t>(entries_.size());
      entries_.push_back({c, nullptr, &c->shape_, {}, c->instanceId(), 0, false, true});
      entries_.back().t = &c->transform();
    }
    byRank_.resize(entries_.size());
    for (uint32_t i = 0; i < byRank_.size(); ++i) byRank_[i] = i;
    std::sort(byRank_.begin(), byRank_.end(),
              [this](uint32_t x, uint32_t y) { return entries_[x].id < entries_[y].id; });
    for (uint32_t r = 0; r < byRank_.size(); ++r) entries_[byRank_[r]].rank = r;
    // Every entry is new, so each stores its box below; the padding meets nothing.
    stride_ = static_cast<uint32_t>((entries_.size() + kBlock - 1) / kBlock * kBlock);
    boxes_.assign(6 * size_t{stride_}, std::numeric_limits<float>::infinity());
    std::fill(boxes_.begin() + 3 * stride_, boxes_.end(), -std::numeric_limits<float>::infinity());
  }
  // Bodies and parents change only with the world's structure.
  const uint64_t structure = entries_.empty() ? 0 : entries_.front().c->world().structureVersion();
  const bool bodies = rebuilt_ || structure != structure_;
  structure_ = structure;
  regrouped_ = bodies;
  // The trigger and kinematic flags are read again only when some flag was written since (or the
  // entries or their bodies are new): most steps none is.
  const uint64_t flagWrites = ContactFlag::writes();
  const bool readFlags = rebuilt_ || bodies || flagWrites != flagWrites_;
  flagWrites_ = flagWrites;
  if (bodies)
    for (Entry& e : entries_) {
      e.body = e.c->attachedRigidbody();
      e.group = e.body ? static_cast<const void*>(e.body) : &e.c->gameObject();
    }
  RefreshShapes(rebuilt_);
  moved_ = 0;
  for (uint32_t i : movedEntries_) moved_ += entries_[i].valid;
  anyMoved_ = !movedEntries_.empty();
  bool flags = false;
  if (readFlags)
    for (Entry& e : entries_) {
      const bool kinematic = e.body && e.body->isKinematic;
      flags |= e.trigger != e.c->isTrigger || e.kinematic != kinematic;
      e.trigger = e.c->isTrigger;
      e.kinematic = kinematic;
    }
  changed_ = rebuilt_ || bodies || anyMoved_ || flags;
  kindsChanged_ = rebuilt_ || bodies || flags;
}

PhysicsSystem::Pair PhysicsSystem::MakePair(uint32_t x, uint32_t y) const {
  Pair p;
  bool xLow = entries_[x].id < entries_[y].id;
  p.i = xLow ? x : y;
  p.j = xLow ? y : x;
  p.ida = entries_[p.i].id;
  p.idb = entries_[p.j].id;
  p.vi = entries_[p.i].version;
  p.vj = entries_[p.j].version;
  return p;
}

void PhysicsSystem::Sweep() {
  // The pairs found do not depend on the axis swept along, only the work does: sweep along the
  // axis that has cost fewer box tests, and try the other one now and then.
  const bool z = (++sweeps_ % 16 == 0) ? !sweepZ_ : sweepZ_;
  float margin = sweepMargin_;
  auto lo = [z](const Bounds& b) { return z ? b.min.z : b.min.x; };
  auto hi = [z](const Bounds& b) { return z ? b.max.z : b.max.x; };
  auto before = [&](uint32_t x, uint32_t y) {
    float a = lo(entries_[x].box), b = lo(entries_[y].box);
    return a < b || (a == b && x < y);
  };
  // The last sweep's order along the same axis, of the same entries, is nearly right: the boxes
  // moved a little since. Sorted again by insertion, it comes out as a full sort would (the
  // order is total), for a few comparisons an entry.
  bool same = !rebuilt_ && orderZ_ == z && order_.size() == valid_;
  for (size_t k = 0; same && k < order_.size(); ++k) same = entries_[order_[k]].valid;
  if (same) {
    for (size_t k = 1; k < order_.size(); ++k) {
      const uint32_t x = order_[k];
      size_t at = k;
      for (; at > 0 && before(x, order_[at - 1]); --at) order_[at] = order_[at - 1];
      order_[at] = x;
    }
  } else {
    order_.clear();
    for (uint32_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].valid) order_.push_back(i);
    std::sort(order_.begin(), order_.end(), before);
    orderZ_ = z;
  }
  pairs_.clear();
  size_t tests = 0;
  for (size_t i = 0; i < order_.size(); ++i) {
    const Bounds& bi = entries_[order_[i]].box;
    for (size_t j = i + 1; j < order_.size(); ++j, ++tests) {
      const Bounds& bj = entries_[order_[j]].box;
      if (lo(bj) > hi(bi) + margin) break;
      if (bi.Intersects(bj, margin) && entries_[order_[i]].group != entries_[order_[j]].group)
        pairs_.push_back(MakePair(order_[i], order_[j]));
    }
  }
  sweepTests_[z] = tests;
  freshPairs_ = true;
  sweepZ_ = sweepTests_[1] < sweepTests_[0];
  std::sort(pairs_.begin(), pairs_.end(), ById);
}

// The same pairs as Sweep, every box against those of higher ranks: found in the order of their
// colliders' instance ids, so that they need no sorting.
void PhysicsSystem::SweepAll() {
  static_assert(kBlock == BoxProbe::kBlock);
  const float margin = sweepMargin_;
  pairs_.clear();
  const uint32_t count = static_cast<uint32_t>(byRank_.size());
  const uint32_t blocks = stride_ / kBlock;
  for (uint32_t r = 0; r < count; ++r) {
    const uint32_t i = byRank_[r];
    if (!entries_[i].valid) continue;
    const uint32_t first = (r + 1) / kBlock;
    const BoxProbe probe(entries_[i].box, margin, boxes_.data(), stride_);
    for (uint32_t block = first; block < blocks; ++block) {
      uint32_t hits = probe.Meets(block);
      if (block == first) hits &= ~0u << ((r + 1) % kBlock);  // only the ranks after r
      for (; hits != 0; hits &= hits - 1) {
        const uint32_t j = byRank_[block * kBlock + static_cast<uint32_t>(__builtin_ctz(hits))];
        if (entries_[j].group != entries_[i].group) pairs_.push_back(MakePair(i, j));
      }
    }
  }
  freshPairs_ = true;
}

// Every entry's box grown by kNearSlack on each side, stored as boxes_ stores boxes (the high
// ends with the margin), and from them, by ranks, each entry's neighbours: the others whose grown
// boxes meet its own. Also, by ranks, the entries of each one's group.
void PhysicsSystem::BuildNear() {
  const uint32_t count = static_cast<uint32_t>(byRank_.size());
  near_.assign(boxes_.size(), std::numeric_limits<float>::infinity());
  std::fill(near_.begin() + 3 * stride_, near_.end(), -std::numeric_limits<float>::infinity());
  nearBits_.assign(stride_, 0);
  groupBits_.assign(stride_, 0);
  const void* groups[64];
  for (uint32_t r = 0; r < count; ++r) {
    const Entry& e = entries_[byRank_[r]];
    StoreNear(r, e);
    groups[r] = e.group;
    groupBits_[r] |= uint64_t{1} << r;
    for (uint32_t q = 0; q < r; ++q)
      if (groups[q] == e.group) {
        groupBits_[r] |= uint64_t{1} << q;
        groupBits_[q] |= uint64_t{1} << r;
      }
  }
  for (uint32_t r = 0; r < count; ++r) nearBits_[r] = NearOf(r);
}

void PhysicsSystem::StoreNear(uint32_t rank, const Entry& e) {
  float* at = near_.data() + rank;
  const size_t s = stride_;
  if (!e.valid) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    at[0] = at[s] = at[2 * s] = kInf;
    at[3 * s] = at[4 * s] = at[5 * s] = -kInf;
    return;
  }
  at[0] = e.box.min.x - kNearSlack;
  at[s] = e.box.min.y - kNearSlack;
  at[2 * s] = e.box.min.z - kNearSlack;
  at[3 * s] = (e.box.max.x + kNearSlack) + sweepMargin_;
  at[4 * s] = (e.box.max.y + kNearSlack) + sweepMargin_;
  at[5 * s] = (e.box.max.z + kNearSlack) + sweepMargin_;
}

// The ranks whose grown boxes meet that of `rank`, itself left out.
uint64_t PhysicsSystem::NearOf(uint32_t rank) const {
  uint64_t bits = 0;
  const BoxProbe probe(near_.data() + rank, near_.data(), stride_);
  for (uint32_t block = 0; block < stride_ / kBlock; ++block)
    bits |= uint64_t{probe.Meets(block)} << (block * kBlock);
  return bits & ~(uint64_t{1} << rank);
}

// A moved entry's box that left its grown one is grown anew around where it is, and the neighbours
// it gained or lost learn of it.
void PhysicsSystem::UpdateNear(uint32_t rank, const Entry& e) {
  StoreNear(rank, e);
  const uint64_t bits = NearOf(rank);
  for (uint64_t gained = bits ^ nearBits_[rank]; gained != 0; gained &= gained - 1)
    nearBits_[__builtin_ctzll(gained)] ^= uint64_t{1} << rank;
  nearBits_[rank] = bits;
}

// The pairs of colliders whose boxes meet. Pairs of two colliders that kept their shapes keep
// their place and their answers; the colliders that moved are tested against all. The whole
// sweep runs again when colliders came or went.
void PhysicsSystem::BroadPhase(bool full) {
  float margin = std::isfinite(contactOffset) ? std::max(0.0f, contactOffset) : 0.0f;
  // Pairs within one group were never kept: when the groups change, all are found again.
  const bool anew = rebuilt_ || regrouped_ || margin != sweepMargin_;
  if (anew) full = true;
  if (margin != sweepMargin_) {
    // The stored high ends carry the margin.
    sweepMargin_ = margin;
    for (const Entry& e : entries_) StoreBox(e);
  }
  const size_t valid = valid_, moved = moved_;
  if (full || moved > 0) {
    // The axis the colliders' box centres spread over more.
    float sx = 0, sxx = 0, sz = 0, szz = 0;
    for (const Entry& e : entries_) {
      if (!e.valid) continue;
      Vec3 c = e.box.center();
      sx += c.x;
      sxx += c.x * c.x;
      sz += c.z;
      szz += c.z * c.z;
    }
    float n = valid == 0 ? 1.0f : static_cast<float>(valid);
    alongZ_ = szz - sz * sz / n > sxx - sx * sx / n;
  }
  // Up to 64 entries, each one's neighbours are bits of a word.
  const bool byBits = stride_ <= 64;
  if (anew || (!byBits && (full || moved * 2 > valid))) {
    // Testing every pair block by block costs less than sorting for a few dozen colliders.
    if (entries_.size() <= kSweepAllUpTo) {
      SweepAll();
    } else {
      Sweep();
    }
    if (byBits) {
      // The neighbours are found when first needed: while colliders come and go step after step
      // (a scene being built), no step needs them.
      seenVersion_.resize(stride_);
      for (uint32_t r = 0; r < byRank_.size(); ++r) seenVersion_[r] = entries_[byRank_[r]].version;
      nearBuilt_ = false;
    }
    return;
  }
  // The pairs of moved colliders, found anew, as keys of ranks: by ranks, the order of the
  // colliders' instance ids.
  freshKeys_.clear();
  uint64_t touchedEntries = 0;  // as bits of entries: there are as few of them as of ranks
  if (byBits) {
    // The entries whose shapes changed since the pairs were last found: after pushes, those the
    // pushes moved as well as the step's, so all are looked at.
    touched_.clear();
    if (full) {
      for (uint32_t r = 0; r < byRank_.size(); ++r)
        if (entries_[byRank_[r]].version != seenVersion_[r]) touched_.push_back(r);
    } else {
      for (uint32_t i : movedEntries_)
        if (entries_[i].version != seenVersion_[entries_[i].rank])
          touched_.push_back(entries_[i].rank);
    }
    if (touched_.empty()) return;
    // Grown around the boxes as they are now, the neighbours need no update for these.
    if (!nearBuilt_) BuildNear();
    nearBuilt_ = true;
    for (uint32_t r : touched_) {
      const Entry& e = entries_[byRank_[r]];
      touchedEntries |= uint64_t{1} << byRank_[r];
      seenVersion_[r] = e.version;
      if (!StillNear(r, e)) UpdateNear(r, e);
    }
    // Each moved box against its neighbours' boxes, but those of its own group and the moved ones
    // it was already tested against.
    uint64_t done = 0;
    for (uint32_t r : touched_) {
      done |= uint64_t{1} << r;
      const Entry& a = entries_[byRank_[r]];
      uint64_t candidates = nearBits_[r] & ~groupBits_[r] & ~done;
      if (candidates == 0) continue;
      const BoxProbe probe(a.box, margin, boxes_.data(), stride_);
      while (candidates != 0) {
        const uint32_t block = static_cast<uint32_t>(__builtin_ctzll(candidates)) / kBlock;
        const uint32_t shift = block * kBlock;
        uint32_t hits = probe.Meets(block) & static_cast<uint32_t>(candidates >> shift) & 0xF;
        candidates &= ~(uint64_t{0xF} << shift);
        for (; hits != 0; hits &= hits - 1) {
          const uint32_t q = shift + static_cast<uint32_t>(__builtin_ctz(hits));
          freshKeys_.push_back(uint64_t{std::min(q, r)} << 32 | std::max(q, r));
        }
      }
    }
  } else {
    if (!anyMoved_) return;
    const uint32_t blocks = stride_ / kBlock;
    // The moved entries, in the entries' order: only they look for pairs.
    for (uint32_t i : movedEntries_) {
      const Entry& a = entries_[i];
      if (!a.valid) continue;
      const BoxProbe probe(a.box, margin, boxes_.data(), stride_);
      for (uint32_t block = 0; block < blocks; ++block) {
        for (uint32_t hits = probe.Meets(block); hits != 0; hits &= hits - 1) {
          const uint32_t rank = block * kBlock + static_cast<uint32_t>(__builtin_ctz(hits));
          const uint32_t j = byRank_[rank];
          if (entries_[j].group == a.group || (entries_[j].moved && j < i)) continue;
          freshKeys_.push_back(uint64_t{std::min(rank, a.rank)} << 32 | std::max(rank, a.rank));
        }
      }
    }
  }
  // Whether a pair's colliders kept their shapes since it was found.
  auto kept = [&](const Pair& p) {
    if (byBits) return ((touchedEntries >> p.i | touchedEntries >> p.j) & 1) == 0;
    return !entries_[p.i].moved && !entries_[p.j].moved;
  };
  std::sort(freshKeys_.begin(), freshKeys_.end());
  // Merged with the pairs of two unmoved colliders, which keep their place and answers. A pair
  // found again keeps what does not depend on the shapes: its kind (pairs are classified anew
  // whenever a kind or body changes) and its entry in the ignore list (looked up again when the
  // list changes).
  auto freshPair = [this](uint64_t key) {
    return MakePair(byRank_[key >> 32], byRank_[static_cast<uint32_t>(key)]);
  };
  // A pair not found before is classified here, as Classify would, so that the step's Classify
  // has nothing to look at unless a kind or body changed.
  auto newPair = [&](uint64_t key) {
    Pair p = freshPair(key);
    p.kind = KindOf(entries_[p.i], entries_[p.j]);
    p.classified = true;
    return p;
  };
  // What a pair found again keeps of the one it renews.
  auto keep = [](Pair& p, const Pair& was) {
    p.kind = was.kind;
    p.classified = was.classified;
    p.ignored = was.ignored;
    p.ignoreVersion = was.ignoreVersion;
  };
  // Most steps find again just the pairs the moved colliders had: those are renewed in place, and
  // the pairs of unmoved colliders stay where they are. Renewing a pair twice changes nothing, so
  // when some pair came or went the merge below starts over.
  size_t k = 0;
  bool same = true;
  for (Pair& was : pairs_) {
    if (kept(was)) continue;
    const uint64_t wasKey = uint64_t{entries_[was.i].rank} << 32 | entries_[was.j].rank;
    if (k == freshKeys_.size() || freshKeys_[k] != wasKey) {
      same = false;
      break;
    }
    ++k;
    // Found again between the same two entries: only the shapes' versions and the answers
    // that hang on them are new.
    Pair p;
    p.i = was.i;
    p.j = was.j;
    p.ida = was.ida;
    p.idb = was.idb;
    p.vi = entries_[was.i].version;
    p.vj = entries_[was.j].version;
    keep(p, was);
    was = p;
  }
  if (same && k == freshKeys_.size()) return;
  fresh_.clear();
  k = 0;
  for (const Pair& was : pairs_) {
    // Ranks go by instance id, so keys of ranks sort as the pairs do.
    const uint64_t wasKey = uint64_t{entries_[was.i].rank} << 32 | entries_[was.j].rank;
    for (; k < freshKeys_.size() && freshKeys_[k] < wasKey; ++k)
      fresh_.push_back(newPair(freshKeys_[k]));
    if (kept(was)) {
      fresh_.push_back(was);
      continue;
    }
    if (k == freshKeys_.size() || freshKeys_[k] != wasKey) continue;
    Pair p = freshPair(freshKeys_[k++]);
    keep(p, was);
    fresh_.push_back(p);
  }
  for (; k < freshKeys_.size(); ++k) fresh_.push_back(newPair(freshKeys_[k]));
  pairs_.swap(fresh_);
}

PhysicsSystem::Kind PhysicsSystem::KindOf(const Entry& a, const Entry& b) const {
  if (&a.c->gameObject() == &b.c->gameObject()) return Kind::None;
  if (a.body && a.body == b.body) return Kind::None;  // parts of one body
  if (a.c->isTrigger || b.c->isTrigger) return Kind::Trigger;
  if (a.body || b.body) return Kind::Collision;
  return Kind::None;
}

// A pair's kind changes only with its colliders' trigger flags and bodies.
void PhysicsSystem::Classify() {
  if (!kindsChanged_ && !freshPairs_) return;
  freshPairs_ = false;
  for (Pair& p : pairs_) {
    if (p.classified && !kindsChanged_) continue;
    p.kind = KindOf(entries_[p.i], entries_[p.j]);
    p.classified = true;
  }
}

bool PhysicsSystem::PushOut() {
  // The pairs that may push, in the order the sweep meets them, first collider first (all as the
  // boxes stood before any push).
  pushes_.clear();
  for (uint32_t k = 0; k < pairs_.size(); ++k) {
    Pair& p = pairs_[k];
    if (p.kind != Kind::Collision) continue;
    const Entry& a = entries_[p.i];
    const Entry& b = entries_[p.j];
    bool pushA = a.body && !a.body->isKinematic;
    bool pushB = b.body && !b.body->isKinematic;
    if (!pushA && !pushB) continue;
    if (a.body && b.body &&
        (a.body->transform().IsChildOf(b.body->transform()) ||
         b.body->transform().IsChildOf(a.body->transform())))
      continue;  // one carries the other: no move parts them
    if (Ignored(p)) continue;
    pushes_.push_back({k, SweepsBefore(p.i, p.j)});
  }
  if (pushes_.empty()) return false;
  auto first = [this](std::pair<uint32_t, bool> x) {
    return x.second ? pairs_[x.first].i : pairs_[x.first].j;
  };
  auto second = [this](std::pair<uint32_t, bool> x) {
    return x.second ? pairs_[x.first].j : pairs_[x.first].i;
  };
  if (pushes_.size() > 1)
    std::sort(pushes_.begin(), pushes_.end(), [&](auto x, auto y) {
      return first(x) != first(y) ? SweepsBefore(first(x), first(y))
                                  : SweepsBefore(second(x), second(y));
    });
  bool moved = false;
  for (auto push : pushes_) {
    Pair& p = pairs_[push.first];
    const Entry& a = entries_[first(push)];
    const Entry& b = entries_[second(push)];
    // An earlier push of this step may have moved either.
    const bool found = entries_[p.i].version == p.vi && entries_[p.j].version == p.vj;
    if (found && p.noPush && p.pushIFirst == push.second) continue;
    Vec3 delta;
    ++work_.pushTests;
    if (!GroundPush(*a.shape, *b.shape, delta)) {
      p.noPush = found;
      p.pushIFirst = push.second;
      continue;
    }
    bool pushA = a.body && !a.body->isKinematic;
    bool pushB = b.body && !b.body->isKinematic;
    Transform& ta = a.body ? a.body->transform() : a.c->transform();
    Transform& tb = b.body ? b.body->transform() : b.c->transform();
    if (pushA && pushB) {
      ta.SetPosition(ta.position() + delta * 0.5f);
      tb.SetPosition(tb.position() - delta * 0.5f);
    } else if (pushA) {
      ta.SetPosition(ta.position() + delta);
    } else {
      tb.SetPosition(tb.position() - delta);
    }
    moved = true;
    // Every collider under a moved body moved with it.
    RefreshShapes(false);
  }
  return moved;
}

// The contacts of this step, in the pairs' order (by instance ids).
void PhysicsSystem::Narrow() {
  float offset = std::isfinite(contactOffset) ? std::max(0.0f, contactOffset) : 0.0f;
  current_.clear();
  for (Pair& p : pairs_) {
    if (p.kind == Kind::None || Ignored(p)) continue;
    const Entry& ei = entries_[p.i];
    const Entry& ej = entries_[p.j];
    const float margin = p.kind == Kind::Collision ? offset : 0.0f;
    if (!p.tested || p.vi != ei.version || p.vj != ej.version || p.alongZ != alongZ_ ||
        std::memcmp(&p.margin, &margin, sizeof margin) != 0) {
      const bool iFirst = SweepsBefore(p.i, p.j);
      ++work_.overlapTests;
      p.overlap =
          ShapesOverlap(iFirst ? *ei.shape : *ej.shape, iFirst ? *ej.shape : *ei.shape, margin);
      // Kept only while the pair stands for these shapes.
      p.tested = p.vi == ei.version && p.vj == ej.version;
      p.alongZ = alongZ_;
      p.margin = margin;
    }
    if (!p.overlap) continue;
    const bool stay =
        p.kind == Kind::Trigger &&
        ((ei.c->gameObject().hooks() | ej.c->gameObject().hooks()) & Hooks::TriggerStay);
    current_.push_back({ei.c, ej.c, ei.id, ej.id, p.kind, stay});
  }
}

void PhysicsSystem::Diff() {
  events_.clear();
  // Most steps keep every contact as it was, and most others all but a few: the contacts both
  // steps begin and end with are kept (the lists are sorted, and no pair is in one twice), so only
  // those between are merged.
  auto same = [](const Contact& x, const Contact& y) {
    return x.ida == y.ida && x.idb == y.idb && x.kind == y.kind;
  };
  const size_t was = contacts_.size(), now = current_.size();
  size_t head = 0;
  while (head < was && head < now && same(contacts_[head], current_[head])) ++head;
  if (head == was && head == now) {
    Stays(current_);
    contacts_.swap(current_);
    current_.clear();
    return;
  }
  size_t tail = 0;
  while (tail < was - head && tail < now - head &&
         same(contacts_[was - 1 - tail], current_[now - 1 - tail]))
    ++tail;
  // Whether `c` is in `list` at or after `at` (and before `end`), moving `at` past the contacts
  // sorted before it: each list is walked once alongside the other.
  auto keptIn = [&same](const std::vector<Contact>& list, size_t& at, size_t end,
                        const Contact& c) {
    while (at < end && Before(list[at].ida, list[at].idb, c.ida, c.idb)) ++at;
    return at < end && same(list[at], c);
  };
  // Exits first: contacts of the last step that are gone, or changed kind.
  size_t j = head;
  for (size_t x = head; x < was - tail; ++x) {
    const Contact& p = contacts_[x];
    if (!keptIn(current_, j, now - tail, p))
      events_.push_back({p.a, p.b, p.kind, Phase::Exit, false});
  }
  Stays({current_.data(), head});
  size_t i = head;
  for (size_t y = head; y < now - tail; ++y) {
    const Contact& c = current_[y];
    if (!keptIn(contacts_, i, was - tail, c)) {
      events_.push_back({c.a, c.b, c.kind, Phase::Enter, false});
    } else if (c.stay) {
      events_.push_back({c.a, c.b, c.kind, Phase::Stay, false});
    }
  }
  Stays({current_.data() + (now - tail), tail});
  contacts_.swap(current_);
  current_.clear();
}

// A stay for each trigger contact where some component of the pair's objects handles it.
void PhysicsSystem::Stays(std::span<const Contact> contacts) {
  for (const Contact& c : contacts)
    if (c.stay) events_.push_back({c.a, c.b, c.kind, Phase::Stay, false});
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
    if (!c->HasHook(hook) || !ActiveAndEnabled(*c)) continue;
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
  const float margin = std::isfinite(contactOffset) ? std::max(0.0f, contactOffset) : 0.0f;
  if (settled_ && !changed_ && ignoreVersion_ == settledIgnores_ && margin == sweepMargin_) {
    // Nothing moved or changed kind, and the last step left no push to do: the same contacts,
    // each one a stay.
    events_.clear();
    Stays(contacts_);
  } else {
    BroadPhase(false);
    Classify();
    const bool pushed = PushOut();
    if (pushed) {
      BroadPhase(true);
      Classify();
    }
    Narrow();
    settled_ = !pushed;
    settledIgnores_ = ignoreVersion_;
    Diff();
  }
  Dispatch();
}

// ---------------------------------------------------------------- ray casts

bool PhysicsSystem::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  float best = std::numeric_limits<float>::infinity();
  const Collider* bestCollider = nullptr;
  Vec3 bestNormal;
  for (const Collider* c : colliders_) {
    // The shape the contact step kept is the world shape, bit for bit, while neither the pose
    // of its transform's chain nor its own numbers changed since: only a collider moved since
    // then is worked out afresh.
    const bool kept =
        c->shapeVersion_ != 0 && c->poseVersion_ == c->transform().poseVersion() && c->ParamsSame();
    float d = 0.0f;
    Vec3 n;
    const bool met = kept ? RaycastShape(c->shape_, ray, maxDistance, d, n)
                          : RaycastShape(c->worldShape(), ray, maxDistance, d, n);
    if (!met) continue;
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

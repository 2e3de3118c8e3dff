#pragma once
// Contacts, push-out and ray casts over the colliders of one world.
//
// Each fixed step, after FixedUpdate:
// 1. Push-out: a non-kinematic rigidbody whose solid collider overlaps another solid collider is
//    moved (its object's transform, in world x and z only) by the shortest such move that ends the
//    overlap; two non-kinematic bodies share the move half and half. A body nested under the other
//    moves with it, so that pair is left alone; so is a contact whose cheapest way apart is
//    vertical.
// 2. Contacts: a pair where either collider is a trigger is a trigger contact; a pair of solid
//    colliders where at least one has a rigidbody is a collision contact (two solid colliders
//    without a body do not touch). Solid pairs count as touching within `contactOffset`, so a body
//    pushed out to the surface keeps its contact; trigger pairs must meet (touching counts).
//    A pair whose kind changes (a collider becomes a trigger, a body is added) ends as the old
//    kind and begins as the new one.
// 3. Callbacks, on every enabled component of each collider's own object, the lower-numbered
//    collider's object first: all exits of the step, then enters and stays in the pairs' order
//    (colliders by creation). OnTriggerEnter on the first step of a contact, OnTriggerStay on each
//    later one, OnTriggerExit on the first step without it; OnCollisionEnter / OnCollisionExit.
// A collider switched off, deactivated or destroyed leaves silently: its pairs are forgotten and
// their remaining callbacks of the step are dropped, with no exit on either side. Switched on again
// inside another collider, it enters at the next step. Ignoring a pair removes it the same way.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Ray.h"
#include "platform/physics/Shape.h"

namespace krl {

class Rigidbody;

class PhysicsSystem : public System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  void AfterFixedUpdate(World&) override { Step(); }
  void Step();

  float contactOffset = 0.01f;

  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
  // The nearest collider surface the ray enters, triggers included; false when there is none.
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

  // Enabled colliders on active objects, in the order they were switched on.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  // The pairs in contact after the last step.
  size_t contactCount() const { return contacts_.size(); }
  bool InContact(const Collider& a, const Collider& b) const;

  // Counts of the costly work since the system was made, for tests and measurements: colliders
  // whose world shape was looked at again (their pose or sizes changed), exact overlap tests and
  // push-out tests of pairs.
  struct Work {
    uint64_t shapeRefreshes = 0;
    uint64_t overlapTests = 0;
    uint64_t pushTests = 0;
  };
  const Work& work() const { return work_; }

 private:
  friend class Collider;
  enum class Kind : uint8_t { None, Trigger, Collision };
  enum class Phase : uint8_t { Enter, Stay, Exit };
  struct Entry {
    Collider* c;
    Rigidbody* body;
    const Shape* shape;  // the collider's cached world shape
    Bounds box;
    uint64_t id;           // the collider's instance id
    uint64_t version;      // of the shape
    bool valid;            // a finite pose
    bool moved;            // a new shape since the last step
    bool trigger = false;  // its isTrigger, and its body's isKinematic, at the last step
    bool kinematic = false;
    const Transform* t = nullptr;  // its collider's
    uint32_t rank = 0;             // its place among the entries by instance id, and in boxes_
    // Its body, or its object when it has none: two colliders of one group are parts of one
    // body and never touch, so the broad phase does not pair them.
    const void* group = nullptr;
  };
  // A pair of colliders whose boxes meet (within the contact offset), with the last answers of
  // the narrow test and of the push-out for it. A pair lasts only while both colliders keep the
  // shapes it was found with (`vi`, `vj`), and an answer stands while the margin and the order
  // the shapes were tested in are the same too: the tests are pure functions of them.
  struct Pair {
    uint32_t i, j;               // entries; i's collider has the lower instance id
    uint64_t ida, idb;           // their colliders' instance ids, the order pairs are kept in
    uint64_t vi, vj;             // the shape versions the pair was found with
    uint64_t ignoreVersion = 0;  // of the ignore list, when `ignored` was read
    float margin = 0;
    Kind kind = Kind::None;
    bool tested = false;  // `overlap` holds an answer
    bool alongZ = false;  // the sweep's axis when it was found
    bool overlap = false;
    bool noPush = false;  // the push-out found nothing to do
    bool pushIFirst = false;
    bool ignored = false;
    bool classified = false;  // `kind` holds the answer for the colliders' kinds as they are
  };
  struct Contact {
    Collider* a;  // the lower instance id
    Collider* b;
    uint64_t ida, idb;
    Kind kind;
    // A trigger contact some component of the pair's objects handles stays of. Objects' hooks
    // change only with the world's structure, and so do the contacts kept without a test.
    bool stay;
  };
  struct Ignore {
    uint64_t ida, idb;
    Collider* a;
    Collider* b;
  };
  struct Event {
    Collider* a;
    Collider* b;
    Kind kind;
    Phase phase;
    bool dead;
  };

  void Add(Collider& c);
  void Remove(Collider& c);  // switched off: forgets its pairs
  void Forget(Collider& c);  // destroyed: also its ignores
  void DropPair(const Collider& a, const Collider& b);

  void Gather();
  // Most colliders keep their pose and sizes from step to step: that answer inline.
  void Refresh(Entry& e) {
    const Collider& c = *e.c;
    if (c.shapeVersion_ != 0 && c.poseVersion_ == e.t->poseVersion() &&
        e.version == c.shapeVersion_ && c.ParamsSame()) {
      e.moved = false;
      return;
    }
    RefreshChanged(e);
  }
  // Without `params`, the collider's numbers are known to be the ones its shape was made of.
  void RefreshChanged(Entry& e, bool params = true);
  // Looks again at the colliders whose shapes may have changed since the last look: those whose
  // transforms told of a new pose, or every one when `all` or when some collider's numbers were
  // written. Leaves `moved` set on exactly those whose shape changed in this look, and `valid_`
  // counting the entries with a finite pose.
  void RefreshShapes(bool all);
  void BroadPhase(bool full);
  void BuildNear();
  void StoreNear(uint32_t rank, const Entry& e);
  uint64_t NearOf(uint32_t rank) const;
  // A moved entry's box still inside its grown one keeps its neighbours.
  bool StillNear(uint32_t rank, const Entry& e) const {
    const float* at = near_.data() + rank;
    const size_t s = stride_;
    const float m = sweepMargin_;
    return e.valid && at[0] <= e.box.min.x && at[s] <= e.box.min.y && at[2 * s] <= e.box.min.z &&
           e.box.max.x + m <= at[3 * s] && e.box.max.y + m <= at[4 * s] &&
           e.box.max.z + m <= at[5 * s];
  }
  void UpdateNear(uint32_t rank, const Entry& e);
  void Sweep();
  void SweepAll();
  void StoreBox(const Entry& e);
  void Classify();
  // The colliders' order along the axis they spread over more, by the boxes' low ends, ties by
  // entry. Pairs are tested, and pushed apart, first collider first in this order (the order a
  // sweep along that axis meets them in), whichever way the pairs were found. Inline: the narrow
  // phase asks it for every pair it tests.
  float SweepKey(uint32_t i) const {
    return alongZ_ ? entries_[i].box.min.z : entries_[i].box.min.x;
  }
  bool SweepsBefore(uint32_t x, uint32_t y) const {
    float a = SweepKey(x), b = SweepKey(y);
    return a < b || (a == b && x < y);
  }
  static bool ById(const Pair& x, const Pair& y) {
    return x.ida < y.ida || (x.ida == y.ida && x.idb < y.idb);
  }
  Pair MakePair(uint32_t x, uint32_t y) const;
  bool PushOut();
  void Narrow();
  Kind KindOf(const Entry& a, const Entry& b) const;
  bool Ignored(uint64_t a, uint64_t b) const;
  bool Ignored(Pair& p) { return p.ignoreVersion == ignoreVersion_ ? p.ignored : LookUpIgnore(p); }
  bool LookUpIgnore(Pair& p);
  void Diff();
  void Stays(std::span<const Contact> contacts);
  void Dispatch();
  void Deliver(size_t event, Collider& self, Collider& other);

  Work work_;
  std::vector<Collider*> colliders_;
  std::vector<Entry> entries_;  // one per collider, in the same order
  // Entries whose transforms told of a new pose since they were last looked at, one bit each (bit
  // i % 64 of word i / 64), so that a look takes them in the entries' order without sorting; and
  // the entries whose shapes changed in the last look.
  std::vector<uint64_t> posed_;
  std::vector<uint32_t> movedEntries_;
  uint64_t shapeWrites_ = 0;  // ShapeWrites::count() at the last look
  std::vector<uint32_t> order_;
  // The entries' boxes in rows of one bound each (low x, y, z, high x, y, z, the high ends with
  // the broad phase's margin added), by rank, every row
  // padded to whole blocks of kBlock. A collider without a finite box, and the padding, hold a
  // box that meets none. The broad phase tests one box against a block of them at once.
  static constexpr uint32_t kBlock = 4;  // as BoxProbe's
  static constexpr size_t kSweepAllUpTo = 64;
  std::vector<float> boxes_;
  // Up to 64 entries, by rank: each one's box grown by kNearSlack on every side, in rows as in
  // boxes_; as bits of ranks, the entries whose grown boxes meet its own (any box its box meets is
  // among them, and they stay while its box stays inside the grown one), and those of its group;
  // and the shape version its pairs were last found for.
  static constexpr float kNearSlack = 0.25f;
  std::vector<float> near_;
  std::vector<uint64_t> nearBits_;
  std::vector<uint64_t> groupBits_;
  std::vector<uint64_t> seenVersion_;
  bool nearBuilt_ = false;           // near_ and its words stand for the entries as they are
  std::vector<uint32_t> touched_;    // scratch: the ranks whose shapes changed since
  uint32_t stride_ = 0;              // of a row
  std::vector<uint32_t> byRank_;     // entries by instance id
  std::vector<Pair> pairs_;          // sorted by the colliders' instance ids
  std::vector<Pair> fresh_;          // scratch: the pairs of this step while they are merged
  std::vector<uint64_t> freshKeys_;  // scratch: their ranks, low << 32 | high
  std::vector<std::pair<uint32_t, bool>> pushes_;  // a pair, and whether its i comes first
  std::vector<Contact> contacts_;                  // the last step's, sorted by (ida, idb)
  std::vector<Contact> current_;
  std::vector<Event> events_;
  std::vector<Ignore> ignored_;    // sorted by (ida, idb), the lower id first
  uint64_t ignoreVersion_ = 1;     // changes with the ignore list
  float sweepMargin_ = -1;         // the margin of the last broad phase
  bool membershipChanged_ = true;  // since entries_ was built
  bool rebuilt_ = false;           // entries_ built anew this step
  bool regrouped_ = false;         // the entries' groups were found anew this step
  uint64_t structure_ = 0;         // the world's structure when the bodies were found
  uint64_t flagWrites_ = 0;        // ContactFlag::writes() when the flags were last read
  size_t valid_ = 0, moved_ = 0;   // entries with a finite pose; of those, the moved ones
  bool anyMoved_ = false;
  // Whether anything a pair's kind, test or push depends on changed since the last step; and
  // whether that step left every pair tested and nothing to push. Both: this step finds the same.
  bool changed_ = true;
  bool kindsChanged_ = true;  // a collider's kind or body changed since the pairs were classified
  bool freshPairs_ = true;    // pairs left unclassified were found since the last Classify
  bool settled_ = false;
  uint64_t settledIgnores_ = 0;  // the ignore list of that step
  // The order pairs are tested and pushed in: along the axis the colliders spread over more.
  bool alongZ_ = false;
  // The axis the sweep looks for pairs along, and the box tests each axis cost last time.
  bool sweepZ_ = false;
  bool orderZ_ = false;  // the axis order_ was last sorted along
  size_t sweepTests_[2] = {0, 0};
  unsigned sweeps_ = 0;
};

}  // namespace krl

#pragma once
// Collision volumes. Each is posed by its object's world transform and sized by its world scale
// (lossyScale, signs ignored); `center` is an offset in the object's local space.
//
// A collider takes part in contacts and ray casts while it is enabled and its object is active in
// the hierarchy. Two colliders on the same object, or under the same rigidbody, are parts of one
// body and never touch each other.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/physics/ContactFlag.h"
#include "platform/physics/Ray.h"
#include "platform/physics/Shape.h"

namespace krl {

class PhysicsSystem;
class Rigidbody;

// The numbers a collider's shape is made of (its `center`, a box's `size`, a radius, ...) read as
// plain values, and every write to any of them moves one count shared by all colliders: a contact
// step that finds the count where it left it knows that no collider was resized without comparing
// each one's numbers.
class ShapeWrites {
 public:
  static uint64_t count() { return count_.load(std::memory_order_relaxed); }

 private:
  template <class T>
  friend class ShapeValue;
  friend class ShapeVec3;
  static void Wrote() { count_.fetch_add(1, std::memory_order_relaxed); }
  static inline std::atomic<uint64_t> count_{0};
};

// One such number (a float, or a capsule's axis), or one coordinate of a centre or a size:
// written on its own, a coordinate counts as a write too.
template <class T>
class ShapeValue {
 public:
  ShapeValue(T v = {}) : v_(v) {}  // NOLINT: reads and writes as a plain value
  ShapeValue(const ShapeValue&) = default;
  ShapeValue& operator=(T v) {
    v_ = v;
    ShapeWrites::Wrote();
    return *this;
  }
  ShapeValue& operator=(const ShapeValue& o) { return *this = o.v_; }
  ShapeValue& operator+=(T d) { return *this = v_ + d; }
  ShapeValue& operator-=(T d) { return *this = v_ - d; }
  ShapeValue& operator*=(T s) { return *this = v_ * s; }
  operator T() const { return v_; }  // NOLINT
  T value() const { return v_; }

 private:
  friend class ShapeVec3;
  T v_;
};

// A centre or a size: reads as a Vec3.
class ShapeVec3 : public ReadsAsVec3<ShapeVec3> {
 public:
  ShapeValue<float> x, y, z;

  ShapeVec3(Vec3 v = {}) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: reads and writes as a Vec3
  ShapeVec3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}
  ShapeVec3(const ShapeVec3&) = default;
  // The one assignment, from a Vec3 or a braced list as well, so that `size = {1, 2, 3}` has one
  // meaning.
  ShapeVec3& operator=(const ShapeVec3& o) {
    x.v_ = o.x.v_;
    y.v_ = o.y.v_;
    z.v_ = o.z.v_;
    ShapeWrites::Wrote();
    return *this;
  }
  ShapeVec3& operator+=(Vec3 d) { return *this = value() + d; }
  ShapeVec3& operator-=(Vec3 d) { return *this = value() - d; }
  ShapeVec3& operator*=(float s) { return *this = value() * s; }
  operator Vec3() const { return {x.v_, y.v_, z.v_}; }  // NOLINT
  Vec3 value() const { return *this; }
};

class Collider : public Component, private PoseListener {
 public:
  ~Collider() override;

  ContactFlag isTrigger = false;
  ShapeVec3 center;

  // The rigidbody on this object or its nearest parent that has one.
  Rigidbody* attachedRigidbody() const;
  Vec3 worldCenter() const;
  Bounds bounds() const { return worldShape().bounds(); }
  virtual Shape worldShape() const = 0;
  // This collider alone, by the rules of Physics::Raycast (so never while it is switched off).
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
  // In the contact system now: enabled, on an active object.
  bool simulated() const { return registered_; }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  enum class Form : uint8_t { Box, Sphere, Capsule };
  explicit Collider(Form form) : form_(form) {}
  // The world shape for its transform's world rotation and scale, so that a caller holding them
  // need not walk the parents for each.
  Shape ShapeAt(Quat rotation, Vec3 lossyScale) const;

 private:
  friend class PhysicsSystem;
  static constexpr size_t kParams = 6;  // three words
  // Its own numbers the world shape is computed from (centre and sizes, zeros after a sphere's
  // radius). Read by form rather than through a virtual call: the contact step asks every
  // collider every step.
  inline void Params(float (&now)[kParams]) const;
  // Whether those numbers are, bit for bit, the ones kept by the last RefreshShape.
  bool ParamsSame() const {
    float now[kParams] = {};
    Params(now);
    uint64_t x[3], y[3];
    std::memcpy(x, now, sizeof x);
    std::memcpy(y, params_, sizeof y);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2])) == 0;
  }
  // The same test, keeping the numbers when they differ.
  bool ParamsChanged();
  // The world shape as of the last call, recomputed only when one of the numbers it comes from
  // (its own, and the local pose of its transform and of every parent: `pose`, its transform's
  // poseVersion) changed bit for bit, so that the answer is always exactly worldShape()'s.
  // `shapeVersion_` is unique to one computed shape of one collider: two equal versions mean the
  // same solid. True when it changed.
  // `rotation` and `lossyScale` are its transform's, as rotation() and lossyScale() give them.
  // Without `params`, its own numbers are known to be the ones kept.
  bool RefreshShape(uint64_t pose, Quat rotation, Vec3 lossyScale, bool params = true);
  // Its transform's version changed: its system's entry for it is looked at in the next step.
  void PoseChanged() override;
  Shape shape_;
  Bounds box_;
  // The world rotation and scale the shape was last worked out for, and a box's reach of its
  // bounds about its centre: a move that keeps them bit for bit (most moves only slide) keeps the
  // sizes and the axes.
  Quat madeRotation_;
  Vec3 madeScale_;
  Vec3 reach_;
  bool boxFinite_ = false;
  uint64_t shapeVersion_ = 0;
  uint64_t poseVersion_ = 0;  // of its transform's chain, for shape_
  float params_[kParams] = {};

  mutable Rigidbody* bodyCache_ = nullptr;
  mutable uint64_t bodyCacheVersion_ = 0;  // the world structure it was found in
  PhysicsSystem* system_ = nullptr;
  int ignores_ = 0;  // pairs of it in the system's ignore list
  static constexpr uint32_t kNoEntry = UINT32_MAX;
  uint32_t entry_ = kNoEntry;  // its place in the system's entries, while they are current
  bool registered_ = false;
  const Form form_;
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Form::Box) {}
  ShapeVec3 size = Vec3::one();
  Shape worldShape() const override;
};

// The radius scales by the largest of the three world scale factors.
class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(Form::Sphere) {}
  ShapeValue<float> radius = 0.5f;
  Shape worldShape() const override;
};

// A segment-swept sphere along one local axis. `height` is the whole length, caps included; the
// radius scales by the larger of the two other axes' world scale factors.
class CapsuleCollider final : public Collider {
 public:
  enum Direction { X = 0, Y = 1, Z = 2 };
  ShapeValue<float> radius = 0.5f;
  ShapeValue<float> height = 2.0f;
  CapsuleCollider() : Collider(Form::Capsule) {}
  ShapeValue<int> direction = Y;  // another value reads as Y
  Shape worldShape() const override;
};

void Collider::Params(float (&now)[kParams]) const {
  now[0] = center.x;
  now[1] = center.y;
  now[2] = center.z;
  switch (form_) {
    case Form::Box: {
      const Vec3 s = static_cast<const BoxCollider&>(*this).size;
      now[3] = s.x;
      now[4] = s.y;
      now[5] = s.z;
      return;
    }
    case Form::Sphere:
      now[3] = static_cast<const SphereCollider&>(*this).radius;
      now[4] = now[5] = 0.0f;
      return;
    case Form::Capsule: {
      const auto& k = static_cast<const CapsuleCollider&>(*this);
      using C = CapsuleCollider;
      const int d = k.direction;
      now[3] = k.radius;
      now[4] = k.height;
      now[5] = static_cast<float>(d == C::X || d == C::Z ? d : C::Y);
      return;
    }
  }
}

}  // namespace krl

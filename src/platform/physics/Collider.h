#pragma once
// Collision volumes. Each is posed by its object's world transform and sized by its world scale
// (lossyScale, signs ignored); `center` is an offset in the object's local space.
//
// A collider takes part in contacts and ray casts while it is enabled and its object is active in
// the hierarchy. Two colliders on the same object, or under the same rigidbody, are parts of one
// body and never touch each other.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/Ray.h"
#include "platform/physics/Shape.h"

namespace krl {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  Vec3 center;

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
  // Whether its own numbers the world shape is computed from (centre and sizes) differ, bit for
  // bit, from those in `kept`; they are written there when they do.
  virtual bool ParamsChanged(float (&kept)[8]) const = 0;

 private:
  friend class PhysicsSystem;
  // The world shape as of the last call, recomputed only when one of the numbers it comes from
  // (its own, and the local pose of its transform and of every parent: `pose`, its transform's
  // ChainPoseVersion) changed bit for bit, so that the answer is always exactly worldShape()'s.
  // `shapeVersion_` is unique to one computed shape of one collider: two equal versions mean the
  // same solid. True when it changed.
  bool RefreshShape(uint64_t pose);
  Shape shape_;
  Bounds box_;
  bool boxFinite_ = false;
  uint64_t shapeVersion_ = 0;
  uint64_t poseVersion_ = 0;  // of its transform's chain, for shape_
  float params_[8] = {};

  mutable Rigidbody* bodyCache_ = nullptr;
  mutable uint64_t bodyCacheVersion_ = 0;  // the world structure it was found in
  PhysicsSystem* system_ = nullptr;
  int ignores_ = 0;  // pairs of it in the system's ignore list
  bool registered_ = false;
};

class BoxCollider final : public Collider {
 public:
  Vec3 size = Vec3::one();
  Shape worldShape() const override;

 protected:
  bool ParamsChanged(float (&kept)[8]) const override;
};

// The radius scales by the largest of the three world scale factors.
class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;
  Shape worldShape() const override;

 protected:
  bool ParamsChanged(float (&kept)[8]) const override;
};

// A segment-swept sphere along one local axis. `height` is the whole length, caps included; the
// radius scales by the larger of the two other axes' world scale factors.
class CapsuleCollider final : public Collider {
 public:
  enum Direction { X = 0, Y = 1, Z = 2 };
  float radius = 0.5f;
  float height = 2.0f;
  int direction = Y;  // another value reads as Y
  Shape worldShape() const override;

 protected:
  bool ParamsChanged(float (&kept)[8]) const override;
};

}  // namespace krl

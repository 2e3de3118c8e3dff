#pragma once
// Local pose with a parent; the world pose is derived from the parents, and kept until a write
// to the local pose of the transform or of a parent changes it.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace krl {

class GameObject;
class Transform;

enum class Space { World, Self };

// One coordinate of a tracked pose field: read as a float, written only through the whole field,
// so that no write slips past the transform's change marks.
class PoseCoord {
 public:
  constexpr operator float() const { return v_; }
  PoseCoord(const PoseCoord&) = default;
  PoseCoord& operator=(const PoseCoord&) = delete;

 private:
  friend class TrackedVec3;
  friend class TrackedQuat;
  constexpr explicit PoseCoord(float v) : v_(v) {}
  float v_;
};

// A transform's local position or scale: reads as a Vec3; an assignment or a compound operator
// that changes its bits tells the transform, whose version then changes with its children's.
class TrackedVec3 : public ReadsAsVec3<TrackedVec3> {
 public:
  PoseCoord x, y, z;

  operator Vec3() const { return {x.v_, y.v_, z.v_}; }
  Vec3 value() const { return *this; }
  TrackedVec3& operator=(Vec3 v);
  TrackedVec3& operator=(const TrackedVec3& o) { return *this = o.value(); }
  TrackedVec3& operator+=(Vec3 d) { return *this = value() + d; }
  TrackedVec3& operator-=(Vec3 d) { return *this = value() - d; }
  TrackedVec3& operator*=(float s) { return *this = value() * s; }
  // One coordinate written, the others kept.
  TrackedVec3& SetX(float v) { return *this = Vec3{v, y, z}; }
  TrackedVec3& SetY(float v) { return *this = Vec3{x, v, z}; }
  TrackedVec3& SetZ(float v) { return *this = Vec3{x, y, v}; }

  float sqrMagnitude() const { return value().sqrMagnitude(); }
  float magnitude() const { return value().magnitude(); }
  Vec3 normalized() const { return value().normalized(); }

 private:
  friend class Transform;
  TrackedVec3(Transform& owner, Vec3 v) : x(v.x), y(v.y), z(v.z), owner_(&owner) {}
  TrackedVec3(const TrackedVec3&) = delete;
  Transform* owner_;
};

// A transform's local rotation, tracked as TrackedVec3 is.
class TrackedQuat {
 public:
  PoseCoord x, y, z, w;

  operator Quat() const { return {x.v_, y.v_, z.v_, w.v_}; }
  Quat value() const { return *this; }
  TrackedQuat& operator=(Quat q);
  TrackedQuat& operator=(const TrackedQuat& o) { return *this = o.value(); }
  TrackedQuat& operator*=(Quat q) { return *this = value() * q; }

  Quat operator*(Quat o) const { return value() * o; }
  Vec3 operator*(Vec3 v) const { return value() * v; }
  bool operator==(Quat o) const { return value() == o; }
  Quat normalized() const { return value().normalized(); }
  Quat inverse() const { return value().inverse(); }
  Vec3 eulerAngles() const { return value().eulerAngles(); }
  Quat yawOnly() const { return value().yawOnly(); }

 private:
  friend class Transform;
  TrackedQuat(Transform& owner, Quat q) : x(q.x), y(q.y), z(q.z), w(q.w), owner_(&owner) {}
  TrackedQuat(const TrackedQuat&) = delete;
  Transform* owner_;
};

// Told at once, by the write itself, each time a transform's poseVersion() changes: a thing that
// keeps what it worked out from a world pose can then look again only at what it was told of.
class PoseListener {
 protected:
  PoseListener() = default;
  PoseListener(const PoseListener&) = delete;
  PoseListener& operator=(const PoseListener&) = delete;
  ~PoseListener() = default;
  virtual void PoseChanged() = 0;

 private:
  friend class Transform;
  PoseListener* next_ = nullptr;
};

class Transform : public Object {
 public:
  explicit Transform(GameObject& go) : go_(&go) {}

  GameObject& gameObject() const { return *go_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  // A descendant by a path of child names ("Arm/Fist"); nullptr when there is none.
  Transform* Find(std::string_view path) const;
  Transform* root();

  // Keeps the world pose by default.
  void SetParent(Transform* p, bool keepWorldPose = true);

  TrackedVec3 localPosition{*this, {}};
  TrackedQuat localRotation{*this, {}};
  TrackedVec3 localScale{*this, Vec3::one()};

  // Worked out from the parents when a local pose of the chain changed since the last call.
  Vec3 position() const {
    if (positionStale_) RefreshPosition();
    return worldPosition_;
  }
  void SetPosition(Vec3 p);
  Quat rotation() const {
    if (stale_) Refresh();
    return worldRotation_;
  }
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Vec3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { localRotation = Quat::Euler(e); }
  Vec3 lossyScale() const {
    if (stale_) Refresh();
    return worldScale_;
  }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  void Translate(Vec3 d, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  // Keeps the rotation when the target is at the same place.
  void LookAt(Vec3 target, Vec3 up = Vec3::up());

  Vec3 TransformPoint(Vec3 p) const;
  Vec3 InverseTransformPoint(Vec3 p) const;
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }

  bool IsChildOf(const Transform& p) const;

  // A number for its whole chain of local poses (its own and every parent's, and the parents
  // themselves): the same number as long as none of them changed bit for bit, and a number no
  // other transform or pose ever had when one did. Changed by the writes themselves.
  uint64_t poseVersion() const {
    if (dirty_) Read();
    return version_;
  }
  // A listener hears of this transform's version changes until it is taken off again; it must be
  // taken off before it or the transform goes.
  void Listen(PoseListener& l);
  void StopListening(PoseListener& l);

 private:
  friend class World;
  friend class GameObject;
  friend class TrackedVec3;
  friend class TrackedQuat;
  GameObject* go_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // A write changed the local pose: a new version for it and everything under it, and their
  // world poses worked out again when next asked for; their world rotations and scales only when
  // it `turned` (a rotation, a scale or a new parent), since a move alone leaves them as they were.
  void Moved(bool turned = true);
  void Read() const;
  void Refresh() const;
  void RefreshPosition() const;
  uint64_t version_ = NewVersion();
  static uint64_t NewVersion();
  PoseListener* listeners_ = nullptr;
  void Tell() const;
  // The kept world rotation and scale are out of date (and so are every child's); the kept world
  // position is (it walks the parents' local poses, where the rotation and scale build on the
  // parents' kept ones).
  mutable bool stale_ = true;
  mutable bool positionStale_ = true;
  // A write reached it and nothing has read it or anything under it since: the kept position is
  // out of date and its version is unread, and so for every child; a write that does not turn it
  // stops there, and so does one that does when the rotation and scale are out of date too.
  mutable bool dirty_ = true;
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable Vec3 worldScale_;
  // Whether its own local pose is the untouched one (at the origin, unturned, unscaled) bit for
  // bit: -1 until worked out again after a write to it.
  mutable int8_t plain_ = -1;
  bool Plain() const { return plain_ >= 0 ? plain_ != 0 : FindPlain(); }
  bool FindPlain() const;
};

inline TrackedVec3& TrackedVec3::operator=(Vec3 v) {
  // As bits: a sign of zero or a NaN counts as a change, the same value written again does not.
  const Vec3 now = value();
  if (std::memcmp(&now, &v, sizeof v) != 0) {
    x.v_ = v.x;
    y.v_ = v.y;
    z.v_ = v.z;
    owner_->plain_ = -1;
    owner_->Moved(this != &owner_->localPosition);
  }
  return *this;
}

inline TrackedQuat& TrackedQuat::operator=(Quat q) {
  const Quat now = value();
  if (std::memcmp(&now, &q, sizeof q) != 0) {
    x.v_ = q.x;
    y.v_ = q.y;
    z.v_ = q.z;
    w.v_ = q.w;
    owner_->plain_ = -1;
    owner_->Moved();
  }
  return *this;
}

}  // namespace krl

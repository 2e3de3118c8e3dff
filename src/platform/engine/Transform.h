#pragma once
// Local pose with a parent; the world pose is derived from the parents on demand.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace krl {

class GameObject;

enum class Space { World, Self };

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

  Vec3 localPosition = {};
  Quat localRotation = {};
  Vec3 localScale = Vec3::one();

  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Vec3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { localRotation = Quat::Euler(e); }
  Vec3 lossyScale() const;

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

  // A number for its whole chain of local poses (its own and every parent's), given the number
  // its parent's chain has now (0 for none): the same number as long as neither its own pose
  // changed bit for bit nor the parent's number, and a number no other transform or pose ever had
  // when one did. A caller walks each chain from its root down, so that transforms shared by
  // several colliders compare their poses once.
  uint64_t ChainPoseVersion(uint64_t parentVersion) const {
    // As bits: a sign of zero or a NaN counts as a change.
    if (poseVersion_ != 0 && parentVersion == parentPoseVersion_ && SamePose()) return poseVersion_;
    return NewPoseVersion(parentVersion);
  }

 private:
  friend class World;
  friend class GameObject;
  GameObject* go_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t NewPoseVersion(uint64_t parentVersion) const;
  // The local pose is, bit for bit, the one kept in pose_: compared a word at a time, with no
  // early exit, as most poses asked about are unchanged.
  bool SamePose() const {
    auto word = [](const void* p) {
      uint64_t w;
      std::memcpy(&w, p, sizeof w);
      return w;
    };
    auto half = [](const void* p) {
      uint32_t w;
      std::memcpy(&w, p, sizeof w);
      return w;
    };
    const uint64_t wide =
        (word(&localPosition) ^ word(pose_)) | (word(&localRotation) ^ word(pose_ + 3)) |
        (word(&localRotation.z) ^ word(pose_ + 5)) | (word(&localScale) ^ word(pose_ + 7));
    const uint32_t narrow =
        (half(&localPosition.z) ^ half(pose_ + 2)) | (half(&localScale.z) ^ half(pose_ + 9));
    return (wide | narrow) == 0;
  }
  // What ChainPoseVersion last saw.
  mutable uint64_t poseVersion_ = 0;
  mutable uint64_t parentPoseVersion_ = 0;
  mutable float pose_[10] = {};
};

}  // namespace krl

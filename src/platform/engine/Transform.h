#pragma once
// Local pose with a parent; the world pose is derived from the parents on demand.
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

 private:
  friend class World;
  friend class GameObject;
  GameObject* go_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace krl

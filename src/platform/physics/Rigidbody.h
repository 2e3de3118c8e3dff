#pragma once
// Marks a moving body. There are no dynamics: a body moves only as code and clips move it, and a
// non-kinematic one is pushed out of solid colliders it overlaps, in the ground plane.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/physics/ContactFlag.h"

namespace krl {

class Rigidbody : public Component {
 public:
  ContactFlag isKinematic = false;
  bool useGravity = true;  // scene data only: there is no gravity
  Vec3 velocity;           // scene data only: nothing integrates it

  Vec3 position() const { return transform().position(); }
  Quat rotation() const { return transform().rotation(); }
  void MovePosition(Vec3 p) { transform().SetPosition(p); }
  void MoveRotation(Quat q) { transform().SetRotation(q); }
};

}  // namespace krl

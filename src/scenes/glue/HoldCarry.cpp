#include "scenes/glue/HoldCarry.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "scenes/RobotBody.h"

namespace krl::scenes {

KRL_REFS_DEFINE(HoldCarry)

void HoldCarry::LateUpdate() {
  const Transform* carry = Carry.get();
  if (!carry) return;
  if (const uint64_t structure = world().structureVersion(); structure != structure_)
    FindHeld(structure);
  for (Transform* pose : heldPoses_) {
    pose->localPosition.SetY(carry->localPosition.y);
    pose->localRotation = carry->localRotation;
  }
}

// A body comes to hang under this robot, or leaves it, only by a change of parent, which changes
// the world's structure version, as does a destroy; names are the builder's and never change.
void HoldCarry::FindHeld(uint64_t structure) {
  structure_ = structure;
  heldPoses_.clear();
  for (Transform* child : transform().children()) {
    if (child == OwnBody.get() || child->gameObject().name != robot::kBodyName) continue;
    if (Transform* pose = child->Find(robot::kPoseName)) heldPoses_.push_back(pose);
  }
}

}  // namespace krl::scenes

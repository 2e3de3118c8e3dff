#include "scenes/glue/HoldCarry.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "scenes/RobotBody.h"

namespace krl::scenes {

KRL_REFS_DEFINE(HoldCarry)

void HoldCarry::LateUpdate() {
  if (!Carry) return;
  for (Transform* child : transform().children()) {
    if (child == OwnBody.get() || child->gameObject().name != robot::kBodyName) continue;
    Transform* pose = child->Find(robot::kPoseName);
    if (!pose) continue;
    pose->localPosition.SetY(Carry->localPosition.y);
    pose->localRotation = Carry->localRotation;
  }
}

}  // namespace krl::scenes

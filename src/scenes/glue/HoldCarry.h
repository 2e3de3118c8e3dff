#pragma once
// Shows a held robot in its holder's arms. A hold hangs the held robot's body under the holder
// and stops the held robot's own clips, so nothing would move it: while a body other than its
// own hangs under this robot, that body's pose follows this robot's carry point, which the
// holder's clips move (a slam lifts it and throws it onto its back; every other clip keeps it at
// rest, so a held robot stands). It writes only the drawn body, which carries no collider.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {
class Transform;
}  // namespace krl

namespace krl::scenes {

class HoldCarry : public Component {
 public:
  Ref<Transform> Carry;    // moved by this robot's clips
  Ref<Transform> OwnBody;  // this robot's own body: never posed from here

  void LateUpdate() override;

  KRL_REFS(HoldCarry, Component, KRL_REF(Carry), KRL_REF(OwnBody))

 private:
  void FindHeld(uint64_t structure);
  // The poses of the bodies hanging under this robot other than its own, as of the world's
  // structure version `structure_` (0: never looked).
  uint64_t structure_ = 0;
  std::vector<Transform*> heldPoses_;
};

}  // namespace krl::scenes

#include "scenes/FighterRobot.h"

namespace krl::scenes::robot {

using namespace arena;

Obj Point(const char* name, Vec3 at) {
  Obj o(name);
  o.At(at);
  return o;
}

Obj Fist(const char* name, float x) {
  Obj o(name);
  o.Tag("FistCol")
      .At({x, kFistY, kFistRestZ})
      .With(Comp<SphereCollider>()
                .Set(&SphereCollider::radius, kFistRadius)
                .Set(&Collider::isTrigger, true));
  return o;
}

Obj Probe() {
  Obj probe("GrabCol");
  probe.Tag("GrabCol")
      .At({0.0f, 1.4f, kProbeRestZ})
      .With(Comp<BoxCollider>()
                .Set(&BoxCollider::size, {0.6f, 0.6f, 0.6f})
                .Set(&Collider::isTrigger, true),
            look::BoxVisual({0.4f, 0.4f, 0.4f}, look::kRobotPlainFists))
      .Inactive();
  return probe;
}

Obj Range() {
  Obj range("Range");
  range.With(Comp<SphereCollider>()
                 .Set(&SphereCollider::radius, 1.6f)
                 .Set(&Collider::center, {0.0f, 1.2f, 0.0f})
                 .Set(&Collider::isTrigger, true));
  return range;
}

}  // namespace krl::scenes::robot

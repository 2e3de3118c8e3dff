/*
 * Builds the parts that Fighter() hangs on a robot, bare points and trigger colliders for fists,
 * grab probe and reach, plus a hit-sound player. Each function returns a finished Obj by value.
 * Names are a contract: Fighter() binds and pairs these children by paths such as "./GrabCol" and
 * "./Range".
 */
#include "scenes/FighterRobot.h"

#include "fighter/FXManager.h"
#include "platform/media/AudioClip.h"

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

// The trigger is 0.6 across around a drawn 0.4 box, so it reaches 0.1 past the picture on each
// side.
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

// Centred 1.2 up with radius 1.6, the sphere spans heights from -0.4 to 2.8.
Obj Range() {
  Obj range("Range");
  range.With(Comp<SphereCollider>()
                 .Set(&SphereCollider::radius, 1.6f)
                 .Set(&Collider::center, {0.0f, 1.2f, 0.0f})
                 .Set(&Collider::isTrigger, true));
  return range;
}

Obj FxPlayer(const std::string& name) {
  std::vector<std::shared_ptr<AudioClip>> hits;
  // The index starts at 1, so a name "Hit" gives clips "Hit1", "Hit2" and "Hit3".
  for (int i = 1; i <= 3; ++i) hits.push_back(AudioClip::Create(name + std::to_string(i), 0.4f));
  return std::move(Obj(name)
                       .With(Sound(name + "Clip", 0.5f), Comp<FXManager>()
                                                             .Set(&FXManager::audioClip, hits)
                                                             .Ref("CR1", "./CR1")
                                                             .Ref("CR2", "./CR2")
                                                             .Ref("CR3", "./CR3")
                                                             .Ref("CR4", "./CR4")
                                                             .Ref("Boo", "./Boo"))
                       .Holds({SoundObj("CR1", 2.0f), SoundObj("CR2", 2.0f), SoundObj("CR3", 2.0f),
                               SoundObj("CR4", 2.0f), SoundObj("Boo", 2.0f)}));
}

}  // namespace krl::scenes::robot

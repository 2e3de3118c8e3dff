#pragma once
// Points the arena's knock-down shot toward the equalizer row at the ring's far end, so that the
// bars and their flash on each tick of the count are seen behind the robots. The shot still aims
// where the slammed robot lies, in front of the one that slammed it, but from a side of the ring
// chosen in the world, not in the slammer's frame (which faced any way): it looks at the row's
// middle, turned just far enough off the two robots' line that the one on the floor shows beside
// the one standing over it. Placed after the fighters have moved and before the fight camera
// takes the shot's pose, it writes only the robots' knock-down camera points.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace krl {
class CameraTarget;
class Transform;
}  // namespace krl

namespace krl::scenes {

class KnockDownShotAim : public Component {
 public:
  Ref<CameraTarget> Camera;  // the fight camera, whose robots' shot points are placed
  Vec3 Aim;                  // where the shot aims, in the slammer's own frame
  Vec3 Toward;               // the place (x and z) the shot looks toward
  float Least = 45.0f;       // degrees its line of sight keeps off the robots' line at least
  float Distance = 5.0f;     // the shot point stands this far before the aim
  float Pitch = 0.0f;        // and looks down by this much (degrees; below 0 it looks up)

  void LateUpdate() override;

  KRL_REFS(KnockDownShotAim, Component, KRL_REF(Camera))

 private:
  // The compass heading (degrees, 0 along +z, 90 along +x) the shot looks along, for a slammer
  // facing `facing` (degrees) with the aim at `aim` in the world.
  float Heading(float facing, Vec3 aim) const;
  void Place(Transform& robot, Transform& shot) const;
};

}  // namespace krl::scenes

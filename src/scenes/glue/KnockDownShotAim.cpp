#include "scenes/glue/KnockDownShotAim.h"

#include <cmath>

#include "fighter/CameraTarget.h"
#include "fighter/iRobotController.h"
#include "platform/engine/Transform.h"

namespace krl::scenes {

KRL_REFS_DEFINE(KnockDownShotAim)

namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;

// An angle in degrees brought into (-180, 180].
float Wrapped(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

float HeadingOf(Vec3 d) { return std::atan2(d.x, d.z) / kDegrees; }

}  // namespace

float KnockDownShotAim::Heading(float facing, Vec3 aim) const {
  const Vec3 toward{Toward.x - aim.x, 0.0f, Toward.z - aim.z};
  if (toward.sqrMagnitude() < 1e-6f) return Wrapped(facing + Least);
  const float heading = HeadingOf(toward);
  // The robots' line, taken the way nearer the heading, and the heading's angle off it.
  float line = facing;
  float off = Wrapped(heading - line);
  if (std::fabs(off) > 90.0f) {
    line += 180.0f;
    off = Wrapped(heading - line);
  }
  if (std::fabs(off) >= Least) return Wrapped(heading);
  return Wrapped(line + (off >= 0.0f ? Least : -Least));
}

void KnockDownShotAim::Place(Transform& robot, Transform& shot) const {
  const Vec3 forward = robot.forward();
  const Vec3 aim = robot.TransformPoint(Aim);
  const float heading = Heading(HeadingOf({forward.x, 0.0f, forward.z}), aim);
  const Quat turn = Quat::Euler(Pitch, heading, 0.0f);
  shot.SetPosition(aim - (turn * Vec3::forward()) * Distance);
  shot.SetRotation(turn);
}

void KnockDownShotAim::LateUpdate() {
  const CameraTarget* cam = Camera.get();
  if (!cam) return;
  // Only a cued shot is taken; the cue comes with the slam's end, before this step.
  for (iRobotController* r : {cam->OponentIR.get(), cam->PlayerIR.get()})
    if (r && r->CamKdPosSet && r->CamKDPos) Place(r->transform(), *r->CamKDPos);
}

}  // namespace krl::scenes

/*
 * These steps turn target positions into a framing, fighter flags and playing clips into cues for
 * the offset rules, and a camera point into the holder's pose. They keep no state of their own;
 * the camera passes in its fields.
 */
#include "fighter/FightCameraSteps.h"

#include <array>
#include <span>

#include "platform/engine/Random.h"

namespace krl::fighter {

bool PlayDrawn(Animation& player, const std::vector<std::string>& clips) {
  // An empty list leaves no valid index to draw.
  if (clips.empty()) return false;
  player.Play(clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))]);
  return true;
}

std::optional<fighterkernel::Framing> FrameOf(const std::vector<Ref<Transform>>& targets,
                                              Vec3 NewVec) {
  // The targets' positions without a heap buffer: a fight frames two points.
  std::array<Vec3, 4> p{};
  size_t n = 0;
  // Unset targets leave no gap: {null, A, B} fills p[0] and p[1] with n = 2. A fifth set target is
  // dropped.
  for (const auto& t : targets)
    if (t && n < p.size()) p[n++] = t->position();
  return fighterkernel::FrameTargets(std::span<const Vec3>(p.data(), n), NewVec);
}

fighterkernel::OffsetCues OffsetCuesOf(const RobotFighterState* player,
                                       const RobotFighterState* computer, RobotClipSet playerPlays,
                                       RobotClipSet computerPlays) {
  fighterkernel::OffsetCues cues;
  cues.anyGrabMove = (player && player->GrabMove) || (computer && computer->GrabMove);
  const bool playerLoop = (playerPlays & RobotClipBit("GrabLoop")) != 0;
  const bool computerLoop = (computerPlays & RobotClipBit("GrabLoop")) != 0;
  // The last two clips count on one side only: a computer playing just "Grabed" does not set this.
  cues.holdClipPlaying = playerLoop || computerLoop || (playerPlays & RobotClipBit("Grabed")) ||
                         (computerPlays & RobotClipBit("GrabAiPart2"));
  cues.bothGrabLoop = playerLoop && computerLoop;
  return cues;
}

void PlaceAt(Transform& holder, const Transform& at) {
  if (!(holder.position() == at.position())) holder.SetPosition(at.position());
  const Quat q = at.rotation();
  const Quat h = holder.rotation();
  // Components are compared exactly, so q and -q, though the same rotation, still cause a write.
  if (!(h.x == q.x && h.y == q.y && h.z == q.z && h.w == q.w)) holder.SetRotation(q);
}

void RestAt(Transform& holder, Vec3 Zero, fighterkernel::KeptAnswer<4, Vec3>& angles) {
  if (!(holder.localPosition == Zero)) holder.localPosition = Zero;
  const Quat q = holder.localRotation;
  // Euler angles are recomputed only when the quaternion differs from the kept one.
  if (!(angles.For({q.x, q.y, q.z, q.w}, [&] { return q.eulerAngles(); }) == Zero))
    holder.SetLocalEulerAngles(Zero);
}

}  // namespace krl::fighter

#include "fighter/FightCameraSteps.h"

#include <array>
#include <span>

#include "platform/engine/Random.h"

namespace krl::fighter {

namespace {

bool Plays(const Animation* a, std::string_view clip) { return a && a->IsPlaying(clip); }

}  // namespace

bool PlayDrawn(Animation& player, const std::vector<std::string>& clips) {
  if (clips.empty()) return false;
  player.Play(clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))]);
  return true;
}

std::optional<fighterkernel::Framing> FrameOf(const std::vector<Ref<Transform>>& targets,
                                              Vec3 NewVec) {
  // The targets' positions without a heap buffer: a fight frames two points.
  std::array<Vec3, 4> p{};
  size_t n = 0;
  for (const auto& t : targets)
    if (t && n < p.size()) p[n++] = t->position();
  return fighterkernel::FrameTargets(std::span<const Vec3>(p.data(), n), NewVec);
}

fighterkernel::OffsetCues OffsetCuesOf(const RobotFighterState* player,
                                       const RobotFighterState* computer, const Animation* PlayerAC,
                                       const Animation* OponentAC) {
  fighterkernel::OffsetCues cues;
  cues.anyGrabMove = (player && player->GrabMove) || (computer && computer->GrabMove);
  // Each robot's hold loop is asked once, for both cues.
  const bool playerLoop = Plays(PlayerAC, "GrabLoop");
  const bool computerLoop = Plays(OponentAC, "GrabLoop");
  cues.holdClipPlaying =
      playerLoop || computerLoop || Plays(PlayerAC, "Grabed") || Plays(OponentAC, "GrabAiPart2");
  cues.bothGrabLoop = playerLoop && computerLoop;
  return cues;
}

void PlaceAt(Transform& holder, const Transform& at) {
  if (!(holder.position() == at.position())) holder.SetPosition(at.position());
  const Quat q = at.rotation();
  const Quat h = holder.rotation();
  if (!(h.x == q.x && h.y == q.y && h.z == q.z && h.w == q.w)) holder.SetRotation(q);
}

void RestAt(Transform& holder, Vec3 Zero) {
  if (!(holder.localPosition == Zero)) holder.localPosition = Zero;
  if (!(holder.localEulerAngles() == Zero)) holder.SetLocalEulerAngles(Zero);
}

}  // namespace krl::fighter

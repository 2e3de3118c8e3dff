/*
 * Decides punch stages, chain flags and hit effects from the arguments alone; the header's chain
 * templates reach single requests through ChainFlag.
 */
#include "fighter/kernel/Punches.h"

namespace krl::fighterkernel {

const PunchStage* PunchStageAt(int stage) {
  if (stage < 1 || stage > static_cast<int>(kPunchStages.size())) return nullptr;
  return &kPunchStages[static_cast<std::size_t>(stage - 1)];
}

std::optional<int> StageOfClip(std::string_view clip) {
  for (const PunchStage& s : kPunchStages)
    if (s.clips[0] == clip || s.clips[1] == clip) return s.stage;
  return std::nullopt;
}

// The reference points into f, and ExtendChain relies on k = 0 reaching Punch through the default
// case.
bool& ChainFlag(ChainFlags& f, int k) {
  switch (k) {
    case 1:
      return f.PunchI;
    case 2:
      return f.PunchII;
    case 3:
      return f.PunchIII;
    case 4:
      return f.PunchIIII;
    default:
      return f.Punch;
  }
}

bool ChainFlag(const ChainFlags& f, int k) {
  ChainFlags copy = f;
  return ChainFlag(copy, k);
}

GrabStrikeStep NextGrabStrike(bool GrabPunch, bool GrabKick) {
  // Feeding the flags back in alternates the strikes: both false gives Punch, then Kick, then
  // Punch again.
  if (!GrabPunch) return {GrabStrike::Punch, true, false};
  if (!GrabKick) return {GrabStrike::Kick, false, true};
  return {GrabStrike::None, GrabPunch, GrabKick};
}

CrowdCue StrikeCrowdCue(int draw) { return draw == 0 ? CrowdCue::CR4 : CrowdCue::CR2; }

bool HitSlowsTime(bool actionShotOtherThanGrabIn, float timeScale) {
  // kHitSlowMotionScale lies below this threshold, so a hit during the crawl does not trigger it
  // again.
  return actionShotOtherThanGrabIn && timeScale > kHitSlowMotionAbove;
}

}  // namespace krl::fighterkernel

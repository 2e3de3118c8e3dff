#pragma once
// The five-punch combination: its stages, their clips and stamina costs, and the pure decisions of
// the chain (which stage a press requests, which stage the clip event plays next, which request a
// playing stage consumes). Which clips play is asked through a predicate isPlaying(name).
#include <array>
#include <optional>
#include <string_view>

#include "fighter/kernel/Ranges.h"

namespace krl::fighterkernel {

enum class Hand { Right, Left };

struct PunchStage {
  int stage;                                  // 1 to 5
  std::string_view list;                      // the robot's clip list the variant is drawn from
  std::array<std::string_view, 2> clips;      // the clip names a variant of the stage may carry
  Hand hand;                                  // which `CanHurt` flag a start arms
  FloatRange playerStamina;                   // charged when the player's robot starts the stage
  std::optional<FloatRange> computerStamina;  // none: the computer's opener is free
};

inline constexpr std::array<PunchStage, 5> kPunchStages{{
    {1,
     "RandomRightPunch",
     {"RightPunch", "RightPunchDown"},
     Hand::Right,
     {0.03f, 0.05f},
     std::nullopt},
    {2,
     "RandomLeftPunch",
     {"LeftPunch", "LeftPunchDown"},
     Hand::Left,
     {0.04f, 0.06f},
     FloatRange{0.07f, 0.09f}},
    {3,
     "RandomRightPunchI",
     {"RightPunchI", "RightPunchIDown"},
     Hand::Right,
     {0.05f, 0.07f},
     FloatRange{0.05f, 0.07f}},
    {4,
     "RandomLeftPunchI",
     {"LeftPunchI", "LeftPunchIDown"},
     Hand::Left,
     {0.06f, 0.08f},
     FloatRange{0.06f, 0.08f}},
    {5,
     "RandomRightPunchII",
     {"RightPunchII", "RightPunchII 1"},
     Hand::Right,
     {0.07f, 0.09f},
     FloatRange{0.04f, 0.06f}},
}};

// Stage 1 to 5; nullptr for any other number.
const PunchStage* PunchStageAt(int stage);

// The stage whose clips include this name; empty for any other clip.
std::optional<int> StageOfClip(std::string_view clip);

// The ten clips of the combination.
inline constexpr std::array<std::string_view, 10> kPunchClips{
    "RightPunch",     "LeftPunch",      "RightPunchI",   "LeftPunchI",      "RightPunchII",
    "RightPunchII 1", "RightPunchDown", "LeftPunchDown", "RightPunchIDown", "LeftPunchIDown",
};

// While one of these plays (a hit reaction or a get-up), a punch press does nothing.
inline constexpr std::array<std::string_view, 10> kPunchBlockingClips{
    "LeftPunchHit",    "RightPunchHit",    "RightPunchHitMove", "RightPunchIII",
    "RightPunchIII 1", "LeftPunchHitDown", "RightPunchHitDown", "RightPunchHitMoveDown",
    "GetUp",           "GetUp1",
};

// A backward step that one of these reactions requested keeps going while it plays.
inline constexpr std::array<std::string_view, 11> kMoveBackwardKeepClips{
    "DefenceHit",        "RightPunchIII",         "RightPunchIIIDown", "RightPunchIII 1",
    "LeftPunchHit",      "RightPunchHit",         "RightPunchHitMove", "LeftPunchHitDown",
    "RightPunchHitDown", "RightPunchHitMoveDown", "GrabReleaseNew",
};

// The chain flags: `PunchI` to `PunchIIII` request stages 2 to 5.
struct ChainFlags {
  bool Punch = false;
  bool PunchI = false;
  bool PunchII = false;
  bool PunchIII = false;
  bool PunchIIII = false;

  constexpr bool anyRequest() const { return PunchI || PunchII || PunchIII || PunchIIII; }
  constexpr bool operator==(const ChainFlags&) const = default;
};

// Flag k requests stage k + 1 (k = 0 is `Punch`, which requests nothing).
bool& ChainFlag(ChainFlags& f, int k);
bool ChainFlag(const ChainFlags& f, int k);

// A press during stages 1 to 4 requests the next stage, replacing the request of the one playing.
// The tests run in stage order and each that holds applies; a "Down" variant counts only while
// fighting is live.
template <class IsPlaying>
ChainFlags ExtendChain(ChainFlags f, bool PlayTime, IsPlaying&& isPlaying) {
  for (int k = 1; k <= 4; ++k) {
    const PunchStage& s = kPunchStages[static_cast<std::size_t>(k - 1)];
    if (isPlaying(s.clips[0]) || (isPlaying(s.clips[1]) && PlayTime)) {
      ChainFlag(f, k - 1) = false;
      ChainFlag(f, k) = true;
    }
  }
  return f;
}

// The player's clip event near the end of a punch.
struct PlayerTrackerDecision {
  bool toIdle = false;               // cross-fade to "Idle" over kChainIdleFade
  std::array<bool, 6> startStage{};  // index 2 to 5: play that stage (independently, in order)

  constexpr bool operator==(const PlayerTrackerDecision&) const = default;
};
inline constexpr float kChainIdleFade = 0.75f;

template <class IsPlaying>
PlayerTrackerDecision PlayerPunchTracker(ChainFlags f, IsPlaying&& isPlaying) {
  PlayerTrackerDecision d;
  d.toIdle = !f.anyRequest() && !isPlaying(kPunchStages[0].clips[0]) &&
             !isPlaying(kPunchStages[0].clips[1]);
  for (int stage = 2; stage <= 5; ++stage)
    d.startStage[static_cast<std::size_t>(stage)] = ChainFlag(f, stage - 1);
  return d;
}

// The computer's clip event while the player is in range: the stage that follows the one playing,
// tested in the order 4, 2, 3, 1; empty after the finisher or outside the chain.
template <class IsPlaying>
std::optional<int> ComputerNextStage(IsPlaying&& isPlaying) {
  for (int stage : {4, 2, 3, 1}) {
    const PunchStage& s = kPunchStages[static_cast<std::size_t>(stage - 1)];
    if (isPlaying(s.clips[0]) || isPlaying(s.clips[1])) return stage + 1;
  }
  return std::nullopt;
}

// Once a requested stage plays, its request is consumed: `stagePlays` tells whether a clip of
// a stage plays.
template <class StagePlays>
ChainFlags ClearPlayedStagesBy(ChainFlags f, StagePlays&& stagePlays) {
  for (int stage = 2; stage <= 5; ++stage)
    if (stagePlays(kPunchStages[static_cast<std::size_t>(stage - 1)]))
      ChainFlag(f, stage - 1) = false;
  return f;
}

// The same, asked clip by clip.
template <class IsPlaying>
ChainFlags ClearPlayedStages(ChainFlags f, IsPlaying&& isPlaying) {
  return ClearPlayedStagesBy(f, [&isPlaying](const PunchStage& s) {
    return isPlaying(s.clips[0]) || isPlaying(s.clips[1]);
  });
}

// Strikes on a held robot alternate punch and kick, one per press.
enum class GrabStrike { None, Punch, Kick };
struct GrabStrikeStep {
  GrabStrike strike = GrabStrike::None;
  bool GrabPunch = false;
  bool GrabKick = false;

  constexpr bool operator==(const GrabStrikeStep&) const = default;
};
GrabStrikeStep NextGrabStrike(bool GrabPunch, bool GrabKick);

// A strike on a held robot, and a body hitting the floor.
inline constexpr FloatRange kGrabStrikeDamage{0.01f, 0.03f};
inline constexpr FloatRange kGrabStrikeStamina{0.04f, 0.08f};
inline constexpr FloatRange kGroundHitDamage{0.03f, 0.06f};

// The crowd cue of a strike: a whole draw in [0, 2).
enum class CrowdCue { CR1, CR2, CR3, CR4 };
inline constexpr int kCrowdCueDraws = 2;
CrowdCue StrikeCrowdCue(int draw);

// A hit during an action shot (other than the grab-in shot) drops time to a crawl, once.
inline constexpr float kHitSlowMotionScale = 0.01f;
inline constexpr float kHitSlowMotionAbove = 0.3f;
bool HitSlowsTime(bool actionShotOtherThanGrabIn, float timeScale);

}  // namespace krl::fighterkernel

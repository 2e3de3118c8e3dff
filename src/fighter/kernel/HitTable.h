#pragma once
// The hit box's punch resolution as data: the hit table (one row per attacker clip), the block
// test and the computer's blocking spell. The function here decides which rows fire and whether
// the punch is blocked; the hit box then runs each fired row's effects in this order: reaction
// cross-fade, end of this robot's attack, disarm, camera shake, hit sound, boo, crowd cue, landed
// count, scoring (points, damage), the attacker's stamina where the row has it, and last the
// computer hit box's punch counter.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fighter/kernel/Ranges.h"
#include "fighter/kernel/Scoring.h"

namespace krl::fighterkernel {

enum class ArmedSide { None, Right, Left };

struct HitEffects {
  bool reaction = false;   // this robot cross-fades to the row's reaction clip
  bool endAttack = false;  // this robot's own attack ends (`ThisIrFalse`)
  bool disarm = false;     // the attacker's armed flag of the row's side is cleared
  bool shake = false;      // camera shake (and the hit slow motion during an action shot)
  bool hitSound = false;
  bool boo = false;
  bool crowdCue = false;
  bool landed = false;  // the attacker's `Landed` grows by one

  constexpr bool operator==(const HitEffects&) const = default;
};

struct HitRow {
  std::string_view attackerClip;
  bool needsOpen;                 // this robot plays neither "Defence" nor "DefenceHit"
  ArmedSide armed;                // the attacker's fist of this side must be armed
  std::string_view reactionClip;  // empty: no reaction
  HitEffects effects;
  IntRange draw;                              // the points draw [a, b)
  FloatRange damage;                          // handed to the damage call
  std::optional<FloatRange> attackerStamina;  // charged to the attacker after the damage call
};

inline constexpr HitEffects kPunchRowEffects{.reaction = true,
                                             .endAttack = true,
                                             .disarm = true,
                                             .shake = true,
                                             .hitSound = true,
                                             .landed = true};
inline constexpr HitEffects kFinisherRowEffects{.reaction = true,
                                                .endAttack = true,
                                                .disarm = true,
                                                .shake = true,
                                                .hitSound = true,
                                                .crowdCue = true,
                                                .landed = true};
// A robot whose hold was just reversed strikes on the way out: no reaction, no condition.
inline constexpr HitEffects kReversalRowEffects{.shake = true, .hitSound = true, .landed = true};
// The escape shove from a grab attempt: the crowd boos it.
inline constexpr HitEffects kShoveRowEffects{.reaction = true,
                                             .endAttack = true,
                                             .shake = true,
                                             .hitSound = true,
                                             .boo = true,
                                             .landed = true};

inline constexpr std::size_t kHitRowCount = 13;

inline constexpr std::array<HitRow, kHitRowCount> kHitTable{{
    {"RightPunch",
     true,
     ArmedSide::Right,
     "RightPunchHitMove",
     kPunchRowEffects,
     {0, 2},
     {0.0f, 0.02f},
     std::nullopt},
    {"GrabReversed",
     false,
     ArmedSide::None,
     "",
     kReversalRowEffects,
     {0, 2},
     {0.0f, 0.02f},
     std::nullopt},
    {"NoGrab",
     true,
     ArmedSide::None,
     "RightPunchHitMove",
     kShoveRowEffects,
     {1, 3},
     {0.01f, 0.03f},
     FloatRange{0.02f, 0.05f}},
    {"LeftPunch",
     true,
     ArmedSide::Left,
     "LeftPunchHit",
     kPunchRowEffects,
     {1, 3},
     {0.01f, 0.03f},
     std::nullopt},
    {"RightPunchI",
     true,
     ArmedSide::Right,
     "RightPunchHitMove",
     kPunchRowEffects,
     {2, 4},
     {0.02f, 0.04f},
     std::nullopt},
    {"LeftPunchI",
     true,
     ArmedSide::Left,
     "LeftPunchHit",
     kPunchRowEffects,
     {3, 5},
     {0.03f, 0.05f},
     std::nullopt},
    {"RightPunchII",
     true,
     ArmedSide::Right,
     "RightPunchIII",
     kFinisherRowEffects,
     {4, 6},
     {0.04f, 0.06f},
     std::nullopt},
    {"RightPunchII 1",
     true,
     ArmedSide::Right,
     "RightPunchIII 1",
     kFinisherRowEffects,
     {4, 6},
     {0.04f, 0.06f},
     std::nullopt},
    {"RightPunchDown",
     true,
     ArmedSide::Right,
     "RightPunchHitMoveDown",
     kPunchRowEffects,
     {0, 2},
     {0.0f, 0.02f},
     std::nullopt},
    {"LeftPunchDown",
     true,
     ArmedSide::Left,
     "LeftPunchHitDown",
     kPunchRowEffects,
     {1, 3},
     {0.01f, 0.03f},
     std::nullopt},
    {"RightPunchIDown",
     true,
     ArmedSide::Right,
     "RightPunchHitMoveDown",
     kPunchRowEffects,
     {2, 4},
     {0.02f, 0.04f},
     std::nullopt},
    {"LeftPunchIDown",
     true,
     ArmedSide::Left,
     "LeftPunchHitDown",
     kPunchRowEffects,
     {3, 5},
     {0.03f, 0.05f},
     std::nullopt},
    {"RightPunchIIDown",
     true,
     ArmedSide::Right,
     "RightPunchIIIDown",
     kPunchRowEffects,
     {4, 6},
     {0.04f, 0.06f},
     std::nullopt},
}};

// The reaction cross-fade takes this robot's `AnimSmoothTime` divided by this.
inline constexpr float kReactionFadeDivisor = 5.0f;

// A blocked punch costs the blocker this much stamina, and plays "DefenceHit" from its start.
inline constexpr FloatRange kBlockStamina{0.02f, 0.05f};

// Which row clips the attacker is playing: bit i for kHitTable[i].
using RowClipsPlaying = std::bitset<kHitRowCount>;

template <class IsPlaying>
RowClipsPlaying AttackerRowClips(IsPlaying&& attackerPlays) {
  RowClipsPlaying bits;
  for (std::size_t i = 0; i < kHitRowCount; ++i)
    if (attackerPlays(kHitTable[i].attackerClip)) bits.set(i);
  return bits;
}

struct HitContext {
  bool ThisHeldOrHolding = false;  // this robot's `BeenGrabed` or `GrabMove`
  bool ThisBlocking = false;       // this robot plays "Defence" or "DefenceHit"
  bool CanHurtRight = false;       // the attacker's armed fists
  bool CanHurtLeft = false;
};

struct HitResolution {
  bool ignored = false;  // held or holding: nothing at all happens, not even the turn to face
  std::array<std::uint8_t, kHitRowCount> rows{};  // indexes into kHitTable, in firing order
  std::size_t rowCount = 0;
  bool blocked = false;
  bool CanHurtRight = false;  // the attacker's flags once the contact is resolved
  bool CanHurtLeft = false;

  const HitRow& row(std::size_t i) const { return kHitTable[rows[i]]; }
};

// Rows are tested in table order, each on its own: every row whose clip plays and whose condition
// holds fires, so a cross-fade can fire several; a row that disarms a side stops later rows of that
// side. Then an armed fist on a blocking robot is blocked, whatever the attacker plays.
HitResolution ResolvePunchHit(const HitContext& ctx, RowClipsPlaying attackerPlays);

// Points for a fired row's draw d: the computer's (the hit box of the player's robot was struck)
// or the player's (d / playerDivisor).
int HitRowPoints(bool playerWasStruck, float multiplyer, int draw,
                 int playerDivisor = kPlayerPointsDivisor);

// The computer's blocking spell: at the tenth player punch landed on it, it blocks every punch
// for 15 s of real time and the count starts again.
inline constexpr int kBlockingSpellPunches = 10;
inline constexpr float kBlockingSpellSeconds = 15.0f;

struct BlockingSpellStep {
  int PunchingDefenceCounter = 0;
  bool startSpell = false;

  constexpr bool operator==(const BlockingSpellStep&) const = default;
};
BlockingSpellStep BlockingSpellCheck(int PunchingDefenceCounter);

}  // namespace krl::fighterkernel

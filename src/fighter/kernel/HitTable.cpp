/*
 * Resolves one punch contact from the attacker's playing clips and armed fists, and reports the
 * fired rows, the block and the remaining armed flags. It applies no effects itself; the caller
 * must act on the result and write the flags back.
 */
#include "fighter/kernel/HitTable.h"

#include "fighter/kernel/Scoring.h"

namespace krl::fighterkernel {

HitResolution ResolvePunchHit(const HitContext& ctx, RowClipsPlaying attackerPlays) {
  HitResolution r;
  r.CanHurtRight = ctx.CanHurtRight;
  r.CanHurtLeft = ctx.CanHurtLeft;
  if (ctx.ThisHeldOrHolding) {
    r.ignored = true;
    return r;
  }
  for (std::size_t i = 0; i < kHitRowCount; ++i) {
    const HitRow& row = kHitTable[i];
    if (!attackerPlays.test(i)) continue;
    if (row.needsOpen && ctx.ThisBlocking) continue;
    if (row.armed == ArmedSide::Right && !r.CanHurtRight) continue;
    if (row.armed == ArmedSide::Left && !r.CanHurtLeft) continue;
    r.rows[r.rowCount++] = static_cast<std::uint8_t>(i);
    // Clears the working copy that later rows test: if RightPunch and RightPunchI both play during
    // a cross-fade, only RightPunch fires.
    if (row.effects.disarm) {
      if (row.armed == ArmedSide::Right) r.CanHurtRight = false;
      if (row.armed == ArmedSide::Left) r.CanHurtLeft = false;
    }
  }
  // Rows needing an open robot were skipped while blocking, so their fists are still armed here.
  // Clearing both keeps the same punch from being blocked twice.
  if (ctx.ThisBlocking && (r.CanHurtRight || r.CanHurtLeft)) {
    r.blocked = true;
    r.CanHurtRight = false;
    r.CanHurtLeft = false;
  }
  return r;
}

int HitRowPoints(bool playerWasStruck, float multiplyer, int draw, int playerDivisor) {
  return playerWasStruck ? IRTPointsFor(multiplyer, draw) : IROPointsFor(draw, playerDivisor);
}

BlockingSpellStep BlockingSpellCheck(int PunchingDefenceCounter) {
  if (PunchingDefenceCounter >= kBlockingSpellPunches) return {0, true};
  return {PunchingDefenceCounter, false};
}

}  // namespace krl::fighterkernel

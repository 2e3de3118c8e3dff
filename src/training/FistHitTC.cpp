/*
 * Turns trigger contacts on a training robot's body into damage, stamina costs, session counters
 * and holds. A fist contact goes to `PunchHit`, which applies every row that the shared
 * `ResolvePunch` returns; a grab probe goes to `GrabHit`, which rolls for the hold. Both need the
 * partners found by the timed chain that starts in `Wait`. The `Player` flag tells whose body this
 * is, and so which side pays and which counter moves.
 */
#include "training/FistHitTC.h"

#include "fighter/FXManager.h"
#include "fighter/FighterDirector.h"
#include "fighter/HitBoxSteps.h"
#include "fighter/kernel/Chance.h"
#include "fighter/kernel/HitTable.h"
#include "fighter/kernel/Movement.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "training/CameraTargetTC.h"
#include "training/iRobotControllerTC.h"

namespace krl {

// The one instantiation of the shared hit box for the training types, matching the header's
// `extern template`.
template class HitBox<iRobotControllerTC, CameraTargetTC, FighterDirector>;

KRL_REFS_DEFINE(FistHitTC)

void FistHitTC::OnTriggerEnter(Collider& other) {
  // Until the set-up chain has found the attacker and the director, a contact means nothing.
  if (!Ready()) return;
  // Only the grab branch checks `PlayTime` here; a fist contact goes on to `ResolvePunch` in any
  // case.
  if (other.CompareTag("FistCol")) PunchHit();
  if (other.CompareTag("GrabCol") && gameManager->PlayTime) GrabHit(other);
}

void FistHitTC::ThisIrFalse() {
  if (!ThisIR) return;
  ThisIR->SetChain({});
  ThisIR->AttackModeFalse();
}

void FistHitTC::PunchHit() {
  // No resolution means the contact changes nothing, not even the attacker's arm flags.
  const std::optional<fighterkernel::HitResolution> resolved = ResolvePunch();
  if (!resolved) return;
  const fighterkernel::HitResolution& res = *resolved;
  iRobotControllerTC& self = *ThisIR;
  iRobotControllerTC& attacker = *OponentIR;
  FighterDirector& gm = *gameManager;
  Animation& selfAC = *ThisAC;

  // One contact can yield several rows, and each applies its own effects, damage and stamina cost,
  // so the amounts add up.
  for (std::size_t i = 0; i < res.rowCount; ++i) {
    const fighterkernel::HitRow& row = res.row(i);
    const fighterkernel::HitEffects& e = row.effects;
    if (e.reaction)
      selfAC.CrossFade(row.reactionClip, self.AnimSmoothTime / fighterkernel::kReactionFadeDivisor);
    // Session 4 counts the escape blows that land.
    if (row.attackerClip == "NoGrab" && gm.SessionFlag(4)) ++gm.TCReversedGrab;
    // This ends the struck robot's own attack, not the attacker's.
    if (e.endAttack) ThisIrFalse();
    if (e.disarm) {
      if (row.armed == fighterkernel::ArmedSide::Right) attacker.CanHurtRight = false;
      if (row.armed == fighterkernel::ArmedSide::Left) attacker.CanHurtLeft = false;
    }
    // No crowd in the training center: the rows' boo and crowd cues are the arena's.
    if (e.shake) self.DoCamShake();
    if (e.hitSound && fx) fx->PlayHit();
    if (e.landed) ++attacker.Landed;
    Transcript::Get().Note(TranscriptKind::Hit, attacker.gameObject().name, " ", row.attackerClip,
                           " lands on ", self.gameObject().name);
    // When the struck robot is the player's, the attacker is the computer: damage goes to the
    // player and the row's optional stamina cost to the computer. The other branch mirrors this.
    if (Player) {
      gm.IRTPointCounter(row.draw.min, row.draw.max);
      gm.PlayerDamage(row.damage.Min, row.damage.Max);
      if (row.attackerStamina) gm.CPUEnergy(row.attackerStamina->Min, row.attackerStamina->Max);
    } else {
      gm.IROPointCounter(row.draw.min, row.draw.max);
      gm.CPUDamage(row.damage.Min, row.damage.Max);
      if (row.attackerStamina) gm.PlayerEnergy(row.attackerStamina->Min, row.attackerStamina->Max);
    }
  }

  // Written after the loop, so the resolution's final flags override what a row's disarm set
  // above, and they apply even when there were no rows.
  attacker.CanHurtRight = res.CanHurtRight;
  attacker.CanHurtLeft = res.CanHurtLeft;
  if (!res.blocked) return;
  Transcript::Get().Note(TranscriptKind::Hit, self.gameObject().name, " blocks ",
                         attacker.gameObject().name);
  selfAC.Play("DefenceHit");
  ThisIrFalse();
  self.DoCamShake();
  if (fx) fx->PlayHit();
  // The blocker pays this cost, not the attacker, whose punch is counted as missed: a block by the
  // player raises `TCPunchMissedOpponent`.
  const fighterkernel::FloatRange cost = fighterkernel::kBlockStamina;
  if (Player) {
    gm.PlayerEnergy(cost.Min, cost.Max);
    ++gm.TCPunchMissedOpponent;
  } else {
    gm.CPUEnergy(cost.Min, cost.Max);
    ++gm.TCPunchMissedPlayer;
  }
}

void FistHitTC::GrabHit(Collider& probe) {
  iRobotControllerTC* self = ThisIR.get();
  iRobotControllerTC* grabber = OponentIR.get();
  FighterDirector* gm = gameManager.get();
  if (!self || !grabber || !gm || !ThisAC || !OponentAC) return;
  // A robot already held is refused here, so a probe that touches again cannot count or start a
  // second hold.
  if (!self->Grabable || self->BeenGrabed) return;

  // The computer's probe on the player: the computer's own clip event carries the hold on.
  if (Player) {
    grabber->AiGrabCall = true;
    return;
  }

  // The roll is drawn in every session, even where its result is ignored, so the random sequence
  // advances the same way.
  const float draw = Random::Range(0.0f, fighterkernel::GrabDrawUpper(self->DifficaultAmount));
  // In sessions 3 and 5 a failed roll still holds; in 7 and 8 it ends quietly below; in any other
  // session it leads to `RefuseHold`.
  if (!fighterkernel::GrabSucceeds(draw) && !gm->SessionFlag(3) && !gm->SessionFlag(5)) {
    // Sessions 7 and 8 teach the hold itself: a failed roll does nothing there.
    if (gm->SessionFlag(7) || gm->SessionFlag(8)) return;
    RefuseHold();
    return;
  }

  ++gm->TCGrab;
  grabber->DoGrapple = false;
  StartRoutine("WaitDoGrapple");
  if (CT && CT->ActionCam) CT->ActionCam->Play("PlayerGrabIn");
  TakeHold(probe);
  if (!gm->SessionFlag(3) && !gm->SessionFlag(7) && grabber->ActionUI)
    grabber->ActionUI->Play("ActionUIIn");
  // From here on the check at the top turns further probes away.
  self->BeenGrabed = true;
  grabber->IRCFalse();
  Transcript::Get().Note(TranscriptKind::Hold, grabber->gameObject().name, " holds ",
                         self->gameObject().name);
}

// --- The set-up chain, in real time -----------------------------------------------------------

Routine FistHitTC::Wait() {
  // Each link waits in real time and starts the next by name: 0.5 s here, then three waits of 0.1
  // s, ending at 0.8 s.
  co_await RealSeconds(0.5);
  FindPartners();
  // Both robots' boxes run this routine, but only the computer's goes on with the chain, so each
  // fighter is started once. There `OponentIR` is the player's fighter and `ThisIR` the
  // computer's.
  if (!Player) SetUpPlayer();
  IgnoreOwnProbe();
}

// Each step starts a fighter as well: the player's at 0.5 s, the computer's at 0.6 s.
void FistHitTC::SetUpPlayer() {
  OwnBodyOnOponent();
  StartRoutine("WaitSetUpPlayer");
  if (OponentIR) OponentIR->Starter();
}

Routine FistHitTC::WaitSetUpPlayer() {
  co_await RealSeconds(0.1);
  OwnBodyHome();
  // Started before the null check on the fighter, so the chain goes on even without one.
  StartRoutine("SetUpOponent");
  if (ThisIR) ThisIR->Starter();
}

Routine FistHitTC::SetUpOponent() {
  co_await RealSeconds(0.1);
  OponentBodyOnOwn();
  StartRoutine("WaitSetUpOponent");
}

Routine FistHitTC::WaitSetUpOponent() {
  co_await RealSeconds(0.1);
  OponentBodyHomeAndMeasure();
}

}  // namespace krl

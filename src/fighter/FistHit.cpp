/*
 * Turns trigger contacts on a fighter into hits, blocks and grabs. A contact is ignored until
 * Ready() passes; after that, a punch is resolved into rows of effects, which are applied to the
 * struck fighter (ThisIR), the attacker (OponentIR) and the director's points, damage and energy.
 * The Player flag picks which side of the director is charged. Wait() starts the timed set-up,
 * whose later steps run only when Player is false.
 */
#include "fighter/FistHit.h"

#include "fighter/CameraTarget.h"
#include "fighter/FXManager.h"
#include "fighter/FighterDirector.h"
#include "fighter/HitBoxSteps.h"
#include "fighter/iRobotController.h"
#include "fighter/kernel/HitTable.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace krl {

// Emits the template's members for these three types in this translation unit.
template class HitBox<iRobotController, CameraTarget, FighterDirector>;

KRL_REFS_DEFINE(FistHit)

void FistHit::OnTriggerEnter(Collider& other) {
  // Contacts before the start-up chain has found the attacker and the director are ignored.
  if (!Ready()) return;
  if (other.CompareTag("FistCol")) PunchHit();
  if (other.CompareTag("GrabCol") && gameManager && gameManager->PlayTime) GrabHit(other);
}

// Ends the struck fighter's own attack, not the attacker's: PunchHit calls it for rows with
// endAttack and for blocks.
void FistHit::ThisIrFalse() {
  if (!KRL_HAS(ThisIR)) return;
  ThisIR->SetChain({});
  ThisIR->AttackModeFalse();
}

void FistHit::RandomFX() {
  // Drawn before the fx check, so a fighter without fx still uses up one draw.
  const int draw = Random::Range(0, 2);
  if (!KRL_HAS(fx)) return;
  if (draw == 0) {
    fx->PlayCR4();
  } else {
    fx->PlayCR2();
  }
}

void FistHit::PunchHit() {
  // An empty result leaves everything untouched, the blocking counter included. A value must mean
  // that ThisIR, OponentIR, gameManager and ThisAC are set, since they are dereferenced below
  // without checks.
  const std::optional<fighterkernel::HitResolution> resolved = ResolvePunch();
  if (!resolved) return;
  const fighterkernel::HitResolution& res = *resolved;
  iRobotController& self = *ThisIR;
  iRobotController& attacker = *OponentIR;
  FighterDirector& gm = *gameManager;
  Animation& selfAC = *ThisAC;

  // The director set its points factor with its difficulty.
  const float multiplyer = gm.multiplyer;

  for (std::size_t i = 0; i < res.rowCount; ++i) {
    const fighterkernel::HitRow& row = res.row(i);
    const fighterkernel::HitEffects& e = row.effects;
    if (e.reaction)
      selfAC.CrossFade(row.reactionClip, self.AnimSmoothTime / fighterkernel::kReactionFadeDivisor);
    if (e.endAttack) ThisIrFalse();
    if (e.disarm) {
      if (row.armed == fighterkernel::ArmedSide::Right) attacker.CanHurtRight = false;
      if (row.armed == fighterkernel::ArmedSide::Left) attacker.CanHurtLeft = false;
    }
    if (e.shake) self.DoCamShake();
    if (e.hitSound && fx) fx->PlayHit();
    if (e.boo && fx) fx->PlayBoo();
    if (e.crowdCue) RandomFX();
    if (e.landed) ++attacker.Landed;
    Transcript::Get().Note(TranscriptKind::Hit, attacker.gameObject().name, " ", row.attackerClip,
                           " lands on ", self.gameObject().name);

    const int d = Random::Range(row.draw.min, row.draw.max);
    // Damage falls on the struck side, while the stamina change goes to the attacker's side.
    if (Player) {
      gm.iRTPoints += fighterkernel::HitRowPoints(true, multiplyer, d);
      gm.PlayerDamage(row.damage.Min, row.damage.Max);
      if (row.attackerStamina) gm.CPUEnergy(row.attackerStamina->Min, row.attackerStamina->Max);
    } else {
      gm.iROPoints += fighterkernel::HitRowPoints(false, multiplyer, d);
      gm.CPUDamage(row.damage.Min, row.damage.Max);
      if (row.attackerStamina) gm.PlayerEnergy(row.attackerStamina->Min, row.attackerStamina->Max);
      ++PunchingDefenceCounter;
    }
  }

  // The resolution has the last word on both arms, overwriting any disarm made in the loop, and
  // applies even with no rows.
  attacker.CanHurtRight = res.CanHurtRight;
  attacker.CanHurtLeft = res.CanHurtLeft;
  if (res.blocked) {
    Transcript::Get().Note(TranscriptKind::Hit, self.gameObject().name, " blocks ",
                           attacker.gameObject().name);
    selfAC.Stop("DefenceHit");
    selfAC.Play("DefenceHit");
    ThisIrFalse();
    self.DoCamShake();
    if (fx) fx->PlayHit();
    const fighterkernel::FloatRange cost = fighterkernel::kBlockStamina;
    // Here the blocker's own side takes the stamina change, the reverse of the row branch above.
    if (Player) {
      gm.PlayerEnergy(cost.Min, cost.Max);
    } else {
      gm.CPUEnergy(cost.Min, cost.Max);
    }
  }

  // The counter rises once per row, so a two-row contact adds 2 before this check. Stopping the
  // earlier routine keeps its timer from clearing PunchDefence partway through a new spell.
  if (!Player) {
    const fighterkernel::BlockingSpellStep spell =
        fighterkernel::BlockingSpellCheck(PunchingDefenceCounter);
    PunchingDefenceCounter = spell.PunchingDefenceCounter;
    if (spell.startSpell) {
      self.PunchDefence = true;
      StopRoutines("WaitPunchDefence");
      StartRoutine("WaitPunchDefence");
    }
  }
}

Routine FistHit::WaitPunchDefence() {
  co_await RealSeconds(fighterkernel::kBlockingSpellSeconds);
  // ThisIR is tested again because it may have gone during the wait.
  if (ThisIR) ThisIR->PunchDefence = false;
}

// The start-up chain, in game time.
Routine FistHit::Wait() {
  // With Player false, the steps fall at about 0.5, 0.6, 0.7 and 0.8 seconds. Each starts the
  // next, so the order holds.
  co_await Seconds(0.5);
  FindPartners();
  IgnoreOwnProbe();
  if (!Player) SetUpPlayer();
}

void FistHit::SetUpPlayer() {
  OwnBodyOnOponent();
  StartRoutine("WaitSetUpPlayer");
}

Routine FistHit::WaitSetUpPlayer() {
  co_await Seconds(0.1);
  OwnBodyHome();
  StartRoutine("SetUpOponent");
}

Routine FistHit::SetUpOponent() {
  co_await Seconds(0.1);
  OponentBodyOnOwn();
  StartRoutine("WaitSetUpOponent");
}

Routine FistHit::WaitSetUpOponent() {
  co_await Seconds(0.1);
  OponentBodyHomeAndMeasure();
}

}  // namespace krl

#include "fighter/FistHit.h"

#include "fighter/CameraTarget.h"
#include "fighter/FXManager.h"
#include "fighter/FighterDirector.h"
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

KRL_REFS_DEFINE(FistHit)

namespace {
template <class T>
T* FindComponentOn(World& w, std::string_view objectName) {
  GameObject* go = w.Find(objectName);
  return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void FistHit::Start() {
  StartRoutine("Wait");
  fx = FindComponentOn<FXManager>(world(), "HitClips");
}

bool FistHit::Ready() const { return ThisIR && OponentIR && OponentAC && ThisAC && gameManager; }

void FistHit::OnTriggerEnter(Collider& other) {
  // Contacts before the start-up chain has found the attacker and the director are ignored.
  if (!Ready()) return;
  if (other.CompareTag("FistCol")) PunchHit();
  if (other.CompareTag("GrabCol") && gameManager && gameManager->PlayTime) GrabHit(other);
}

void FistHit::ThisIrFalse() {
  if (!KRL_HAS(ThisIR)) return;
  ThisIR->SetChain({});
  ThisIR->AttackModeFalse();
}

void FistHit::RandomFX() {
  const int draw = Random::Range(0, 2);
  if (!KRL_HAS(fx)) return;
  if (draw == 0) {
    fx->PlayCR4();
  } else {
    fx->PlayCR2();
  }
}

void FistHit::PunchHit() {
  if (!Ready()) return;
  iRobotController& self = *ThisIR;
  iRobotController& attacker = *OponentIR;
  FighterDirector& gm = *gameManager;
  Animation& selfAC = *ThisAC;
  const Animation& attackerAC = *OponentAC;

  const kernel::HitContext ctx{self.BeenGrabed || self.GrabMove,
                               selfAC.IsPlaying("Defence") || selfAC.IsPlaying("DefenceHit"),
                               attacker.CanHurtRight, attacker.CanHurtLeft};
  const kernel::HitResolution res = kernel::ResolvePunchHit(
      ctx, kernel::AttackerRowClips([&](std::string_view c) { return attackerAC.IsPlaying(c); }));
  // Held or holding: nothing happens, not even the turn to face.
  if (res.ignored) return;

  Transform& t = self.transform();
  t.SetRotation(kernel::FacingToward(t.position(), attacker.transform().position(), t.rotation()));

  // The director set its points factor with its difficulty.
  const float multiplyer = gm.multiplyer;

  for (std::size_t i = 0; i < res.rowCount; ++i) {
    const kernel::HitRow& row = res.row(i);
    const kernel::HitEffects& e = row.effects;
    if (e.reaction)
      selfAC.CrossFade(row.reactionClip, self.AnimSmoothTime / kernel::kReactionFadeDivisor);
    if (e.endAttack) ThisIrFalse();
    if (e.disarm) {
      if (row.armed == kernel::ArmedSide::Right) attacker.CanHurtRight = false;
      if (row.armed == kernel::ArmedSide::Left) attacker.CanHurtLeft = false;
    }
    if (e.shake) self.DoCamShake();
    if (e.hitSound && fx) fx->PlayHit();
    if (e.boo && fx) fx->PlayBoo();
    if (e.crowdCue) RandomFX();
    if (e.landed) ++attacker.Landed;
    Transcript::Get().Note(TranscriptKind::Hit, attacker.gameObject().name, " ", row.attackerClip,
                           " lands on ", self.gameObject().name);

    const int d = Random::Range(row.draw.min, row.draw.max);
    if (Player) {
      gm.iRTPoints += kernel::HitRowPoints(true, multiplyer, d);
      gm.PlayerDamage(row.damage.Min, row.damage.Max);
      if (row.attackerStamina) gm.CPUEnergy(row.attackerStamina->Min, row.attackerStamina->Max);
    } else {
      gm.iROPoints += kernel::HitRowPoints(false, multiplyer, d);
      gm.CPUDamage(row.damage.Min, row.damage.Max);
      if (row.attackerStamina) gm.PlayerEnergy(row.attackerStamina->Min, row.attackerStamina->Max);
      ++PunchingDefenceCounter;
    }
  }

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
    const kernel::FloatRange cost = kernel::kBlockStamina;
    if (Player) {
      gm.PlayerEnergy(cost.Min, cost.Max);
    } else {
      gm.CPUEnergy(cost.Min, cost.Max);
    }
  }

  if (!Player) {
    const kernel::BlockingSpellStep spell = kernel::BlockingSpellCheck(PunchingDefenceCounter);
    PunchingDefenceCounter = spell.PunchingDefenceCounter;
    if (spell.startSpell) {
      self.PunchDefence = true;
      StopRoutines("WaitPunchDefence");
      StartRoutine("WaitPunchDefence");
    }
  }
}

Routine FistHit::WaitPunchDefence() {
  co_await RealSeconds(kernel::kBlockingSpellSeconds);
  if (ThisIR) ThisIR->PunchDefence = false;
}

Routine FistHit::Wait() {
  co_await Seconds(0.5);
  World& w = world();
  CT = FindComponentOn<CameraTarget>(w, "Camera Switcher");
  gameManager = FindComponentOn<FighterDirector>(w, "GameManager");
  if (GameObject* other = w.FindWithTag(Player ? "Oponent" : "Player")) {
    OponentAC = other->GetComponent<Animation>();
    OponentIR = other->GetComponent<iRobotController>();
  }
  // The hit box never meets its own robot's grab probe.
  if (ThisIR && ThisIR->GrabCol) {
    BoxCollider* own = gameObject().GetComponent<BoxCollider>();
    BoxCollider* probe = ThisIR->GrabCol->GetComponent<BoxCollider>();
    if (own && probe) Physics::IgnoreCollision(*own, *probe);
  }
  if (!Player) SetUpPlayer();
}

void FistHit::SetUpPlayer() {
  if (ThisIR && ThisIR->TransObject && OponentIR)
    ThisIR->TransObject->SetParent(&OponentIR->transform());
  if (OponentAC) OponentAC->SetEnabled(true);
  StartRoutine("WaitSetUpPlayer");
}

Routine FistHit::WaitSetUpPlayer() {
  co_await Seconds(0.1);
  if (ThisIR && ThisIR->TransObject && ThisIR->Root)
    ThisIR->TransObject->SetParent(ThisIR->Root.get());
  StartRoutine("SetUpOponent");
}

Routine FistHit::SetUpOponent() {
  co_await Seconds(0.1);
  if (OponentIR && OponentIR->TransObject && ThisIR)
    OponentIR->TransObject->SetParent(&ThisIR->transform());
  if (ThisAC) ThisAC->SetEnabled(true);
  StartRoutine("WaitSetUpOponent");
}

Routine FistHit::WaitSetUpOponent() {
  co_await Seconds(0.1);
  if (OponentIR && OponentIR->TransObject && OponentIR->Root)
    OponentIR->TransObject->SetParent(OponentIR->Root.get());
  if (gameManager && ThisIR && OponentIR) {
    gameManager->FOY = ThisIR->transform().localPosition.y;
    gameManager->FPY = OponentIR->transform().localPosition.y;
  }
}

Routine FistHit::WaitDoGrapple() {
  co_await Seconds(0.5);
  if (OponentIR) OponentIR->DoGrapple = true;
}

}  // namespace krl

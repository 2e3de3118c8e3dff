#pragma once
// Steps the match fighter and the training fighter run alike, over the fields and operations both
// name the same. Each fighter keeps the operation in its own table and calls the step from it,
// and its frame step names the shared steps in its own order, so that where the two fighters
// differ the difference stays in the fighter. A step that reads a fighter's private members is
// befriended by both fighters.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/InputManager.h"
#include "fighter/ClipSlots.h"
#include "fighter/FXManager.h"
#include "fighter/FighterClips.h"
#include "fighter/GPUITriggers.h"
#include "fighter/kernel/Chance.h"
#include "fighter/kernel/Grapple.h"
#include "fighter/kernel/KeptAnswer.h"
#include "fighter/kernel/Movement.h"
#include "fighter/kernel/Punches.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneRefs.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

namespace krl::fighter {

inline std::string_view OtherRobotTag(bool player) { return player ? "Oponent" : "Player"; }

// --- Look-ups and input --------------------------------------------------------------------

template <class T>
T* FindComponentOn(World& w, std::string_view objectName) {
  GameObject* go = w.Find(objectName);
  return go ? go->GetComponent<T>() : nullptr;
}

inline Transform* FindTransform(World& w, std::string_view objectName) {
  GameObject* go = w.Find(objectName);
  return go ? &go->transform() : nullptr;
}

// The key bound to a control went down (up) this frame; an unbound control never does.
inline bool KeyDown(KeyCode (InputManager::*binding)() const) {
  InputManager* gm = InputManager::GM.get();
  if (!gm) return false;
  const KeyCode k = (gm->*binding)();
  return k != KeyCode::None && Input::GetKeyDown(k);
}

inline bool KeyUp(KeyCode (InputManager::*binding)() const) {
  InputManager* gm = InputManager::GM.get();
  if (!gm) return false;
  const KeyCode k = (gm->*binding)();
  return k != KeyCode::None && Input::GetKeyUp(k);
}

// The side the fight camera looks from; the front view when there is no camera.
template <class Camera>
fighterkernel::ViewFlags ViewOf(const Camera* ct) {
  return ct ? fighterkernel::ViewFlags{ct->Turn, ct->TurnRight, ct->TurnLeft}
            : fighterkernel::ViewFlags{};
}

inline void SetActiveIfOn(const Ref<GameObject>& go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

// Turns `t` about the vertical axis to face `target`.
inline void FaceAbout(Transform& t, const Transform& target) {
  t.SetRotation(fighterkernel::FacingToward(t.position(), target.position(), t.rotation()));
}

// The pure pose math of the frame steps, each through its kept last answer.
inline Quat KeptSlerp(fighterkernel::KeptAnswer<9, Quat>& k, Quat a, Quat b, float t) {
  return k.For({a.x, a.y, a.z, a.w, b.x, b.y, b.z, b.w, t}, [&] { return Quat::Slerp(a, b, t); });
}

inline Quat KeptTurnToward(fighterkernel::KeptAnswer<11, Quat>& k, Quat current, Vec3 self,
                           Vec3 other, float t) {
  return k.For({current.x, current.y, current.z, current.w, self.x, self.y, self.z, other.x,
                other.y, other.z, t},
               [&] { return fighterkernel::TurnToward(current, self, other, t); });
}

inline Vec3 KeptEulerAngles(fighterkernel::KeptAnswer<4, Vec3>& k, Quat q) {
  return k.For({q.x, q.y, q.z, q.w}, [&] { return q.eulerAngles(); });
}

inline float KeptWalkAngle(fighterkernel::KeptAnswer<5, float>& k, float DirectionAngel, Quat q) {
  return k.For({DirectionAngel, q.x, q.y, q.z, q.w},
               [&] { return fighterkernel::WalkAngle(DirectionAngel, q); });
}

// No attack and no clip step.
template <class Fighter>
void ClearSteps(Fighter& r) {
  r.AttackMode = false;
  r.MoveForward = false;
  r.MoveBackward = false;
  r.MoveBackwardFast = false;
}

// A held robot's body goes back under its own root and its clips run again.
template <class Fighter>
void ReleaseBody(Fighter& r) {
  if (r.TransObject && r.Root) r.TransObject->SetParent(r.Root.get());
  if (r.anim) r.anim->SetEnabled(true);
}

// --- What plays, and the director's state ---------------------------------------------------

// Any clip of the set plays on this robot, or on the other robot.
template <class Fighter>
RobotClipSet OwnPlaying(const Fighter& f) {
  const Animation* held = f.ownSlots_.held;
  return PlayingClips(held ? held : f.anim.get(), f.ownSlots_);
}

template <class Fighter>
bool PlaysAny(const Fighter& f, RobotClipSet clips) {
  return (OwnPlaying(f) & clips) != 0;
}

// All the robot clips that play on the other robot.
template <class Fighter>
RobotClipSet OtherPlaying(const Fighter& f) {
  const Animation* held = f.otherSlots_.held;
  return PlayingClips(held ? held : f.OponentAC.get(), f.otherSlots_);
}

template <class Fighter>
bool OtherPlaysAny(const Fighter& f, RobotClipSet clips) {
  return (OtherPlaying(f) & clips) != 0;
}

// A robot clip's state on this robot, as its animation's `GetState` gives it; none without one.
template <class Fighter>
AnimationState* OwnState(const Fighter& f, RobotClip clip) {
  const Animation* a = f.anim.get();
  return a ? RobotState(*a, f.ownSlots_, clip) : nullptr;
}

// A clip known only by its name as the game runs (a list's entry) plays on this robot.
template <class Fighter>
bool PlaysNamed(const Fighter& f, std::string_view clip) {
  const Animation* a = f.anim.get();
  return a && a->IsPlaying(clip);
}

template <class Fighter>
bool KnockDownRuns(const Fighter& f) {
  const auto* gm = f.gameManager.get();
  return gm && (gm->PlayerKD || gm->CPUKD);
}

template <class Fighter>
bool PlayTime(const Fighter& f) {
  const auto* gm = f.gameManager.get();
  return gm && gm->PlayTime;
}

// --- Holds ----------------------------------------------------------------------------------

// The robot `f` holds reverses the hold: both bodies free, the reversal clips, the hold's
// strikes, choice and steps over, one more reversal for the held robot.
template <class Fighter>
void HoldReversed(Fighter& f, Fighter& held) {
  ReleaseBody(held);
  PlayClip(f.ActionUI, "ActionUIOut");
  PlayClip(held.anim, "GrabReverse");
  PlayClip(f.anim, "GrabReversed");
  f.CamGrabMoveIn = false;
  f.GrabMove = false;
  f.AttackMode = false;
  f.MoveForward = false;
  f.MoveBackwardFast = false;
  f.GrabPunch = false;
  f.GrabKick = false;
  f.GrabReversal = false;
  ClearSteps(held);
  held.BeenGrabed = false;
  ++held.Reverse;
  f.DoGrapple = false;
  Transcript::Get().Note(TranscriptKind::Reversal, held.gameObject().name, " reverses the hold");
}

// The computer slams the held player: the reversal bar goes out, and its handle stops at once.
// The bar's out clip stops the handle too, but only from its first frame on, one frame after a
// slam of the bar's timer; a reverse press in that frame must neither slam again nor reverse a
// hold already slammed.
template <class Fighter>
void ReversalBarOut(Fighter& f) {
  PlayClip(f.GrabUI, "GrabUIOut");
  if (f.GrabBarHandle) f.GrabBarHandle->Stop();
}

// The holder lets go: the held body free and stepping back out, the holder's release, the hold's
// strikes and steps over.
template <class Fighter>
void HoldReleased(Fighter& f) {
  Fighter* held = f.IRC.get();
  if (held) ReleaseBody(*held);
  PlayClip(f.anim, "GrabRelease");
  if (held) PlayClip(held->anim, "GrabReleaseNew");
  f.CamGrabMoveIn = false;
  f.GrabMove = false;
  ClearSteps(f);
  f.GrabPunch = false;
  f.GrabKick = false;
  if (held) held->BeenGrabed = false;
}

// Both robots held at once: both bodies free and stepping back out of the holds, which end.
template <class Fighter>
void BothHoldsReleased(Fighter& f) {
  Fighter* other = f.IRC.get();
  for (Fighter* r : {&f, other}) {
    if (!r) continue;
    ReleaseBody(*r);
    PlayClip(r->anim, "GrabReleaseNew");
  }
  for (Fighter* r : {&f, other}) {
    if (!r) continue;
    r->CamGrabMoveIn = false;
    r->GrabMove = false;
    r->AttackMode = false;
    r->MoveForward = false;
    r->MoveBackwardFast = false;
    r->GrabPunch = false;
    r->GrabKick = false;
    r->BeenGrabed = false;
  }
  f.DoGrapple = false;
}

// The computer's hold of the player takes: this robot faces the player and stands at its grab
// point carrying the player's body, the player's clips stop, and the grab bar's safe zone goes
// somewhere along the bar, the handle not yet in it.
template <class Fighter>
void ComputerHoldTakes(Fighter& f, Fighter& player) {
  FaceAbout(f.transform(), player.transform());
  if (f.OponentAC) f.OponentAC->SetEnabled(false);
  f.MoveForward = false;
  f.MoveBackward = false;
  f.Vander = false;
  if (player.GrabPos) f.transform().SetPosition(player.GrabPos->position());
  if (player.TransObject) player.TransObject->SetParent(&f.transform());
  f.CamGrabMoveIn = true;
  if (f.anim) f.anim->CrossFade("GrabAiPart2", f.AnimSmoothTime);
  f.GrabMove = true;
  if (f.GrabBarSafe) {
    f.GrabBarSafe->localPosition.SetX(
        Random::Range(-fighterkernel::kSafeZoneHalfWidth, fighterkernel::kSafeZoneHalfWidth));
  }
  if (f.GrabBarSafeTrigger) f.GrabBarSafeTrigger->In = false;
}

// The grab probe reaches out (again) for its 0.3 s.
template <class Fighter>
void ProbeOut(Fighter& f) {
  if (f.GrabCol) f.GrabCol->SetActive(true);
  f.StopRoutines("WaitGrabCol");
  f.StartRoutine("WaitGrabCol");
}

// The computer reaches for a hold: no attack or clip step, the probe, and its reach clip unless
// it plays already.
template <class Fighter>
void ComputerReachesForHold(Fighter& f) {
  ClearSteps(f);
  ProbeOut(f);
  if (f.anim && !f.Plays("GrabAiPart1")) f.anim->CrossFade("GrabAiPart1", f.AnimSmoothTime);
}

// A clinch strike: a punch and a kick in turn, each once the strike before it has ended. A slam
// press ends the hold's strikes (DoGrapple goes with it): "GrabLoop" still plays while it fades
// into the slam, and a strike cross-faded over the slam would stop it before its release and its
// end ever fire, leaving the hold on with nothing to end it.
template <class Fighter>
void ClinchStrike(Fighter& f) {
  if (!f.DoGrapple || !f.Plays("GrabLoop") || f.Plays("GrabedPunch") || f.Plays("GrabKick")) return;
  const fighterkernel::GrabStrikeStep step = fighterkernel::NextGrabStrike(f.GrabPunch, f.GrabKick);
  if (step.strike == fighterkernel::GrabStrike::None) return;
  if (f.anim)
    f.anim->CrossFade(step.strike == fighterkernel::GrabStrike::Punch ? "GrabedPunch" : "GrabKick",
                      f.AnimSmoothTime);
  f.GrabPunch = step.GrabPunch;
  f.GrabKick = step.GrabKick;
}

// A slam ends on the slammed robot: its body free, and in play a knock-down when the slam knocks
// down (the director counts it) or a get-up; outside play it falls. The hold is over.
template <class Fighter, class Director>
void SlamLands(Fighter& f, Fighter& other, Director& gm) {
  ReleaseBody(other);
  if (gm.PlayTime) {
    const bool exhausted = f.Player ? gm.CPUEnergyLow : gm.PlayerEnergyLow;
    if (fighterkernel::SlamKnocksDown(exhausted, gm.KDLimited)) {
      PlayClip(other.anim, "KDStage1");
      f.CamKdPosSet = true;
      if (f.Player) {
        gm.CPUKDMethod();
      } else {
        gm.PlayerKDMethod();
      }
    } else {
      PlayClip(other.anim, "GetUp");
    }
  } else {
    PlayClip(other.anim, "KDStage1");
  }
  f.GrabMove = false;
  ClearSteps(f);
  f.GrabPunch = false;
  f.GrabKick = false;
  other.BeenGrabed = false;
}

// --- Clip transitions -----------------------------------------------------------------------

// A clip's end asks for idle in play: a combination, a hold or a block goes on; the shove back
// from a refused grab ends in idle and an approach.
template <class Fighter>
void IdleInPlay(Fighter& f) {
  const bool busy = f.PunchI || f.PunchII || f.PunchIII || f.PunchIIII || f.AttackMode ||
                    f.Plays("Grabed") || f.Plays("GrabLoop") || f.Plays("Defence") ||
                    f.Plays("DefenceHit") || f.Plays("NoGrab");
  if (!busy) {
    f.anim->CrossFade("Idle", f.AnimSmoothTime);
  } else if (f.Plays("NoGrab")) {
    f.anim->CrossFade("Idle", f.AnimSmoothTime);
    f.GetClose = true;
  }
}

// A clip's end asks for the block: back into it unless already standing idle or attacking.
template <class Fighter>
void BackIntoBlock(Fighter& f) {
  if (!f.Plays("Idle") && !f.AttackMode) {
    f.anim->CrossFade("Defence", 1.5f * f.AnimSmoothTime);
    if (f.Player) f.DefenceIn = false;
  }
}

// --- The computer's approach ----------------------------------------------------------------

// Out of the player's range: a player that blocks brings the computer back at it shortly, and
// an idle computer wanders; a blocking computer comes back too.
template <class Fighter>
void ComputerOutOfRange(Fighter& f) {
  if (f.OtherPlays("Defence")) {
    f.StartRoutine("WaitGetClose1");
    f.StartGetClose = true;
  }
  if (f.Plays("Idle") && !f.Vander && !f.GetClose && !f.StartGetClose) f.Vander = true;
  if (f.Plays("Defence") && !f.Vander && !f.GetClose && !f.StartGetClose) {
    f.StartRoutine("WaitGetClose1");
    f.StartGetClose = true;
  }
}

// Wandering always turns back into an approach; unless a clip steps the robot, it steers toward
// the player (approaching) or its wander point. `steerTo` sets the axes toward a point.
template <class Fighter, class SteerTo>
void ApproachOrWander(Fighter& f, SteerTo steerTo) {
  if (f.Vander && !f.StartGetClose) {
    f.StartRoutine("WaitGetClose");
    f.StartGetClose = true;
  }
  const bool stepping = f.AttackMode || f.MoveBackward || f.MoveBackwardFast || f.MoveForward ||
                        f.BeenGrabed || f.LimitForwardMove || f.Plays("NoGrab");
  if (f.GetClose && !f.GrabMove && !stepping && f.Oponent) steerTo(f.Oponent->position());
  if (f.GrabMove) return;
  if (!f.TargetAiPosReached && f.Vander && !stepping && f.TargetAiPos)
    steerTo(f.TargetAiPos->position());
}

// --- The set-up's shared steps (each Starter runs them in its own order) -------------------

// The intro clip's place in this robot's intro list, drawn; none for an empty list.
template <class Fighter>
std::optional<std::size_t> DrawIntro(const Fighter& f) {
  const std::vector<std::string>& intros = f.Player ? f.PlayerIntro : f.OponentIntro;
  const int introCount = static_cast<int>(intros.size());
  return fighterkernel::ListIndex(introCount > 0 ? Random::Range(0, introCount) : 0, intros.size());
}

// The hit sounds and the reversal bar's safe zone and handle.
template <class Fighter>
void FindSoundsAndBar(Fighter& f, World& w) {
  f.Hitfx = FindComponentOn<FXManager>(w, "HitClips");
  f.GroundHitfx = FindComponentOn<FXManager>(w, "GroundHitClips");
  f.GrabBarSafe = FindTransform(w, "GrabBarSafe");
  f.GrabBarSafeTrigger = FindComponentOn<GPUITriggers>(w, "GrabBarSafe");
  f.GrabBarHandle = FindComponentOn<Animation>(w, "GrabBarHandle");
}

// The body never meets its own range trigger.
template <class Fighter>
void IgnoreOwnRange(Fighter& f) {
  if (BoxCollider* body = f.gameObject().template GetComponent<BoxCollider>(); body && f.RangeCol)
    Physics::IgnoreCollision(*body, *f.RangeCol);
}

// The rest pose of torso and head, as the scene placed them.
template <class Fighter>
void KeepRestPose(Fighter& f) {
  if (f.Torso) f.TorsoStart = f.Torso->localRotation;
  if (f.Head) f.HeadStart = f.Head->localRotation;
}

// The action camera and the grapple HUD's clip players.
template <class Fighter>
void FindActionCamAndHud(Fighter& f, World& w) {
  f.ActionCam = FindComponentOn<Animation>(w, "ActionCam");
  f.ActionUI = FindComponentOn<Animation>(w, "ActionUI");
  f.GrabUI = FindComponentOn<Animation>(w, "GrabUI");
}

// The other robot: its body, its fighter and its clips; a scene without it is logged.
template <class Fighter>
void FindOtherRobot(Fighter& f, World& w) {
  if (GameObject* other = w.FindWithTag(OtherRobotTag(f.Player))) {
    f.Oponent = &other->transform();
    f.IRC = other->template GetComponent<Fighter>();
    f.OponentAC = other->template GetComponent<Animation>();
  } else {
    Debug::Log(f.gameObject().name + ": no robot tagged " + std::string(OtherRobotTag(f.Player)));
  }
}

// --- Set-up and clip-event setters ----------------------------------------------------------

template <class Fighter>
void PlayerSetUp(Fighter& f) {
  f.Player = true;
  if (f.FistBoxSC) f.FistBoxSC->Player = true;
}

template <class Fighter>
void MoveForwardTrue(Fighter& f) {
  f.MoveForward = true;
  f.MoveBackward = false;
  f.MoveBackwardFast = false;
  f.Walled = false;
}

template <class Fighter>
void MoveBackwardTrue(Fighter& f) {
  f.MoveForward = false;
  f.MoveBackward = true;
}

// The computer's approach and wandering, as its clips turn them on and off.
template <class Fighter>
void GetCloser(Fighter& f) {
  if (f.Player) return;
  f.Vander = false;
  f.GetClose = true;
}

template <class Fighter>
void VanderTrue(Fighter& f) {
  if (f.Player) return;
  f.Vander = true;
  f.GetClose = false;
}

template <class Fighter>
void VanderFalse(Fighter& f) {
  if (f.Player) return;
  f.Vander = false;
  f.GetClose = false;
}

// A knock-down's next stage.
template <class Fighter>
void CrossFadeStage(Fighter& f, std::string_view stage) {
  if (f.anim) f.anim->CrossFade(stage, 2.0f * f.AnimSmoothTime);
}

// --- Movement -------------------------------------------------------------------------------

template <class Fighter>
void MoveStraight(Fighter& f, float input) {
  const Vec3 d = fighterkernel::MoveStraightDelta(f.moveSpeed, input, Time::deltaTime());
  if (d.x != 0.0f || d.y != 0.0f || d.z != 0.0f) f.transform().Translate(d, Space::World);
}

template <class Fighter>
void MoveLeftRight(Fighter& f, float input) {
  const Vec3 d = fighterkernel::MoveLeftRightDelta(f.moveLRSpeed, input, Time::deltaTime());
  if (d.x != 0.0f || d.y != 0.0f || d.z != 0.0f) f.transform().Translate(d, Space::World);
}

// The backward step ends unless a clip that keeps it plays.
template <class Fighter>
void MBCheck(Fighter& f) {
  if (!f.PlaysAny(RobotClipsOf(fighterkernel::kMoveBackwardKeepClips))) f.MoveBackward = false;
}

// The walk's turn toward the other robot, its speed and direction, and the step. `sideInput`:
// the axes the side walk's speed is read from.
template <class Fighter>
void ApplyInput(Fighter& f, float moveStrightInput, float moveLeftRightInput,
                fighterkernel::MoveAxes sideInput) {
  if (moveStrightInput != 0.0f || moveLeftRightInput != 0.0f) {
    Transform& t = f.transform();
    if (f.Oponent) {
      t.SetRotation(KeptTurnToward(f.walkTurn_, t.rotation(), t.position(), f.Oponent->position(),
                                   Time::deltaTime() * fighterkernel::kMoveTurnRate));
    }
    const fighterkernel::WalkDirection walk = fighterkernel::WalkDirectionFor(
        f.DirectionAngel, KeptEulerAngles(f.walkEuler_, t.rotation()).y);
    f.MovingToward = walk.MovingToward;
    f.iSpeed = walk.iSpeed;
    f.WalkAnimationSpeed = walk.WalkAnimationSpeed;
    if (f.anim) {
      if (AnimationState* s = OwnState(f, "Walk"); s && s->speed != f.WalkAnimationSpeed)
        s->speed = f.WalkAnimationSpeed;
      if (f.Oponent) {
        const auto side = fighterkernel::WalkSideSpeed(
            fighterkernel::QuadrantOf(t.position(), f.Oponent->position()), sideInput);
        AnimationState* s = OwnState(f, "WalkSide");
        if (side && s && s->speed != *side) s->speed = *side;
      }
    }
  }
  f.MoveStraight(moveStrightInput);
  f.MoveLeftRight(moveLeftRightInput);
}

// The computer's range trigger: at a wander point it stops there; at the other robot's range it
// draws its next attack's kind and stops to fight.
template <class Fighter>
void ComputerRangeEntered(Fighter& f, const GameObject& go) {
  if (go.CompareTag("AiPos")) {
    f.TargetAiPosReached = true;
    f.moveStrightAxis = 0;
    f.moveLeftRightAxis = 0;
  } else if (go.name == "Range") {
    f.RandomAttackValue =
        fighterkernel::RandomAttackValueFor(Random::Range(0, fighterkernel::kAttackKindDraws));
    f.Vander = false;
    f.GetClose = false;
    f.PlayerInRange = true;
    f.moveStrightAxis = 0;
    f.moveLeftRightAxis = 0;
  }
}

// A block's end: outside play straight to idle; the computer returns to idle and approaches
// again once the player is neither in range nor attacking (or whenever `computerAlwaysReturns`);
// the player's held block stays up in range.
template <class Fighter>
void DefenceToIdle(Fighter& f, bool computerAlwaysReturns) {
  if (!f.PlayTime()) {
    f.Transition("Idle");
    return;
  }
  const float fade = 1.5f * f.AnimSmoothTime;
  if (!f.Player) {
    const bool playerAttacks = f.IRC && f.IRC->AttackMode;
    if (computerAlwaysReturns || (!f.PlayerInRange && !playerAttacks)) {
      if (f.anim) f.anim->CrossFade("Idle", fade);
      f.StartRoutine("WaitGetClose");
      f.StartGetClose = true;
    }
    return;
  }
  if (f.PlayerInRange) {
    if (!f.DefenceIn && !f.Plays("DefenceHit") && !f.AttackMode && f.anim)
      f.anim->CrossFade("Idle", fade);
  } else if (!f.AttackMode) {
    if (f.anim) f.anim->CrossFade("Idle", fade);
    f.DefenceIn = false;
  }
}

// A clinch strike lands: the held robot takes its damage, the striker pays its stamina.
template <class Fighter>
void GrabStrikeLands(Fighter& f) {
  auto* gm = f.gameManager.get();
  if (!gm) return;
  const fighterkernel::FloatRange dmg = fighterkernel::kGrabStrikeDamage;
  const fighterkernel::FloatRange sta = fighterkernel::kGrabStrikeStamina;
  if (f.Player) {
    gm->CPUDamage(dmg.Min, dmg.Max);
    gm->PlayerEnergy(sta.Min, sta.Max);
  } else {
    gm->PlayerDamage(dmg.Min, dmg.Max);
    gm->CPUEnergy(sta.Min, sta.Max);
  }
}

// --- Effects --------------------------------------------------------------------------------

// The camera shake, from its start.
template <class Fighter>
void DoCamJustShake(Fighter& f) {
  if (!HasReference(f, f.CamShake, "CamShake")) return;
  if (f.CamShake->IsPlaying("CamShake")) f.CamShake->Stop("CamShake");
  f.CamShake->Play("CamShake");
}

// --- The computer's reversal roll -----------------------------------------------------------

template <class Fighter>
void GrabDefence(Fighter& f) {
  const float draw = Random::Range(0.0f, fighterkernel::DefenceDrawUpper(f.DifficaultAmount));
  if (fighterkernel::DefenceChancePasses(draw)) f.GrabReversal = true;
}

// --- The frame step's shared parts ----------------------------------------------------------

// An attacking robot keeps turning toward the other.
template <class Fighter>
void FaceWhileAttacking(Fighter& f) {
  if (!f.AttackMode || !f.Oponent) return;
  Transform& t = f.transform();
  t.SetRotation(KeptTurnToward(f.attackTurn_, t.rotation(), t.position(), f.Oponent->position(),
                               Time::deltaTime() * fighterkernel::kAttackTurnRate));
}

// Nothing plays: the chain and the attack end, and a free robot stands idle.
template <class Fighter>
void IdleWhenStill(Fighter& f) {
  if (!f.anim || f.anim->IsPlaying()) return;
  f.SetChain({});
  f.AttackMode = false;
  if (!f.GrabMove && !f.KnockDownRuns()) f.anim->Play("Idle");
}

// The axes move the robot only while nothing else moves it; in contact with the other robot,
// only once the input turns away from the contact.
template <class Fighter>
void MovementGate(Fighter& f) {
  const fighterkernel::MovementGateFlags flags{f.AttackMode,     f.GrabMove,         f.MoveForward,
                                               f.MoveBackward,   f.MoveBackwardFast, f.BeenGrabed,
                                               f.KnockDownRuns()};
  const bool gateClip = f.PlaysAny(RobotClipsOf(fighterkernel::kMovementGateClips));
  if (!fighterkernel::MovementGateOpen(flags, gateClip)) return;
  const fighterkernel::MoveAxes now{f.moveStrightAxis, f.moveLeftRightAxis};
  if (!f.LimitForwardMove || fighterkernel::ContactAllowsInput({f.LastZInput, f.LastXInput}, now))
    f.ApplyInput(f.moveStrightAxis, f.moveLeftRightAxis);
}

// Each punch stage's clips as a set, by stage.
inline constexpr auto kStageClips = [] {
  std::array<RobotClipSet, fighterkernel::kPunchStages.size()> sets{};
  for (std::size_t k = 0; k < sets.size(); ++k)
    for (std::string_view c : fighterkernel::kPunchStages[k].clips)
      sets[k] |= RobotClipSet{1} << RobotClipIndex(c);
  return sets;
}();
static_assert(kStageClips[1] == (RobotClipBit("LeftPunch") | RobotClipBit("LeftPunchDown")));
static_assert(kStageClips[2] == (RobotClipBit("RightPunchI") | RobotClipBit("RightPunchIDown")));
static_assert(kStageClips[3] == (RobotClipBit("LeftPunchI") | RobotClipBit("LeftPunchIDown")));
static_assert(kStageClips[4] == (RobotClipBit("RightPunchII") | RobotClipBit("RightPunchII 1")));

// A chain request whose stage has played is spent.
template <class Fighter>
void ChainClears(Fighter& f) {
  const RobotClipSet playing = OwnPlaying(f);
  f.SetChain(
      fighterkernel::ClearPlayedStagesBy(f.chain(), [playing](const fighterkernel::PunchStage& s) {
        return (playing & kStageClips[static_cast<std::size_t>(s.stage - 1)]) != 0;
      }));
}

// Idle or walking, the torso and the head ease back into their start poses.
template <class Fighter>
void RestPose(Fighter& f) {
  if (!f.PlaysAny(RobotClipBit("Idle") | RobotClipBit("Walk"))) return;
  const float t = Time::deltaTime() * fighterkernel::kRestPoseRate;
  if (f.Torso)
    f.Torso->localRotation = KeptSlerp(f.torsoEase_, f.Torso->localRotation, f.TorsoStart, t);
  if (f.Head) f.Head->localRotation = KeptSlerp(f.headEase_, f.Head->localRotation, f.HeadStart, t);
}

// Idle, walking or blocking: grabbable again, no attack and no clip step.
template <class Fighter>
void IdleWalkDefenceFlags(Fighter& f) {
  if (!f.PlaysAny(RobotClipBit("Idle") | RobotClipBit("Walk") | RobotClipBit("Defence"))) return;
  f.Grabable = true;
  f.AttackMode = false;
  f.MoveForward = false;
  if (f.MoveBackward) f.MBCheck();
  if (!f.Plays("NoGrab")) f.MoveBackwardFast = false;
}

// The input's diagonal slow-down and its heading.
template <class Fighter>
void DiagonalAndHeading(Fighter& f) {
  const fighterkernel::MoveAxes axes{f.moveStrightAxis, f.moveLeftRightAxis};
  const fighterkernel::MoveSpeedState speeds =
      fighterkernel::DiagonalSlowDown({f.moveSpeed, f.moveLRSpeed, f.SpeedDoer, f.iSpeed},
                                      f.moveSpeedStart, f.moveLRSpeedStart, axes);
  f.moveSpeed = speeds.moveSpeed;
  f.moveLRSpeed = speeds.moveLRSpeed;
  f.SpeedDoer = speeds.SpeedDoer;
  f.iSpeed = speeds.iSpeed;
  if (auto angle = fighterkernel::DirectionAngelFor(axes)) f.DirectionAngel = *angle;
}

// The walk clips follow the input's heading: a walk starts from idle, switches between the two
// walks, and stops once the input is released; an attack, the escape shove or a hit reaction
// once started is left to play by all three. `stopBlocking`: the other clips that keep a walk
// from stopping.
template <class Fighter>
void WalkClips(Fighter& f, RobotClipSet stopBlocking) {
  if (!f.anim) return;
  // The heading against the body's facing, needed only while there is speed to walk with.
  const float A = f.iSpeed != 0.0f
                      ? KeptWalkAngle(f.walkAngle_, f.DirectionAngel, f.transform().rotation())
                      : 0.0f;
  // What plays, read once and again after each cross-fade this step starts.
  RobotClipSet playing = OwnPlaying(f);
  const auto plays = [&playing](RobotClip c) { return (playing & c.set) != 0; };
  const auto crossFade = [&f, &playing](std::string_view clip) {
    f.anim->CrossFade(clip, f.AnimSmoothTime);
    playing = OwnPlaying(f);
  };
  // Read once: no rule here starts an attack or a reaction, and none starts a walk over one.
  constexpr RobotClipSet kSpared =
      RobotClipsOf(fighterkernel::kAttackStartClips) | RobotClipsOf(fighterkernel::kReactionClips);
  const bool spared = (playing & kSpared) != 0;
  if (plays("Idle") && f.iSpeed != 0.0f && !plays("Grabed") && !plays("Defence") &&
      !plays("Grab") && !spared) {
    if (!plays("Walk") && fighterkernel::WantsWalk(A, fighterkernel::kWalkStartBounds))
      crossFade("Walk");
    if (!plays("WalkSide") && fighterkernel::WantsWalkSide(A, fighterkernel::kWalkStartBounds))
      crossFade("WalkSide");
  }
  if ((plays("Walk") || plays("WalkSide")) && f.iSpeed != 0.0f && !f.AttackMode && !f.GrabMove &&
      !plays("Grabed") && !plays("Grab") && !spared) {
    if (!plays("Walk") && fighterkernel::WantsWalk(A, fighterkernel::kWalkSwitchBounds))
      crossFade("Walk");
    if (!plays("WalkSide") && fighterkernel::WantsWalkSide(A, fighterkernel::kWalkSwitchBounds))
      crossFade("WalkSide");
  }
  if (!f.GrabInReach && (plays("Walk") || plays("WalkSide")) && f.iSpeed == 0.0f && !f.AttackMode &&
      !f.GrabMove && !spared && (playing & stopBlocking) == 0)
    f.anim->CrossFade("Idle", f.AnimSmoothTime);
}

// The steps the clips ask for: forward (held back in contact, none into a walled robot),
// backward (none against a wall), and the shove back, the same distance every frame whatever
// the frame rate.
template <class Fighter>
void ClipSteps(Fighter& f) {
  Transform& t = f.transform();
  const float dt = Time::deltaTime();
  if (f.MoveForward) {
    const float d =
        fighterkernel::MoveForwardDistance(dt, f.LimitForwardMove, f.IRC && f.IRC->Walled);
    if (d != 0.0f) t.Translate({0.0f, 0.0f, d}, Space::Self);
  }
  if (f.MoveBackward) {
    const float d = fighterkernel::MoveBackwardDistance(dt, f.Walled);
    if (d != 0.0f) t.Translate({0.0f, 0.0f, d}, Space::Self);
  }
  if (f.MoveBackwardFast)
    t.Translate({0.0f, 0.0f, fighterkernel::kMoveBackwardFastStep}, Space::Self);
}

// The grapple-choice icons of a ready hold follow the stick; outside a hold they go off.
// `keepIcons`: a hold that leaves the icons as they are.
template <class Fighter>
void GrappleIcons(Fighter& f, bool keepIcons) {
  std::optional<fighterkernel::GrappleIcon> icon = fighterkernel::GrappleIcon::None;
  if (f.GrabMove && f.Plays("GrabLoop")) {
    if (keepIcons) return;
    icon = fighterkernel::GrappleIconFor({f.moveStrightAxis, f.moveLeftRightAxis});
  }
  if (!icon) return;
  SetActiveIfOn(f.UiPunch, *icon == fighterkernel::GrappleIcon::UiPunch);
  SetActiveIfOn(f.UiSlam, *icon == fighterkernel::GrappleIcon::UiSlam);
  SetActiveIfOn(f.UiDDT, *icon == fighterkernel::GrappleIcon::UiDDT);
}

// --- Timed waits ----------------------------------------------------------------------------
// Waits `seconds` of game time, then runs `then`. The waits below are plain functions over this
// lambda: clang 14 under -fsanitize=function cannot emit a coroutine that is a free function
// placed in a section of its own (a template's, an inline function's, or any function's under
// the fuzz build's coverage counters): "Cannot represent a difference across sections". A
// lambda's call operator is a member, which it leaves alone.
inline constexpr auto AfterSeconds = [](double seconds, auto then) -> Routine {
  co_await Seconds(seconds);
  then();
};

// The reversal bar hides half a second after the set-up.
template <class Fighter>
Routine WaitDeative(Fighter& f) {
  return AfterSeconds(0.5, [&f] {
    if (f.GrabBarSafe) f.GrabBarSafe->gameObject().SetActive(false);
    if (f.GrabBarHandle) f.GrabBarHandle->gameObject().SetActive(false);
  });
}

// The computer stops wandering and approaches again.
template <class Fighter>
Routine ApproachAfter(Fighter& f, double seconds) {
  return AfterSeconds(seconds, [&f] {
    f.Vander = false;
    f.GetClose = true;
    f.StartGetClose = false;
  });
}

// The grab probe reaches out for 0.3 s.
template <class Fighter>
Routine WaitGrabCol(Fighter& f) {
  return AfterSeconds(0.3, [&f] {
    if (f.GrabCol) f.GrabCol->SetActive(false);
    f.GrabInReach = false;
  });
}

// The computer's next block decision waits a second.
template <class Fighter>
Routine WaitAiDefence(Fighter& f) {
  return AfterSeconds(1.0, [&f] { f.AiDefence = false; });
}

// A grab's short wait; nothing follows it.
inline Routine WaitGrab() {
  return AfterSeconds(0.075, [] {});
}

// Against a wall the robot is walled (in play); against the other robot it stops, and its input
// is held back until it turns away from the contact.
template <class Fighter>
void ContactBegins(Fighter& f, Collision& c) {
  if (!c.gameObject) return;
  if (c.gameObject->CompareTag("Walls")) {
    if (f.PlayTime()) f.Walled = true;
  } else if (c.gameObject->CompareTag(OtherRobotTag(f.Player))) {
    f.iSpeed = 0;
    f.LimitForwardMove = true;
    f.LastXInput = f.moveLeftRightAxis;
    f.LastZInput = f.moveStrightAxis;
  }
}

template <class Fighter>
void ContactEnds(Fighter& f, Collision& c) {
  if (!c.gameObject) return;
  if (c.gameObject->CompareTag("Walls")) {
    if (f.PlayTime()) f.Walled = false;
  } else if (c.gameObject->CompareTag(OtherRobotTag(f.Player))) {
    f.LimitForwardMove = false;
  }
}

// The other robot has left this robot's range; the computer gives up its attack as it goes.
template <class Fighter>
void RangeLeft(Fighter& f, Collider& other) {
  if (f.Player) {
    f.PlayerInRange = false;
    return;
  }
  if (other.gameObject().name == "Range") {
    f.PlayerInRange = false;
    f.AiFalse();
  }
}

// The computer's jab: it stops wandering, closes in and swings its left.
template <class Fighter>
void ComputerJab(Fighter& f) {
  if (f.Player || !f.PlayTime()) return;
  f.Vander = false;
  f.GetClose = true;
  if (f.anim) f.anim->CrossFade("LeftPunch", f.AnimSmoothTime);
  f.CanHurtLeft = true;
  f.AttackMode = true;
}

// The computer's attack ends: no attack, no step forward, no chain.
template <class Fighter>
void EndComputerAttack(Fighter& f) {
  f.AttackMode = false;
  f.MBCheck();
  if (!f.Plays("NoGrab")) f.MoveBackwardFast = false;
  f.MoveForward = false;
  f.SetChain({});
}

// The grab press; a press that opens or uses the grapple choice stops the choice's timer.
template <class Fighter>
void GrabPress(Fighter& f) {
  Animation* choiceTimer = f.gameManager ? f.gameManager->ActionUITimerAnim.get() : nullptr;
  const bool holding = f.GrabMove;
  const bool choiceOpen = f.GrabMove && f.DoGrapple;
  f.PlayerGrabAttack();
  if (choiceTimer && choiceTimer->IsPlaying() &&
      fighterkernel::GrabPressStopsChoiceTimer(holding, choiceOpen, f.GrabMove && f.DoGrapple))
    choiceTimer->Stop();
}

// A knock-down stage that has played out goes on in its loop.
template <class Fighter>
void GoToStageLoop(Fighter& f) {
  if (!f.anim) return;
  const std::optional<std::string_view> loop = fighterkernel::StageLoopFor(
      {f.Plays("KDStage1"), f.Plays("KDStage1Loop"), f.Plays("KDStage2"), f.Plays("KDStage2Loop"),
       f.Plays("KDStage3")});
  if (loop) f.anim->CrossFade(*loop, 2.0f * f.AnimSmoothTime);
}

// The position reset, with the torso and the head back in their start poses.
template <class Fighter>
void InGameReset(Fighter& f) {
  f.ResetPositionState();
  if (f.Head) f.Head->localRotation = f.HeadStart;
  if (f.Torso) f.Torso->localRotation = f.TorsoStart;
}

}  // namespace krl::fighter

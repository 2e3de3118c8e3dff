#pragma once
// Steps the match fighter and the training fighter run alike, over the fields and operations both
// name the same. Each fighter keeps the operation in its own table and calls the step from it,
// and its frame step names the shared steps in its own order, so that where the two fighters
// differ the difference stays in the fighter. A step that reads a fighter's private members is
// befriended by both fighters.
#include <optional>
#include <string_view>

#include "fighter/ClipSlots.h"
#include "fighter/FighterClips.h"
#include "fighter/kernel/Chance.h"
#include "fighter/kernel/Grapple.h"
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
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace krl::fighter {

inline std::string_view OtherRobotTag(bool player) { return player ? "Oponent" : "Player"; }

inline void SetActiveIfOn(const Ref<GameObject>& go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

inline void PlayOn(const Ref<Animation>& a, std::string_view clip) {
  if (a) a->Play(clip);
}

// Turns `t` about the vertical axis to face `target`.
inline void FaceAbout(Transform& t, const Transform& target) {
  t.SetRotation(fighterkernel::FacingToward(t.position(), target.position(), t.rotation()));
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
bool PlaysAny(const Fighter& f, RobotClipSet clips) {
  return (PlayingClips(f.anim.get(), f.ownSlots_) & clips) != 0;
}

template <class Fighter>
bool OtherPlaysAny(const Fighter& f, RobotClipSet clips) {
  return (PlayingClips(f.OponentAC.get(), f.otherSlots_) & clips) != 0;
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
  PlayOn(f.ActionUI, "ActionUIOut");
  PlayOn(held.anim, "GrabReverse");
  PlayOn(f.anim, "GrabReversed");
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
      t.SetRotation(fighterkernel::TurnToward(t.rotation(), t.position(), f.Oponent->position(),
                                              Time::deltaTime() * fighterkernel::kMoveTurnRate));
    }
    const fighterkernel::WalkDirection walk =
        fighterkernel::WalkDirectionFor(f.DirectionAngel, t.eulerAngles().y);
    f.MovingToward = walk.MovingToward;
    f.iSpeed = walk.iSpeed;
    f.WalkAnimationSpeed = walk.WalkAnimationSpeed;
    if (f.anim) {
      if (AnimationState* s = f.anim->GetState("Walk"); s && s->speed != f.WalkAnimationSpeed)
        s->speed = f.WalkAnimationSpeed;
      if (f.Oponent) {
        const auto side = fighterkernel::WalkSideSpeed(
            fighterkernel::QuadrantOf(t.position(), f.Oponent->position()), sideInput);
        AnimationState* s = f.anim->GetState("WalkSide");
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
  t.SetRotation(fighterkernel::TurnToward(t.rotation(), t.position(), f.Oponent->position(),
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

// A chain request whose stage has played is spent.
template <class Fighter>
void ChainClears(Fighter& f) {
  f.SetChain(fighterkernel::ClearPlayedStages(
      f.chain(), [&f](std::string_view c) { return f.PlaysNamed(c); }));
}

// Idle or walking, the torso and the head ease back into their start poses.
template <class Fighter>
void RestPose(Fighter& f) {
  if (!(f.Plays("Idle") || f.Plays("Walk"))) return;
  const float t = Time::deltaTime() * fighterkernel::kRestPoseRate;
  if (f.Torso) f.Torso->localRotation = Quat::Slerp(f.Torso->localRotation, f.TorsoStart, t);
  if (f.Head) f.Head->localRotation = Quat::Slerp(f.Head->localRotation, f.HeadStart, t);
}

// Idle, walking or blocking: grabbable again, no attack and no clip step.
template <class Fighter>
void IdleWalkDefenceFlags(Fighter& f) {
  if (!(f.Plays("Idle") || f.Plays("Walk") || f.Plays("Defence"))) return;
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
// walks, and stops once the input is released. `noGrabHolds`: the shove back from a refused
// grab keeps the robot from starting or switching a walk; `stopBlocking`: the clips that keep a
// walk from stopping.
template <class Fighter>
void WalkClips(Fighter& f, bool noGrabHolds, RobotClipSet stopBlocking) {
  if (!f.anim) return;
  const float A = fighterkernel::WalkAngle(f.DirectionAngel, f.transform().rotation());
  const bool noGrab = noGrabHolds && f.Plays("NoGrab");
  if (f.Plays("Idle") && f.iSpeed != 0.0f && !f.Plays("Grabed") && !f.Plays("Defence") &&
      !f.Plays("Grab") && !noGrab) {
    if (!f.Plays("Walk") && fighterkernel::WantsWalk(A, fighterkernel::kWalkStartBounds))
      f.anim->CrossFade("Walk", f.AnimSmoothTime);
    if (!f.Plays("WalkSide") && fighterkernel::WantsWalkSide(A, fighterkernel::kWalkStartBounds))
      f.anim->CrossFade("WalkSide", f.AnimSmoothTime);
  }
  if ((f.Plays("Walk") || f.Plays("WalkSide")) && f.iSpeed != 0.0f && !f.AttackMode &&
      !f.GrabMove && !f.Plays("Grabed") && !f.Plays("Grab") && !noGrab) {
    if (!f.Plays("Walk") && fighterkernel::WantsWalk(A, fighterkernel::kWalkSwitchBounds))
      f.anim->CrossFade("Walk", f.AnimSmoothTime);
    if (!f.Plays("WalkSide") && fighterkernel::WantsWalkSide(A, fighterkernel::kWalkSwitchBounds))
      f.anim->CrossFade("WalkSide", f.AnimSmoothTime);
  }
  if (!f.GrabInReach && (f.Plays("Walk") || f.Plays("WalkSide")) && f.iSpeed == 0.0f &&
      !f.AttackMode && !f.GrabMove && !f.PlaysAny(stopBlocking))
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

// The reversal bar hides half a second after the set-up.
template <class Fighter>
Routine WaitDeative(Fighter& f) {
  co_await Seconds(0.5);
  if (f.GrabBarSafe) f.GrabBarSafe->gameObject().SetActive(false);
  if (f.GrabBarHandle) f.GrabBarHandle->gameObject().SetActive(false);
}

// The computer stops wandering and approaches again.
template <class Fighter>
Routine ApproachAfter(Fighter& f, double seconds) {
  co_await Seconds(seconds);
  f.Vander = false;
  f.GetClose = true;
  f.StartGetClose = false;
}

// The grab probe reaches out for 0.3 s.
template <class Fighter>
Routine WaitGrabCol(Fighter& f) {
  co_await Seconds(0.3);
  if (f.GrabCol) f.GrabCol->SetActive(false);
  f.GrabInReach = false;
}

// The computer's next block decision waits a second.
template <class Fighter>
Routine WaitAiDefence(Fighter& f) {
  co_await Seconds(1.0);
  f.AiDefence = false;
}

// A grab's short wait; nothing follows it.
inline Routine WaitGrab() { co_await Seconds(0.075); }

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

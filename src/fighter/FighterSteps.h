#pragma once
// Steps the match fighter and the training fighter run alike, over the fields and operations both
// name the same. Each fighter keeps the operation in its own table and calls the step from it,
// so that where the two fighters differ the difference stays in the fighter.
#include <optional>
#include <string_view>

#include "fighter/kernel/Grapple.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace krl::fighter {

inline std::string_view OtherRobotTag(bool player) { return player ? "Oponent" : "Player"; }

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

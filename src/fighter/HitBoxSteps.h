/*
 * Ties a robot's hit box to the rest of the bout and carries out what a contact does to both
 * robots. Start launches the derived hit box's Wait chain, whose steps here find the partners and
 * lend each body to the other robot for a moment. Until the references are filled, Ready keeps
 * ResolvePunch from answering. A fist goes through ResolvePunch, a grab probe through RefuseHold
 * or TakeHold, and these act directly on the clips and flags of the robots.
 */
#pragma once
// The members of the hit box's shared part (HitBox.h). Only the hit boxes' source files include
// this, where their fighters, cameras and directors are complete.
#include <string_view>

#include "fighter/FXManager.h"
#include "fighter/FighterSteps.h"
#include "fighter/HitBox.h"
#include "fighter/kernel/Movement.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace krl {

template <class Robot, class CameraRig, class Director>
void HitBox<Robot, CameraRig, Director>::Start() {
  // The routine is asked for by name because this template declares no Wait: the derived hit box
  // supplies it through its operation table.
  StartRoutine("Wait");
  fx = fighter::FindComponentOn<FXManager>(world(), "HitClips");
}

template <class Robot, class CameraRig, class Director>
bool HitBox<Robot, CameraRig, Director>::Ready() const {
  // CT and fx are not asked for, so a missing camera or "HitClips" object does not hold contacts
  // back.
  return ThisIR && OponentIR && OponentAC && ThisAC && gameManager;
}

template <class Robot, class CameraRig, class Director>
std::optional<fighterkernel::HitResolution> HitBox<Robot, CameraRig, Director>::ResolvePunch() {
  if (!Ready()) return std::nullopt;
  Robot& self = *ThisIR;
  const Robot& attacker = *OponentIR;
  const Animation& selfAC = *ThisAC;
  const Animation& attackerAC = *OponentAC;
  // Either guard clip counts, so a robot still playing DefenceHit is guarding when the next fist
  // arrives.
  const fighterkernel::HitContext ctx{self.BeenGrabed || self.GrabMove,
                                      selfAC.IsPlaying("Defence") || selfAC.IsPlaying("DefenceHit"),
                                      attacker.CanHurtRight, attacker.CanHurtLeft};
  const fighterkernel::HitResolution res = fighterkernel::ResolvePunchHit(
      ctx,
      fighterkernel::AttackerRowClips([&](std::string_view c) { return attackerAC.IsPlaying(c); }));
  // Held or holding: nothing happens, not even the turn to face.
  if (res.ignored) return std::nullopt;
  Transform& t = self.transform();
  t.SetRotation(
      fighterkernel::FacingToward(t.position(), attacker.transform().position(), t.rotation()));
  return res;
}

template <class Robot, class CameraRig, class Director>
Routine HitBox<Robot, CameraRig, Director>::WaitDoGrapple() {
  co_await Seconds(0.5);
  if (OponentIR) OponentIR->DoGrapple = true;
}

template <class Robot, class CameraRig, class Director>
void HitBox<Robot, CameraRig, Director>::RefuseHold() {
  Robot& self = *ThisIR;
  const Robot& grabber = *OponentIR;
  // The robot's own frame step watches for this clip: while NoGrab plays, NoGrabStagger holds the
  // approach off and ClipSteps leaves MoveBackwardFast standing.
  ThisAC->CrossFade("NoGrab", self.AnimSmoothTime);
  OponentAC->CrossFade("Grab", grabber.AnimSmoothTime);
  fighter::FaceAbout(self.transform(), grabber.transform());
}

template <class Robot, class CameraRig, class Director>
void HitBox<Robot, CameraRig, Director>::TakeHold(Collider& probe) {
  Robot& self = *ThisIR;
  Robot& grabber = *OponentIR;
  Transform& t = self.transform();
  // Turned before SetPosition moves this robot to GrabPos, so the facing comes from where the two
  // stood at the contact.
  fighter::FaceAbout(t, grabber.transform());
  grabber.GrabInReach = true;
  ThisAC->Stop();
  ThisAC->SetEnabled(false);
  self.MoveBackwardFalse();
  self.MoveForwardFalse();
  self.Vander = false;
  if (grabber.GrabPos) t.SetPosition(grabber.GrabPos->position());
  // The new parent is the probe's parent, not the probe, so the body follows whatever carries the
  // probe.
  if (self.TransObject) self.TransObject->SetParent(probe.gameObject().transform().parent());
  grabber.CamGrabMoveIn = true;
  OponentAC->Stop();
  OponentAC->Play("Grabed");
  grabber.GrabMove = true;
}

template <class Robot, class CameraRig, class Director>
void HitBox<Robot, CameraRig, Director>::FindPartners() {
  World& w = world();
  CT = fighter::FindComponentOn<CameraRig>(w, "Camera Switcher");
  gameManager = fighter::FindComponentOn<Director>(w, "GameManager");
  // Player must be set before this step, since it decides which tag to look for. If no object
  // carries the tag, OponentAC and OponentIR stay unset and Ready stays false.
  if (GameObject* other = w.FindWithTag(Player ? "Oponent" : "Player")) {
    OponentAC = other->GetComponent<Animation>();
    OponentIR = other->template GetComponent<Robot>();
  }
}

template <class Robot, class CameraRig, class Director>
void HitBox<Robot, CameraRig, Director>::IgnoreOwnProbe() {
  if (!ThisIR || !ThisIR->GrabCol) return;
  BoxCollider* own = gameObject().template GetComponent<BoxCollider>();
  BoxCollider* probe = ThisIR->GrabCol->template GetComponent<BoxCollider>();
  if (own && probe) Physics::IgnoreCollision(*own, *probe);
}

template <class Robot, class CameraRig, class Director>
void HitBox<Robot, CameraRig, Director>::OwnBodyOnOponent() {
  // OwnBodyHome has to follow, or this robot's body would go on hanging under the other robot's
  // transform.
  if (ThisIR && ThisIR->TransObject && OponentIR)
    ThisIR->TransObject->SetParent(&OponentIR->transform());
  if (OponentAC) OponentAC->SetEnabled(true);
}

template <class Robot, class CameraRig, class Director>
void HitBox<Robot, CameraRig, Director>::OwnBodyHome() {
  if (ThisIR && ThisIR->TransObject && ThisIR->Root)
    ThisIR->TransObject->SetParent(ThisIR->Root.get());
}

template <class Robot, class CameraRig, class Director>
void HitBox<Robot, CameraRig, Director>::OponentBodyOnOwn() {
  if (OponentIR && OponentIR->TransObject && ThisIR)
    OponentIR->TransObject->SetParent(&ThisIR->transform());
  if (ThisAC) ThisAC->SetEnabled(true);
}

template <class Robot, class CameraRig, class Director>
void HitBox<Robot, CameraRig, Director>::OponentBodyHomeAndMeasure() {
  if (OponentIR && OponentIR->TransObject && OponentIR->Root)
    OponentIR->TransObject->SetParent(OponentIR->Root.get());
  if (gameManager && ThisIR && OponentIR) {
    gameManager->FOY = ThisIR->transform().localPosition.y;
    gameManager->FPY = OponentIR->transform().localPosition.y;
  }
}

}  // namespace krl

#pragma once
// A robot's hit box: the trigger on its body that decides what a fist or a grab probe of the
// other robot does when it arrives. Punches are resolved by the hit table (fighter/kernel); the
// grab contact is handed on to the grab rules. "This robot" is the one that owns the hit box,
// "the attacker" the other one.
#include "fighter/HitBox.h"

namespace krl {

class Collider;
class iRobotController;
class CameraTarget;
class FighterDirector;

extern template class HitBox<iRobotController, CameraTarget, FighterDirector>;

class FistHit : public HitBox<iRobotController, CameraTarget, FighterDirector> {
 public:
  int PunchingDefenceCounter = 0;

  void OnTriggerEnter(Collider& other) override;

  // One fist contact, by the hit table.
  void PunchHit();
  // Ends this robot's own attack.
  void ThisIrFalse();
  void RandomFX();

  // The computer's blocking spell ends 15 s of real time after its latest start.
  Routine WaitPunchDefence();

  // The start-up chain, 0.8 s in all: find the partners, settle the two bodies, measure the rest
  // heights for the director.
  Routine Wait();
  void SetUpPlayer();
  Routine WaitSetUpPlayer();
  Routine SetUpOponent();
  Routine WaitSetUpOponent();

  KRL_OPS(FistHit, Component, KRL_OP(FistHit, PunchHit), KRL_OP(FistHit, ThisIrFalse),
          KRL_OP(FistHit, RandomFX), KRL_OP(FistHit, WaitPunchDefence), KRL_OP(FistHit, Wait),
          KRL_OP(FistHit, SetUpPlayer), KRL_OP(FistHit, WaitSetUpPlayer),
          KRL_OP(FistHit, SetUpOponent), KRL_OP(FistHit, WaitSetUpOponent),
          KRL_OP(FistHit, WaitDoGrapple))
  KRL_REFS(FistHit, Component, KRL_REF(ThisAC), KRL_REF(ThisIR), KRL_FINDS(fx, "HitClips"),
           KRL_PLAYS(ThisAC, "Defence", "DefenceHit"))

 private:
  // The grab probe's contact: it comes with the grab rules.
  void GrabHit(Collider& probe);
};

}  // namespace krl

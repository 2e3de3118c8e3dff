#pragma once
// A training robot's hit box: the trigger on its body that turns the other robot's fist and grab
// probe contacts into fight events, through the shared hit table, with the training's counters
// and session rules. The computer's hit box also runs the scene's fighter set-up chain, in real
// time, so that a paused or slowed start still starts both fighters. "This robot" owns the hit
// box, "the attacker" is the other one.
#include "fighter/HitBox.h"

namespace krl {

class Collider;
class iRobotControllerTC;
class CameraTargetTC;
class FighterDirector;

extern template class HitBox<iRobotControllerTC, CameraTargetTC, FighterDirector>;

class FistHitTC : public HitBox<iRobotControllerTC, CameraTargetTC, FighterDirector> {
 public:
  void OnTriggerEnter(Collider& other) override;

  void PunchHit();
  void ThisIrFalse();

  // The set-up chain, in real time: the player's fighter starts at 0.5 s, the computer's at
  // 0.6 s, and the rest heights are measured at 0.8 s.
  Routine Wait();
  void SetUpPlayer();
  Routine WaitSetUpPlayer();
  Routine SetUpOponent();
  Routine WaitSetUpOponent();

  KRL_OPS(FistHitTC, Component, KRL_OP(FistHitTC, PunchHit), KRL_OP(FistHitTC, ThisIrFalse),
          KRL_OP(FistHitTC, Wait), KRL_OP(FistHitTC, SetUpPlayer),
          KRL_OP(FistHitTC, WaitSetUpPlayer), KRL_OP(FistHitTC, SetUpOponent),
          KRL_OP(FistHitTC, WaitSetUpOponent), KRL_OP(FistHitTC, WaitDoGrapple))
  KRL_REFS(FistHitTC, Component, KRL_REF(ThisAC), KRL_REF(ThisIR), KRL_FINDS(fx, "HitClips"),
           KRL_PLAYS(ThisAC, "Defence", "DefenceHit", "NoGrab", "Grab", "Grabed"))

 private:
  void GrabHit(Collider& probe);
};

}  // namespace krl

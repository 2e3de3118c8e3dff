#pragma once
// The fight camera, on the object "Camera Switcher": after every frame it frames both robots
// from an offset with a damped follow, widens its field of view as they move apart, switches
// between the front view and the two side views as they circle (each switch locked for 0.5 s),
// runs the action-camera shots of holds, slams and knock-downs, eases the time scale back after a
// hit slow motion and keeps the focus and the near clip plane in step with play.
#include "fighter/FightCamera.h"

namespace krl {

class FighterDirector;
class iRobotController;

extern template class FightCamera<iRobotController, FighterDirector>;

class CameraTarget : public FightCamera<iRobotController, FighterDirector> {
 public:
  bool ReplayActionCam = false;

  void Start() override;
  void LateUpdate() override;

  void Reset();
  void PlaySNR();
  Routine Initiate();
  void Zoom(float dt, const std::optional<fighterkernel::Framing>& framing);

  KRL_OPS(CameraTarget, Component, KRL_OP(CameraTarget, Reset), KRL_OP(CameraTarget, PlaySNR),
          KRL_OP(CameraTarget, WaitTurn), KRL_OP(CameraTarget, Initiate))
  KRL_REFS(CameraTarget, Component, KRL_REF(cam), KRL_REF(ActionCamHolder), KRL_REF(ActionCam),
           KRL_REF(PeopleFlash), KRL_REF(PeopleFlashSPR), KRL_REF(CamInside), KRL_REF(DOF),
           KRL_PLAYS(ActionCam, "PlayerGrabIn", "PlayerGrabOut", "CamPlayerSlamRT", "CamKD2",
                     "CamSetZero"),
           KRL_PLAYS_LISTED(ActionClips, ActionCam), KRL_PLAYS(PeopleFlash, "PeopleFlash"),
           KRL_PLAYS_LISTED(StartNextRound, CamInside))

 private:
  void FocusAndClip();
  void ViewRules();
  void ActionShots();
  void ReplayShot();
  void HolderRest();
  void KnockDownShot();
  bool PlayTimeOrReplay() const;
  bool ReplayRunning() const;
};

}  // namespace krl

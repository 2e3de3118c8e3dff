#pragma once
// The training scene's fight camera, on the object "Camera Switcher": after every frame it follows
// the two robots, zooms with their spread, switches between the front and the side views, runs
// the action-camera shots of holds, grapples and knock-downs and eases the time scale back after
// a slow-motion hit. Its rules are the shared camera kernel's; unlike the arena's camera it has no
// replay, its reset plays no shot, and session 8 shows no knock-down shot.
#include <string>

#include "fighter/FightCamera.h"

namespace krl {

class FighterDirector;
class iRobotControllerTC;

extern template class FightCamera<iRobotControllerTC, FighterDirector>;

class CameraTargetTC : public FightCamera<iRobotControllerTC, FighterDirector> {
 public:
  void Start() override;
  void LateUpdate() override;

  void Reset();
  void PlaySNR();
  Routine Initiate();
  // What the training director asks of the camera by name: easing the time scale or not, an
  // action-camera shot from its start, and the return to the start pose.
  void DoTimeScaleOn() { DoTimeScale = true; }
  void DoTimeScaleOff() { DoTimeScale = false; }
  void CamAction(std::string clip);
  void TargetToStart();

  void Zoom(float dt, const std::optional<fighterkernel::Framing>& framing);

  // `Initiate` has found the two robots: until then the camera does nothing, whatever `targets`
  // the scene gave it.
  bool Initiated() const { return initiated_; }

  KRL_OPS(CameraTargetTC, Component, KRL_OP(CameraTargetTC, Reset), KRL_OP(CameraTargetTC, PlaySNR),
          KRL_OP(CameraTargetTC, WaitTurn), KRL_OP(CameraTargetTC, Initiate),
          KRL_OP(CameraTargetTC, DoTimeScaleOn), KRL_OP(CameraTargetTC, DoTimeScaleOff),
          KRL_OP(CameraTargetTC, CamAction), KRL_OP(CameraTargetTC, TargetToStart))
  KRL_REFS(CameraTargetTC, Component, KRL_REF(cam), KRL_REF(ActionCamHolder), KRL_REF(ActionCam),
           KRL_REF(PeopleFlash), KRL_REF(PeopleFlashSPR), KRL_REF(CamInside), KRL_REF(DOF),
           KRL_PLAYS(ActionCam, "PlayerGrabIn", "PlayerGrabOut", "CamKD2", "CamSetZero"),
           KRL_PLAYS_LISTED(ActionClips, ActionCam), KRL_PLAYS(PeopleFlash, "PeopleFlash"),
           KRL_PLAYS_LISTED(StartNextRound, CamInside))

 private:
  void FocusAndClip();
  void ViewRules();
  void ActionShots();
  void HolderRest();
  void KnockDownShot();

  bool initiated_ = false;
};

}  // namespace krl

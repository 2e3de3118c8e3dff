#pragma once
// The fight camera, on the object "Camera Switcher": after every frame it frames both robots
// from an offset with a damped follow, widens its field of view as they move apart, switches
// between the front view and the two side views as they circle (each switch locked for 0.5 s),
// runs the action-camera shots of holds, slams and knock-downs, eases the time scale back after a
// hit slow motion and keeps the focus and the near clip plane in step with play.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace krl {

class Transform;
class GameObject;
class Animation;
class Camera;
class DepthOfField;
class FighterDirector;
class iRobotController;

class CameraTarget : public Component {
 public:
  std::vector<Ref<Transform>> targets;  // the player's and then the computer's CamTargetTS
  Vec3 offset;
  float smoothTime = 0.5f;
  Vec3 velocity;
  float minZoom = 40.0f;
  float maxZoom = 10.0f;
  float zoomLimiter = 50.0f;
  Ref<Camera> cam;
  Ref<iRobotController> OponentIR;
  Ref<iRobotController> PlayerIR;
  float StartOffSetZ = 0.0f;
  float StartOffSetX = 0.0f;
  Ref<Transform> ActionCamHolder;
  Ref<Animation> ActionCam;
  Ref<Animation> PeopleFlash;
  // The audience flash picture; the platform has no sprite renderer, so the flash object itself
  // stands for it and hiding it switches that object off.
  Ref<GameObject> PeopleFlashSPR;
  bool ActionCamIn = false;
  bool ActionCamAction = false;
  std::vector<std::string> ActionClips;  // slam shots, by clip name
  Vec3 Zero;                             // rest local position and rotation of the holder
  Ref<Animation> PlayerAC;
  Ref<Animation> OponentAC;
  Vec3 NewVec;
  Vec3 PosHelper;
  bool TurnRight = false;
  bool TurnLeft = false;
  bool Turn = true;
  Ref<Transform> TargetTS1;  // the player's robot
  Ref<Transform> TargetTS2;  // the computer's robot
  Ref<FighterDirector> gameManager;
  bool ReplayActionCam = false;
  bool DoTimeScale = true;
  std::vector<std::string> StartNextRound;  // start-next-round shots, by clip name
  Ref<Animation> CamInside;
  Vec3 StartPos;
  float StartDamp = 0.0f;
  Ref<Transform> DOF;
  Ref<DepthOfField> DOFC;
  bool Do = true;

  void Start() override;
  void LateUpdate() override;

  void Reset();
  void PlaySNR();
  Routine WaitTurn();
  Routine Initiate();

  // The framing steps of the frame, also used by tests.
  void Move(float dt);
  void Zoom(float dt);
  Vec3 GetCenterPoint() const;
  float GetGreatestDistance() const;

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

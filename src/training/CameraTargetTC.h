#pragma once
// The training scene's fight camera, on the object "Camera Switcher": after every frame it follows
// the two robots, zooms with their spread, switches between the front and the side views, runs
// the action-camera shots of holds, grapples and knock-downs and eases the time scale back after
// a slow-motion hit. Its rules are the shared camera kernel's; unlike the arena's camera it has no
// replay, its reset plays no shot, and session 8 shows no knock-down shot.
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
class TCGM;
class iRobotControllerTC;

class CameraTargetTC : public Component {
 public:
  std::vector<Ref<Transform>> targets;  // the robots' CamTargetTS, appended by Initiate
  Vec3 offset;
  float smoothTime = 0.5f;
  Vec3 velocity;
  float minZoom = 40.0f;
  float maxZoom = 10.0f;
  float zoomLimiter = 50.0f;
  Ref<Camera> cam;
  Ref<iRobotControllerTC> OponentIR;
  Ref<iRobotControllerTC> PlayerIR;
  float StartOffSetZ = 0.0f;
  float StartOffSetX = 0.0f;
  Ref<Transform> ActionCamHolder;
  Ref<Animation> ActionCam;
  Ref<Animation> PeopleFlash;
  // The flash picture; the platform has no sprite renderer, so its object stands for it.
  Ref<GameObject> PeopleFlashSPR;
  bool ActionCamIn = false;
  bool ActionCamAction = false;
  std::vector<std::string> ActionClips;
  Vec3 Zero;
  Ref<Animation> PlayerAC;
  Ref<Animation> OponentAC;
  Vec3 NewVec;
  Vec3 PosHelper;
  bool TurnRight = false;
  bool TurnLeft = false;
  bool Turn = true;
  Ref<Transform> TargetTS1;  // the player's robot
  Ref<Transform> TargetTS2;  // the computer's robot
  Ref<TCGM> gameManager;
  bool DoTimeScale = true;
  std::vector<std::string> StartNextRound;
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
  // What the training director asks of the camera by name: easing the time scale or not, an
  // action-camera shot from its start, and the return to the start pose.
  void DoTimeScaleOn() { DoTimeScale = true; }
  void DoTimeScaleOff() { DoTimeScale = false; }
  void CamAction(std::string clip);
  void TargetToStart();

  void Move(float dt);
  void Zoom(float dt);
  Vec3 GetCenterPoint() const;
  float GetGreatestDistance() const;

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

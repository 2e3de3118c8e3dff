#pragma once
// What the arena's fight camera and the training center's have in common: the fields both name
// the same, and the framing steps and the view-switch lock, which run alike in both. `Robot` is
// the scene's fighter, `Director` the scene's director. Each camera keeps its own frame, its own
// operation table and the steps that differ (the replay, the session rules, the reset), so that
// what sets the two apart stays in the camera itself.
//
// The members are defined beside the camera steps (FightCameraSteps.h) and made once for each
// camera in that camera's source file.
#include <optional>
#include <string>
#include <vector>

#include "fighter/ClipSlots.h"
#include "fighter/kernel/CameraRules.h"
#include "fighter/kernel/KeptAnswer.h"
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

template <class Robot, class Director>
class FightCamera : public Component {
 public:
  std::vector<Ref<Transform>> targets;  // the player's and then the computer's CamTargetTS
  Vec3 offset;
  float smoothTime = 0.5f;
  Vec3 velocity;
  float minZoom = 40.0f;
  float maxZoom = 10.0f;
  float zoomLimiter = 50.0f;
  Ref<Camera> cam;
  Ref<Robot> OponentIR;
  Ref<Robot> PlayerIR;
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
  std::vector<std::string> ActionClips;  // grapple and slam shots, by clip name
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
  Ref<Director> gameManager;
  bool DoTimeScale = true;
  std::vector<std::string> StartNextRound;  // start-next-round shots, by clip name
  Ref<Animation> CamInside;
  Vec3 StartPos;
  float StartDamp = 0.0f;
  Ref<Transform> DOF;
  Ref<DepthOfField> DOFC;
  bool Do = true;

  // What the frame steps keep between frames: the robot clips playing on PlayerAC and OponentAC,
  // and the angles of the action camera holder's rotation.
  fighter::ClipSlots playerClips_, oponentClips_;
  fighterkernel::KeptAnswer<4, Vec3> holderAngles_;

  // A view switch locks the next one for a moment, so that robots circling on the border of two
  // views do not make the camera jump back and forth.
  Routine WaitTurn();

  // The framing steps of the frame, also used by tests. A frame finds its framing once and hands
  // it to the follow and the zoom.
  std::optional<fighterkernel::Framing> FindFraming() const;
  void Move(float dt, const std::optional<fighterkernel::Framing>& framing);
  Vec3 GetCenterPoint() const;
  float GetGreatestDistance() const;
};

}  // namespace krl

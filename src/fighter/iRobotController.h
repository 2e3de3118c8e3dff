#pragma once
// The fighter: one component on each robot of an arena. The same class drives the player's robot
// (`Player` true: controller bindings and the on-screen controls) and the computer's robot. All it
// does goes through the robot's named clips: it plays and cross-fades them, asks which play, and
// reacts to the events placed in them, which call its operations by name (see FighterClips.h).
//
// The director, the hit boxes and the fight camera read and write these fields directly, so they
// are public and keep the names the rest of the game uses.
#include <string>
#include <string_view>
#include <vector>

#include "fighter/ClipSlots.h"
#include "fighter/FighterClips.h"
#include "fighter/kernel/Difficulty.h"
#include "fighter/kernel/KeptAnswer.h"
#include "fighter/kernel/Movement.h"
#include "fighter/kernel/Punches.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace krl {

class Animation;
class Transform;
class GameObject;
class Rigidbody;
class SphereCollider;
class Collider;
struct Collision;
class FighterDirector;
class CameraTarget;
class FistHit;
class FXManager;
class GPUITriggers;

// The fields the match fighter and the training fighter both name, with their constructor values.
// `Reset` and `InGameReset` work on these.
struct RobotFighterState {
  // --- Identity and difficulty
  bool Player = false;
  fighterkernel::ParsedDifficulty Difficaulty;
  float DifficaultAmount = 0;
  float StartTime = 12;

  // --- Input and movement
  std::string moveInputAxis = "Vertical";
  std::string turnInputAxis = "Horizontal";
  std::string attackInput = "Fire1";  // not read
  float moveLRSpeed = 1;
  float moveSpeed = 1;
  float moveLRSpeedStart = 0;
  float moveSpeedStart = 0;
  bool SpeedDoer = false;
  bool MovingToward = false;
  float moveStrightAxis = 0;
  float moveLeftRightAxis = 0;
  float LastXInput = 0;
  float LastZInput = 0;
  bool LimitForwardMove = false;
  bool Walled = false;
  float WalkAnimationSpeed = 1;
  float iSpeed = 0;
  float DirectionAngel = 0;
  float dist = 0;  // not read
  bool MoveForward = false;
  bool MoveBackward = false;
  bool MoveBackwardFast = false;
  Quat TorsoStart;
  Quat HeadStart;

  // --- Clips
  float AnimSmoothTime = 0.2f;

  // --- Combat state
  bool Playable = false;
  bool AttackMode = false;
  bool Punch = false;
  bool PunchI = false;
  bool PunchII = false;
  bool PunchIII = false;
  bool PunchIIII = false;
  bool CanHurtRight = false;
  bool CanHurtLeft = false;
  bool GrabPunch = false;
  bool GrabKick = false;
  bool Grabable = true;
  bool GrabInReach = false;
  bool GrabMove = false;
  bool BeenGrabed = false;
  bool DoubleGrab = false;
  bool DoGrapple = false;
  bool GrabReversal = false;
  bool AiGrabCall = false;
  bool PerformSlam = false;
  bool GrabMoveAction = false;
  bool CamGrabMoveIn = false;
  bool CamKdPosSet = false;
  bool DefenceIn = false;
  int PowerSlamName = 17;
  int PunchSlamName = 17;
  int DDTName = 17;
  std::string LastSlamName;
  int Landed = 0;
  int Reverse = 0;
  int Grappler = 0;

  // --- Computer opponent
  bool TargetAiPosReached = false;
  bool Vander = false;
  bool GetClose = false;
  bool StartGetClose = false;
  float RandomAttackValue = 0;
  bool PlayerInRange = false;
  bool AiDefence = false;
  bool PunchDefence = false;

  // --- The frame's pose math, its last answers kept (see KeptAnswer.h; no game state)
  fighterkernel::KeptAnswer<11, Quat> attackTurn_, walkTurn_;  // the turns toward the other robot
  fighterkernel::KeptAnswer<4, Vec3> walkEuler_;               // the angles of the walk's facing
  fighterkernel::KeptAnswer<5, float> walkAngle_;              // the heading against the facing
  fighterkernel::KeptAnswer<9, Quat> torsoEase_, headEase_;    // the rest pose's easing

  // The round reset: flags of a bout in progress back to their start; counters, slam memory and
  // the armed fists are left alone.
  void ResetRoundFlags();
  // The position reset's flags and values (the torso and head poses are the controller's).
  void ResetPositionState();
  // The chain flags as one value, and back.
  fighterkernel::ChainFlags chain() const { return {Punch, PunchI, PunchII, PunchIII, PunchIIII}; }
  void SetChain(const fighterkernel::ChainFlags& f);
};

class iRobotController : public Component, public RobotFighterState {
 public:
  // --- Clip lists (clip names, set on the robot)
  std::vector<std::string> RandomRightPunch;
  std::vector<std::string> RandomLeftPunch;
  std::vector<std::string> RandomRightPunchI;
  std::vector<std::string> RandomLeftPunchI;
  std::vector<std::string> RandomRightPunchII;
  std::vector<std::string> PunchSlam;
  std::vector<std::string> DDT;
  std::vector<std::string> PowerSlam;
  std::vector<std::string> AiSlam;
  std::vector<std::string> PlayerIntro;
  std::vector<std::string> OponentIntro;

  // --- Clip players
  Ref<Animation> anim;       // found: the robot's own
  Ref<Animation> OponentAC;  // found: the other robot's

  // --- The director of the bout, found: "GameManager"
  Ref<FighterDirector> gameManager;

  // --- Scene references
  Ref<CameraTarget> CT;          // found: "Camera Switcher"
  Ref<Transform> Oponent;        // found by tag
  Ref<iRobotController> IRC;     // found by tag
  Ref<Animation> ActionCam;      // found: "ActionCam"
  Ref<Animation> WhiteFlash;     // found: "WhiteFlash"
  Ref<Animation> ActionUI;       // found: "ActionUI"
  Ref<Animation> GrabUI;         // found: "GrabUI"
  Ref<Animation> GrabBarHandle;  // found: "GrabBarHandle"
  Ref<Transform> GrabBarSafe;    // found: "GrabBarSafe"
  Ref<GPUITriggers> GrabBarSafeTrigger;
  Ref<GameObject> UiPunch;  // found
  Ref<GameObject> UiDDT;
  Ref<GameObject> UiSlam;
  Ref<Transform> TargetAiPos;  // found, computer's robot only
  std::vector<Ref<Transform>> AiPos;
  Ref<FXManager> Hitfx;        // found: "HitClips"
  Ref<FXManager> GroundHitfx;  // found: "GroundHitClips"
  Ref<Transform> LastSlamPos;  // found: "PlayerLSP" / "OponentLSP"
  Ref<Transform> LastCamPos;   // found: "CTLSP"
  Ref<Transform> TransObject;  // set on the robot: the movable body
  Ref<Transform> Root;         // set on the robot: the body's normal parent
  Ref<GameObject> GrabCol;     // set on the robot: the grab probe
  Ref<Transform> GrabPos;
  Ref<Animation> CamShake;
  Ref<SphereCollider> RangeCol;
  Ref<FistHit> FistBoxSC;
  Ref<Transform> CamActionPos;
  Ref<Transform> CamKDPos;
  Ref<Transform> CamTargetTS;
  Ref<Transform> SlamPos;
  Ref<Transform> CamActionPos1;  // not read
  Ref<Transform> EqualizerBox;   // not read
  Ref<Rigidbody> rb;             // found, not read
  Ref<Transform> Torso;
  Ref<Transform> Head;

  // --- Engine hooks
  void Start() override;
  void Update() override;
  void OnCollisionEnter(Collision& c) override;
  void OnCollisionExit(Collision& c) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // --- Set-up and resets (the director)
  void PlayerSetUp();
  void OponentSetUp();
  void Starter();
  void Reset();
  void InGameReset();

  // --- Movement
  void ApplyInput(float moveStrightInput, float moveLeftRightInput);
  void MoveStraight(float input);
  void MoveLeftRight(float input);
  void MoveForwardTrue();
  void MoveForwardFalse();
  void MoveBackwardTrue();
  void MoveBackwardFalse();
  void MoveBackwardFastTrue();
  void MoveBackwardFastFalse();
  void AttackModeTrue();
  void AttackModeFalse();

  // --- Punches
  void PlayerPunchAttack();
  void PunchMode();
  void PunchTracker();
  void MBCheck();
  void PlayHit();
  void PlayGroundHit();
  void RandomFX();
  void PlayBoo();
  void DoCamShake();
  void DoCamJustShake();

  // --- Defence, the computer opponent, grabs and knock-downs (bodies in iRobotControllerAI.cpp
  // and iRobotControllerGrab.cpp).
  void PlayerDefence();
  void DefenceToIdle();
  void GrabDefence();
  void PlayerGrabAttack();
  // The grab press of the back key and of the on-screen grab button: PlayerGrabAttack, and the
  // director's grapple-choice timer stopped only when the press decided the hold.
  void GrabPress();
  void GrabReverse();
  void AiSlamMethod();
  void DoubleGrabRelease();
  void IRCFalse();
  void SetDirection();
  void PlayWhiteFlash();
  void PlayWhiteFlashOut();
  void Transition(std::string clip);
  void TransitionPosition(std::string clip);
  void GoToStageLoop();
  void Stage2Reached();
  void Stage3Reached();
  void AiPunch();
  void GetCloser();
  void VanderTrue();
  void VanderFalse();
  void FindAiPos();
  void GrabCall();
  void GrabRelease();
  void GrabReleaseSlam();
  void Grab();
  void GrabReadyTrue();
  void GrabReadyFalse();

  // --- Holds, slams and reversals
  void RandomPunchSlam();
  void RandomDDT();
  void RandomPowerSlam();
  void PlayerReverse();
  void DoReverse();
  Routine WaitGrab();
  Routine WaitPowerSlam();

  // --- Defence and the computer opponent's decisions
  void DefenceMethod();
  void AiAttack();
  void AiFalse();

  // --- Timed waits
  Routine WaitDeative();
  Routine WaitGetClose();
  Routine WaitGrabCol();
  Routine WaitAiDefence();
  Routine WaitGetClose1();
  Routine WaitStart();  // nothing starts it
  Routine WaitCT();     // nothing starts it
  Routine WaitKDS();    // nothing starts it
  Routine WaitGetUp();  // nothing starts it

  // --- Helpers the frame step and the tests use
  bool Plays(fighter::RobotClip clip) const { return PlaysAny(clip.set); }  // this robot's clip
  bool OtherPlays(fighter::RobotClip clip) const { return OtherPlaysAny(clip.set); }  // the other's
  bool PlaysAny(fighter::RobotClipSet clips) const;  // any clip of the set plays
  bool OtherPlaysAny(fighter::RobotClipSet clips) const;
  bool PlaysNamed(std::string_view clip) const;  // for names known only as the game runs
  bool KnockDownRuns() const;                    // the director's PlayerKD or CPUKD
  bool PlayTime() const;                         // the director's PlayTime
  // Plays a variant drawn from a stage's list with its armed hand and stamina cost.
  void StartPunchStage(int stage);

  KRL_OPS(iRobotController, Component, KRL_OP(iRobotController, PlayerSetUp),
          KRL_OP(iRobotController, OponentSetUp), KRL_OP(iRobotController, Starter),
          KRL_OP(iRobotController, Reset), KRL_OP(iRobotController, InGameReset),
          KRL_OP(iRobotController, MoveForwardTrue), KRL_OP(iRobotController, MoveForwardFalse),
          KRL_OP(iRobotController, MoveBackwardTrue), KRL_OP(iRobotController, MoveBackwardFalse),
          KRL_OP(iRobotController, MoveBackwardFastTrue),
          KRL_OP(iRobotController, MoveBackwardFastFalse), KRL_OP(iRobotController, AttackModeTrue),
          KRL_OP(iRobotController, AttackModeFalse), KRL_OP(iRobotController, PlayerPunchAttack),
          KRL_OP(iRobotController, PunchTracker), KRL_OP(iRobotController, MBCheck),
          KRL_OP(iRobotController, PlayHit), KRL_OP(iRobotController, PlayGroundHit),
          KRL_OP(iRobotController, RandomFX), KRL_OP(iRobotController, PlayBoo),
          KRL_OP(iRobotController, DoCamShake), KRL_OP(iRobotController, DoCamJustShake),
          KRL_OP(iRobotController, PlayerDefence), KRL_OP(iRobotController, DefenceToIdle),
          KRL_OP(iRobotController, GrabDefence), KRL_OP(iRobotController, PlayerGrabAttack),
          KRL_OP(iRobotController, GrabPress), KRL_OP(iRobotController, GrabReverse),
          KRL_OP(iRobotController, AiSlamMethod), KRL_OP(iRobotController, DoubleGrabRelease),
          KRL_OP(iRobotController, IRCFalse), KRL_OP(iRobotController, SetDirection),
          KRL_OP(iRobotController, PlayWhiteFlash), KRL_OP(iRobotController, PlayWhiteFlashOut),
          KRL_OP(iRobotController, Transition), KRL_OP(iRobotController, TransitionPosition),
          KRL_OP(iRobotController, GoToStageLoop), KRL_OP(iRobotController, Stage2Reached),
          KRL_OP(iRobotController, Stage3Reached), KRL_OP(iRobotController, AiPunch),
          KRL_OP(iRobotController, GetCloser), KRL_OP(iRobotController, VanderTrue),
          KRL_OP(iRobotController, VanderFalse), KRL_OP(iRobotController, FindAiPos),
          KRL_OP(iRobotController, GrabCall), KRL_OP(iRobotController, GrabRelease),
          KRL_OP(iRobotController, GrabReleaseSlam), KRL_OP(iRobotController, Grab),
          KRL_OP(iRobotController, GrabReadyTrue), KRL_OP(iRobotController, GrabReadyFalse),
          KRL_OP(iRobotController, WaitDeative), KRL_OP(iRobotController, WaitGetClose1),
          KRL_OP(iRobotController, WaitGetClose), KRL_OP(iRobotController, WaitGrabCol),
          KRL_OP(iRobotController, WaitAiDefence), KRL_OP(iRobotController, DefenceMethod),
          KRL_OP(iRobotController, AiAttack), KRL_OP(iRobotController, AiFalse),
          KRL_OP(iRobotController, WaitStart), KRL_OP(iRobotController, WaitCT),
          KRL_OP(iRobotController, RandomPunchSlam), KRL_OP(iRobotController, RandomDDT),
          KRL_OP(iRobotController, RandomPowerSlam), KRL_OP(iRobotController, PlayerReverse),
          KRL_OP(iRobotController, DoReverse), KRL_OP(iRobotController, WaitGrab),
          KRL_OP(iRobotController, WaitPowerSlam))
  KRL_REFS(iRobotController, Component, KRL_REF(TransObject), KRL_REF(Root), KRL_REF(GrabCol),
           KRL_REF(GrabPos), KRL_REF(CamShake), KRL_REF(RangeCol), KRL_REF(FistBoxSC),
           KRL_REF(CamActionPos), KRL_REF(CamKDPos), KRL_REF(CamTargetTS), KRL_REF(SlamPos),
           KRL_REF(Torso), KRL_REF(Head), KRL_REF(AiPos), KRL_FINDS(CT, "Camera Switcher"),
           KRL_FINDS(Hitfx, "HitClips"), KRL_FINDS(GroundHitfx, "GroundHitClips"),
           KRL_FINDS(GrabBarSafe, "GrabBarSafe"), KRL_FINDS(GrabBarSafeTrigger, "GrabBarSafe"),
           KRL_FINDS(GrabBarHandle, "GrabBarHandle"), KRL_FINDS(TargetAiPos, "TargetAiPos"),
           KRL_FINDS(ActionCam, "ActionCam"), KRL_FINDS(ActionUI, "ActionUI"),
           KRL_FINDS(GrabUI, "GrabUI"), KRL_FINDS(UiPunch, "UiPunch"), KRL_FINDS(UiDDT, "UiDDT"),
           KRL_FINDS(UiSlam, "UiSlam"), KRL_FINDS(WhiteFlash, "WhiteFlash"),
           KRL_FINDS(LastSlamPos, "PlayerLSP"), KRL_FINDS(LastSlamPos, "OponentLSP"),
           KRL_FINDS(LastCamPos, "CTLSP"), KRL_PLAYS_OWN(fighter::kRobotClips),
           KRL_PLAYS_LISTED_OWN(RandomRightPunch), KRL_PLAYS_LISTED_OWN(RandomLeftPunch),
           KRL_PLAYS_LISTED_OWN(RandomRightPunchI), KRL_PLAYS_LISTED_OWN(RandomLeftPunchI),
           KRL_PLAYS_LISTED_OWN(RandomRightPunchII), KRL_PLAYS_LISTED_OWN(PunchSlam),
           KRL_PLAYS_LISTED_OWN(DDT), KRL_PLAYS_LISTED_OWN(PowerSlam), KRL_PLAYS_LISTED_OWN(AiSlam),
           KRL_PLAYS_LISTED_OWN(PlayerIntro), KRL_PLAYS_LISTED_OWN(OponentIntro),
           KRL_PLAYS(CamShake, fighter::kCamShakeClip),
           KRL_PLAYS(ActionCam, fighter::kActionCamGrabIn),
           KRL_PLAYS(ActionUI, "ActionUIIn", "ActionUIOut", "ActionUIReset"),
           KRL_PLAYS(GrabUI, "GrabUIIn", "GrabUIOut", "GrabUIReset"),
           KRL_PLAYS(WhiteFlash, "WhiteFlash", "WhiteFlash1"))

 private:
  // The frame step's parts, in the order Update runs them.
  void HideIconsOutsidePlay();
  void RestartGrabLoop();
  void RearmHurt();
  void ComputerDecisions();  // approach, wander, attack and block
  void ReadControllerAxes();
  void ReadStickAxes();
  // One of the player's grapple families: the no-repeat draw, the clip, the replay record, points.
  void PlayerSlam(const std::vector<std::string>& list, int& lastIndex, const char* family);
  // The fight camera's side, written into the director for the replay.
  void RecordReplayCamera();
  void MutualHoldCheck();
  void ContactRelease();
  void BlockHold();  // the held reverse key keeps the block up
  void ClipSteps();
  void NoGrabStagger();

  const std::vector<std::string>* StageList(int stage) const;
  void SteerTo(Vec3 target);       // the computer's axes toward a point
  bool aiPosEmptyLogged_ = false;  // an empty wander list is logged once

  mutable fighter::ClipSlots ownSlots_, otherSlots_;  // the robot's and the opponent's
  friend fighter::RobotClipSet fighter::OwnPlaying<>(const iRobotController&);
  friend bool fighter::PlaysAny<>(const iRobotController&, fighter::RobotClipSet);
  friend fighter::RobotClipSet fighter::OtherPlaying<>(const iRobotController&);
  friend bool fighter::OtherPlaysAny<>(const iRobotController&, fighter::RobotClipSet);
  friend AnimationState* fighter::OwnState<>(const iRobotController&, fighter::RobotClip);
};

}  // namespace krl

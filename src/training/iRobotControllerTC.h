#pragma once
// The training fighter: one component on each robot of the scene "TrainingCenter". The robot
// tagged "Player" obeys the player's input, the one tagged "Oponent" is the computer; both run
// this class and branch on `Player`. Everything goes through the robot's named clips and the
// events placed in them, as with the match fighter; what the two share lives in the rule kernels
// (fighter/kernel) and in `RobotFighterState`. This class spells out its own order of steps and
// the training's differences: its difficulty amount, the gating by session, the lessons and the
// session endings, and no replay, knock-out or crowd.
//
// The director (`TCGM`), the hit boxes (`FistHitTC`) and the fight camera (`CameraTargetTC`)
// read and write these fields directly.
#include <string>
#include <string_view>
#include <vector>

#include "fighter/ClipSlots.h"
#include "fighter/FighterClips.h"
#include "fighter/iRobotController.h"
#include "fighter/kernel/ListNeeds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace krl {

class Animation;
class Transform;
class GameObject;
class SphereCollider;
class Collider;
struct Collision;
class FighterDirector;
class CameraTargetTC;
class FistHitTC;
class FXManager;
class GPUITriggers;

class iRobotControllerTC : public Component,
                           public RobotFighterState,
                           public fighterkernel::DeclaresListNeeds {
 public:
  // --- Clip players
  Ref<Animation> anim;       // set-up: the robot's own
  Ref<Animation> OponentAC;  // set-up: the other robot's
  Ref<Animation> ActionCam;  // set-up: "ActionCam"
  Ref<Animation> WhiteFlash;
  Ref<Animation> ActionUI;  // the player's grapple HUD ("ActionUIIn", "ActionUIOut")
  Ref<Animation> GrabUI;    // the player's grab bar ("GrabUIIn", "GrabUIOut")
  Ref<Animation> GrabBarHandle;
  Ref<Animation> CamShake;  // scene

  // --- The other robot and this robot's body (scene or set-up)
  Ref<Transform> Oponent;
  Ref<iRobotControllerTC> IRC;
  Ref<Transform> TransObject;
  Ref<Transform> Root;
  Ref<GameObject> GrabCol;
  Ref<Transform> GrabPos;
  Ref<Transform> CamActionPos;
  Ref<Transform> CamKDPos;
  Ref<Transform> SlamPos;
  Ref<Transform> Torso;
  Ref<Transform> Head;
  Ref<Transform> CamTargetTS;
  Ref<SphereCollider> RangeCol;
  Ref<FistHitTC> FistBoxSC;

  // --- Clip lists (clip names, scene)
  std::vector<std::string> PowerSlam;
  std::vector<std::string> DDT;
  std::vector<std::string> PunchSlam;
  std::vector<std::string> AiSlam;
  std::vector<std::string> PlayerIntro;
  std::vector<std::string> OponentIntro;
  std::vector<std::string> RandomRightPunch;
  std::vector<std::string> RandomLeftPunch;
  std::vector<std::string> RandomRightPunchI;
  std::vector<std::string> RandomLeftPunchI;
  std::vector<std::string> RandomRightPunchII;

  // --- The grappling HUD icons (scene, the player's robot)
  Ref<GameObject> UiPunch;
  Ref<GameObject> UiDDT;
  Ref<GameObject> UiSlam;

  // --- The computer's wander points and the grab bar
  std::vector<Ref<Transform>> AiPos;  // scene
  Ref<Transform> TargetAiPos;         // set-up: "TargetAiPos", then one of AiPos
  Ref<Transform> GrabBarSafe;
  Ref<GPUITriggers> GrabBarSafeTrigger;

  // --- Found at creation and at set-up
  Ref<CameraTargetTC> CT;
  Ref<FXManager> Hitfx;
  Ref<FXManager> GroundHitfx;
  Ref<FighterDirector> gameManager;

  // --- One-shot tutorial triggers (set by the director)
  bool DoTC3A = false, DoTC3B = false;

  // --- Engine hooks
  void Awake() override;
  void Update() override;
  void OnCollisionEnter(Collision& c) override;
  void OnCollisionExit(Collision& c) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // --- Set-up, resets, effects (iRobotControllerTC.cpp)
  void Starter();
  void PlayerSetUp();
  void OponentSetUp();
  void Reset();
  void InGameReset();
  void SetDirection();
  void FindAiPos();
  void PlayWhiteFlash();
  void PlayWhiteFlashOut();
  void DoCamShake();
  void DoCamJustShake();
  void PlayHit();
  void PlayGroundHit();
  void PlayBoo();
  void VanderTrue();
  void VanderFalse();
  void MoveForwardTrue();
  void MoveForwardFalse();
  void MoveBackwardTrue();
  void MoveBackwardFalse();
  void MoveBackwardFastTrue();
  void MoveBackwardFastFalse();
  void AttackModeTrue();
  void AttackModeFalse();
  Routine WaitDeative();

  // --- Movement and contacts
  void ApplyInput(float moveStrightInput, float moveLeftRightInput);
  void MoveStraight(float input);
  void MoveLeftRight(float input);
  void GMTC();

  // --- Strikes, defence, the computer (iRobotControllerTCStrikes.cpp)
  void PlayerPunchAttack();
  void PunchMode();
  void PunchTracker();
  void AiAttack();
  void AiPunch();
  void GetCloser();
  void DefenceMethod();
  void MBCheck();
  void AiFalse();
  void IRCFalse();
  void PlayerDefence();
  void DefenceToIdle();
  void GrabDefence();
  void Transition(std::string TransitionName);
  void TransitionPosition(std::string TransitionName);
  Routine WaitGetClose();
  Routine WaitGetClose1();
  Routine WaitAiDefence();

  // --- Grabs, grapples, reversals, knock-downs (iRobotControllerTCGrab.cpp)
  void PlayerGrabAttack();
  // The grab press of the back key and of the on-screen grab button: PlayerGrabAttack, and the
  // director's grapple-choice timer stopped only when the press decided the hold.
  void GrabPress();
  void RandomPunchSlam();
  void RandomDDT();
  void RandomPowerSlam();
  void GrabReverse();
  void DoReverse();
  void PlayerReverse();
  void PlayerReverseTC();
  void AiSlamMethod();
  void DoubleGrabRelease();
  void GrabCall();
  void TC1AiGrab();
  void TC4Grab();
  void Grab();
  void GrabRelease();
  void GrabReleaseSlam();
  void GoToStageLoop();
  void Stage2Reached();
  void Stage3Reached();
  void GrabReadyTrue();
  void GrabReadyFalse();
  Routine WaitGrabCol();
  Routine WaitGrab();
  Routine WaitRelease();
  Routine WaitTC7();
  Routine WaitAiSlam();
  Routine WaitPowerSlam();

  // --- Helpers the steps and the tests use
  // A robot clip named in the code plays: a bit test on the few states that play, found once per
  // change of what plays, as the match fighter asks. A name known only at run time (a list's
  // entry) goes through PlaysNamed.
  bool Plays(fighter::RobotClip clip) const { return PlaysAny(clip.set); }
  bool OtherPlays(fighter::RobotClip clip) const { return OtherPlaysAny(clip.set); }
  bool PlaysAny(fighter::RobotClipSet clips) const;
  bool OtherPlaysAny(fighter::RobotClipSet clips) const;
  bool PlaysNamed(std::string_view clip) const;       // this robot's clip plays
  bool OtherPlaysNamed(std::string_view clip) const;  // the other robot's clip plays
  bool KnockDownRuns() const;                         // the director's PlayerKD or CPUKD
  bool PlayTime() const;                              // the director's PlayTime
  bool TC(int n) const;                               // session n runs
  int Session() const;                                // the running session, 0 for none
  // Plays a variant of a punch stage (1 to 5) with its armed hand; the stamina is the caller's.
  void StartPunchStage(int stage);
  // Resumes a paused tutorial, hiding the given flash of the director.
  void ResumeTutorial(const Ref<GameObject>& flash);
  // The session 5 lesson's resume: its three flashes go off.
  void ResumeLesson();
  // Calls one of the director's tutorial steps by name.
  void TellDirector(std::string_view op);

  std::vector<fighterkernel::ListNeed> ListNeeds() const override;

  KRL_OPS(iRobotControllerTC, Component, KRL_OP(iRobotControllerTC, Starter),
          KRL_OP(iRobotControllerTC, PlayerSetUp), KRL_OP(iRobotControllerTC, OponentSetUp),
          KRL_OP(iRobotControllerTC, Reset), KRL_OP(iRobotControllerTC, InGameReset),
          KRL_OP(iRobotControllerTC, SetDirection), KRL_OP(iRobotControllerTC, FindAiPos),
          KRL_OP(iRobotControllerTC, PlayWhiteFlash), KRL_OP(iRobotControllerTC, PlayWhiteFlashOut),
          KRL_OP(iRobotControllerTC, DoCamShake), KRL_OP(iRobotControllerTC, DoCamJustShake),
          KRL_OP(iRobotControllerTC, PlayHit), KRL_OP(iRobotControllerTC, PlayGroundHit),
          KRL_OP(iRobotControllerTC, PlayBoo), KRL_OP(iRobotControllerTC, VanderTrue),
          KRL_OP(iRobotControllerTC, VanderFalse), KRL_OP(iRobotControllerTC, MoveForwardTrue),
          KRL_OP(iRobotControllerTC, MoveForwardFalse),
          KRL_OP(iRobotControllerTC, MoveBackwardTrue),
          KRL_OP(iRobotControllerTC, MoveBackwardFalse),
          KRL_OP(iRobotControllerTC, MoveBackwardFastTrue),
          KRL_OP(iRobotControllerTC, MoveBackwardFastFalse),
          KRL_OP(iRobotControllerTC, AttackModeTrue), KRL_OP(iRobotControllerTC, AttackModeFalse),
          KRL_OP(iRobotControllerTC, WaitDeative), KRL_OP(iRobotControllerTC, GMTC),
          KRL_OP(iRobotControllerTC, PlayerPunchAttack), KRL_OP(iRobotControllerTC, PunchMode),
          KRL_OP(iRobotControllerTC, PunchTracker), KRL_OP(iRobotControllerTC, AiAttack),
          KRL_OP(iRobotControllerTC, AiPunch), KRL_OP(iRobotControllerTC, GetCloser),
          KRL_OP(iRobotControllerTC, DefenceMethod), KRL_OP(iRobotControllerTC, MBCheck),
          KRL_OP(iRobotControllerTC, AiFalse), KRL_OP(iRobotControllerTC, IRCFalse),
          KRL_OP(iRobotControllerTC, PlayerDefence), KRL_OP(iRobotControllerTC, DefenceToIdle),
          KRL_OP(iRobotControllerTC, GrabDefence), KRL_OP(iRobotControllerTC, Transition),
          KRL_OP(iRobotControllerTC, TransitionPosition), KRL_OP(iRobotControllerTC, WaitGetClose),
          KRL_OP(iRobotControllerTC, WaitGetClose1), KRL_OP(iRobotControllerTC, WaitAiDefence),
          KRL_OP(iRobotControllerTC, PlayerGrabAttack), KRL_OP(iRobotControllerTC, RandomPunchSlam),
          KRL_OP(iRobotControllerTC, RandomDDT), KRL_OP(iRobotControllerTC, RandomPowerSlam),
          KRL_OP(iRobotControllerTC, GrabReverse), KRL_OP(iRobotControllerTC, DoReverse),
          KRL_OP(iRobotControllerTC, PlayerReverse), KRL_OP(iRobotControllerTC, PlayerReverseTC),
          KRL_OP(iRobotControllerTC, AiSlamMethod), KRL_OP(iRobotControllerTC, DoubleGrabRelease),
          KRL_OP(iRobotControllerTC, GrabCall), KRL_OP(iRobotControllerTC, TC1AiGrab),
          KRL_OP(iRobotControllerTC, TC4Grab), KRL_OP(iRobotControllerTC, Grab),
          KRL_OP(iRobotControllerTC, GrabRelease), KRL_OP(iRobotControllerTC, GrabReleaseSlam),
          KRL_OP(iRobotControllerTC, GoToStageLoop), KRL_OP(iRobotControllerTC, Stage2Reached),
          KRL_OP(iRobotControllerTC, Stage3Reached), KRL_OP(iRobotControllerTC, GrabReadyTrue),
          KRL_OP(iRobotControllerTC, GrabReadyFalse), KRL_OP(iRobotControllerTC, WaitGrabCol),
          KRL_OP(iRobotControllerTC, WaitGrab), KRL_OP(iRobotControllerTC, WaitRelease),
          KRL_OP(iRobotControllerTC, WaitTC7), KRL_OP(iRobotControllerTC, WaitAiSlam),
          KRL_OP(iRobotControllerTC, WaitPowerSlam))
  KRL_REFS(iRobotControllerTC, Component, KRL_REF(TransObject), KRL_REF(Root), KRL_REF(GrabCol),
           KRL_REF(GrabPos), KRL_REF(CamShake), KRL_REF(RangeCol), KRL_REF(FistBoxSC),
           KRL_REF(CamActionPos), KRL_REF(CamKDPos), KRL_REF(CamTargetTS), KRL_REF(SlamPos),
           KRL_REF(Torso), KRL_REF(Head), KRL_REF(AiPos), KRL_OPT(UiPunch), KRL_OPT(UiDDT),
           KRL_OPT(UiSlam),
           // The director and its object come with the scene's director part.
           KRL_FINDS(gameManager, "GameManager"), KRL_FINDS(CT, "Camera Switcher"),
           KRL_FINDS(Hitfx, "HitClips"), KRL_FINDS(GroundHitfx, "GroundHitClips"),
           KRL_FINDS(GrabBarSafe, "GrabBarSafe"), KRL_FINDS(GrabBarSafeTrigger, "GrabBarSafe"),
           KRL_FINDS(GrabBarHandle, "GrabBarHandle"), KRL_FINDS(TargetAiPos, "TargetAiPos"),
           KRL_FINDS(ActionCam, "ActionCam"), KRL_FINDS(ActionUI, "ActionUI"),
           KRL_FINDS(GrabUI, "GrabUI"), KRL_FINDS(WhiteFlash, "WhiteFlash"),
           KRL_PLAYS_OWN(fighter::kRobotClips),
           KRL_PLAYS_OWN("ERIdleLoop", "ERIdleLoop1", "KDsPart1", "PunchSlam1", "PunchSlam2",
                         "DDT2", "DDT7", "PowerSlam1", "PowerSlam4", "PowerSlam"),
           KRL_PLAYS_LISTED_OWN(RandomRightPunch), KRL_PLAYS_LISTED_OWN(RandomLeftPunch),
           KRL_PLAYS_LISTED_OWN(RandomRightPunchI), KRL_PLAYS_LISTED_OWN(RandomLeftPunchI),
           KRL_PLAYS_LISTED_OWN(RandomRightPunchII), KRL_PLAYS_LISTED_OWN(PunchSlam),
           KRL_PLAYS_LISTED_OWN(DDT), KRL_PLAYS_LISTED_OWN(PowerSlam), KRL_PLAYS_LISTED_OWN(AiSlam),
           KRL_PLAYS_LISTED_OWN(PlayerIntro), KRL_PLAYS_LISTED_OWN(OponentIntro),
           KRL_PLAYS(CamShake, "CamShake"), KRL_PLAYS(ActionCam, "PlayerGrabIn"),
           KRL_PLAYS(ActionUI, "ActionUIIn", "ActionUIOut"),
           KRL_PLAYS(GrabUI, "GrabUIIn", "GrabUIOut"), KRL_PLAYS(GrabBarHandle, "GrabHandle"),
           KRL_PLAYS(WhiteFlash, "WhiteFlash", "WhiteFlash1"))

 private:
  mutable fighter::ClipSlots ownSlots_, otherSlots_;  // the robot's and the opponent's
  friend fighter::RobotClipSet fighter::OwnPlaying<>(const iRobotControllerTC&);
  friend bool fighter::PlaysAny<>(const iRobotControllerTC&, fighter::RobotClipSet);
  friend fighter::RobotClipSet fighter::OtherPlaying<>(const iRobotControllerTC&);
  friend bool fighter::OtherPlaysAny<>(const iRobotControllerTC&, fighter::RobotClipSet);
  friend AnimationState* fighter::OwnState<>(const iRobotControllerTC&, fighter::RobotClip);

  // The frame step's parts, in the order Update runs them.
  void HideIconsOutsidePlay();
  void KeepHoldLoop();
  void ComputerDecisions();
  void ReadAxes();
  void PlayerKeys();
  void LessonFlashes();
  void TwoWayHold();
  void ContactRelease();
  void BlockHold();
  void NoGrabStep();

  void SteerTo(Vec3 target);
  void PlayerSlam(const std::vector<std::string>& list, int& lastIndex, const char* session5,
                  const char* session8);
  // The held player's reversal, shared by the bar and the last seconds.
  void HeldPlayerReverses(bool clearOtherBackward);

  Ref<Transform> targetMarker_;  // the object "TargetAiPos": the re-target moves only it
};

}  // namespace krl

#pragma once
// The training director: the one component on the object "GameManager" of the scene
// "TrainingCenter". It holds what the training scene shares: the running session (exactly one of
// `TC1` .. `TC36`), its goal counters and HUD, the bars, the flags of the bout, the clock, the
// tutorial state, the touch controls and the references to the HUD, the panels and the two
// training fighters. The other components of the scene find it by name and read and write its
// public fields directly.
//
// What each session asks is the catalogue (training/SessionCatalogue.h); the set-ups, the goal
// display and the pass test read it, so the 36 `TC<n>Method` set-ups share one body.
#include <cstdint>
#include <string>
#include <string_view>

#include "match/TrainingDirector.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "training/SessionCatalogue.h"

namespace krl {

class GameObject;
class Transform;
class Animation;
class Animator;
class TextMesh;
class AudioSource;
class BoxCollider;
class Camera;
class OrthoCam;
class UserPref;
class iRobotControllerTC;
class TrainingResultPannl;
class CameraTargetTC;
class PuaseMenuTC;
class Collider;

class TCGM : public TrainingDirector {
 public:
  TCGM();

  // --- The running session and its band ------------------------------------------------------
  bool TC1 = false, TC2 = false, TC3 = false, TC4 = false, TC5 = false, TC6 = false, TC7 = false,
       TC8 = false, TC9 = false, TC10 = false, TC11 = false, TC12 = false, TC13 = false,
       TC14 = false, TC15 = false, TC16 = false, TC17 = false, TC18 = false, TC19 = false,
       TC20 = false, TC21 = false, TC22 = false, TC23 = false, TC24 = false, TC25 = false,
       TC26 = false, TC27 = false, TC28 = false, TC29 = false, TC30 = false, TC31 = false,
       TC32 = false, TC33 = false, TC34 = false, TC35 = false, TC36 = false;
  bool hasTime = false;
  bool KDRelated = false;
  bool HealthRelated = false;
  // `Difficaulty` and `multiplyer` are the fighter director's: the fighters read them there.

  // --- Goal counters ---------------------------------------------------------------------------
  int TCLandedPunch = 0;
  // The other counts (`TCPunchMissedPlayer` ... `TCBodylcokAttack`) are the fighter director's:
  // the fighters and hit boxes count them there.

  // --- Goal display ----------------------------------------------------------------------------
  Ref<TextMesh> ObjectiveText;
  Ref<GameObject> DoHolder, DontHolder;
  Ref<TextMesh> DoText, DontText, DoNum, DontNum;
  int LastDo = 0, LastDont = 0;

  // --- Bars ------------------------------------------------------------------------------------
  Ref<Transform> PlayerSTA, CPUSTA;
  Ref<Animation> PlayerSTAFlash, CPUSTAFlash;

  // --- Flags of the bout -----------------------------------------------------------------------
  bool StartOfRound = false;
  bool Paused = false;
  bool ResumeTime = false;

  // --- Knock-down count ------------------------------------------------------------------------
  float KDTimer = 10.0f;
  float KDSec = 0.0f;
  Ref<TextMesh> KDTimerText;
  bool CPUKDGetUp = false;
  float CPUStage2Time = 0.0f, CPUStage3Time = 0.0f;
  bool CPUStage2Do = false, CPUStage3Do = false;
  Ref<Transform> Stage2, Stage3;
  Ref<GameObject> FillUpBox;
  Ref<Transform> PlayerPos, OponentPos;

  // --- Clock -----------------------------------------------------------------------------------
  float RoundTimer = 120.0f;
  int Min = 2;
  int Sec = 0;
  int LastTime = 180;
  Ref<TextMesh> TimerText;

  // --- The fighters and the scene's components -------------------------------------------------
  Ref<iRobotControllerTC> FinalPlayer, FinalOponent;
  Ref<Animation> FPAnim, FOAnim;
  Ref<CameraTargetTC> CT;
  Ref<Animator> GPAC;
  Ref<Animation> ResultPannel;
  Ref<TrainingResultPannl> TCResult;
  Ref<Animator> PauseMenu;
  Ref<PuaseMenuTC> PM;
  Ref<Camera> Cam;
  Ref<OrthoCam> orthoCam;

  // --- Result panel and pause texts ------------------------------------------------------------
  Ref<TextMesh> TrainingTitleLevel, WeekText, TrainingDetailCurrent, TrainingDetail;
  bool StartTextPM = true;
  Ref<TextMesh> PMCurrentText, PMObjectiveText;
  Ref<GameObject> CurrentCom, NextCom, Flash;
  bool LevelUp = false;
  bool Redirect = false;
  Ref<TextMesh> UserName1, LvLNum1, UserWealth1, UserName2, LvLNum2, UserWealth2;
  Ref<Animation> PayMoney;
  Ref<TextMesh> PayMoneyText;
  int weeklyCost = 0;

  // --- Tutorials -------------------------------------------------------------------------------
  // `Flasher`, `TutorialInsidePannel`, the button flashes, `OnNextTutorial`,
  // `CanContinueTutorial` and the steps of sessions 2, 4 and 5 are the fighter director's: the
  // fighters follow the lessons there.
  Ref<Animator> TutorialPannel;
  Ref<TextMesh> TutorialTitle, Instruction;
  Ref<GameObject> PunchLogo, GrabLogo, DeffenceLogo, ActionUILogo, GrabUILogo, StaminaLogo,
      KDBarLogo;
  bool AtTutorial = false;
  bool TC1Start = false;
  bool TC6HUD = false;
  bool TC7Grab = false, TC7Attack = false;
  bool TC8Grab = false, TC8Start = false;
  bool TC9HUD = false;

  // --- First-visit intro -----------------------------------------------------------------------
  Ref<Animation> TCIntroAnim;
  Ref<GameObject> IntroJY, IntroME;
  bool AtIntro = false;
  Ref<BoxCollider> IntroNextButton;
  bool IntroNextButtonTouched = false;

  // --- Touch controls --------------------------------------------------------------------------
  Ref<BoxCollider> PauseButton, PunchButton, GrabButton, ReverseButton, NextButton;
  Ref<BoxCollider> JoystickButton;
  bool PauseButtonTouched = false, PunchButtonTouched = false, GrabButtonTouched = false,
       ReverseButtonTouched = false;
  Ref<Transform> JoystickTrans, JYBG;
  // The knob's world depth while it follows a finger and when it returns; the training center
  // sets its own HUD depth here.
  float JoystickDepth = -32.67574f;
  Vec2 startingPoint;
  int leftTouch = 99;
  bool CanSelect = true;
  Ref<AudioSource> SelectFx;

  // --- Screen layout ---------------------------------------------------------------------------
  Ref<Transform> PBH, CPH, JYHolder, Buttons;
  float UpBound = 0.3f;
  float UnBound = 0.1f;

  // --- Sound and presentation ------------------------------------------------------------------
  Ref<AudioSource> SingleHorn, SecFx, KDGetUpFx;
  Ref<GameObject> GPMusicHolder, GPCam;

  // --- Scene start, dispatch and player displays -----------------------------------------------
  void Start() override;
  void CheckScadual();
  void CheckPref();

  // --- Session set-ups and goal texts ----------------------------------------------------------
  // The set-up of session n is `TC<n>Method`: the scene start's dispatch, the continue and the
  // retry call it through CallSetUp. All 36 do the same steps with their session's row of the
  // catalogue: SetUpSession.
// clang-format off
// The 36 session numbers, one list for the methods here and the table that calls them.
#define KRL_TC_SESSIONS(X) \
  X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) \
  X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) X(32) \
  X(33) X(34) X(35) X(36)
#define KRL_TC_METHOD(n) \
  void TC##n##Method() { SetUpSession(n); }
  KRL_TC_SESSIONS(KRL_TC_METHOD)
#undef KRL_TC_METHOD
  // Session n's set-up operation, `TC<n>Method`; nothing for another n.
  void CallSetUp(int n);
  // clang-format on
  // The steps of every set-up, for session n (1 to 36); nothing for another n.
  void SetUpSession(int n);
  void NextTrainingScadual();

  // The running session: the first set flag from `TC1` upward, 0 for none.
  int RunningSession() const override;
  bool SessionFlag(int n) const override;
  GameObject* FinalOponentObject() const override;
  void SetSessionFlag(int n, bool on);
  // The counts of the goals as they are now.
  training::SessionCounts Counts() const;

  // --- Goals, completion and progression -------------------------------------------------------
  void TrackGoal();
  // The common end step of an early finish; the session then ends after `delay` of game time.
  void CommonEndStep();
  Routine WaitDone();
  void TC3GameDone() override;
  void TC6GameDone() override;
  void TC7GameDone() override;
  void TC9GameDone() override;
  Routine WaitTC6GameDone();
  Routine WaitTC8GameDone();
  // A timed session's clock ran out or a knock-down count ran out: the result at once.
  void EndAtOnce();
  void OnCompletion();
  void GameDone() override;
  Routine WaitEndRound();
  // The result panel leaves for a continue or a retry: the ring shows again as it goes, and the
  // end of the bout's wait, still to come after a quick choice, leaves it shown.
  void ShowRingAgain();
  void ContinueTraining();
  void RetryTraining();
  void SetReward(int Amount);
  void Pay();
  Routine WaitNotEnough();

  // The session has ended in this bout (the ending latch): every way to end it is taken once.
  bool SessionEnding() const { return ending_; }

  // --- The bout ---------------------------------------------------------------------------------
  // The restart after a continue or a retry: a new bout, so that no wait of the last one acts.
  void StartNewRound();
  void ResetPref();
  void PauseMenuIn();

  // --- The fighter's director interface ----------------------------------------------------------
  void PlayerDamage(float Min, float Max) override;
  void CPUDamage(float Min, float Max) override;
  void PlayerEnergy(float Min, float Max) override;
  void CPUEnergy(float Min, float Max) override;
  void IROPointCounter(int min, int max) override;
  void IRTPointCounter(int min, int max) override;
  void PlayerKDMethod() override;
  void CPUKDMethod() override;
  void ActionUITimer() override;
  void GrabUITimer() override;

  // --- The bout loop, knock-downs, restarts and tutorials (TCGMBout, TCGMKnockDown, TCGMTutorial)
  // Every physics step: bars, count, clock, exhaustion, early goals, posture. Every frame: the
  // intro and tutorial keys, the touch buttons, the stick and the pause.
  void FixedUpdate() override;
  void Update() override;
  void PlayerHealthCalculator();
  void Select();
  Vec2 getTouchPosition(Vec2 touchPosition) const;
  void TouchEnded();
  void TouchEndedJS();
  void ResolveConflicts();
  void PauseMenuOut();
  Routine WaitPlayerSTAFlash();
  Routine WaitCPUSTAFlash();

  void CPUKDCalculatore();
  void Stage2Method();
  void Stage3Method();
  void AfterKD();
  void EndRoundP1();
  void PlayTimeTrue();
  Routine WaitAfterKD();
  Routine WaitFillupBox();
  Routine WaitPlayTime();
  Routine WaitFOPlayable();
  Routine WaitStartNR();
  // A knock-down count is running (not the short paths, which end the session without one).
  bool KDCounting() const { return counting_; }

  void IntroTC();
  void IntroTCNext();
  void TC1Tutorial();
  void TC2ToturialP1();
  void TC2ToturialP2();
  void TC3Toturial();
  void TC4Toturial();
  void TC5Toturial();
  void TC6Toturial();
  void TC7Toturial();
  void TC9Toturial();
  // Session 8's lesson on exhaustion, opened as fighting starts.
  void TC8StaminaLesson();
  void CheckTutorialAction();
  Routine WaitUIFlash();
  // A lesson is over (resumed, paged on or ended with the bout): its panel leaves the screen.
  void TutorialPanelOut() override;

  // The completion flag of session n (1 to 36) in a record; null outside.
  static bool* DoneFlag(UserPref& record, int n);

  KRL_OPS(TCGM, TrainingDirector, KRL_OP(TCGM, CheckScadual), KRL_OP(TCGM, CheckPref),
          KRL_OP(TCGM, NextTrainingScadual), KRL_OP(TCGM, TrackGoal), KRL_OP(TCGM, OnCompletion),
          KRL_OP(TCGM, GameDone), KRL_OP(TCGM, TC3GameDone), KRL_OP(TCGM, TC6GameDone),
          KRL_OP(TCGM, TC7GameDone), KRL_OP(TCGM, TC9GameDone), KRL_OP(TCGM, WaitDone),
          KRL_OP(TCGM, WaitTC6GameDone), KRL_OP(TCGM, WaitTC8GameDone), KRL_OP(TCGM, WaitEndRound),
          KRL_OP(TCGM, WaitNotEnough), KRL_OP(TCGM, ContinueTraining), KRL_OP(TCGM, RetryTraining),
          KRL_OP(TCGM, Pay), KRL_OP(TCGM, StartNewRound), KRL_OP(TCGM, PauseMenuIn),
          KRL_OP(TCGM, PlayerKDMethod), KRL_OP(TCGM, CPUKDMethod),
          // the bout's own operations, called by clip events and relays
          KRL_OP(TCGM, PlayerHealthCalculator), KRL_OP(TCGM, Select), KRL_OP(TCGM, TouchEnded),
          KRL_OP(TCGM, TouchEndedJS), KRL_OP(TCGM, ResolveConflicts), KRL_OP(TCGM, PauseMenuOut),
          KRL_OP(TCGM, WaitPlayerSTAFlash), KRL_OP(TCGM, WaitCPUSTAFlash),
          KRL_OP(TCGM, CPUKDCalculatore), KRL_OP(TCGM, Stage2Method), KRL_OP(TCGM, Stage3Method),
          KRL_OP(TCGM, AfterKD), KRL_OP(TCGM, EndRoundP1), KRL_OP(TCGM, PlayTimeTrue),
          KRL_OP(TCGM, WaitAfterKD), KRL_OP(TCGM, WaitFillupBox), KRL_OP(TCGM, WaitPlayTime),
          KRL_OP(TCGM, WaitFOPlayable), KRL_OP(TCGM, WaitStartNR), KRL_OP(TCGM, IntroTC),
          KRL_OP(TCGM, IntroTCNext), KRL_OP(TCGM, TC1Tutorial), KRL_OP(TCGM, TC2ToturialP1),
          KRL_OP(TCGM, TC2ToturialP2), KRL_OP(TCGM, TC3Toturial), KRL_OP(TCGM, TC4Toturial),
          KRL_OP(TCGM, TC5Toturial), KRL_OP(TCGM, TC6Toturial), KRL_OP(TCGM, TC7Toturial),
          KRL_OP(TCGM, TC9Toturial), KRL_OP(TCGM, CheckTutorialAction), KRL_OP(TCGM, WaitUIFlash))

  // The scene data: what the scene gives the director, what it looks up and the clips it plays.
  KRL_REFS(TCGM, TrainingDirector, KRL_REF(ObjectiveText), KRL_REF(DoText), KRL_REF(DontText),
           KRL_REF(DoNum), KRL_REF(DontNum), KRL_REF(TimerText), KRL_REF(KDTimerText),
           KRL_REF(TrainingTitleLevel), KRL_REF(WeekText), KRL_REF(TrainingDetailCurrent),
           KRL_REF(TrainingDetail), KRL_REF(UserName1), KRL_REF(LvLNum1), KRL_REF(UserWealth1),
           KRL_REF(UserName2), KRL_REF(LvLNum2), KRL_REF(UserWealth2), KRL_REF(PayMoneyText),
           KRL_REF(TutorialTitle), KRL_REF(Instruction), KRL_REF(PMCurrentText),
           KRL_REF(PMObjectiveText), KRL_REF(DoHolder), KRL_REF(DontHolder), KRL_REF(CurrentCom),
           KRL_REF(NextCom), KRL_REF(Flash), KRL_REF(FillUpBox), KRL_REF(TutorialInsidePannel),
           KRL_REF(PunchButtonFlash), KRL_REF(GrabButtonFlash), KRL_REF(GrabButtonFlash1),
           KRL_REF(DeffenceButtonFlash), KRL_REF(JoysticButtonFlash), KRL_REF(NextButtonFlash),
           KRL_REF(PunchLogo), KRL_REF(GrabLogo), KRL_REF(DeffenceLogo), KRL_REF(ActionUILogo),
           KRL_REF(GrabUILogo), KRL_REF(StaminaLogo), KRL_REF(KDBarLogo), KRL_REF(IntroJY),
           KRL_REF(IntroME), KRL_REF(GPMusicHolder), KRL_REF(GPCam), KRL_REF(PlayerHealth),
           KRL_REF(CPUHealth), KRL_REF(PlayerSTA), KRL_REF(CPUSTA), KRL_REF(FillUpBar),
           KRL_REF(Stage2), KRL_REF(Stage3), KRL_REF(PlayerPos), KRL_REF(OponentPos), KRL_REF(JYBG),
           KRL_REF(PBH), KRL_REF(CPH), KRL_REF(JYHolder), KRL_REF(Buttons),
           KRL_REF(ActionUITimerAnim), KRL_REF(GrabUITimerAnim), KRL_REF(PayMoney),
           KRL_REF(TCIntroAnim), KRL_REF(TutorialPannel), KRL_REF(Flasher), KRL_REF(PauseMenu),
           KRL_REF(PauseButton), KRL_REF(PunchButton), KRL_REF(GrabButton), KRL_REF(ReverseButton),
           KRL_REF(NextButton), KRL_REF(JoystickButton), KRL_REF(IntroNextButton), KRL_REF(Cam),
           KRL_REF(SingleHorn), KRL_REF(SecFx), KRL_REF(KDGetUpFx), KRL_REF(SelectFx),
           KRL_OPT(KDStartFx), KRL_REF(FinalPlayer), KRL_REF(FinalOponent),
           KRL_FINDS(GPAC, "GamePlayMenu"), KRL_FINDS(PM, "PauseMenu"),
           KRL_FINDS(CT, "Camera Switcher"), KRL_FINDS(ResultPannel, "ResultPannelNew"),
           KRL_PLAYS(GPAC, "GPFadeOut"),
           KRL_PLAYS(ResultPannel, "TCResultPannel", "TCResultPannelOut"),
           KRL_PLAYS(PayMoney, "PayAnim"), KRL_PLAYS(PlayerSTA, "StaminaFlash", "StaminaNormal"),
           KRL_PLAYS(CPUSTA, "StaminaFlash", "StaminaNormal"),
           KRL_PLAYS(TCIntroAnim, "TC-IntroIn", "TC-IntroJY", "TC-IntroOut"),
           KRL_PLAYS(TutorialPannel, "PunchTutorial", "TutorialOut"),
           KRL_PLAYS(PauseMenu, "PauseMenuIn"))

 private:
  // Claims the ending of this bout; false when the session already ended.
  bool ClaimEnding();
  Routine FinishAfter(double seconds, long bout);
  Routine EndStepAfter(double seconds, long bout);

  // The bout's own helpers (TCGMBout, TCGMKnockDown, TCGMTutorial).
  void KDCountStep(float dt);
  void StaminaStep(const Ref<Transform>& health, const Ref<Transform>& stamina,
                   const iRobotControllerTC* robot, bool exhausted, float dt);
  void ExhaustionStep(bool player);
  bool EarlyGoalReached() const;
  void TouchControls();
  void StickControls();
  void PauseControls();
  void IntroControls();
  const Collider* HitControl(Vec2 screen) const;
  // The fight camera as the bout drives it, in one place (TCGMBoutCamera.cpp).
  void CamDoTimeScale(bool on);
  void CamReset();
  void CamAction(std::string_view clip);
  void CamTargetToStart();
  // A training fighter's operation, by name.
  static void CallFighter(const Ref<iRobotControllerTC>& robot, std::string_view op);
  // The common freeze of every tutorial; the shown HUD logo, the others hidden.
  void FreezeForTutorial(const Ref<GameObject>& logo);
  void Highlight(const Ref<GameObject>& flash);
  bool counting_ = false;  // a knock-down count runs (the short paths run none)

  uint64_t readsShown_ = 0;  // the record's count of cloud copies applied when last drawn
  long bout_ = 0;            // counts the bouts of this visit; a wait of an older one does nothing
  bool ending_ = false;      // the session of this bout is ending or has ended
  bool completed_ = false;   // OnCompletion ran in this bout
  bool done_ = false;        // GameDone ran in this bout
};

}  // namespace krl

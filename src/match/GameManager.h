#pragma once
// The match director: the one component on the object "GameManager" of every arena. It owns the
// state of the match being fought (robots, difficulty, clock, bars, points, knock-down count, touch
// controls, pause) and applies the fight loop on the physics step. The relays and the presentation
// read and write its public fields directly; the fighters, hit boxes and fight camera reach the
// part they share with every director (FighterDirector: the bout's flags, bars, points and
// knock-downs, with their operations) through that interface.
#include <array>
#include <string>
#include <string_view>

#include "fighter/ClipSlots.h"
#include "fighter/FighterDirector.h"
#include "match/kernel/Rounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace krl {

class GameObject;
class Transform;
class Animation;
class Animator;
class TextMesh;
class AudioSource;
class BoxCollider;
class Camera;
class World;

class iRobotController;
class iRobotIdle;
class CameraTarget;
class PuaseMenu;
class StudioManager;
class TransitionScreen;
class OrthoCam;

struct GameManagerTestAccess;
struct GameManagerSlots;

class GameManager : public FighterDirector {
 public:
  // --- Match identity and difficulty ---------------------------------------------------------
  std::string iRobotOne;  // the player's robot key
  std::string iRobotTwo;  // the computer's robot key
  bool RnadomEntrance = false;
  bool FirstEntrance = true;
  bool HasCredits = false;

  // --- The two fighters of the match ---------------------------------------------------------
  Ref<iRobotController> FinalPlayer;
  Ref<iRobotController> FinalOponent;
  Ref<Transform> PlayerPos;
  Ref<Transform> OponentPos;

  // --- Per robot key: entrance clip player, studio robot, studio object, fighter object -------
  Ref<Animation> PurpleDemo, WhiteDemo, iRobotDemo, BlueDemo, BusterDemo, SonicDemo, SomanDemo,
      ShawoDemo, PiretDemo, RebelDemo, RhynoDemo;
  Ref<krl::iRobotIdle> PurpleIdle, WhiteIdle, iRobotIdle, BlueIdle, BusterIdle, SonicIdle,
      SomanIdle, ShawoIdle, PiretIdle, RebelIdle, RhynoIdle;
  Ref<GameObject> PurpleIdleBS, WhiteIdleBS, iRobotIdleBS, BlueIdleBS, BusterIdleBS, SonicIdleBS,
      SomanIdleBS, ShawoIdleBS, PiretIdleBS, RebelIdleBS, RhynoIdleBS;
  Ref<GameObject> Purple, White, iRobot, Blue, Buster, Sonic, Soman, Shawo, Piret, Rebel, Rhyno;

  // --- Round flow ----------------------------------------------------------------------------
  int RoundCounter = 0;
  bool StartOfRound = false;
  bool ResumeTime = false;
  bool Paused = false;
  bool CanSkipResults = false;
  bool SkipDemoButtonTouched = false;
  bool SkipCreditsButtonTouched = false;
  bool FinalCutScene = false;
  bool CutTheMusic = false;

  // --- Clock ---------------------------------------------------------------------------------
  float RoundTimer = 105.0f;
  int Min = 2;
  int Sec = 0;
  Ref<TextMesh> TimerText;
  Ref<TextMesh> RoundText;

  // --- Bars (the x of each transform's local scale is the value) ------------------------------
  Ref<Transform> PlayerSTA, CPUSTA;
  Ref<Animation> PlayerSTAFlash, CPUSTAFlash;

  // --- Points and statistics -----------------------------------------------------------------
  int FstRoundTotalP = 0, SndRoundTotalP = 0, TrdRoundTotalP = 0, FthRoundTotalP = 0;
  int FstRoundGrpP = 0, SndRoundGrpP = 0, TrdRoundGrpP = 0, FthRoundGrpP = 0;
  int FstRoundRevP = 0, SndRoundRevP = 0, TrdRoundRevP = 0, FthRoundRevP = 0;
  int FstRoundLadP = 0, SndRoundLadP = 0, TrdRoundLadP = 0, FthRoundLadP = 0;
  int FstRoundTotalO = 0, SndRoundTotalO = 0, TrdRoundTotalO = 0, FthRoundTotalO = 0;
  int FstRoundGrpO = 0, SndRoundGrpO = 0, TrdRoundGrpO = 0, FthRoundGrpO = 0;
  int FstRoundRevO = 0, SndRoundRevO = 0, TrdRoundRevO = 0, FthRoundRevO = 0;
  int FstRoundLadO = 0, SndRoundLadO = 0, TrdRoundLadO = 0, FthRoundLadO = 0;
  Ref<TextMesh> RLanded, RReverse, RTotal, RGrappler, LLanded, LReverse, LTotal, LGrappler, Round;
  // The final results' mark of the winner on points, placed over the player's column by the
  // scene; shown only for a match that went the distance.
  Ref<TextMesh> WinnerMark;

  // --- Knock-down ----------------------------------------------------------------------------
  bool WonByKD = false;
  float KDTimer = 10.0f;
  float KDSec = 0.0f;
  Ref<TextMesh> KDTimerText;
  Ref<GameObject> FillUpBox;
  Ref<Transform> Stage2, Stage3;
  float CPUStage2Time = 0.0f, CPUStage3Time = 0.0f;
  bool CPUStage2Do = false, CPUStage3Do = false;

  // --- Replay --------------------------------------------------------------------------------
  bool ReplayIconDone = false;

  // --- Touch controls ------------------------------------------------------------------------
  Ref<Camera> Cam;
  Ref<BoxCollider> PunchButton, GrabButton, ReverseButton, JoystickButton, PauseButton, SRButton,
      SkipDemoButton, SkipCreditsButton;
  Ref<Transform> JYBG;
  Ref<GameObject> ActionUI;

  // --- Pause ---------------------------------------------------------------------------------
  Ref<Animator> PauseMenu;
  Ref<TextMesh> PMPlayerName, PMCPUName, PMRoundText;
  Ref<Transform> LiveH;

  // --- HUD and layout ------------------------------------------------------------------------
  Ref<Animator> GPAC;  // "GPFadeIn", "GPFadeOut", "GPKDIn", "GPKDOut"
  Ref<Animator> ReplayIcon, EORAC;
  Ref<TextMesh> EORIcon;
  Ref<Transform> PBH, CPH, Buttons, JYHolder;
  Ref<TextMesh> PlayerName, OponentName, INPlayerName, INOponentName;
  Ref<TextMesh> UserName1, LvLNum1, UserWealth1;

  // --- Presentation and audio ----------------------------------------------------------------
  Ref<Animation> IntroTransitionAnim, VsTransitionAnim;
  Ref<Animator> ResultPannel, ReplayPannel, EndofRoundPannel;
  Ref<Camera> DemoCamIntro, GPCam;
  Ref<GameObject> BattleGroundDemo, BattleGround;
  Ref<CameraTarget> CT;
  Ref<Animation> SDBAnim, SkipDemoAnim;
  Ref<GameObject> CelPS;
  Ref<AudioSource> SingleHorn, CRPower, CRHoHa, CRLook, GPMusic, MusicLoop, MusicAC, KDGetUpFx,
      SecFx, CrowdClap, DjSNR, DjClap, DjCTO, SelectFx, CreditsMusic;
  Ref<GameObject> GPMusicHolder, MusicLoopHolder, MusicACGroup;

  // --- Lifecycle -----------------------------------------------------------------------------
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  // --- Damage, stamina and points ------------------------------------------------------------
  void PlayerDamage(float Min, float Max) override;
  void CPUDamage(float Min, float Max) override;
  void PlayerEnergy(float Min, float Max) override;
  void CPUEnergy(float Min, float Max) override;
  void IROPointCounter(int min, int max) override;
  void IRTPointCounter(int min, int max) override;

  // --- Round ---------------------------------------------------------------------------------
  void PlayTimeTrue();
  void GameDone() override;
  void RandomFX();
  Routine WaitPlayTime();
  Routine WaitPlayerSTAFlash();
  Routine WaitCPUSTAFlash();

  // --- Set-up --------------------------------------------------------------------------------
  void GameSetUp();
  void StartUPName();
  void CheckPref();
  Routine WaitEndLoad();

  // --- Knock-down count and the end of a slam (GameManagerKnockDown.cpp) ----------------------
  void PlayerKDMethod() override;
  void CPUKDMethod() override;
  void Stage2Method();
  void Stage3Method();
  void AfterKD();
  void CPUKDCalculatore();
  void PlayerHealthCalculator();
  Routine WaitFillupBox();

  // --- The hold timers of the HUD (GameManagerKnockDown.cpp) ---------------------------------
  void ActionUITimer();
  void GrabUITimer();

  // --- Round end and scoring (GameManagerRounds.cpp) ------------------------------------------
  Routine WaitEOR();
  Routine WaitEndRound();
  void EndRoundP1();
  void RoundScores();
  // The final results' mark of the winner on points (a toss's on a tie); hidden otherwise.
  void ShowWinnerMark(bool shown, bool tossed = false);
  void EndRoundRobotOne();
  void EndRoundRobotTwo();
  void EndRoundP2();

  // --- Replay (GameManagerReplay.cpp) ---------------------------------------------------------
  void StartReplay();
  void ReplayMethod();
  void ShowResults();
  void EndofReplay();
  void EndReplayPlayback();
  Routine WaitEndReplay();
  Routine WaitDjReplay();

  // --- Results and the end of the match (GameManagerResults.cpp) -------------------------------
  void SkipMethod();
  void WinMethod();
  void EndWinLose();
  void ShowFinlaResults();
  void EndWinMusic();
  void FinalCutSceneAsses();
  void FinalCSDeactivation();

  // --- New round and re-match (GameManagerNewRound.cpp) ---------------------------------------
  void StartAC();
  void StartNewRound();
  void ReMatch();
  void RoundPos();
  void EndRoundDeActivation();
  Routine WaitDjSNR();

  // --- Pause (GameManagerPause.cpp) -----------------------------------------------------------
  void PauseMenuIn();
  void FetchPMInfo();
  void PauseMenuOut();

  // The fighter object field of a key; null for an unknown key.
  Ref<GameObject>* RobotObjectFor(const std::string& key);

  // True once the set-up accepted the two robot keys (known and different).
  bool KeysAccepted() const { return keysAccepted_; }

  KRL_OPS(GameManager, Component, KRL_OP(GameManager, GameDone), KRL_OP(GameManager, PlayTimeTrue),
          KRL_OP(GameManager, RandomFX), KRL_OP(GameManager, WaitPlayTime),
          KRL_OP(GameManager, WaitPlayerSTAFlash), KRL_OP(GameManager, WaitCPUSTAFlash),
          KRL_OP(GameManager, GameSetUp), KRL_OP(GameManager, StartUPName),
          KRL_OP(GameManager, CheckPref), KRL_OP(GameManager, WaitEndLoad),
          KRL_OP(GameManager, PlayerKDMethod), KRL_OP(GameManager, CPUKDMethod),
          KRL_OP(GameManager, Stage2Method), KRL_OP(GameManager, Stage3Method),
          KRL_OP(GameManager, AfterKD), KRL_OP(GameManager, WaitFillupBox),
          KRL_OP(GameManager, ActionUITimer), KRL_OP(GameManager, GrabUITimer),
          KRL_OP(GameManager, PauseMenuOut), KRL_OP(GameManager, ReMatch),
          KRL_OP(GameManager, SkipMethod), KRL_OP(GameManager, WaitEndRound),
          KRL_OP(GameManager, WaitEOR),
          // Round end, replay, results, new rounds and the pause.
          KRL_OP(GameManager, EndRoundP1), KRL_OP(GameManager, RoundScores),
          KRL_OP(GameManager, EndRoundRobotOne), KRL_OP(GameManager, EndRoundRobotTwo),
          KRL_OP(GameManager, EndRoundP2), KRL_OP(GameManager, StartReplay),
          KRL_OP(GameManager, ReplayMethod), KRL_OP(GameManager, ShowResults),
          KRL_OP(GameManager, EndofReplay), KRL_OP(GameManager, WaitEndReplay),
          KRL_OP(GameManager, WaitDjReplay), KRL_OP(GameManager, WinMethod),
          KRL_OP(GameManager, EndWinLose), KRL_OP(GameManager, ShowFinlaResults),
          KRL_OP(GameManager, EndWinMusic), KRL_OP(GameManager, FinalCutSceneAsses),
          KRL_OP(GameManager, FinalCSDeactivation), KRL_OP(GameManager, StartAC),
          KRL_OP(GameManager, StartNewRound), KRL_OP(GameManager, RoundPos),
          KRL_OP(GameManager, EndRoundDeActivation), KRL_OP(GameManager, WaitDjSNR),
          KRL_OP(GameManager, PauseMenuIn), KRL_OP(GameManager, FetchPMInfo))

  // The clips the director plays on (or asks about of) the two fighters of the match.
  static constexpr std::array<std::string_view, 16> kFighterClips = {
      "Idle",        "GrabLoop", "Grabed",        "GrabAiPart2",    "ERGrabLoop",   "ERIdleLoop",
      "ERIdleLoop1", "KDsPart1", "KDStage1",      "KDStage2",       "KDStage2Loop", "KDStage3",
      "GetUp",       "GetUp1",   "RightPunchIII", "RightPunchIII 1"};

  KRL_REFS(GameManager, Component, KRL_REF(PlayerPos), KRL_REF(OponentPos), KRL_REF(Purple),
           KRL_REF(White), KRL_REF(iRobot), KRL_REF(Blue), KRL_REF(Buster), KRL_REF(Sonic),
           KRL_REF(Soman), KRL_REF(Shawo), KRL_REF(Piret), KRL_REF(Rebel), KRL_REF(Rhyno),
           KRL_OPT(PurpleDemo), KRL_OPT(WhiteDemo), KRL_OPT(iRobotDemo), KRL_OPT(BlueDemo),
           KRL_OPT(BusterDemo), KRL_OPT(SonicDemo), KRL_OPT(SomanDemo), KRL_OPT(ShawoDemo),
           KRL_OPT(PiretDemo), KRL_OPT(RebelDemo), KRL_OPT(RhynoDemo), KRL_OPT(PurpleIdleBS),
           KRL_OPT(WhiteIdleBS), KRL_OPT(iRobotIdleBS), KRL_OPT(BlueIdleBS), KRL_OPT(BusterIdleBS),
           KRL_OPT(SonicIdleBS), KRL_OPT(SomanIdleBS), KRL_OPT(ShawoIdleBS), KRL_OPT(PiretIdleBS),
           KRL_OPT(RebelIdleBS), KRL_OPT(RhynoIdleBS), KRL_OPT(PurpleIdle), KRL_OPT(WhiteIdle),
           KRL_OPT(iRobotIdle), KRL_OPT(BlueIdle), KRL_OPT(BusterIdle), KRL_OPT(SonicIdle),
           KRL_OPT(SomanIdle), KRL_OPT(ShawoIdle), KRL_OPT(PiretIdle), KRL_OPT(RebelIdle),
           KRL_OPT(RhynoIdle), KRL_REF(TimerText), KRL_REF(RoundText), KRL_REF(PlayerHealth),
           KRL_REF(CPUHealth), KRL_REF(PlayerSTA), KRL_REF(CPUSTA), KRL_OPT(RLanded),
           KRL_OPT(RReverse), KRL_OPT(RTotal), KRL_OPT(RGrappler), KRL_OPT(LLanded),
           KRL_OPT(LReverse), KRL_OPT(LTotal), KRL_OPT(LGrappler), KRL_OPT(Round),
           KRL_OPT(WinnerMark), KRL_REF(KDTimerText), KRL_REF(FillUpBox), KRL_REF(FillUpBar),
           KRL_REF(Stage2), KRL_REF(Stage3), KRL_REF(Cam), KRL_REF(PunchButton),
           KRL_REF(GrabButton), KRL_REF(ReverseButton), KRL_REF(JoystickButton),
           KRL_REF(PauseButton), KRL_REF(SRButton), KRL_REF(SkipDemoButton),
           KRL_REF(SkipCreditsButton), KRL_REF(JYBG), KRL_REF(GrabUITimerAnim),
           KRL_REF(ActionUITimerAnim), KRL_REF(ActionUI), KRL_OPT(PauseMenu), KRL_OPT(PMPlayerName),
           KRL_OPT(PMCPUName), KRL_OPT(PMRoundText), KRL_REF(LiveH), KRL_REF(GPAC), KRL_OPT(EORAC),
           KRL_REF(EORIcon), KRL_REF(PBH), KRL_REF(CPH), KRL_REF(Buttons), KRL_REF(JYHolder),
           KRL_REF(PlayerName), KRL_REF(OponentName), KRL_REF(INPlayerName), KRL_REF(INOponentName),
           KRL_REF(UserName1), KRL_REF(LvLNum1), KRL_REF(UserWealth1), KRL_OPT(DemoCamIntro),
           KRL_REF(GPCam), KRL_REF(BattleGroundDemo), KRL_REF(BattleGround), KRL_REF(CT),
           KRL_OPT(SDBAnim), KRL_OPT(SkipDemoAnim), KRL_OPT(CelPS), KRL_REF(SingleHorn),
           KRL_REF(CRPower), KRL_REF(CRHoHa), KRL_REF(CRLook), KRL_REF(GPMusic), KRL_REF(MusicLoop),
           KRL_REF(MusicAC), KRL_REF(KDGetUpFx), KRL_REF(SecFx), KRL_REF(KDStartFx),
           KRL_REF(CrowdClap), KRL_OPT(DjSNR), KRL_OPT(DjClap), KRL_OPT(DjCTO), KRL_REF(SelectFx),
           KRL_OPT(CreditsMusic), KRL_REF(GPMusicHolder), KRL_REF(MusicLoopHolder),
           KRL_REF(MusicACGroup), KRL_FINDS(SM, "AudioListiner"),
           KRL_FINDS(TransitionScreenAnim, "Transition"),
           KRL_FINDS(IntroTransitionAnim, "IntroTransition"),
           KRL_FINDS(EndofRoundPannel, "EndofRoundPannel"), KRL_FINDS(ReplayPannel, "ReplayPannel"),
           KRL_FINDS(ResultPannel, "ResultPannelNew"), KRL_FINDS(ReplayIcon, "ReplayIcon"),
           KRL_FINDS(VsTransitionAnim, "VSTransition"),
           KRL_PLAYS(GPAC, "GPFadeIn", "GPFadeOut", "GPKDIn", "GPKDOut"),
           KRL_PLAYS(IntroTransitionAnim, "IntroTransition"),
           KRL_PLAYS(PlayerSTA, "StaminaFlash", "StaminaNormal"),
           KRL_PLAYS(CPUSTA, "StaminaFlash", "StaminaNormal"), KRL_PLAYS(Purple, kFighterClips),
           KRL_PLAYS(White, kFighterClips), KRL_PLAYS(iRobot, kFighterClips),
           KRL_PLAYS(Blue, kFighterClips), KRL_PLAYS(Buster, kFighterClips),
           KRL_PLAYS(Sonic, kFighterClips), KRL_PLAYS(Soman, kFighterClips),
           KRL_PLAYS(Shawo, kFighterClips), KRL_PLAYS(Piret, kFighterClips),
           KRL_PLAYS(Rebel, kFighterClips), KRL_PLAYS(Rhyno, kFighterClips))

 private:
  friend struct GameManagerTestAccess;
  friend struct GameManagerSlots;

  // The fight loop's steps that belong to the knock-down count (GameManagerKnockDown.cpp).
  void BarsStep(const iRobotController& P, const iRobotController& O, float dt);
  void KnockDownCountStep();
  void KnockDownStandingStep();
  void GetUpBarDecayStep();
  void HoldEndOfRoundPoses();
  void Exhaustion(bool player);
  void KeepUpright();
  // The last local rotation of each robot found upright (no pitch, no roll), so that the next
  // fixed step skips working out the angles of a rotation that has not changed since.
  struct UprightRotation {
    Quat rotation;
    bool known = false;
  };
  UprightRotation playerUpright_, oponentUpright_;
  fighter::ClipSlots playerClips_;  // the robot clips playing on FPAnim
  // Refuses a match whose robot keys are unknown or equal: logs and leaves for the main menu.
  bool AcceptKeys();

  int LastTime = 180;
  bool DORC = true;
  bool PlayerWonTheRound = false;
  bool iRobotOnePlayed = false;
  bool iRobotTwoPlayed = false;
  bool EndResultDone = false;
  Ref<Animation> FPAnim, FOAnim;
  bool CPUKDGetUp = false;
  Ref<PuaseMenu> PM;
  bool PauseButtonTouched = false;
  bool PunchButtonTouched = false;
  bool GrabButtonTouched = false;
  bool ReverseButtonTouched = false;
  Ref<Transform> JoystickTrans;
  Vec3 JSStartPos;
  Vec2 startingPoint;
  int leftTouch = 99;
  float UpBound = 0.3f;
  float UnBound = 0.1f;
  float LivePos = 1.641f;
  Ref<OrthoCam> orthoCam;
  Ref<Animation> TransitionScreenAnim;
  Ref<TransitionScreen> transitionScreen;
  Ref<StudioManager> SM;
  Ref<iRobotController> PurpleIRC, WhiteIRC, iRobotIRC, BlueIRC, BusterIRC, SonicIRC, SomanIRC,
      ShawoIRC, PiretIRC, RebelIRC, RhynoIRC;
  float GPMusicVolume = 0.0f;
  float MusicLoopVolume = 0.0f;
  float MusicACVolume = 0.0f;

  bool keysAccepted_ = false;
  // The record's count of cloud copies applied when the player's texts were last written.
  uint64_t readsShown_ = 0;

  // --- Round flow helpers (GameManagerRounds.cpp, GameManagerNewRound.cpp) --------------------
  // Record 0 to 3 (`Fst` to `Fth`) as one value, and back.
  matchkernel::RoundRecord RecordOf(int index) const;
  void SetRecord(int index, const matchkernel::RoundRecord& r);
  // The points and the fighters' counters of the round being fought.
  matchkernel::RoundRecord CurrentRoundValues() const;
  void ShowRecord(const matchkernel::RoundRecord& r);
  void TakeFightersOffStage();
  // Hides every studio robot that shows.
  void HideStudioRobots();
  // Shows the studio robot of a key with the object that goes with it; null for an unknown key.
  krl::iRobotIdle* ShowStudioRobot(const std::string& key);
  // The round-3 and retry intros: each fighter's list drawn and played on the other robot.
  void PlayIntros();
  // No exhaustion carries into a new round.
  void EndExhaustion();
  // The last round whose record is stored (0 for none): a second score request of the same round
  // shows the record again without storing the cleared points over it.
  int storedRound_ = 0;
};

}  // namespace krl

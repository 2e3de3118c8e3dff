#pragma once
// What a fighter needs of the director that runs its bout: the state its rules read and write and
// the operations they call. The fighter, its hit box and the fight camera reach their director
// only through this, so the same fighter layer serves the match director (`GameManager`) and the
// training director (`TCGM`), each the one component of its scene's object "GameManager".
//
// The state is public fields, as in both directors: every component of the scene reads and writes
// them directly. A director keeps its own defaults where they differ (the training bars are full
// at 1.2) by setting them when it is made. The fighter calls the operations directly; a director
// lists in its own operations table those that its scene's clips call by name.
#include <string>

#include "fighter/kernel/Difficulty.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace krl {

class Animation;
class Animator;
class AudioSource;
class GameObject;
class Transform;

class FighterDirector : public Component {
 public:
  // --- Difficulty
  // "Easy", "Normal" or "Hard", parsed once where the director reads the record; each fighter
  // copies it, value and all, at its start.
  fighterkernel::ParsedDifficulty Difficaulty;
  float MaxHealth = 1.25f;  // a full bar

  // --- The bout
  bool PlayTime = false;    // fighting is allowed
  bool EndOfRound = false;  // the bout has ended
  bool NearEnd = false;     // the clock is in its last 7 s
  bool KDLimited = false;   // the clock is in its last 15 s: a slam knocks nobody down

  // --- Bars: the x of each transform's local scale is the value
  Ref<Transform> PlayerHealth, CPUHealth;
  bool PlayerEnergyLow = false, CPUEnergyLow = false;  // exhausted

  // --- Points of the bout: the player's and the computer's
  int iROPoints = 0, iRTPoints = 0;
  float multiplyer = 1.0f;  // scales the computer's points; set with the difficulty

  // --- Knock-downs
  bool PlayerKD = false, CPUKD = false;  // that robot is down
  bool PlayerKO = false, CPUKO = false;  // and out
  Ref<Transform> FillUpBar;              // the player's get-up bar (x of its scale)
  float FV = 0.03f;                      // what one press of the reverse key adds to it
  std::string TransPosCallAnim;          // the clip a slam's end asked for, played after the count
  float FPY = 1.0f, FOY = 1.0f;          // the robots' rest heights, measured by the hit boxes

  // --- Touch stick and the hold timers of the HUD
  bool JoystickButtonTouched = false;
  Vec2 direction;  // where the stick points
  Ref<Animation> GrabUITimerAnim, ActionUITimerAnim;

  // --- The arena's own: a director without replays, knock-outs or presentation cues leaves them
  // as they are
  float DifficaultyAmount = 0.0f;  // speeds up the reversal bar's handle
  bool WonByKO = false;
  bool ColorTime = false;  // a body hit the floor: the arena's lights react
  Ref<AudioSource> KDStartFx;
  bool ReplayTime = false;  // a replay is showing
  // The replay record of the latest slam: its length, whose slam, the camera's side view.
  float ReplayTimer = 0.0f;
  bool PlayerReplay = false;
  bool CamRight = false, CamLeft = false;

  // --- The training center's own: a director without lessons leaves them as they are
  // The session's counts, by the letters of its objectives.
  int TCPunchMissedPlayer = 0;    // M
  int TCPunchMissedOpponent = 0;  // B
  int TCGrappleDone = 0;          // G
  int TCReversedGrab = 0;         // V
  int TCGrab = 0;                 // T
  int TCGrappleReversed = 0;      // R
  int TCBodylcokAttack = 0;       // K
  // The lessons' hints the fighters switch off as the player follows them, and their steps.
  Ref<Animator> Flasher;
  Ref<GameObject> TutorialInsidePannel;
  Ref<GameObject> PunchButtonFlash, GrabButtonFlash, GrabButtonFlash1, DeffenceButtonFlash,
      JoysticButtonFlash, NextButtonFlash;
  bool OnNextTutorial = false;
  bool CanContinueTutorial = false;
  bool TC2P1 = true, TC2P2 = true, TC2CanReverse = false;
  bool TC4P1 = true, TC4P2 = true;
  bool TC5On1 = false, TC5On2 = false, TC5Up = false, TC5Left = false, TC5Right = false;
  // The running session, 1 to 36; 0 for none.
  virtual int RunningSession() const { return 0; }
  // Session n is the running one.
  virtual bool SessionFlag(int) const { return false; }
  // The lesson's panel goes and the bout goes on.
  virtual void TutorialPanelOut() {}
  // Sessions 3, 6, 7 and 9 end early on what the fighters see.
  virtual void TC3GameDone() {}
  virtual void TC6GameDone() {}
  virtual void TC7GameDone() {}
  virtual void TC9GameDone() {}
  // The object of the computer's fighter the director holds for the bout; null for none.
  virtual GameObject* FinalOponentObject() const { return nullptr; }

  // --- Damage and stamina: the director draws the amount from [Min, Max]
  virtual void PlayerDamage(float Min, float Max) = 0;
  virtual void CPUDamage(float Min, float Max) = 0;
  virtual void PlayerEnergy(float Min, float Max) = 0;
  virtual void CPUEnergy(float Min, float Max) = 0;

  // --- Points: the director draws a whole number from [min, max)
  virtual void IROPointCounter(int min, int max) = 0;
  virtual void IRTPointCounter(int min, int max) = 0;

  // --- Knock-downs and the end of the bout
  virtual void PlayerKDMethod() = 0;  // the player's robot went down: the count begins
  virtual void CPUKDMethod() = 0;     // the computer's robot went down
  virtual void GameDone() = 0;        // the bout is over
};

}  // namespace krl

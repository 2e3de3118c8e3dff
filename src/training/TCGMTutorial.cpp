// The first visit's intro and the frozen-time lessons of sessions 1 to 9: each stops the bout,
// shows the panel with the logo of the control it teaches and, 1.5 s of real time later,
// highlights the button that resumes it.
#include <string_view>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/media/TextMesh.h"
#include "training/TCGM.h"
#include "training/iRobotControllerTC.h"

namespace krl {

namespace {

// Opens the lessons and decides which button each one waits for. A lesson method checks its
// session and flags, writes the panel's text where needed and in most cases calls
// FreezeForTutorial, which stops time and starts WaitUIFlash. When that wait is over,
// CheckTutorialAction works out from the running session and the flags which button to light, and
// raises CanContinueTutorial, OnNextTutorial or both. The flags are the only link between the two
// halves, so a lesson has to set them before it freezes the bout.
constexpr double kHighlightWait = 1.5;  // real time: the game's time is frozen meanwhile

constexpr std::string_view kPunchTitle = "Punch:";
constexpr std::string_view kPunchText =
    "tap / press the punch button repeatedly to\nattack your opponent.";
constexpr std::string_view kBodylockTitle = "Bodylock:";
constexpr std::string_view kBodylockText =
    "tap / press the Grapple button to Grab your\nopponent, while approaching.";
constexpr std::string_view kGrapplingHudTitle = "Grappling HUD:";
constexpr std::string_view kGrapplingHudText =
    "When you enter grappling mode, the grappling\nHUD will apear at the bottom of the screen "
    "and\nshows you what tranistions are available.";
constexpr std::string_view kBodylockAttackTitle = "Bodylock Attack:";
constexpr std::string_view kBodylockAttackText =
    "When you enter grappling mode, you can\ntap / press the punch button to attack your\n"
    "opponent.";

}  // namespace

// --- The first visit's intro ---------------------------------------------------------------------

void TCGM::IntroTC() {
  AtIntro = true;
  if (TCIntroAnim) TCIntroAnim->Play("TC-IntroIn");
}

void TCGM::IntroTCNext() {
  // The last page is tested first: with IntroJY showing, the intro leaves and the HUD fades in,
  // while IntroME only leads on to that page. With neither showing, the press is merely cleared.
  if (IntroJY && IntroJY->activeSelf()) {
    if (TCIntroAnim) TCIntroAnim->Play("TC-IntroOut");
    if (GPAC) GPAC->Play("GPFadeIn");
    AtIntro = false;
  } else if (IntroME && IntroME->activeSelf()) {
    if (TCIntroAnim) TCIntroAnim->Play("TC-IntroJY");
  }
  IntroNextButtonTouched = false;
  TouchEnded();
}

// --- The freeze and the highlight ----------------------------------------------------------------

void TCGM::FreezeForTutorial(const Ref<GameObject>& logo) {
  // One pass lights the lesson's logo and puts out the rest, so nothing remains from the lesson
  // before. A logo outside this list would leave the panel with none.
  for (const Ref<GameObject>& l :
       {PunchLogo, GrabLogo, DeffenceLogo, ActionUILogo, GrabUILogo, StaminaLogo, KDBarLogo})
    SetActive(l, l == logo);
  if (TutorialPannel) TutorialPannel->Play("PunchTutorial");
  // One highlight per lesson: a lesson that turns into another (session 5's grappling HUD) gets
  // the later one's.
  StopRoutines("WaitUIFlash");
  StartRoutine(WaitUIFlash(), "WaitUIFlash");
  // The camera eases the time scale, so it is told to stop before the scale is set to zero;
  // otherwise it could work against the freeze.
  CamDoTimeScale(false);
  PlayTime = false;
  AtTutorial = true;
  world().SetTimeScale(0.0f);
}

void TCGM::TutorialPanelOut() {
  // The exit plays only while the panel is in its shown state, so GameDone can call this at the
  // end of any bout, with or without a lesson up.
  if (TutorialPannel && TutorialPannel->currentStateName() == "PunchTutorial")
    TutorialPannel->Play("TutorialOut");
}

Routine TCGM::WaitUIFlash() {
  const long bout = bout_;
  co_await RealSeconds(kHighlightWait);
  if (bout != bout_) co_return;
  CheckTutorialAction();
}

// Lighting one of these four puts out the other three. JoysticButtonFlash is not among them and
// keeps its state.
void TCGM::Highlight(const Ref<GameObject>& flash) {
  for (const Ref<GameObject>& f :
       {PunchButtonFlash, GrabButtonFlash, NextButtonFlash, DeffenceButtonFlash})
    SetActive(f, f == flash);
}

void TCGM::CheckTutorialAction() {
  switch (RunningSession()) {
    case 1:
      Highlight(PunchButtonFlash);
      CanContinueTutorial = true;
      break;
    case 2:
      // A flag is down once its lesson has opened. After TC2ToturialP1 alone, TC2P2 is still up
      // and the defence button lights. After TC2ToturialP2 both may be down, so TC2P2 is tested
      // first, or the defence button would light again.
      if (!TC2P2) {
        Highlight(PunchButtonFlash);
      } else if (!TC2P1) {
        Highlight(DeffenceButtonFlash);
      }
      CanContinueTutorial = true;
      break;
    case 3:
      Highlight(GrabButtonFlash);
      CanContinueTutorial = true;
      break;
    case 4:
      Highlight(DeffenceButtonFlash);
      CanContinueTutorial = true;
      break;
    case 5:
      // Each flag is used up by its highlight. TC5Toturial lowers TC5On1 and raises TC5On2 when
      // the grappling HUD lesson takes over, which leads to the next button here.
      if (TC5On1) {
        Highlight(GrabButtonFlash);
        TC5On1 = false;
      } else if (TC5On2) {
        Highlight(NextButtonFlash);
        OnNextTutorial = true;
        TC5On2 = false;
      } else {
        Highlight(GrabButtonFlash);
      }
      CanContinueTutorial = true;
      break;
    case 6:
      Highlight(NextButtonFlash);
      OnNextTutorial = true;
      break;
    case 7:
      // The grab highlight raises TC7Attack, without which TC7Toturial does not open. The attack
      // lesson therefore comes after the bodylock lesson, and its own highlight uses the flag up.
      if (TC7Grab) {
        Highlight(GrabButtonFlash);
        TC7Grab = false;
        TC7Attack = true;
        CanContinueTutorial = true;
      } else if (TC7Attack) {
        Highlight(PunchButtonFlash);
        TC7Attack = false;
        CanContinueTutorial = true;
      }
      break;
    case 8:
      // The first pass belongs to the stamina lesson and accepts only the next step, hence
      // CanContinueTutorial is lowered. It hands on to TC8Grab, so the following highlight lights
      // the grab button.
      if (TC8Start) {
        SetActive(PunchButtonFlash, false);
        SetActive(GrabButtonFlash, false);
        SetActive(DeffenceButtonFlash, false);
        OnNextTutorial = true;
        CanContinueTutorial = false;
        TC8Start = false;
        TC8Grab = true;
      } else if (TC8Grab) {
        Highlight(GrabButtonFlash);
        CanContinueTutorial = true;
        TC8Grab = false;
      }
      break;
    case 9:
      Highlight(DeffenceButtonFlash);
      CanContinueTutorial = true;
      OnNextTutorial = false;
      break;
    default:
      break;
  }
}

// --- The lessons ---------------------------------------------------------------------------------

void TCGM::TC1Tutorial() {
  if (!TC1 || !TC1Start) return;
  FreezeForTutorial(PunchLogo);
}

void TCGM::TC2ToturialP1() {
  if (!TC2 || !TC2P1) return;
  TC2P1 = false;
  TC2CanReverse = true;
  FreezeForTutorial(DeffenceLogo);
}

void TCGM::TC2ToturialP2() {
  if (!TC2 || !TC2P2) return;
  TC2P2 = false;
  CallFighter(FinalPlayer, "MoveBackwardFalse");
  SetText(TutorialTitle, kPunchTitle);
  SetText(Instruction, kPunchText);
  FreezeForTutorial(PunchLogo);
}

void TCGM::TC3Toturial() {
  // Sessions 3, 5, 7 and 8 share this grab lesson. Session 3 keeps the text already on the panel;
  // the others write theirs, since another lesson may have changed it. TC7Grab and TC8Grab are
  // raised before the freeze so that CheckTutorialAction finds the grab branch.
  if (TC3) {
    FreezeForTutorial(GrabLogo);
  } else if (TC5) {
    SetText(TutorialTitle, kBodylockTitle);
    SetText(Instruction, kBodylockText);
    if (!TC5On1) SetActive(NextButtonFlash, false);
    FreezeForTutorial(GrabLogo);
  } else if (TC7) {
    SetText(TutorialTitle, kBodylockTitle);
    SetText(Instruction, kBodylockText);
    TC7Grab = true;
    FreezeForTutorial(GrabLogo);
  } else if (TC8) {
    SetText(TutorialTitle, kBodylockTitle);
    SetText(Instruction, kBodylockText);
    SetActive(NextButtonFlash, false);
    TC8Grab = true;
    FreezeForTutorial(GrabLogo);
  }
}

void TCGM::TC4Toturial() {
  if (!TC4) return;
  FreezeForTutorial(DeffenceLogo);
}

void TCGM::TC5Toturial() {
  if (!TC5) return;
  // With no direction flag up, this is the grappling HUD lesson. TC5Up alone opens nothing and the
  // bout runs on.
  if (!TC5Up && !TC5Left && !TC5Right) {
    SetText(TutorialTitle, kGrapplingHudTitle);
    SetText(Instruction, kGrapplingHudText);
    TC5On1 = false;
    TC5On2 = true;
    SetActive(NextButtonFlash, true);
    FreezeForTutorial(ActionUILogo);
    return;
  }
  // A stick prompt stops the bout but not the time: the awaited push resumes it.
  if (!TC5Right && !TC5Left) return;
  if (Flasher) {
    Flasher->gameObject().SetActive(true);
    // One upward clip serves both sides: turned 270 degrees about z it points right, turned 90
    // degrees it points left.
    Flasher->transform().SetEulerAngles({0.0f, 0.0f, TC5Right ? 270.0f : 90.0f});
    Flasher->Play("Up");
  }
  SetActive(JoysticButtonFlash, true);
  CamDoTimeScale(false);
  PlayTime = false;
  AtTutorial = true;
}

void TCGM::TC6Toturial() {
  if (!TC6 || !TC6HUD) return;
  // Used up before the freeze, so a repeated call does not open the lesson again; TC9HUD works the
  // same way.
  TC6HUD = false;
  SetActive(NextButtonFlash, true);
  FreezeForTutorial(GrabUILogo);
}

void TCGM::TC7Toturial() {
  if (!TC7 || !TC7Attack) return;
  SetText(TutorialTitle, kBodylockAttackTitle);
  SetText(Instruction, kBodylockAttackText);
  FreezeForTutorial(PunchLogo);
}

void TCGM::TC8StaminaLesson() {
  if (!TC8) return;
  FreezeForTutorial(StaminaLogo);
}

void TCGM::TC9Toturial() {
  if (!TC9 || !TC9HUD) return;
  TC9HUD = false;
  SetActive(NextButtonFlash, false);
  FreezeForTutorial(KDBarLogo);
}

}  // namespace krl

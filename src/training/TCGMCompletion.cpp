// The director's goal display, the end of a session, pass and fail, continue, retry, the weekly
// payment, and the restart of the bout that follows a continue or a retry.
#include <algorithm>
#include <string_view>

#include "core/UserPref.h"
#include "fighter/Bars.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextMesh.h"
#include "platform/text/NumberPattern.h"
#include "training/TCGM.h"
#include "training/TrainingResultPannl.h"
#include "training/iRobotControllerTC.h"

namespace krl {

namespace {

using training::Count;

constexpr std::string_view kCredits = "@#,##0;(@#,##0);''";
constexpr double kEndWait = 0.75;        // from the end step to the result
constexpr double kReversalWait = 0.75;   // session 6: after the third reversal, before the end step
constexpr double kKnockDownWait = 1.0;   // after a knock-down that ends a session
constexpr double kEndRoundWait = 2.5;    // from the result to the gameplay camera going off
constexpr double kNotEnoughWait = 0.75;  // real time: the notice comes even while time is frozen

bool PlaysAny(const Ref<Animation>& a, std::initializer_list<std::string_view> clips) {
  if (!a) return false;
  for (std::string_view c : clips)
    if (a->IsPlaying(c)) return true;
  return false;
}

}  // namespace

// --- Goal display ------------------------------------------------------------------------------

void TCGM::TrackGoal() {
  const training::SessionRules* s = training::Session(RunningSession());
  if (!s) return;
  const training::SessionCounts c = Counts();
  if (s->doCounter.count == Count::HOG) {
    const int v = c.Of(Count::HOG);
    if (v != LastDo) {
      LastDo = v;
      SetText(DoNum, "-" + std::to_string(v) + "/0");
    }
  } else if (s->doCounter.shown()) {
    const int v = c.Of(s->doCounter.count);
    if (v != LastDo) {
      LastDo = v;
      if (v <= s->doCounter.target)
        SetText(DoNum, std::to_string(v) + "/" + std::to_string(s->doCounter.target));
    }
  }
  if (s->dontCounter.shown()) {
    const int d = c.Of(s->dontCounter.count);
    if (d != LastDont) {
      LastDont = d;
      if (d <= s->dontCounter.target)
        SetText(DontNum, std::to_string(d) + "/" + std::to_string(s->dontCounter.target));
    }
  }
}

// --- The end of a session ------------------------------------------------------------------------

bool TCGM::ClaimEnding() {
  if (ending_) return false;
  ending_ = true;
  return true;
}

void TCGM::CommonEndStep() {
  if (!ClaimEnding()) return;
  EndOfRound = true;
  if (FinalPlayer) FinalPlayer->Playable = false;
  if (FinalOponent) FinalOponent->Playable = false;
  StartRoutine(FinishAfter(kEndWait, bout_), "WaitDone");
  PlayTime = false;
}

Routine TCGM::FinishAfter(double seconds, long bout) {
  co_await Seconds(seconds);
  if (bout != bout_) co_return;  // the bout was restarted meanwhile
  OnCompletion();
  GameDone();
}

Routine TCGM::EndStepAfter(double seconds, long bout) {
  co_await Seconds(seconds);
  if (bout != bout_) co_return;
  ending_ = false;  // claimed when the wait began; the end step takes it again
  CommonEndStep();
}

// Started by name by an early finish that has taken the end step itself: one ending per bout.
Routine TCGM::WaitDone() {
  const long bout = bout_;
  if (!ending_) {
    CommonEndStep();
    co_return;
  }
  co_await Seconds(kEndWait);
  if (bout != bout_) co_return;
  OnCompletion();
  GameDone();
}

void TCGM::TC3GameDone() { CommonEndStep(); }
void TCGM::TC7GameDone() { CommonEndStep(); }
void TCGM::TC9GameDone() { CommonEndStep(); }

void TCGM::TC6GameDone() {
  if (!ClaimEnding()) return;
  StartRoutine(EndStepAfter(kReversalWait, bout_), "WaitTC6GameDone");
}

Routine TCGM::WaitTC6GameDone() {
  if (!ClaimEnding()) co_return;
  const long bout = bout_;
  co_await Seconds(kReversalWait);
  if (bout != bout_) co_return;
  ending_ = false;
  CommonEndStep();
}

Routine TCGM::WaitTC8GameDone() {
  if (!ClaimEnding()) co_return;
  const long bout = bout_;
  co_await Seconds(kKnockDownWait);
  if (bout != bout_) co_return;
  ending_ = false;
  CommonEndStep();
}

void TCGM::EndAtOnce() {
  if (!ClaimEnding()) return;
  OnCompletion();
  GameDone();
}

void TCGM::OnCompletion() {
  if (completed_) return;
  completed_ = true;
  ending_ = true;
  const int n = RunningSession();
  const training::SessionRules* s = training::Session(n);
  UserPref* record = UserPref::control.get();
  if (!s || !record) return;
  bool* flag = DoneFlag(*record, n);
  const bool before = *flag;
  const bool passed = training::Passes(s->pass, Counts());
  if (!before && passed) {
    *flag = true;
    if (training::OpensWeek(n)) record->WeeklyCostPayed = false;
    SetText(ObjectiveText, training::ProgressAfter(n));
    if (training::RaisesLevel(n)) {
      if (n == 9) Redirect = true;
      LevelUp = true;
      SetReward(1);  // saved when the result panel shows the level notice
    } else {
      SetActive(Flash, true);
      record->OpenSave(true);
    }
  } else if (!before) {
    SetText(ObjectiveText, training::ProgressBefore(n));
  }
  if (*flag) SetActive(CurrentCom, true);
  if (!training::EndsLevel(n)) {
    if (bool* next = DoneFlag(*record, n + 1); next && *next) SetActive(NextCom, true);
  }
}

void TCGM::GameDone() {
  if (done_) return;
  done_ = true;
  ending_ = true;
  EndOfRound = true;
  NextTrainingScadual();
  CheckPref();

  if (!PlayerKD && !CPUKD) {
    iRobotControllerTC* p = FinalPlayer.get();
    iRobotControllerTC* o = FinalOponent.get();
    const float smooth = p ? p->AnimSmoothTime : 0.2f;
    const std::initializer_list<std::string_view> kRising = {"GetUp", "GetUp1", "RightPunchIII",
                                                             "RightPunchIII 1"};
    if (p && !p->GrabMove && !p->BeenGrabed && !PlaysAny(FPAnim, kRising) && FPAnim)
      FPAnim->CrossFade("ERIdleLoop", 3 * p->AnimSmoothTime);
    if (o && !o->GrabMove && !o->BeenGrabed && !PlaysAny(FOAnim, kRising) && !TC9 && FOAnim)
      FOAnim->CrossFade("ERIdleLoop1", 3 * o->AnimSmoothTime);
    if (p && (p->GrabMove || PlaysAny(FPAnim, {"Grabed"}))) {
      if (FPAnim) FPAnim->CrossFade("ERGrabLoop", smooth);
      p->CamGrabMoveIn = false;
      p->GrabMoveAction = false;
      if (!TC3 && !TC7) PlayClip(p->ActionUI, "ActionUIOut");
    }
    if (o && (o->GrabMove || PlaysAny(FOAnim, {"GrabAiPart2"}))) {
      if (FOAnim) FOAnim->CrossFade("ERGrabLoop", smooth);
      o->CamGrabMoveIn = false;
      if (p) {
        p->GrabMoveAction = false;
        PlayClip(p->GrabUI, "GrabUIOut");
      }
    }
  }

  AtTutorial = false;
  TutorialPanelOut();  // a lesson cut off by the end of the bout leaves with the HUD
  if (GPAC) GPAC->Play("GPFadeOut");
  if (SingleHorn) SingleHorn->Play();
  StartRoutine(WaitEndRound(), "WaitEndRound");
  PlayClip(ResultPannel, "TCResultPannel");

  if (TrainingResultPannl* panel = TCResult.get()) {
    panel->TouchEnded();
    panel->OnMainMenuIndex = false;
    panel->OnTryAgainIndex = false;
    panel->OnContinueIndex = true;
    if (panel->BlueBG && panel->ContinueIndex) {
      panel->BlueBG->transform().localPosition.SetY(
          panel->ContinueIndex->transform().localPosition.y);
    }
  }
}

Routine TCGM::WaitEndRound() {
  const long bout = bout_;
  co_await Seconds(kEndRoundWait);
  // A quick continue or retry restarted the bout: the new bout keeps its camera and flags.
  if (bout != bout_) co_return;
  SetActive(GPCam, false);
  EndOfRound = true;
  StartOfRound = false;
}

void TCGM::ShowRingAgain() {
  StopRoutines("WaitEndRound");
  EndOfRound = true;
  StartOfRound = false;
  SetActive(GPCam, true);
}

// --- Continue, retry, rewards and the weekly payment ---------------------------------------------

void TCGM::ContinueTraining() {
  const int n = RunningSession();
  if (n == 0 || training::EndsLevel(n)) return;
  SetSessionFlag(n, false);
  SetSessionFlag(n + 1, true);
  hasTime = training::IsTimed(n + 1);
  KDRelated = HealthRelated = training::IsKnockDownSession(n + 1);
  if (n + 1 == 10) {
    if (ActionUITimerAnim) ActionUITimerAnim->SetEnabled(true);
    if (GrabUITimerAnim) GrabUITimerAnim->SetEnabled(true);
  }
  CallSetUp(n + 1);
  StartNewRound();
}

void TCGM::RetryTraining() {
  if (FinalPlayer) {
    PlayClip(FinalPlayer->ActionUI, "ActionUIReset");
    PlayClip(FinalPlayer->GrabUI, "GrabUIReset");
  }
  if (Paused) AudioListener::SetVolume(0.0f);
  const int n = RunningSession();
  if (n == 0) return;
  SetSessionFlag(n, true);
  CallSetUp(n);
  StartNewRound();
}

void TCGM::SetReward(int Amount) {
  if (UserPref* record = UserPref::control.get()) record->UserLevel += static_cast<float>(Amount);
}

void TCGM::Pay() {
  UserPref* record = UserPref::control.get();
  if (!record) return;
  if (record->UserWealth >= weeklyCost) {
    SetText(PayMoneyText, "-" + text::FormatPattern(weeklyCost, kCredits));
    PlayClip(PayMoney, "PayAnim");
    record->UserWealth -= weeklyCost;
    SetText(UserWealth2, text::FormatPattern(record->UserWealth, kCredits));
    // The week is paid before the save is asked for, so the save never holds the credits taken
    // with the week still unpaid.
    record->WeeklyCostPayed = true;
    record->OpenSave(true);
    return;
  }
  if (TrainingResultPannl* panel = TCResult.get()) panel->AtMenu = false;
  StartRoutine(WaitNotEnough(), "WaitNotEnough");
}

Routine TCGM::WaitNotEnough() {
  co_await RealSeconds(kNotEnoughWait);
  if (TrainingResultPannl* panel = TCResult.get()) {
    panel->Available = true;
    // The select that accepted the payment was let go while the panel took no input: the key
    // is armed again, or the first press on the notice would only re-arm it.
    panel->CanSelect = true;
    panel->ShowNotification();
  }
}

}  // namespace krl

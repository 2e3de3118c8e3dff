// The training fighter's grabs and grapples: the player's grab press and grapple choice with the
// computer's reversal roll, the computer's hold with the grab bar, the reversals, releases and
// slams, the end of a slam with its knock-down decision, the knock-down stage clips and the
// grapple lessons.
#include <optional>
#include <string_view>

#include "fighter/Bars.h"
#include "fighter/FighterDirector.h"
#include "fighter/FighterSteps.h"
#include "fighter/GPUITriggers.h"
#include "fighter/kernel/AiClips.h"
#include "fighter/kernel/Chance.h"
#include "fighter/kernel/Grapple.h"
#include "fighter/kernel/Movement.h"
#include "fighter/kernel/TrainingRules.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "training/CameraTargetTC.h"
#include "training/iRobotControllerTC.h"
#include "training/iRobotControllerTCGating.h"

namespace krl {

using fighter::ClearSteps;
using fighter::FaceAbout;
using fighter::ReleaseBody;

// --- The grab press -------------------------------------------------------------------------

void iRobotControllerTC::GrabPress() { fighter::GrabPress(*this); }

void iRobotControllerTC::PlayerGrabAttack() {
  FighterDirector* gm = gameManager.get();
  if (BeenGrabed || KnockDownRuns() || training::GateFor(Session()).noGrab) return;
  auto plays = [this](std::string_view c) { return PlaysNamed(c); };
  auto otherPlays = [this](std::string_view c) { return OtherPlaysNamed(c); };

  // 2. Not holding: reach for the computer, or grab at the air.
  if (!GrabMove) {
    const bool otherReady = fighterkernel::AnyPlaying(fighterkernel::kGrabTargetClips, otherPlays);
    // A body-lock lesson stops the time wherever the robots are in their clips, a grab at the
    // air caught before its end included; that frozen clip would never give way to a ready one,
    // so the press the lesson waits for ends it whatever the clips, and the robot's own miss
    // does not keep it from reaching for the lock.
    const bool lesson =
        PlayerInRange && (TC(3) || TC(5) || TC(7) || TC(8)) && gm && gm->CanContinueTutorial;
    if (lesson) ResumeTutorial(gm->GrabButtonFlash);
    const bool ready =
        fighterkernel::AnyPlaying(fighterkernel::kReadyClips, plays) || (lesson && Plays("Grab"));
    if (PlayerInRange && ready && otherReady) {
      AttackMode = false;
      MoveForward = false;
      MoveBackward = false;
      fighter::ProbeOut(*this);
    } else if (!PlayerInRange && fighterkernel::AnyPlaying(fighterkernel::kWalkingClips, plays) &&
               otherReady && anim) {
      anim->CrossFade("Grab", AnimSmoothTime);
    }
    return;
  }

  // 3. Holding: only a ready hold takes a grapple choice.
  if (!DoGrapple || TC(3) || TC(7) || !Plays("GrabLoop")) return;
  const bool nearEnd = gm && gm->NearEnd;
  const fighterkernel::GrappleChoice choice =
      fighterkernel::GrappleChoiceFor({moveStrightAxis, moveLeftRightAxis});

  // 4. The choice, unless the lesson sessions pick their own slams.
  if (!TC(5) && !TC(8) && !nearEnd) {
    const float draw = Random::Range(0.0f, fighterkernel::DefenceDrawUpper(DifficaultAmount));
    if (fighterkernel::DefenceChancePasses(draw)) GrabReversal = true;
    if (!GrabReversal) {
      if (choice.PunchSlam) RandomPunchSlam();
      if (choice.DDT) RandomDDT();
      if (choice.PowerSlam) RandomPowerSlam();
    } else {
      GrabReverse();
    }
  }
  // 5. In the last seconds any press is reversed at once.
  if (nearEnd && !TC(5) && !TC(8)) DoReverse();

  // 6. Session 5: up, then right, then left.
  if (TC(5) && gm) {
    if (gm->TC5Up && moveStrightAxis > 0.0f) {
      ResumeLesson();
      gm->TC5Up = false;
      gm->TC5Right = true;
      RandomPunchSlam();
      ++gm->TCGrappleDone;
    }
    if (gm->TC5Right && moveLeftRightAxis > 0.0f) {
      ResumeLesson();
      gm->TC5Right = false;
      gm->TC5Left = true;
      RandomPowerSlam();
      ++gm->TCGrappleDone;
    }
    if (gm->TC5Left && moveLeftRightAxis < 0.0f) {
      ResumeLesson();
      gm->TC5Left = false;
      RandomDDT();
      ++gm->TCGrappleDone;
    }
  }
  // 7. Session 8: the fixed slams, no roll.
  if (TC(8)) {
    if (moveStrightAxis > 0.0f) RandomPunchSlam();
    if (moveLeftRightAxis > 0.0f) RandomPowerSlam();
    if (moveLeftRightAxis < 0.0f) RandomDDT();
  }
}

void iRobotControllerTC::RandomPunchSlam() {
  PlayerSlam(PunchSlam, PunchSlamName, "PunchSlam2", "PunchSlam1");
}
void iRobotControllerTC::RandomDDT() { PlayerSlam(DDT, DDTName, "DDT7", "DDT2"); }
void iRobotControllerTC::RandomPowerSlam() {
  PlayerSlam(PowerSlam, PowerSlamName, "PowerSlam1", "PowerSlam4");
}

void iRobotControllerTC::PlayerSlam(const std::vector<std::string>& list, int& lastIndex,
                                    const char* session5, const char* session8) {
  const int n = static_cast<int>(list.size());
  const auto index =
      fighterkernel::NoRepeatSlamIndex(n > 0 ? Random::Range(0, n) : 0, lastIndex, n);
  if (!index) return;  // the scene validator rejects a slam family without two clips
  lastIndex = *index;
  ClearSteps(*this);
  GrabMoveAction = true;
  const char* fixed = TC(5) ? session5 : (TC(8) ? session8 : nullptr);
  const std::string clip = fixed ? std::string(fixed) : list[static_cast<std::size_t>(*index)];
  if (anim) anim->CrossFade(clip, AnimSmoothTime);
  PlayClip(ActionUI, "ActionUIOut");
  ++Grappler;
  if (gameManager)
    gameManager->IROPointCounter(fighterkernel::kSlamPoints.min, fighterkernel::kSlamPoints.max);
  DoGrapple = false;
  Transcript::Get().Note(TranscriptKind::Slam, gameObject().name, " ", clip);
}

// --- Reversals ------------------------------------------------------------------------------

void iRobotControllerTC::GrabReverse() {
  iRobotControllerTC* other = IRC.get();
  // Only a hold in force can be reversed: a late grapple-choice timer does nothing.
  if (!other || !GrabMove || !other->BeenGrabed) return;
  if (gameManager) ++gameManager->TCGrappleReversed;
  fighter::HoldReversed(*this, *other);
}

void iRobotControllerTC::HeldPlayerReverses(bool clearOtherBackward) {
  iRobotControllerTC* cpu = IRC.get();
  if (!cpu) return;
  ReleaseBody(*this);
  PlayClip(GrabUI, "GrabUIOut");
  PlayClip(anim, "GrabReverse");
  PlayClip(cpu->anim, "GrabReversed");
  cpu->CamGrabMoveIn = false;
  cpu->GrabMove = false;
  CamGrabMoveIn = false;
  GrabMove = false;
  ClearSteps(*this);
  cpu->AttackMode = false;
  cpu->MoveForward = false;
  cpu->MoveBackwardFast = false;
  if (clearOtherBackward) cpu->MoveBackward = false;
  GrabPunch = false;
  GrabKick = false;
  GrabReversal = false;
  // Every reversal of the held player ends both holds and the player's grapple readiness: a
  // computer held by the player at the same time is let go too, and a grapple choice left over
  // from the player's own hold cannot start a slam from the reversal.
  cpu->BeenGrabed = false;
  BeenGrabed = false;
  DoGrapple = false;
  ++Reverse;
  Transcript::Get().Note(TranscriptKind::Reversal, gameObject().name, " reverses the hold");
}

void iRobotControllerTC::DoReverse() {
  iRobotControllerTC* cpu = IRC.get();
  if (!cpu) return;
  if (BeenGrabed && !GrabMove) {
    HeldPlayerReverses(true);
  } else if (GrabMove) {
    // In the last seconds the reversal ends the holder's step back too.
    fighter::HoldReversed(*this, *cpu);
    MoveBackward = false;
  }
}

void iRobotControllerTC::PlayerReverse() {
  if (GrabBarSafeTrigger && GrabBarSafeTrigger->In) {
    HeldPlayerReverses(false);
  } else {
    AiSlamMethod();
  }
}

void iRobotControllerTC::PlayerReverseTC() {
  if (!GrabBarSafeTrigger || !GrabBarSafeTrigger->In) return;
  if (GrabBarHandle) GrabBarHandle->Stop();
  HeldPlayerReverses(false);
  FighterDirector* gm = gameManager.get();
  if (!gm) return;
  if (gm->TCGrappleReversed <= 2) ++gm->TCGrappleReversed;
  if (gm->TCGrappleReversed > 2) gm->TC6GameDone();
}

void iRobotControllerTC::AiSlamMethod() {
  iRobotControllerTC* cpu = IRC.get();
  // Only a hold in force ends in a slam: a late reversal-bar timer does nothing.
  if (!cpu || !BeenGrabed || !cpu->GrabMove) return;
  if (TC(6)) return;
  ClearSteps(*cpu);
  cpu->GrabMoveAction = true;
  ClearSteps(*this);
  const int n = static_cast<int>(AiSlam.size());
  const auto index = fighterkernel::ListIndex(n > 0 ? Random::Range(0, n) : 0, AiSlam.size());
  std::string clip;
  if (TC(9)) {
    clip = "PowerSlam";
  } else if (index) {
    clip = AiSlam[*index];
    fighter::ReversalBarOut(*this);
  }
  if (!clip.empty()) PlayClip(cpu->anim, clip);
  FighterDirector* gm = gameManager.get();
  if (!gm) return;
  GameObject* held = gm->FinalOponentObject();
  iRobotControllerTC* slammer = held ? held->GetComponent<iRobotControllerTC>() : cpu;
  ++slammer->Grappler;
  gm->IRTPointCounter(fighterkernel::kSlamPoints.min, fighterkernel::kSlamPoints.max);
  Transcript::Get().Note(TranscriptKind::Slam, cpu->gameObject().name, " ", clip);
}

// --- The computer's hold --------------------------------------------------------------------

void iRobotControllerTC::GrabCall() {
  FighterDirector* gm = gameManager.get();
  if (!AiGrabCall || !PlayTime()) return;
  iRobotControllerTC* player = IRC.get();
  if (player && PlayerInRange && !OtherPlays("NoGrab")) {
    if (CT && CT->ActionCam) CT->ActionCam->Play("PlayerGrabIn");
    fighter::ComputerHoldTakes(*this, *player);
    // A faster handle for a weaker player, and no bar at all in sessions 1, 4 and 9.
    if (!TC(1) && !TC(4) && !TC(9)) {
      if (GrabBarHandle && gm) {
        if (AnimationState* s = GrabBarHandle->GetState("GrabHandle"))
          s->speed = fighterkernel::TrainingHandleSpeed(gm->MaxHealth, BarX(gm->PlayerHealth));
      }
      // The bar belongs to the player's HUD.
      PlayClip(player->GrabUI ? player->GrabUI : GrabUI, "GrabUIIn");
    }
    player->BeenGrabed = true;
    IRCFalse();
    if (TC(4)) StartRoutine("WaitRelease");
    Transcript::Get().Note(TranscriptKind::Hold, gameObject().name, " holds ",
                           player->gameObject().name);
  }
  AiGrabCall = false;
}

void iRobotControllerTC::TC1AiGrab() {
  if (GrabMove || !Plays("Defence") || !OtherPlays("Idle")) return;
  fighter::ComputerReachesForHold(*this);
  StartRoutine("WaitRelease");
}

void iRobotControllerTC::TC4Grab() {
  FighterDirector* gm = gameManager.get();
  if (!TC(4) || !gm) return;
  if (gm->TC4P1) {
    TellDirector("TC4Toturial");
    gm->TC4P1 = false;
  } else if (gm->TC4P2) {
    TellDirector("TC4Toturial");
    gm->TC4P2 = false;
  }
}

// --- Releases -------------------------------------------------------------------------------

void iRobotControllerTC::GrabRelease() {
  FighterDirector* gm = gameManager.get();
  const int holds = gm ? gm->TCGrab : 0;
  const bool release = (!TC(3) && !TC(4)) || (TC(3) && holds <= 1) || TC(4);
  if (release) fighter::HoldReleased(*this);
  // Session 3 ends 2 s into the second counted hold, which is kept.
  if (TC(3) && holds > 1 && gm && gm->PlayTime) gm->TC3GameDone();
}

void iRobotControllerTC::DoubleGrabRelease() { fighter::BothHoldsReleased(*this); }

void iRobotControllerTC::Grab() { StartRoutine("WaitGrab"); }
void iRobotControllerTC::GrabReadyTrue() { Grabable = true; }
void iRobotControllerTC::GrabReadyFalse() { Grabable = false; }

// --- The end of a slam ----------------------------------------------------------------------

void iRobotControllerTC::GrabReleaseSlam() { StartRoutine("WaitPowerSlam"); }

Routine iRobotControllerTC::WaitPowerSlam() {
  co_await Seconds(fighterkernel::kSlamEndWait);
  FighterDirector* gm = gameManager.get();
  iRobotControllerTC* other = IRC.get();
  if (!gm || !other) co_return;
  // Session 5 only flashes: the director's after-slam step releases and counts its slams.
  if (TC(5)) {
    PlayWhiteFlash();
    co_return;
  }
  // One judgement per slam: a hold that is no longer in force has been judged already.
  if (!GrabMove && !other->BeenGrabed) co_return;

  fighter::SlamLands(*this, *other, *gm);

  // Only the player's slams count toward "Perform N Grapplers": the computer's slams of the
  // player are no grapple of the player's. The third ends session 13 while the bout is live.
  if (Player) ++gm->TCGrappleDone;
  if (TC(13) && gm->TCGrappleDone >= 3 && gm->PlayTime) gm->TC7GameDone();
}

// --- Knock-down stage clips -----------------------------------------------------------------

void iRobotControllerTC::GoToStageLoop() { fighter::GoToStageLoop(*this); }

void iRobotControllerTC::Stage2Reached() { fighter::CrossFadeStage(*this, "KDStage2"); }

void iRobotControllerTC::Stage3Reached() { fighter::CrossFadeStage(*this, "KDStage3"); }

// --- Waits ----------------------------------------------------------------------------------

Routine iRobotControllerTC::WaitGrabCol() { return fighter::WaitGrabCol(*this); }

Routine iRobotControllerTC::WaitGrab() { return fighter::WaitGrab(); }

Routine iRobotControllerTC::WaitRelease() {
  co_await Seconds(2.0);
  if (PlayTime()) GrabRelease();
}

Routine iRobotControllerTC::WaitTC7() {
  co_await Seconds(0.5);
  TellDirector("TC7Toturial");
}

Routine iRobotControllerTC::WaitAiSlam() {
  co_await Seconds(0.35);
  if (IRC) IRC->AiSlamMethod();
}

}  // namespace krl

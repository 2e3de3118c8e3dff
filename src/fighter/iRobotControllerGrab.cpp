// The fighter's holds, slams, reversals and falls: the grab press, the computer's lock, the three
// grapple families, the reversal bar, the releases, the end of a slam and the clip transitions
// that clips request by event. The hit box's side of a grab contact is here too.
#include <optional>
#include <string_view>

#include "fighter/Bars.h"
#include "fighter/CameraTarget.h"
#include "fighter/FighterDirector.h"
#include "fighter/FighterSteps.h"
#include "fighter/FistHit.h"
#include "fighter/GPUITriggers.h"
#include "fighter/iRobotController.h"
#include "fighter/kernel/Chance.h"
#include "fighter/kernel/Grapple.h"
#include "fighter/kernel/Movement.h"
#include "fighter/kernel/Scoring.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace krl {

using fighter::ClearSteps;
using fighter::FaceAbout;
using fighter::ReleaseBody;

namespace {

// The level is inclusive: a bar at exactly this value already counts as knocked out.
constexpr float kKnockOutLevel = fighterkernel::kKnockOutHealth;

// Prefers the clip player held by the fight camera and falls back on the robot's own reference.
// Both can be unset, so a caller must test the result before playing on it.
Animation* ActionCamOf(const CameraTarget* ct, const Ref<Animation>& own) {
  if (ct && ct->ActionCam) return ct->ActionCam.get();
  return own.get();
}

}  // namespace

// --- The grab press -------------------------------------------------------------------------

void iRobotController::GrabPress() { fighter::GrabPress(*this); }

// One press has two meanings, chosen by `GrabMove`: without a hold it tries to start one, during a
// hold it picks the slam. A robot that is itself held, or a running count, makes the press do
// nothing.
void iRobotController::PlayerGrabAttack() {
  if (BeenGrabed || KnockDownRuns()) return;
  FighterDirector* gm = gameManager.get();

  if (!GrabMove) {
    const bool selfFree = Plays("Idle") || Plays("Walk") || Plays("WalkSide");
    // The other robot may be blocking, so a block does not keep a hold off. Any other clip, such
    // as a punch or a reel, does.
    const bool otherFree = OtherPlays("WalkSide") || OtherPlays("Walk") || OtherPlays("Idle") ||
                           OtherPlays("Defence") || OtherPlays("DefenceHit");
    if (!selfFree || !otherFree) return;
    // In range the press only sends the probe out. Whether a hold follows is settled later, on
    // contact, in `FistHit::GrabHit`.
    if (PlayerInRange) {
      AttackMode = false;
      MoveForward = false;
      MoveBackward = false;
      fighter::ProbeOut(*this);
    } else if (anim) {
      anim->CrossFade("Grab", AnimSmoothTime);  // a lunge at nothing
    }
    return;
  }

  // `DoGrapple` closes the choice once a slam has started, so a second press during the slam clip
  // cannot start another.
  if (!DoGrapple || !Plays("GrabLoop")) return;
  const bool nearEnd = gm && gm->NearEnd;
  if (!nearEnd) {
    const float draw = Random::Range(0.0f, fighterkernel::DefenceDrawUpper(DifficaultAmount));
    // The flag is tested below, not the draw, so a `GrabReversal` already set before this press
    // also keeps the slams from running.
    if (fighterkernel::DefenceChancePasses(draw)) GrabReversal = true;
    if (!GrabReversal) {
      // Independent tests: a diagonal performs two slams, the later clip playing.
      const fighterkernel::GrappleChoice c =
          fighterkernel::GrappleChoiceFor({moveStrightAxis, moveLeftRightAxis});
      // With two choices set and clips in both lists, `PlayerSlam` runs twice: `Grappler` rises by
      // 2, points are given twice, and the replay record keeps the second clip's name and length.
      if (c.PunchSlam) RandomPunchSlam();
      if (c.DDT) RandomDDT();
      if (c.PowerSlam) RandomPowerSlam();
    }
    if (GrabReversal && Player) GrabReverse();
  }
  // With `NearEnd` set no slam is drawn at all. `BeenGrabed` was ruled out at the top, so
  // `DoReverse` takes its `GrabMove` branch and the holder loses the hold.
  if (GrabMove && DoGrapple && gm && gm->NearEnd) DoReverse();
}

// --- The player's grapple families ----------------------------------------------------------

void iRobotController::RandomPunchSlam() { PlayerSlam(PunchSlam, PunchSlamName, "PunchSlam"); }
void iRobotController::RandomDDT() { PlayerSlam(DDT, DDTName, "DDT"); }
void iRobotController::RandomPowerSlam() { PlayerSlam(PowerSlam, PowerSlamName, "PowerSlam"); }

// Keeps the camera's pose at the moment the slam starts. Without a camera the pose is left as it
// was, but the side is still written, as neither right nor left.
void iRobotController::RecordReplayCamera() {
  FighterDirector* gm = gameManager.get();
  const CameraTarget* ct = CT.get();
  if (LastCamPos && ct) {
    LastCamPos->SetPosition(ct->transform().position());
    LastCamPos->SetRotation(ct->transform().rotation());
  }
  if (!gm) return;
  const bool right = ct && ct->TurnRight;
  // Right wins: with both turns set, `CamRight` becomes true and `CamLeft` false, so the director
  // never receives both from here.
  const bool left = ct && ct->TurnLeft && !right;
  gm->CamRight = right;
  gm->CamLeft = left;
}

// `lastIndex` refers to the family's own field, so each family remembers its last draw separately
// and a draw from one does not restrict the others.
void iRobotController::PlayerSlam(const std::vector<std::string>& list, int& lastIndex,
                                  const char* family) {
  const int n = static_cast<int>(list.size());
  const auto index =
      fighterkernel::NoRepeatSlamIndex(n > 0 ? Random::Range(0, n) : 0, lastIndex, n);
  // Leaves before any flag changes: `DoGrapple` stays set and the hold goes on, so another family
  // can still be chosen.
  if (!index) {
    Debug::Log(gameObject().name + ": no clip in " + family);
    return;
  }
  lastIndex = *index;
  ClearSteps(*this);
  GrabMoveAction = true;
  const std::string& clip = list[static_cast<std::size_t>(*index)];
  if (anim) anim->CrossFade(clip, AnimSmoothTime);
  PlayClip(ActionUI, "ActionUIOut");

  LastSlamName = clip;
  if (LastSlamPos) {
    LastSlamPos->SetPosition(transform().position());
    LastSlamPos->SetRotation(transform().rotation());
  }
  RecordReplayCamera();
  FighterDirector* gm = gameManager.get();
  if (gm) {
    // The replay lasts as long as the slam clip. A clip the robot does not have gives a length of
    // 0.
    const AnimationClip* c = anim ? anim->GetClip(clip) : nullptr;
    gm->ReplayTimer = c ? c->length : 0.0f;
    // Tells the replay whose slam it shows; `AiSlamMethod` writes false here for the computer's.
    gm->PlayerReplay = true;
  }
  ++Grappler;
  if (gm) gm->IROPointCounter(fighterkernel::kSlamPoints.min, fighterkernel::kSlamPoints.max);
  Transcript::Get().Note(TranscriptKind::Slam, gameObject().name, " ", clip);
  DoGrapple = false;
}

// --- Reversals ------------------------------------------------------------------------------

void iRobotController::GrabReverse() {
  iRobotController* held = IRC.get();
  if (!held) return;
  fighter::HoldReversed(*this, *held);
  StartRoutine("WaitGetClose");
}

namespace {

// The held player breaks out of the computer's hold.
void HeldPlayerReverses(iRobotController& self) {
  // `self` is the held player. The computer's side is optional: without it the player is still
  // freed and the reversal counted.
  iRobotController* cpu = self.IRC.get();
  ReleaseBody(self);
  PlayClip(self.GrabUI, "GrabUIOut");
  PlayClip(self.anim, "GrabReverse");
  if (cpu) {
    PlayClip(cpu->anim, "GrabReversed");
    // Flags are cleared on both robots because each side blocks something: a leftover `GrabMove`
    // would keep the computer out of `AiAttack`, and a leftover `BeenGrabed` would keep the player
    // from grabbing or blocking.
    cpu->CamGrabMoveIn = false;
    cpu->GrabMove = false;
    ClearSteps(*cpu);
    cpu->BeenGrabed = false;
  }
  self.CamGrabMoveIn = false;
  self.GrabMove = false;
  ClearSteps(self);
  self.GrabPunch = false;
  self.GrabKick = false;
  self.GrabReversal = false;
  self.BeenGrabed = false;
  ++self.Reverse;
  Transcript::Get().Note(TranscriptKind::Reversal, self.gameObject().name, " reverses the hold");
}

}  // namespace

// `PlayerDefence` stops the handle before coming here, so the press is judged by where it stood.
// Outside the safe zone, or with no trigger found, the press fails and the computer slams.
void iRobotController::PlayerReverse() {
  if (GrabBarSafeTrigger && GrabBarSafeTrigger->In) {
    HeldPlayerReverses(*this);
  } else {
    AiSlamMethod();
  }
}

// The reversal without the bar's test, used while `NearEnd` is set. Being held is checked first,
// then holding; a robot in neither state is left alone.
void iRobotController::DoReverse() {
  if (BeenGrabed) {
    HeldPlayerReverses(*this);
    DoGrapple = false;
  } else if (GrabMove) {
    GrabReverse();
    MoveBackward = false;
  }
}

// --- The computer's hold --------------------------------------------------------------------

void iRobotController::GrabCall() {
  // The second half of the computer's hold. `GrabHit` sets `AiGrabCall` on contact, and this step
  // takes the hold only if play still runs, the player is still in range and is not shoving it off
  // with `NoGrab`.
  iRobotController* player = IRC.get();
  if (AiGrabCall && PlayTime() && player && PlayerInRange && !OtherPlays("NoGrab")) {
    FighterDirector* gm = gameManager.get();
    if (Animation* cam = ActionCamOf(CT.get(), ActionCam)) cam->Play("PlayerGrabIn");
    fighter::ComputerHoldTakes(*this, *player);
    // The reversal bar's handle runs faster the more health the player has lost.
    if (GrabBarHandle && gm) {
      if (AnimationState* s = GrabBarHandle->GetState("GrabHandle")) {
        s->speed = fighterkernel::GrabHandleSpeed(
            gm->MaxHealth, BarX(gm->PlayerHealth),
            fighterkernel::MatchHandleDifficultyTerm(gm->DifficaultyAmount));
      }
    }
    PlayClip(GrabUI, "GrabUIIn");
    // This is what lets the player's next defence press count as a reversal attempt in
    // `PlayerDefence`.
    player->BeenGrabed = true;
    IRCFalse();
    Transcript::Get().Note(TranscriptKind::Hold, gameObject().name, " holds ",
                           player->gameObject().name);
  }
  // The request is used up whether or not the hold was taken, so an old contact cannot start a
  // hold on a later call.
  AiGrabCall = false;
}

// Runs on the held player, though the computer performs the slam. The clip name comes from this
// robot's `AiSlam` list but plays on the computer's `anim`, so the names listed here must be clips
// the computer's robot has.
void iRobotController::AiSlamMethod() {
  iRobotController* cpu = IRC.get();
  if (!cpu) return;
  ClearSteps(*cpu);
  ClearSteps(*this);

  const int n = static_cast<int>(AiSlam.size());
  // A plain draw with no memory, unlike the player's families: the same slam may come twice in a
  // row.
  const auto index = fighterkernel::ListIndex(n > 0 ? Random::Range(0, n) : 0, AiSlam.size());
  // Done before the empty list is handled, so the bar leaves in either case.
  fighter::ReversalBarOut(*this);
  if (!index) {
    // Nothing to slam with: no slam shot and no crowd flash, and the computer lets go at once
    // rather than holding on until its hold clip ends.
    Debug::Log(gameObject().name + ": no clip in AiSlam");
    cpu->GrabRelease();
    return;
  }
  cpu->GrabMoveAction = true;  // the camera's slam shot
  const std::string& clip = AiSlam[*index];
  PlayClip(cpu->anim, clip);

  cpu->LastSlamName = clip;
  if (cpu->LastSlamPos) {
    cpu->LastSlamPos->SetPosition(cpu->transform().position());
    cpu->LastSlamPos->SetRotation(cpu->transform().rotation());
  }
  RecordReplayCamera();
  FighterDirector* gm = gameManager.get();
  if (gm) {
    gm->PlayerReplay = false;
    const AnimationClip* c = cpu->anim ? cpu->anim->GetClip(clip) : nullptr;
    gm->ReplayTimer = c ? c->length : 0.0f;
  }
  ++cpu->Grappler;
  if (gm) gm->IRTPointCounter(fighterkernel::kSlamPoints.min, fighterkernel::kSlamPoints.max);
  Transcript::Get().Note(TranscriptKind::Slam, cpu->gameObject().name, " ", clip);
}

// Acts on the opponent, not on this robot: its steps and punch chain end, so a swing begun before
// the hold does not carry on through it.
void iRobotController::IRCFalse() {
  iRobotController* other = IRC.get();
  if (!other) return;
  ClearSteps(*other);
  other->Punch = false;
  other->PunchI = false;
  other->PunchII = false;
  other->PunchIII = false;
  other->PunchIIII = false;
}

// --- Releases -------------------------------------------------------------------------------

void iRobotController::DoubleGrabRelease() {
  fighter::BothHoldsReleased(*this);
  // Both displays are reset because either robot may have been the holder: `ActionUI` belongs to
  // the player's hold, `GrabUI` to the computer's.
  PlayClip(ActionUI, "ActionUIReset");
  PlayClip(GrabUI, "GrabUIReset");
}

void iRobotController::GrabRelease() { fighter::HoldReleased(*this); }

void iRobotController::Grab() { StartRoutine("WaitGrab"); }
Routine iRobotController::WaitGrab() { return fighter::WaitGrab(); }
// While this is false, `GrabHit` ignores every probe contact on this robot.
void iRobotController::GrabReadyTrue() { Grabable = true; }
void iRobotController::GrabReadyFalse() { Grabable = false; }

// --- The end of a slam ----------------------------------------------------------------------

void iRobotController::GrabReleaseSlam() { StartRoutine("WaitPowerSlam"); }

Routine iRobotController::WaitPowerSlam() {
  // A replay plays the slam clip again; leaving here keeps it from being judged and scored as a
  // second slam.
  if (FighterDirector* gm = gameManager.get(); gm && gm->ReplayTime) co_return;
  co_await Seconds(fighterkernel::kSlamEndWait);
  // Read again after the wait, since either object may have gone in the meantime.
  FighterDirector* gm = gameManager.get();
  iRobotController* other = IRC.get();
  if (!gm || !other) co_return;

  // The player's bar is judged first whoever slammed: a player at the knock-out level loses the
  // round at the end of any slam, even one of its own.
  auto stopPlay = [&] {
    // Clearing `PlayTime` also shuts the second test below: with both bars at the level, only
    // `PlayerKD` is set and the computer wins.
    gm->PlayTime = false;
    Playable = false;
    other->Playable = false;
  };
  if (BarX(gm->PlayerHealth) <= kKnockOutLevel && gm->PlayTime) {
    stopPlay();
    gm->PlayerKD = true;
    gm->GameDone();
    // A bar that fell past the level is put back to exactly the level.
    SetBarX(gm->PlayerHealth, kKnockOutLevel);
  }
  if (BarX(gm->CPUHealth) <= kKnockOutLevel && gm->PlayTime) {
    stopPlay();
    gm->CPUKD = true;
    gm->GameDone();
    SetBarX(gm->CPUHealth, kKnockOutLevel);
  }

  fighter::SlamLands(*this, *other, *gm);
}

// --- Clip transitions -----------------------------------------------------------------------

void iRobotController::Transition(std::string clip) {
  // The steps run in order and the first that returns ends the request. Step 1 only steers the
  // computer's next choice; the clip asked for still goes on through the rest.
  FighterDirector* gm = gameManager.get();
  if (!anim) return;

  // 1. A finisher into a block: the computer's next attack is a grab attempt.
  if ((Plays("RightPunchII") || Plays("RightPunchII 1")) && PlayerInRange &&
      (OtherPlays("Defence") || OtherPlays("DefenceHit")))
    RandomAttackValue = 0;

  // 2. Rising at the knock-out level is a knock-out.
  if (gm && (clip == "GetUp" || clip == "GetUp1") && gm->PlayTime) {
    const Ref<Transform>& bar = Player ? gm->PlayerHealth : gm->CPUHealth;
    if (BarX(bar) <= kKnockOutLevel) {
      // Setting the knock-down flag here makes step 3 return, so the requested get-up does not
      // replace `KDStage1`.
      gm->PlayTime = false;
      Playable = false;
      if (IRC) IRC->Playable = false;
      (Player ? gm->PlayerKD : gm->CPUKD) = true;
      (Player ? gm->PlayerKO : gm->CPUKO) = true;
      gm->WonByKO = true;
      gm->GameDone();
      SetBarX(bar, kKnockOutLevel);
      anim->Play("KDStage1");
      Transcript::Get().Note(TranscriptKind::Knockout, gameObject().name, " is knocked out");
    }
  }

  // 3. Nothing moves a robot during a count.
  if (KnockDownRuns()) return;

  // 4. Any other clip. Once the bell has ended the round on the clock, a reel's get-up gives way
  // to the end-of-round idle, which must be the last thing the robot plays.
  if (gm && (clip == "GetUp" || clip == "GetUp1") && gm->EndOfRound && !gm->PlayTime &&
      !gm->ReplayTime && !gm->CPUKO && !gm->PlayerKO) {
    // Twice the usual fade: with the default `AnimSmoothTime` of 0.2 it takes 0.4 s.
    anim->CrossFade(Player ? "ERIdleLoop" : "ERIdleLoop1", 2.0f * AnimSmoothTime);
    return;
  }
  if (clip != "Idle" && clip != "Defence") {
    anim->CrossFade(clip, AnimSmoothTime);
    return;
  }

  // 5. Idle.
  if (clip == "Idle") {
    if (!gm) return;
    // A replay counts as play here. When no branch fits, for example before the end of a round
    // with play stopped and nobody knocked out, the current clip simply stays.
    if (gm->PlayTime || gm->ReplayTime) {
      fighter::IdleInPlay(*this);
    } else if (gm->EndOfRound && !gm->CPUKO && !gm->PlayerKO) {
      anim->CrossFade(Player ? "ERIdleLoop" : "ERIdleLoop1", 2.0f * AnimSmoothTime);
    } else if (gm->CPUKO || gm->PlayerKO) {
      anim->CrossFade("KDsPart1", 2.0f * AnimSmoothTime);
    }
    return;
  }

  // 6. Defence, unless already standing idle or attacking.
  fighter::BackIntoBlock(*this);
}

void iRobotController::TransitionPosition(std::string clip) {
  FighterDirector* gm = gameManager.get();
  // Only the latest request is kept, as each one overwrites the last. Requests during a replay are
  // dropped.
  if (gm && !gm->ReplayTime) gm->TransPosCallAnim = std::move(clip);
}

void iRobotController::GoToStageLoop() { fighter::GoToStageLoop(*this); }

void iRobotController::Stage2Reached() { fighter::CrossFadeStage(*this, "KDStage2"); }

void iRobotController::Stage3Reached() { fighter::CrossFadeStage(*this, "KDStage3"); }

void iRobotController::SetDirection() {
  iRobotController* other = IRC.get();
  if (!KnockDownRuns() || !other) return;
  // Both turns are worked out from where the robots stand now. The move comes last, and `GrabPos`
  // is read only after this robot has turned.
  FaceAbout(transform(), other->transform());
  FaceAbout(other->transform(), transform());
  if (GrabPos) other->transform().SetPosition(GrabPos->position());
}

void iRobotController::PlayWhiteFlash() { PlayClip(WhiteFlash, "WhiteFlash"); }
void iRobotController::PlayWhiteFlashOut() { PlayClip(WhiteFlash, "WhiteFlash1"); }

// --- The hit box's grab contact -------------------------------------------------------------

void FistHit::GrabHit(Collider& probe) {
  // Runs on the hit box that was touched: `self` is the robot about to be held, `grabber` the one
  // whose probe reached it.
  iRobotController* self = ThisIR.get();
  iRobotController* grabber = OponentIR.get();
  if (!self || !grabber || !ThisAC || !OponentAC) return;
  if (!self->Grabable || self->BeenGrabed) return;

  // The computer's probe on the player: the computer's own clip event carries the hold on.
  if (Player) {
    // Only a request: `GrabCall` makes its own checks before the player is actually held.
    grabber->AiGrabCall = true;
    return;
  }

  // The computer's chance to refuse, drawn from its own difficulty. On a refusal none of the
  // hold's flags below are set.
  const float draw = Random::Range(0.0f, fighterkernel::GrabDrawUpper(self->DifficaultAmount));
  if (!fighterkernel::GrabSucceeds(draw)) {
    RefuseHold();
    return;
  }

  // The hold starts with the slam choice closed. A value left over from before would let the very
  // next press pick a slam.
  grabber->DoGrapple = false;
  StartRoutine("WaitDoGrapple");
  if (Animation* cam = ActionCamOf(CT.get(), grabber->ActionCam)) cam->Play("PlayerGrabIn");
  TakeHold(probe);
  PlayClip(grabber->ActionUI, "ActionUIIn");
  self->BeenGrabed = true;
  grabber->IRCFalse();
  // While `PunchDefence` is set, `DefenceMethod` blocks whatever the draw says. Clearing it with
  // its counter puts the computer's block back to chance after the hold.
  self->PunchDefence = false;
  PunchingDefenceCounter = 0;
  Transcript::Get().Note(TranscriptKind::Hold, grabber->gameObject().name, " holds ",
                         self->gameObject().name);
}

}  // namespace krl

// The training fighter's strikes and defence: the player's combination and clinch strikes, the
// computer's attacks and block roll, the reverse press, and the clip-end transitions with the
// lessons' checks.
#include "fighter/FighterDirector.h"
#include "fighter/FighterSteps.h"
#include "fighter/kernel/AiClips.h"
#include "fighter/kernel/Chance.h"
#include "fighter/kernel/Movement.h"
#include "fighter/kernel/Punches.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "training/iRobotControllerTC.h"
#include "training/iRobotControllerTCGating.h"

namespace krl {

namespace {

const std::vector<std::string>* StageList(const iRobotControllerTC& r, int stage) {
  switch (stage) {
    case 1:
      return &r.RandomRightPunch;
    case 2:
      return &r.RandomLeftPunch;
    case 3:
      return &r.RandomRightPunchI;
    case 4:
      return &r.RandomLeftPunchI;
    case 5:
      return &r.RandomRightPunchII;
    default:
      return nullptr;
  }
}

bool PlaysFinisher(const iRobotControllerTC& r) {
  return r.Plays("RightPunchII") || r.Plays("RightPunchII 1");
}

}  // namespace

void iRobotControllerTC::StartPunchStage(int stage) {
  const fighterkernel::PunchStage* s = fighterkernel::PunchStageAt(stage);
  const std::vector<std::string>* list = StageList(*this, stage);
  if (!s || !list) return;
  const int n = static_cast<int>(list->size());
  const auto index = fighterkernel::ListIndex(n > 0 ? Random::Range(0, n) : 0, list->size());
  if (!index) return;  // the scene validator rejects a robot with an empty punch list
  if (anim) anim->CrossFade((*list)[*index], AnimSmoothTime);
  if (s->hand == fighterkernel::Hand::Right) {
    CanHurtRight = true;
  } else {
    CanHurtLeft = true;
  }
}

// --- The player's punches -------------------------------------------------------------------

void iRobotControllerTC::PlayerPunchAttack() {
  if (BeenGrabed || KnockDownRuns() || training::GateFor(Session()).noPunch) return;
  auto plays = [this](std::string_view c) { return PlaysNamed(c); };
  if (!GrabMove) {
    // Session 7 teaches the clinch strikes only.
    if (!TC(7) && !fighterkernel::AnyPlaying(fighterkernel::kPunchBlockingClips, plays))
      PunchMode();
    return;
  }
  if (TC(7) && gameManager && gameManager->CanContinueTutorial)
    ResumeTutorial(gameManager->PunchButtonFlash);
  fighter::ClinchStrike(*this);
}

void iRobotControllerTC::PunchMode() {
  auto plays = [this](std::string_view c) { return PlaysNamed(c); };
  if ((TC(1) || TC(2)) && Player && gameManager && gameManager->CanContinueTutorial)
    ResumeTutorial(gameManager->PunchButtonFlash);
  // Every request needs live fighting, the plain punches as much as the "Down" ones.
  if (PlayTime()) SetChain(fighterkernel::ExtendChain(chain(), true, plays));
  if (AttackMode || fighterkernel::AnyPlaying(fighterkernel::kPunchClips, plays)) return;
  MBCheck();
  MoveBackwardFast = false;
  StartPunchStage(1);
  const fighterkernel::FloatRange cost = fighterkernel::kPunchStages[0].playerStamina;
  if (FighterDirector* gm = gameManager.get()) {
    if (Player) {
      gm->PlayerEnergy(cost.Min, cost.Max);
    } else {
      gm->CPUEnergy(cost.Min, cost.Max);
    }
  }
}

void iRobotControllerTC::PunchTracker() {
  auto plays = [this](std::string_view c) { return PlaysNamed(c); };
  FighterDirector* gm = gameManager.get();
  if (Player) {
    if (GrabMove || !Playable) return;
    const fighterkernel::PlayerTrackerDecision d =
        fighterkernel::PlayerPunchTracker(chain(), plays);
    if (d.toIdle && anim) anim->CrossFade("Idle", fighterkernel::kChainIdleFade);
    for (int stage = 2; stage <= 5; ++stage) {
      if (!d.startStage[static_cast<std::size_t>(stage)]) continue;
      StartPunchStage(stage);
      const fighterkernel::FloatRange cost = fighterkernel::PunchStageAt(stage)->playerStamina;
      if (gm) gm->PlayerEnergy(cost.Min, cost.Max);
    }
    return;
  }
  if (GrabMove || !Playable || !PlayTime()) return;
  if (!PlayerInRange) {
    if (anim && !Plays("Idle") && !Plays("Defence") && !Plays("DefenceHit") &&
        !Plays("GrabReleaseNew"))
      anim->CrossFade("Idle", fighterkernel::kChainIdleFade);
    return;
  }
  if (auto next = fighterkernel::ComputerNextStage(plays)) {
    StartPunchStage(*next);
    const auto& cost = fighterkernel::PunchStageAt(*next)->computerStamina;
    if (gm && cost) gm->CPUEnergy(cost->Min, cost->Max);
  }
}

// --- The computer's attacks -----------------------------------------------------------------

void iRobotControllerTC::AiAttack() {
  const training::SessionGate gate = training::GateFor(Session());
  if (KnockDownRuns() || gate.aiNever) return;
  auto plays = [this](std::string_view c) { return PlaysNamed(c); };
  const bool punch = (RandomAttackValue == 1.0f || gate.aiPunchOnly) && !gate.aiGrabOnly;
  const bool grab = (RandomAttackValue == 0.0f && !gate.aiPunchOnly) || gate.aiGrabOnly;
  if (punch) {
    if (GrabMove || AttackMode || fighterkernel::AnyPlaying(fighterkernel::kPunchClips, plays))
      return;
    MBCheck();
    MoveBackwardFast = false;
    StartPunchStage(1);  // the computer's opening swing costs no stamina
    return;
  }
  if (!grab || GrabMove || !fighterkernel::AnyPlaying(fighterkernel::kReadyClips, plays) ||
      !fighterkernel::AnyPlaying(fighterkernel::kGrabTargetClips,
                                 [this](std::string_view c) { return OtherPlaysNamed(c); }))
    return;
  fighter::ComputerReachesForHold(*this);
}

void iRobotControllerTC::AiPunch() { fighter::ComputerJab(*this); }

void iRobotControllerTC::GetCloser() { fighter::GetCloser(*this); }

void iRobotControllerTC::DefenceMethod() {
  if (AiDefence) return;
  const float draw = Random::Range(0.0f, fighterkernel::DefenceDrawUpper(DifficaultAmount));
  // Session 1 shows the block only against the finisher; session 2 always blocks it as well.
  bool block = fighterkernel::DefenceChancePasses(draw) && !TC(1);
  if ((TC(1) || TC(2)) && (OtherPlays("RightPunchII") || OtherPlays("RightPunchII 1")))
    block = true;
  if (block && anim) anim->CrossFade("Defence", AnimSmoothTime);
  AiFalse();
  StartRoutine("WaitAiDefence");
  AiDefence = true;
}

void iRobotControllerTC::MBCheck() { fighter::MBCheck(*this); }

void iRobotControllerTC::AiFalse() { fighter::EndComputerAttack(*this); }

void iRobotControllerTC::IRCFalse() {
  iRobotControllerTC* other = IRC.get();
  if (!other) return;
  other->AttackMode = false;
  other->MoveBackward = false;
  other->MoveBackwardFast = false;
  other->MoveForward = false;
  other->SetChain({});
}

// --- The reverse press and the block --------------------------------------------------------

void iRobotControllerTC::PlayerDefence() {
  FighterDirector* gm = gameManager.get();
  const bool playerKD = gm && gm->PlayerKD;

  // 1. Held by the computer: the grab bar.
  if (BeenGrabed && !TC(1)) {
    const bool handleRuns = GrabBarHandle && GrabBarHandle->IsPlaying();
    if (!TC(6) && handleRuns && !playerKD && !TC(4) && !TC(9)) {
      GrabBarHandle->Stop();
      if (gm && gm->GrabUITimerAnim) gm->GrabUITimerAnim->Stop();
      if (gm && gm->NearEnd) {
        DoReverse();
      } else {
        PlayerReverse();
      }
    }
    if (TC(6) && handleRuns) PlayerReverseTC();
  }

  // 2. The get-up presses.
  if (playerKD && !TC(1) && !Plays("KDStage3")) {
    if (TC(9) && gm->CanContinueTutorial) ResumeTutorial(gm->DeffenceButtonFlash);
    if (gm->FillUpBar) gm->FillUpBar->localScale.SetX(gm->FillUpBar->localScale.x + gm->FV);
  }

  // 3. Rising: nothing more.
  if (Plays("KDStage3")) return;

  // 4. Block and escape.
  // The break-lock lesson stops the time 0.2 s into the computer's lock, wherever the player's
  // clips stand (a block or an escape caught mid-way never ends while time is frozen): the press
  // it waits for breaks the lock from any stance, as the body-lock lessons take the grab press.
  if (TC(4) && gm && gm->CanContinueTutorial && OtherPlays("GrabAiPart1") && !BeenGrabed &&
      !playerKD && anim) {
    ResumeTutorial(gm->DeffenceButtonFlash);
    anim->CrossFade("NoGrab", AnimSmoothTime);
    if (Oponent) {
      Transform& t = transform();
      t.SetRotation(fighterkernel::FacingToward(t.position(), Oponent->position(), t.rotation()));
    }
    return;
  }
  const bool walking = PlaysAny(fighter::RobotClipsOf(fighterkernel::kWalkingClips));
  if (!(walking || (gm && gm->TC2CanReverse)) || DefenceIn || BeenGrabed || playerKD || TC(1))
    return;
  if (!anim) return;
  if (!OtherPlays("GrabAiPart1")) {
    if (TC(2) && gm && gm->CanContinueTutorial) {
      ResumeTutorial(gm->DeffenceButtonFlash);
      gm->TC2CanReverse = false;
    }
    anim->CrossFade("Defence", AnimSmoothTime);
    DefenceIn = true;
    return;
  }
  if (TC(6) || TC(9)) return;
  if (TC(4) && gm && gm->CanContinueTutorial) ResumeTutorial(gm->DeffenceButtonFlash);
  anim->CrossFade("NoGrab", AnimSmoothTime);
  if (Oponent) {
    Transform& t = transform();
    t.SetRotation(fighterkernel::FacingToward(t.position(), Oponent->position(), t.rotation()));
  }
}

void iRobotControllerTC::DefenceToIdle() { fighter::DefenceToIdle(*this, TC(1)); }

void iRobotControllerTC::GrabDefence() { fighter::GrabDefence(*this); }

// --- Clip-end transitions -------------------------------------------------------------------

void iRobotControllerTC::Transition(std::string TransitionName) {
  FighterDirector* gm = gameManager.get();
  const bool playTime = PlayTime();
  const bool otherBlocks = OtherPlays("Defence") || OtherPlays("DefenceHit");

  // 1. Session 2: the computer's finisher met the block.
  if (TC(2) && !Player && PlaysFinisher(*this) && otherBlocks && playTime &&
      TransitionName == "Idle")
    TellDirector("TC2ToturialP2");
  // 2. A finisher into a block: the computer's next attack is a grab attempt.
  if (PlaysFinisher(*this) && PlayerInRange && otherBlocks) RandomAttackValue = 0;
  // 3. Session 9: the computer slams 0.35 s into its hold.
  if (TransitionName == "GrabLoop" && !Player && TC(9)) StartRoutine("WaitAiSlam");
  // 4. Session 9 ends as the player rises from the knock-down, once, while the bout is live.
  if (Plays("KDStage3") && TC(9) && playTime && gm) gm->TC9GameDone();
  // 5. Session 7 counts the clinch strikes; the third ends it.
  if (TC(7) && gm && (Plays("GrabedPunch") || (Plays("GrabKick") && Player))) {
    if (gm->TCBodylcokAttack <= 2) ++gm->TCBodylcokAttack;
    if (gm->TCBodylcokAttack >= 3) gm->TC7GameDone();
  }
  // 6. Session 4 ends at the escape after the third landed escape blow.
  if (Plays("NoGrab") && TC(4) && gm && gm->TCReversedGrab >= 3 && playTime) gm->TC3GameDone();
  // 7. The lessons' holds.
  if (TransitionName == "GrabLoop" && Player) {
    if (TC(3)) StartRoutine("WaitRelease");
    if (TC(7)) StartRoutine("WaitTC7");
  }
  // 8. Nothing moves a robot during a count.
  if (KnockDownRuns() || !anim) return;
  // 9. Any other clip.
  if (TransitionName != "Idle" && TransitionName != "Defence") {
    anim->CrossFade(TransitionName, AnimSmoothTime);
    return;
  }
  if (TransitionName == "Idle") {
    if (playTime) {
      // 10. A combination, a hold or a block goes on.
      fighter::IdleInPlay(*this);
      return;
    }
    // 11. Outside play: the end-of-session poses.
    if (!gm) return;
    if (!gm->CPUKO && !gm->PlayerKO && gm->EndOfRound) {
      anim->CrossFade(Player ? "ERIdleLoop" : "ERIdleLoop1", 2.0f * AnimSmoothTime);
    } else if (gm->CPUKO || gm->PlayerKO) {
      anim->CrossFade("KDsPart1", 2.0f * AnimSmoothTime);
    }
    return;
  }
  // 12. Back into the block.
  fighter::BackIntoBlock(*this);
}

void iRobotControllerTC::TransitionPosition(std::string TransitionName) {
  if (gameManager) gameManager->TransPosCallAnim = std::move(TransitionName);
}

// --- Waits ----------------------------------------------------------------------------------

Routine iRobotControllerTC::WaitGetClose() { return fighter::ApproachAfter(*this, 1.0); }

Routine iRobotControllerTC::WaitGetClose1() { return fighter::ApproachAfter(*this, 0.6); }

Routine iRobotControllerTC::WaitAiDefence() { return fighter::WaitAiDefence(*this); }

}  // namespace krl

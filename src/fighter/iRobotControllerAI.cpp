// The fighter's defence and the computer opponent's decisions: the player's reverse press and held
// block, the return from a block to idle, the computer's block and reversal chances, and the
// computer's approach, wandering, attack choice and range contacts.
#include <array>
#include <string_view>

#include "core/InputManager.h"
#include "fighter/FighterDirector.h"
#include "fighter/FighterSteps.h"
#include "fighter/iRobotController.h"
#include "fighter/kernel/AiClips.h"
#include "fighter/kernel/Chance.h"
#include "fighter/kernel/Movement.h"
#include "fighter/kernel/Punches.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"

namespace krl {

using fighter::KeyUp;

// --- Defence ----------------------------------------------------------------------------------

void iRobotController::PlayerDefence() {
  FighterDirector* gm = gameManager.get();
  const bool playerKD = gm && gm->PlayerKD;

  // The reversal press while held, with the reversal bar's handle sweeping.
  if (BeenGrabed && GrabBarHandle && GrabBarHandle->IsPlaying() && !playerKD) {
    GrabBarHandle->Stop();
    if (gm && gm->GrabUITimerAnim) gm->GrabUITimerAnim->Stop();
    const bool nearEnd = gm && gm->NearEnd;
    if (!nearEnd) PlayerReverse();
    if (nearEnd) DoReverse();
  }

  // The get-up effort while knocked down.
  if (playerKD && !Plays("KDStage3") && gm->FillUpBar)
    gm->FillUpBar->localScale.SetX(gm->FillUpBar->localScale.x + gm->FV);

  if (Plays("KDStage3") || playerKD || DefenceIn || BeenGrabed) return;
  if (!PlaysAny(fighter::RobotClipsOf(fighterkernel::kWalkingClips))) return;
  if (!anim) return;

  if (!OtherPlays("GrabAiPart1")) {
    anim->CrossFade("Defence", AnimSmoothTime);
    DefenceIn = true;
    return;
  }
  // The computer reaches for a hold: shove it off and face it.
  anim->CrossFade("NoGrab", AnimSmoothTime);
  if (Oponent) {
    Transform& t = transform();
    t.SetRotation(fighterkernel::FacingToward(t.position(), Oponent->position(), t.rotation()));
  }
}

void iRobotController::BlockHold() {
  if (!DefenceIn ||
      !PlaysAny(fighter::RobotClipBit("Defence") | fighter::RobotClipBit("DefenceHit")))
    return;
  const FighterDirector* gm = gameManager.get();
  if ((gm && gm->PlayerKD) || Plays("KDStage3")) return;
  if (KeyUp(&InputManager::reverse)) DefenceIn = false;
  // The robot does not walk out of a block it holds.
  if (moveStrightAxis != 0.0f) moveStrightAxis = 0.0f;
  if (moveLeftRightAxis != 0.0f) moveLeftRightAxis = 0.0f;
}

void iRobotController::DefenceToIdle() { fighter::DefenceToIdle(*this, false); }

void iRobotController::DefenceMethod() {
  if (AiDefence) return;
  const float draw = Random::Range(0.0f, fighterkernel::DefenceDrawUpper(DifficaultAmount));
  if ((fighterkernel::DefenceChancePasses(draw) || PunchDefence) && anim)
    anim->CrossFade("Defence", AnimSmoothTime);
  // Block or not, the next decision waits a second.
  AiFalse();
  StartRoutine("WaitAiDefence");
  AiDefence = true;
}

void iRobotController::GrabDefence() { fighter::GrabDefence(*this); }

// --- The computer opponent ----------------------------------------------------------------------

void iRobotController::ComputerDecisions() {
  if (PlayerInRange) {
    // Back off from a reeling or rising player.
    if (OtherPlaysAny(fighter::RobotClipsOf(fighterkernel::kBackOffClips)) && !Vander && !GrabMove)
      Vander = true;

    // Attack whenever both stand ready.
    if (PlaysAny(fighter::RobotClipsOf(fighterkernel::kReadyClips)) && !Plays("NoGrab") &&
        !GrabMove && OtherPlaysAny(fighter::RobotClipsOf(fighterkernel::kReadyClips))) {
      AttackMode = false;
      AiAttack();
    }

    // Block the player's punches.
    GetClose = false;
    if (!PlaysAny(fighter::RobotClipsOf(fighterkernel::kHoldClips)) &&
        OtherPlaysAny(fighter::RobotClipsOf(fighterkernel::kPunchClips)) &&
        !PlaysAny(fighter::RobotClipsOf(fighterkernel::kNoBlockClips)) && !GrabMove && !BeenGrabed)
      DefenceMethod();
  } else {
    fighter::ComputerOutOfRange(*this);
  }
  fighter::ApproachOrWander(*this, [this](Vec3 target) { SteerTo(target); });
}

void iRobotController::SteerTo(Vec3 target) {
  const fighterkernel::MoveAxes axes = fighterkernel::SteerToward(transform().position(), target);
  if (moveLeftRightAxis != axes.moveLeftRightAxis) moveLeftRightAxis = axes.moveLeftRightAxis;
  if (moveStrightAxis != axes.moveStrightAxis) moveStrightAxis = axes.moveStrightAxis;
}

void iRobotController::AiAttack() {
  if (KnockDownRuns()) return;
  const auto kind = fighterkernel::AttackKindOf(RandomAttackValue);
  if (!kind || GrabMove) return;

  if (*kind == fighterkernel::AttackKind::Punch) {
    if (AttackMode || PlaysAny(fighter::RobotClipsOf(fighterkernel::kPunchClips))) return;
    MBCheck();
    MoveBackwardFast = false;
    StartPunchStage(1);  // the computer's opening swing costs no stamina
    return;
  }

  // A grab attempt: the probe reaches out for 0.3 s; the player's hit box decides the hold.
  if (!PlaysAny(fighter::RobotClipsOf(fighterkernel::kReadyClips)) ||
      !OtherPlaysAny(fighter::RobotClipsOf(fighterkernel::kGrabTargetClips)))
    return;
  fighter::ComputerReachesForHold(*this);
}

void iRobotController::AiFalse() { fighter::EndComputerAttack(*this); }

void iRobotController::FindAiPos() {
  if (!Vander) return;
  const int n = static_cast<int>(AiPos.size());
  const auto index = fighterkernel::ListIndex(n > 0 ? Random::Range(0, n) : 0, AiPos.size());
  if (!index) {
    if (!aiPosEmptyLogged_) Debug::Log(gameObject().name + ": no AiPos point to wander to");
    aiPosEmptyLogged_ = true;
    return;
  }
  TargetAiPos = AiPos[*index];
  TargetAiPosReached = false;
}

// --- Clip events that steer the computer ------------------------------------------------------

void iRobotController::AiPunch() { fighter::ComputerJab(*this); }

void iRobotController::GetCloser() { fighter::GetCloser(*this); }

void iRobotController::VanderTrue() { fighter::VanderTrue(*this); }

void iRobotController::VanderFalse() { fighter::VanderFalse(*this); }

// --- Range and wander-point contacts ----------------------------------------------------------

void iRobotController::OnTriggerEnter(Collider& other) {
  if (Player) {
    PlayerInRange = true;
    return;
  }
  fighter::ComputerRangeEntered(*this, other.gameObject());
}

void iRobotController::OnTriggerExit(Collider& other) { fighter::RangeLeft(*this, other); }

// --- Timed waits ------------------------------------------------------------------------------

Routine iRobotController::WaitGetClose() { return fighter::ApproachAfter(*this, 1.0); }

Routine iRobotController::WaitGrabCol() { return fighter::WaitGrabCol(*this); }

Routine iRobotController::WaitAiDefence() { return fighter::WaitAiDefence(*this); }

}  // namespace krl

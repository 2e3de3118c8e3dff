// The director's knock-downs: the end of a slam, the 12 s count with the computer's get-up draw
// and the player's get-up bar, and the two hold timers of the HUD.
#include <cmath>
#include <string>

#include "fighter/Bars.h"
#include "fighter/CameraTarget.h"
#include "fighter/ClipSlots.h"
#include "fighter/iRobotController.h"
#include "fighter/kernel/Scoring.h"
#include "match/GameManager.h"
#include "match/StudioManager.h"
#include "match/kernel/KnockDown.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextMesh.h"

namespace krl {

namespace {

constexpr float kKnockOutLevel = fighterkernel::kKnockOutHealth;

bool SourcePlaying(const Ref<AudioSource>& s) { return s && s->isPlaying(); }
void PlayState(const Ref<Animator>& a, std::string_view state) {
  if (a) a->Play(state);
}

Animation* ActionCamOf(const Ref<CameraTarget>& ct) {
  return ct && ct->ActionCam ? ct->ActionCam.get() : nullptr;
}
void PlayActionCam(const Ref<CameraTarget>& ct, std::string_view shot) {
  if (Animation* cam = ActionCamOf(ct)) cam->Play(shot);
}

// Turns `t` about the vertical axis to look along `dir`; a direction with no horizontal part (a
// marker pointing straight up, say) leaves the heading as it is.
void FaceAlong(Transform& t, Vec3 dir) {
  const Vec3 flat{dir.x, 0.0f, dir.z};
  if (std::fabs(flat.x) < 1e-4f && std::fabs(flat.z) < 1e-4f) return;
  t.SetRotation(Quat::LookRotation(flat));
}

void FaceEachOther(Transform& a, Transform& b) {
  const Vec3 pa = a.position();
  const Vec3 pb = b.position();
  FaceAlong(a, {pb.x - pa.x, 0.0f, pb.z - pa.z});
  FaceAlong(b, {pa.x - pb.x, 0.0f, pa.z - pb.z});
}

// The robot stands on its slam marker's x and z, its height kept. The marker's pose is read
// before the move, since the marker may hang under the robot.
struct MarkerPose {
  Vec3 position;
  Vec3 forward;
  Vec3 up;
};
MarkerPose MarkerOf(const iRobotController& r) {
  if (!r.SlamPos) {
    const Transform& t = r.transform();
    return {t.position(), t.forward(), t.up()};
  }
  return {r.SlamPos->position(), r.SlamPos->forward(), r.SlamPos->up()};
}
void StandAt(iRobotController& r, const MarkerPose& m) {
  Transform& t = r.transform();
  const Vec3 p = t.position();
  t.SetPosition({m.position.x, p.y, m.position.z});
}

void ReleaseBody(iRobotController& r) {
  if (r.TransObject && r.Root) r.TransObject->SetParent(r.Root.get());
}

void ClearStepsAndStrikes(iRobotController& r) {
  r.AttackMode = false;
  r.MoveForward = false;
  r.MoveBackward = false;
  r.MoveBackwardFast = false;
  r.GrabPunch = false;
  r.GrabKick = false;
}

bool ChainOrAttack(const iRobotController& r) {
  return r.PunchI || r.PunchII || r.PunchIII || r.PunchIIII || r.AttackMode;
}

}  // namespace

// --- Starting a count -------------------------------------------------------------------------

void GameManager::PlayerKDMethod() {
  iRobotController* P = FinalPlayer.get();
  iRobotController* O = FinalOponent.get();
  PlaySource(KDStartFx);
  KDTimer = matchkernel::kKDCountStart;
  PlayerKD = true;
  if (FillUpBox) FillUpBox->SetActive(true);
  if (O) O->SetDirection();

  const matchkernel::GetUpMarks marks = matchkernel::GetUpMarksFor(BarX(PlayerHealth));
  SetBarX(FillUpBar, matchkernel::kGetUpBarStart);
  SetBarX(Stage3, marks.Stage3);
  SetBarX(Stage2, marks.Stage2);

  PlayState(GPAC, "GPKDIn");
  if (FPAnim) FPAnim->Play("KDStage1");
  if (FOAnim && O) FOAnim->CrossFade("KDsPart1", O->AnimSmoothTime);
  if (Animation* cam = ActionCamOf(CT)) {
    cam->Stop();
    cam->Play("CamKD2");
  }
  PlaySource(CrowdClap);
  PlayerHealthCalculator();
  if (P) Transcript::Get().Note(TranscriptKind::Knockdown, P->gameObject().name, " is down");
}

void GameManager::PlayerHealthCalculator() {
  FV = matchkernel::GetUpGainPerPress(BarX(PlayerHealth), MaxHealth);
}

void GameManager::CPUKDMethod() {
  iRobotController* P = FinalPlayer.get();
  iRobotController* O = FinalOponent.get();
  PlaySource(KDStartFx);
  KDTimer = matchkernel::kKDCountStart;
  CPUKDGetUp = false;
  CPUKD = true;
  if (P) P->SetDirection();
  PlayState(GPAC, "GPKDIn");
  if (FOAnim) FOAnim->Play("KDStage1");
  if (FPAnim && P) FPAnim->CrossFade("KDsPart1", P->AnimSmoothTime);
  if (Animation* cam = ActionCamOf(CT)) {
    cam->Stop();
    cam->Play("CamKD2");
  }
  PlaySource(CrowdClap);
  CPUKDCalculatore();
  if (O) Transcript::Get().Note(TranscriptKind::Knockdown, O->gameObject().name, " is down");
}

void GameManager::CPUKDCalculatore() {
  matchkernel::DrawCPUGetUp(BarX(CPUHealth),
                            {CPUKDGetUp, CPUStage2Time, CPUStage3Time, CPUStage2Do, CPUStage3Do},
                            [](float min, float max) { return Random::Range(min, max); });
}

// --- The count on the physics step --------------------------------------------------------------

void GameManager::KnockDownCountStep() {
  if (!PlayerKD && !CPUKD) return;
  iRobotController* P = FinalPlayer.get();
  iRobotController* O = FinalOponent.get();
  float& t = KDTimer;
  if (t > 0) t -= Time::fixedDeltaTime();

  if (const auto shown = matchkernel::KDCountShown(t)) {
    if (t > matchkernel::kKDCountTop) {
      if (KDSec != matchkernel::kKDCountTop) {
        KDSec = matchkernel::kKDCountTop;
        SetText(KDTimerText, "10");
      }
    } else if (KDSec != static_cast<float>(*shown)) {
      KDSec = static_cast<float>(*shown);
      if (SecFx && SecFx->isPlaying()) SecFx->Stop();
      if (!SourcePlaying(KDGetUpFx)) PlaySource(SecFx);
      ColorTime = true;
      SetText(KDTimerText, std::to_string(*shown));
    }
  }

  if (CPUKD && O && FOAnim) {
    if (CPUStage2Do && t <= CPUStage2Time) {
      FOAnim->CrossFade("KDStage2", 2.0f * O->AnimSmoothTime);
      CPUStage2Do = false;
    }
    if (t <= CPUStage3Time && CPUStage3Do && CPUKDGetUp) {
      CPUKD = false;
      FOAnim->Play("KDStage3");
      PlaySource(KDGetUpFx);
      PlayState(GPAC, "GPKDOut");
      CPUStage3Do = false;
      O->CamKdPosSet = false;
      if (P) {
        P->CamKdPosSet = false;
        P->PlayWhiteFlash();
      }
      if (SM) SM->PlayCheerAudio3();
      Transcript::Get().Note(TranscriptKind::Knockdown, O->gameObject().name, " gets up");
    }
  }

  if (t <= 0 && PlayTime) {
    PlaySource(SecFx);
    SetText(KDTimerText, "0");
    GameDone();
    PlayTime = false;
    // The count-out ends the fight for both robots: no get-up press may still lift the one
    // that is down.
    if (P) P->Playable = false;
    if (O) O->Playable = false;
    Transcript::Get().Note(TranscriptKind::Knockdown, "count-out");
  }
}

void GameManager::KnockDownStandingStep() {
  iRobotController* P = FinalPlayer.get();
  iRobotController* O = FinalOponent.get();
  if (!P || !O || !FPAnim || !FOAnim) return;
  if (CPUKD && PlayTime && !FPAnim->IsPlaying("KDsPart1")) {
    P->SetDirection();
    FPAnim->CrossFade("KDsPart1", P->AnimSmoothTime);
  }
  if (PlayerKD && PlayTime && !FOAnim->IsPlaying("KDsPart1")) {
    O->SetDirection();
    FOAnim->CrossFade("KDsPart1", O->AnimSmoothTime);
  }
  if (!P->GrabMove && O->BeenGrabed) O->BeenGrabed = false;
  if (!O->GrabMove && P->BeenGrabed) P->BeenGrabed = false;
  if (PlayerKD) return;
  // Asked every step: the player's clips as a set, found again only when what plays changed.
  const fighter::RobotClipSet playing = fighter::PlayingClips(FPAnim.get(), playerClips_);
  if ((playing & fighter::RobotClipBit("KDStage2Loop")) &&
      !(playing & fighter::RobotClipBit("KDStage3")))
    FPAnim->CrossFade("KDStage3", P->AnimSmoothTime);
}

void GameManager::GetUpBarDecayStep() {
  if (PlayerKD && FillUpBar && BarX(FillUpBar) > matchkernel::kGetUpBarStart)
    SetBarX(FillUpBar, matchkernel::DecayGetUpBar(BarX(FillUpBar)));
}

// --- The player's get-up marks ----------------------------------------------------------------
// They act only while the count runs in live play: after a count-out the bar lifts no one.

void GameManager::Stage2Method() {
  iRobotController* P = FinalPlayer.get();
  if (!PlayerKD || !PlayTime || !P || !FPAnim) return;
  FPAnim->CrossFade("KDStage2", 2.0f * P->AnimSmoothTime);
}

void GameManager::Stage3Method() {
  iRobotController* P = FinalPlayer.get();
  iRobotController* O = FinalOponent.get();
  if (!PlayerKD || !PlayTime || !P || !FPAnim) return;
  PlayerKD = false;
  P->CamKdPosSet = false;
  if (O) O->CamKdPosSet = false;
  FPAnim->CrossFade("KDStage3", 2.0f * P->AnimSmoothTime);
  PlaySource(KDGetUpFx);
  P->PlayWhiteFlash();
  PlayState(GPAC, "GPKDOut");
  StartRoutine(WaitFillupBox(), "WaitFillupBox");
  if (SM) SM->PlayCheerAudio3();
  Transcript::Get().Note(TranscriptKind::Knockdown, P->gameObject().name, " gets up");
}

Routine GameManager::WaitFillupBox() {
  co_await Seconds(2.0);
  if (FillUpBox) FillUpBox->SetActive(false);
}

// --- The end of a slam ------------------------------------------------------------------------

void GameManager::AfterKD() {
  iRobotController* P = FinalPlayer.get();
  iRobotController* O = FinalOponent.get();
  if (!P || !O || !FPAnim || !FOAnim) return;

  // The slammed robot lies at its marker looking along the opposite of the marker's up, its top
  // toward the marker's forward (so an upright marker leaves it facing that forward once the
  // director has stood it upright); the slammer stands at its own marker facing along it.
  auto putDown = [this](iRobotController& holder, Animation& holderAnim, iRobotController& held,
                        Animation& heldAnim) {
    holderAnim.Stop();
    ReleaseBody(held);
    const MarkerPose hm = MarkerOf(holder);
    const MarkerPose dm = MarkerOf(held);
    StandAt(holder, hm);
    FaceAlong(holder.transform(), hm.forward);
    StandAt(held, dm);
    if (held.SlamPos) held.transform().SetRotation(Quat::LookRotation(-dm.up, dm.forward));
    PlayActionCam(CT, "CamSetZero");
    heldAnim.SetEnabled(true);
  };

  auto knockOut = [&](bool player) {
    PlayTime = false;
    P->Playable = false;
    O->Playable = false;
    (player ? PlayerKD : CPUKD) = true;
    (player ? PlayerKO : CPUKO) = true;
    WonByKO = true;
    GameDone();
    SetBarX(player ? PlayerHealth : CPUHealth, kKnockOutLevel);
    iRobotController& down = player ? *P : *O;
    iRobotController& up = player ? *O : *P;
    Animation& downAnim = player ? *FPAnim : *FOAnim;
    Animation& upAnim = player ? *FOAnim : *FPAnim;
    if (up.GrabMove) {
      putDown(up, upAnim, down, downAnim);
      downAnim.Play("KDStage1");
      down.BeenGrabed = false;
      up.GrabMove = false;
    }
    Transcript::Get().Note(TranscriptKind::Knockout, down.gameObject().name,
                           " is knocked out at the slam's end");
  };

  if (BarX(PlayerHealth) <= kKnockOutLevel && PlayTime) knockOut(true);
  if (BarX(CPUHealth) <= kKnockOutLevel && PlayTime) knockOut(false);

  if (PlayTime) {
    auto standUp = [](Animation& a) {
      if (a.IsPlaying("KDsPart1")) a.Play("Idle");
    };
    if (!P->GrabMove && !O->GrabMove) {
      const MarkerPose pm = MarkerOf(*P);
      const MarkerPose om = MarkerOf(*O);
      StandAt(*P, pm);
      StandAt(*O, om);
      FaceEachOther(P->transform(), O->transform());
      FPAnim->SetEnabled(true);
      FOAnim->SetEnabled(true);
      PlayActionCam(CT, "CamSetZero");
      standUp(*FPAnim);
      standUp(*FOAnim);
      for (iRobotController* r : {P, O}) {
        ClearStepsAndStrikes(*r);
        r->BeenGrabed = false;
        r->GrabMove = false;
      }
    }

    // One robot held the other: the slammed one falls or gets up, the slammer goes on.
    auto afterSlam = [&](bool playerSlammed) {
      iRobotController& holder = playerSlammed ? *P : *O;
      iRobotController& held = playerSlammed ? *O : *P;
      Animation& holderAnim = playerSlammed ? *FPAnim : *FOAnim;
      Animation& heldAnim = playerSlammed ? *FOAnim : *FPAnim;
      putDown(holder, holderAnim, held, heldAnim);
      standUp(*FPAnim);
      standUp(*FOAnim);
      const bool exhausted = playerSlammed ? CPUEnergyLow : PlayerEnergyLow;
      if (exhausted && !KDLimited) {
        heldAnim.Play("KDStage1");
        holder.CamKdPosSet = true;
        if (playerSlammed) {
          CPUKDMethod();
        } else {
          PlayerKDMethod();
        }
      } else {
        heldAnim.Play("GetUp1");
      }
      ClearStepsAndStrikes(holder);
      const bool counting = PlayerKD || CPUKD;
      if (TransPosCallAnim != "Idle" && !counting) {
        holderAnim.CrossFade(TransPosCallAnim, holder.AnimSmoothTime);
      } else if (TransPosCallAnim == "Idle" && !counting && !ChainOrAttack(holder) &&
                 !holderAnim.IsPlaying("Grabed")) {
        holderAnim.CrossFade("Idle", holder.AnimSmoothTime);
      }
      held.BeenGrabed = false;
      holder.GrabMove = false;
    };
    if (P->GrabMove) afterSlam(true);
    if (O->GrabMove) afterSlam(false);
  }

  P->PlayWhiteFlashOut();
}

// --- The hold timers of the HUD ---------------------------------------------------------------
// A timer that runs out after its hold has already ended (a slam, a release) changes nothing.

void GameManager::ActionUITimer() {
  iRobotController* P = FinalPlayer.get();
  if (P && P->GrabMove && P->DoGrapple) P->GrabReverse();
}

void GameManager::GrabUITimer() {
  iRobotController* P = FinalPlayer.get();
  if (P && P->BeenGrabed) P->AiSlamMethod();
}

}  // namespace krl

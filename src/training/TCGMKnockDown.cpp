// Knock-downs and the boundaries of a training bout: the count and its HUD, the computer's get-up
// drawn in advance, the player's get-up bar, the step after every slam, the start of fighting and
// the restart for a continue or a retry.
#include <cmath>
#include <string_view>

#include "core/UserPref.h"
#include "fighter/Bars.h"
#include "match/kernel/KnockDown.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextMesh.h"
#include "training/TCGM.h"
#include "training/iRobotControllerTC.h"

namespace krl {

namespace {

// Carries a bout from a fall or a slam to the next restart. PlayerKDMethod and CPUKDMethod raise a
// knock-down flag and, unless the session's rules end it on that fall, start KDTimer. KDCountStep
// then lowers the timer until a robot rises, which clears its flag, or until zero, which ends the
// session through EndAtOnce. AfterKD puts both robots back in place after a slam and may itself
// begin a knock-down. StartNewRound raises bout_, and the waits here compare it with the copy they
// took before waiting, so one left over from an earlier bout has no effect.
constexpr double kFillUpBoxHide = 2.0;  // after the player rose
constexpr double kAfterKDWait = 1.2;    // session 5: the hold flags clear after a slam
constexpr double kPlayTimeWait = 0.5;   // from the HUD's play event to fighting

// The transcript's knock-down lines, worded as the arena's, so a script reads both scenes alike.
void NoteKnockDown(const Ref<iRobotControllerTC>& robot, std::string_view what) {
  if (robot) Transcript::Get().Note(TranscriptKind::Knockdown, robot->gameObject().name, what);
}
constexpr double kFirstVisitDelay = 1.2;  // the computer waits longer on the very first visit
constexpr double kStartNRWait = 2.0;      // from a restart to the HUD's fade-in
constexpr int kNoFinger = 99;

void CrossFade(const Ref<Animation>& a, std::string_view clip, float fade) {
  if (a) a->CrossFade(clip, fade);
}
void EnableAnim(const Ref<Animation>& a) {
  if (a && !a->enabled()) a->SetEnabled(true);
}
// The 0.2 fallback lets a cross-fade still be asked for when the robot itself is missing.
float Smooth(const iRobotControllerTC* r) { return r ? r->AnimSmoothTime : 0.2f; }

// The movement and attack flags a slam's end or a restart clears.
void StopMoves(iRobotControllerTC* r) {
  if (!r) return;
  r->AttackMode = r->MoveForward = r->MoveBackward = r->MoveBackwardFast = false;
  r->GrabPunch = r->GrabKick = false;
}

// A robot's slam position, its body and the body's home, as its scene data gives them.
Transform* SlamPosOf(iRobotControllerTC* r) { return r ? r->SlamPos.get() : nullptr; }

// The parent is set only when the body hangs elsewhere, so slams and restarts can call this
// whether or not a hold moved the body.
void BodyHome(iRobotControllerTC* r) {
  if (!r) return;
  Transform* body = r->TransObject.get();
  Transform* root = r->Root.get();
  if (body && root && body->parent() != root) body->SetParent(root);
}

// At the x and z of its slam position, its height kept.
void ToSlamPos(iRobotControllerTC* r) {
  Transform* at = SlamPosOf(r);
  if (!r || !at) return;
  Vec3 p = r->transform().position();
  const Vec3 s = at->position();
  p.x = s.x;
  p.z = s.z;
  r->transform().SetPosition(p);
}

void Face(iRobotControllerTC* r, Vec3 forward) {
  if (!r) return;
  Transform& t = r->transform();
  // Only the yaw is kept, so a sloping forward, such as an axis of a slam position, turns the
  // robot without tilting it.
  t.SetRotation(Quat::LookRotation(forward, Vec3::up(), t.rotation()).yawOnly());
}

// The local pose is copied, not the world pose, so robot and marker coincide only while their
// parents share the same transform.
void LocalPoseOf(iRobotControllerTC* r, const Ref<Transform>& from) {
  if (!r || !from) return;
  r->transform().localPosition = from->localPosition;
  r->transform().localRotation = from->localRotation;
}

}  // namespace

// --- Going down ----------------------------------------------------------------------------------

void TCGM::PlayerKDMethod() {
  iRobotControllerTC* o = FinalOponent.get();
  const training::SessionRules* s = training::Session(RunningSession());
  if (s && s->early.kind == training::EarlyFinish::PlayerDown) {
    // The session ends a second later: no count, no get-up panel, no camera move.
    PlayerKD = true;
    // PlayerKD stands here without a count. GameDone leaves both robots' clips alone while a
    // knock-down flag is up, so the fall is not faded into an idle at the result.
    counting_ = false;
    CallFighter(FinalOponent, "SetDirection");
    PlayClip(FPAnim, "KDStage1");
    CrossFade(FOAnim, "ERIdleLoop", Smooth(o));
    // The routine claims the ending before its one-second wait, so any other end step asked for
    // meanwhile is refused. It then gives the claim back just long enough for CommonEndStep to
    // take it.
    StartRoutine(WaitTC8GameDone(), "WaitTC8GameDone");
    NoteKnockDown(FinalPlayer, " is down");
    return;
  }
  KDTimer = matchkernel::kKDCountStart;
  counting_ = true;
  PlayerKD = true;
  SetActive(FillUpBox, true);
  CallFighter(FinalOponent, "SetDirection");
  SetBarX(FillUpBar, matchkernel::kGetUpBarStart);
  // The marks come from the length of the health bar at the moment of the fall, read before
  // PlayerHealthCalculator runs.
  const matchkernel::GetUpMarks marks = matchkernel::GetUpMarksFor(BarX(PlayerHealth));
  SetBarX(Stage3, marks.Stage3);
  SetBarX(Stage2, marks.Stage2);
  if (GPAC) GPAC->Play("GPKDIn");
  PlayClip(FPAnim, "KDStage1");
  CrossFade(FOAnim, "KDsPart1", Smooth(o));
  CamAction("CamKD2");
  PlayerHealthCalculator();
  NoteKnockDown(FinalPlayer, " is down");
}

void TCGM::CPUKDMethod() {
  iRobotControllerTC* p = FinalPlayer.get();
  const training::SessionRules* s = training::Session(RunningSession());
  if (s && s->early.kind == training::EarlyFinish::CpuDown) {
    CPUKDGetUp = false;
    CPUKD = true;
    counting_ = false;
    CallFighter(FinalPlayer, "SetDirection");
    PlayClip(FOAnim, "KDStage1");
    CrossFade(FPAnim, "ERIdleLoop", Smooth(p));
    CPUKDCalculatore();
    StartRoutine(WaitTC8GameDone(), "WaitTC8GameDone");
    NoteKnockDown(FinalOponent, " is down");
    return;
  }
  KDTimer = matchkernel::kKDCountStart;
  counting_ = true;
  // Must come before CPUKDCalculatore, which decides it anew. Cleared afterwards, it would cancel
  // the rise that KDCountStep waits for.
  CPUKDGetUp = false;
  CPUKD = true;
  CallFighter(FinalPlayer, "SetDirection");
  if (GPAC) GPAC->Play("GPKDIn");
  PlayClip(FOAnim, "KDStage1");
  CrossFade(FPAnim, "KDsPart1", Smooth(p));
  CamAction("CamKD2");
  CPUKDCalculatore();
  NoteKnockDown(FinalOponent, " is down");
}

void TCGM::CPUKDCalculatore() {
  // The whole get-up is settled at the moment of the fall: whether the computer rises, and the
  // KDTimer values at which stages two and three begin. KDCountStep only compares the timer with
  // them.
  matchkernel::DrawCPUGetUp(BarX(CPUHealth),
                            {CPUKDGetUp, CPUStage2Time, CPUStage3Time, CPUStage2Do, CPUStage3Do},
                            [](float min, float max) { return Random::Range(min, max); });
}

// --- The count -----------------------------------------------------------------------------------

void TCGM::KDCountStep(float dt) {
  iRobotControllerTC* p = FinalPlayer.get();
  iRobotControllerTC* o = FinalOponent.get();
  // The timer is lowered only while positive, so it passes zero by less than one step and then
  // rests there. The tests for the end therefore use "at or below zero".
  if (KDTimer > 0.0f) KDTimer -= dt;
  // KDSec remembers the number last shown, so the text is set once per change and not on every
  // step.
  if (KDTimer > matchkernel::kKDCountTop && KDSec != matchkernel::kKDCountTop) {
    KDSec = matchkernel::kKDCountTop;
    SetText(KDTimerText, "10");
  }
  // In these sessions the running seconds are neither shown nor sounded. The timer still falls,
  // and the "10" above and the "0" at the end do not depend on this flag.
  const bool silent = TC8 || TC18 || TC19 || TC24 || TC29 || TC31 || TC36;
  if (KDTimer >= matchkernel::kKDCountLastTick && KDTimer <= matchkernel::kKDCountTop && !silent) {
    // With 10 on show, a timer of 9.98 truncates to 9, so 9 is written and ticks once. At 9.4 the
    // result is still 9 and nothing happens; the next change comes below 9.0.
    const float whole = std::trunc(KDTimer);
    if (whole != KDSec) {
      KDSec = whole;
      if (SecFx && SecFx->isPlaying()) SecFx->Stop();
      // The tick gives way to a get-up sound that is still playing, but the number changes all the
      // same.
      if (!(KDGetUpFx && KDGetUpFx->isPlaying())) PlaySource(SecFx);
      SetText(KDTimerText, std::to_string(static_cast<int>(whole)));
    }
  }
  if (CPUKD) {
    if (KDTimer <= CPUStage2Time && CPUStage2Do) {
      CrossFade(FOAnim, "KDStage2", 2.0f * Smooth(o));
      CPUStage2Do = false;
    }
    // Stage two does not ask for CPUKDGetUp but stage three does, so the computer can stir and
    // still be counted out. Clearing CPUKD here also keeps the zero test below from seeing a fall
    // that is over.
    if (KDTimer <= CPUStage3Time && CPUStage3Do && CPUKDGetUp) {
      CPUKD = false;
      counting_ = false;
      PlayClip(FOAnim, "KDStage3");
      if (GPAC) GPAC->Play("GPKDOut");
      CPUStage3Do = false;
      if (p) p->CamKdPosSet = false;
      if (o) o->CamKdPosSet = false;
      CallFighter(FinalPlayer, "PlayWhiteFlash");
      NoteKnockDown(FinalOponent, " gets up");
    }
  }
  // PlayTime is lowered inside this branch, so the count-out is sounded and noted once although
  // the timer stays at or below zero. An end step that has already stopped PlayTime keeps the
  // branch from running at all.
  if (KDTimer <= 0.0f && PlayTime && (PlayerKD || CPUKD)) {
    SetText(KDTimerText, "0");
    PlaySource(SecFx);
    counting_ = false;
    EndAtOnce();  // nothing when the session is already ending
    PlayTime = false;
    Transcript::Get().Note(TranscriptKind::Knockdown, "count-out");
  }
}

// --- The player's get-up -------------------------------------------------------------------------

void TCGM::Stage2Method() {
  // A call that comes after the rise must not pull the standing robot back into the get-up clips.
  if (!PlayerKD) return;
  CrossFade(FPAnim, "KDStage2", 2.0f * Smooth(FinalPlayer.get()));
}

void TCGM::Stage3Method() {
  // The first call lowers PlayerKD, so a repeated one stops here and the rise is played and noted
  // once per fall.
  if (!PlayerKD) return;
  PlayerKD = false;
  counting_ = false;
  if (FinalPlayer) FinalPlayer->CamKdPosSet = false;
  if (FinalOponent) FinalOponent->CamKdPosSet = false;
  CrossFade(FPAnim, "KDStage3", 2.0f * Smooth(FinalPlayer.get()));
  CallFighter(FinalPlayer, "PlayWhiteFlash");
  // Session 9 ends on the rise: its knock-down HUD stays until the result.
  if (!TC9 && GPAC) GPAC->Play("GPKDOut");
  StartRoutine(WaitFillupBox(), "WaitFillupBox");
  NoteKnockDown(FinalPlayer, " gets up");
}

Routine TCGM::WaitFillupBox() {
  const long bout = bout_;
  co_await Seconds(kFillUpBoxHide);
  if (bout != bout_) co_return;  // a restart's new bout may have its own panel up
  SetActive(FillUpBox, false);
}

// --- After a slam --------------------------------------------------------------------------------

void TCGM::AfterKD() {
  // Outside session 5 there are three cases: nobody holds a grab and the two are set facing each
  // other, the player slammed, or the computer slammed. The slammer is the robot whose GrabMove is
  // up, so the flag must still stand when this is called and is lowered only at the end of its
  // case.
  iRobotControllerTC* p = FinalPlayer.get();
  iRobotControllerTC* o = FinalOponent.get();
  if (!p || !o) return;
  // "KDsPart1" is the stance the knock-down methods give to the robot left standing. It has to be
  // dropped before this slam starts a knock-down of its own, or the new stance would be replaced
  // by "Idle" straight away.
  auto idleFromStance = [](const Ref<Animation>& a) {
    if (a && a->IsPlaying("KDsPart1")) a->Play("Idle");
  };
  // The clip the last transition asked for, or "Idle" for a robot that is not striking.
  auto settle = [this](iRobotControllerTC* r, const Ref<Animation>& a) {
    // If this slam began a knock-down, both robots already have their clips from it, and another
    // fade would override them.
    if (PlayerKD || CPUKD || !a) return;
    if (TransPosCallAnim != "Idle") {
      a->CrossFade(TransPosCallAnim, Smooth(r));
    } else if (!r->PunchI && !r->PunchII && !r->PunchIII && !r->PunchIIII && !r->AttackMode &&
               !a->IsPlaying("Grabed")) {
      a->CrossFade("Idle", Smooth(r));
    }
  };

  if (!TC5) {
    // While fighting is stopped the robots are not moved and the grab flags stay as they are; only
    // the white flash is told to go out.
    if (PlayTime) {
      if (!p->GrabMove && !o->GrabMove && !TC9) {
        // Both robots are placed before either turns, because each heading is computed from the
        // other's new position.
        ToSlamPos(p);
        ToSlamPos(o);
        Face(o, p->transform().position() - o->transform().position());
        Face(p, o->transform().position() - p->transform().position());
        EnableAnim(FPAnim);
        EnableAnim(FOAnim);
        CamAction("CamSetZero");
        idleFromStance(FPAnim);
        idleFromStance(FOAnim);
        StopMoves(p);
        StopMoves(o);
        o->BeenGrabed = false;
        o->GrabMove = false;
      }
      if (p->GrabMove) {
        // The player slammed the computer.
        if (FPAnim) FPAnim->Stop();
        BodyHome(o);
        ToSlamPos(o);
        // The slammed robot takes its heading from the reversed up axis of its slam position, the
        // slammer from the forward axis of its own. Since Face keeps only the yaw, that up axis
        // needs a horizontal part to give a heading.
        if (Transform* at = SlamPosOf(o)) Face(o, -1.0f * at->up());
        ToSlamPos(p);
        if (Transform* at = SlamPosOf(p)) Face(p, at->forward());
        CamAction("CamSetZero");
        EnableAnim(FOAnim);
        idleFromStance(FPAnim);
        idleFromStance(FOAnim);
        // A slam becomes a knock-down only when the energy is low and KDLimited is not set;
        // otherwise the robot goes straight into its rising clip.
        if (CPUEnergyLow && !KDLimited) {
          PlayClip(FOAnim, "KDStage1");
          // Raised on the slammer; the rise and the restart lower it on both robots.
          p->CamKdPosSet = true;
          CPUKDMethod();
        } else {
          PlayClip(FOAnim, "GetUp1");
        }
        // Has to precede settle, which does not send a robot to "Idle" while its AttackMode is up.
        StopMoves(p);
        settle(p, FPAnim);
        o->BeenGrabed = false;
        p->GrabMove = false;
        ++TCGrappleDone;
        // The slam just counted is included: the player's third raises the tally from 2 to 3 and
        // ends the session through the common end step.
        if (TC13 && TCGrappleDone >= 3) TC7GameDone();
      }
      if (o->GrabMove) {
        // The computer slammed the player.
        if (FOAnim) FOAnim->Stop();
        BodyHome(p);
        ToSlamPos(o);
        if (Transform* at = SlamPosOf(o)) Face(o, at->forward());
        ToSlamPos(p);
        if (Transform* at = SlamPosOf(p)) Face(p, -1.0f * at->up());
        CamAction("CamSetZero");
        EnableAnim(FPAnim);
        idleFromStance(FPAnim);
        idleFromStance(FOAnim);
        if (PlayerEnergyLow && !KDLimited) {
          PlayClip(FPAnim, "KDStage1");
          o->CamKdPosSet = true;
          PlayerKDMethod();
        } else {
          PlayClip(FPAnim, "GetUp1");
        }
        StopMoves(o);
        settle(o, FOAnim);
        o->BeenGrabed = false;
        o->GrabMove = false;
      }
    }
    CallFighter(FinalPlayer, "PlayWhiteFlashOut");
    return;
  }

  // The grappling lesson: every slam sets the bout back to its start; the third ends it.
  if (TCGrappleDone >= 3) {
    // On this path the tally is read and not raised, so it must already include the slam just
    // made.
    CommonEndStep();
    o->BeenGrabed = false;
    p->GrabMove = false;
    PlayTime = false;
    return;
  }
  // Here the hold flags outlive the reset: WaitAfterKD lowers them later, whereas the other
  // sessions lower them within this call.
  StartRoutine(WaitAfterKD(), "WaitAfterKD");
  if (FPAnim) FPAnim->Stop();
  CamTargetToStart();
  BodyHome(p);
  BodyHome(o);
  p->GrabMoveAction = o->GrabMoveAction = false;
  EnableAnim(FPAnim);
  EnableAnim(FOAnim);
  o->Vander = false;
  o->GetClose = true;
  LocalPoseOf(p, PlayerPos);
  LocalPoseOf(o, OponentPos);
  PlayClip(FPAnim, "Idle");
  PlayClip(FOAnim, "Idle");
  p->DoTC3A = true;
  StopMoves(p);
  CallFighter(FinalPlayer, "InGameReset");
  CallFighter(FinalOponent, "InGameReset");
  CallFighter(FinalPlayer, "PlayWhiteFlashOut");
}

Routine TCGM::WaitAfterKD() {
  const long bout = bout_;
  co_await Seconds(kAfterKDWait);
  if (bout != bout_) co_return;
  if (FinalOponent) FinalOponent->BeenGrabed = false;
  if (FinalPlayer) FinalPlayer->GrabMove = false;
}

void TCGM::EndRoundP1() {
  for (iRobotControllerTC* r : {FinalPlayer.get(), FinalOponent.get()}) {
    BodyHome(r);
    if (r) r->GrabMoveAction = false;
  }
}

// --- Fighting begins -----------------------------------------------------------------------------

void TCGM::PlayTimeTrue() {
  // Without ResumeTime this is the start of a bout and fighting waits half a second. With it, a
  // stopped bout goes on at once at full time scale. The flag is used up, so the next call counts
  // as a start unless it is raised again.
  if (!ResumeTime) {
    SetActive(GPMusicHolder, true);
    StartRoutine(WaitPlayTime(), "WaitPlayTime");
    return;
  }
  PlayTime = true;
  if (FinalPlayer) FinalPlayer->Playable = true;
  if (FinalOponent) FinalOponent->Playable = true;
  ResumeTime = false;
  world().SetTimeScale(1.0f);
}

Routine TCGM::WaitPlayTime() {
  const long bout = bout_;
  co_await Seconds(kPlayTimeWait);
  if (bout != bout_) co_return;
  PlayTime = true;
  if (FinalPlayer) FinalPlayer->Playable = true;
  const UserPref* record = UserPref::control.get();
  // On the first visit the computer becomes playable 0.5 + 1.2 = 1.7 s after the HUD's play event,
  // the player after 0.5 s. Without a record the visit does not count as the first.
  const bool firstVisit = record && record->TCnum == 1 && !record->BasicTC1Done;
  if (firstVisit) {
    StartRoutine(WaitFOPlayable(), "WaitFOPlayable");
  } else if (FinalOponent) {
    FinalOponent->Playable = true;
  }
  // Has to follow PlayTime = true above: the lesson freezes the bout and lowers PlayTime, which
  // would otherwise be raised again behind the panel.
  if (TC8) TC8StaminaLesson();
  SetActive(CurrentCom, false);
  SetActive(NextCom, false);
  SetActive(Flash, false);
}

Routine TCGM::WaitFOPlayable() {
  const long bout = bout_;
  // This wait runs in game time, so a lesson that freezes the bout meanwhile holds the computer
  // back as well.
  co_await Seconds(kFirstVisitDelay);
  if (bout != bout_) co_return;
  if (FinalOponent) FinalOponent->Playable = true;
}

Routine TCGM::WaitStartNR() {
  const long bout = bout_;
  co_await Seconds(kStartNRWait);
  if (bout != bout_) co_return;
  if (GPAC) GPAC->Play("GPFadeIn");
}

// --- The restart ---------------------------------------------------------------------------------

void TCGM::StartNewRound() {
  // A new bout: the waits of the last one find the count changed and do nothing.
  ++bout_;
  // Until these are lowered, ClaimEnding, OnCompletion and GameDone return at once, and the new
  // bout could not end.
  ending_ = completed_ = done_ = false;
  counting_ = false;
  iRobotControllerTC* p = FinalPlayer.get();
  iRobotControllerTC* o = FinalOponent.get();
  if (GPCam) {
    // Going off first makes the switch-on take place even if the camera is still active, as after
    // a quick retry.
    GPCam->SetActive(false);
    GPCam->SetActive(true);
  }
  EndOfRound = false;
  StartOfRound = true;
  KDLimited = NearEnd = false;
  PlayerKD = CPUKD = false;
  // Continue and retry call the session's setup before this method. KDRelated here and
  // HealthRelated below keep the energy flags and bars as that setup left them.
  if (!KDRelated) PlayerEnergyLow = CPUEnergyLow = false;
  if (p) p->CamKdPosSet = false;
  if (o) o->CamKdPosSet = false;
  if (!HealthRelated) {
    const Vec3 shape = PlayerSTA ? PlayerSTA->localScale : Vec3::one();
    if (PlayerHealth) PlayerHealth->localScale = {MaxHealth, shape.y, shape.z};
    if (CPUHealth) CPUHealth->localScale = {MaxHealth, shape.y, shape.z};
    // Derived from the health bars, which must therefore be set first: a health length of 1.0
    // gives 0.92 here.
    SetBarX(PlayerSTA, BarX(PlayerHealth) - 0.08f);
    SetBarX(CPUSTA, BarX(CPUHealth) - 0.08f);
  }
  // 180 seconds are the 3:00 that Min and Sec spell out below; a timed session keeps the
  // RoundTimer it already has.
  if (!hasTime) RoundTimer = 180.0f;
  Min = 3;
  Sec = 0;
  CamReset();
  CamTargetToStart();
  for (iRobotControllerTC* r : {p, o}) {
    BodyHome(r);
    if (r) r->GrabMoveAction = false;
  }
  EnableAnim(FPAnim);
  EnableAnim(FOAnim);
  if (o) {
    o->Vander = false;
    o->GetClose = true;
  }
  LocalPoseOf(p, PlayerPos);
  LocalPoseOf(o, OponentPos);
  ResetPref();
  CallFighter(FinalPlayer, "Reset");
  CallFighter(FinalOponent, "Reset");
  if (FillUpBox && FillUpBox->activeSelf()) FillUpBox->SetActive(false);
  if (!Paused) PlayClip(ResultPannel, "TCResultPannelOut");
  PlayClip(FPAnim, "Idle");
  PlayClip(FOAnim, "Idle");
  // A restart out of a frozen lesson finds the scale at zero. Left so, WaitStartNR, which waits in
  // game time, would not bring the HUD in.
  if (world().time.timeScale < 0.98f) world().SetTimeScale(1.0f);
  CamDoTimeScale(true);
  TouchEnded();
  JoystickButtonTouched = false;
  leftTouch = kNoFinger;
  if (JoystickTrans && JYBG) {
    const Vec3 base = JYBG->position();
    JoystickTrans->SetPosition({base.x, base.y, JoystickDepth});
  }
  direction = {0.0f, 0.0f};
  CallFighter(FinalPlayer, "InGameReset");
  CallFighter(FinalOponent, "InGameReset");
  if (Paused) {
    // The volume goes to zero before the listener resumes, so sounds held by the pause are not
    // heard running on. Paused is lowered last because the choice about the result panel above
    // still reads it.
    AudioListener::SetVolume(0.0f);
    AudioListener::SetPause(false);
    Paused = false;
  }
  SetActive(CurrentCom, false);
  SetActive(NextCom, false);
  SetActive(Flash, false);
  // The new bout begins with the HUD's fade-in, also after a retry from the pause menu, which
  // skips the result panel's exit.
  StartRoutine(WaitStartNR(), "WaitStartNR");
}

// Without this a retry would start from the old tallies: with TCGrappleDone left at 3, the first
// slam of session 5 would end it in AfterKD.
void TCGM::ResetPref() {
  if (FinalPlayer) FinalPlayer->Landed = FinalPlayer->Grappler = FinalPlayer->Reverse = 0;
  if (FinalOponent) FinalOponent->Landed = FinalOponent->Grappler = FinalOponent->Reverse = 0;
  TCPunchMissedPlayer = TCPunchMissedOpponent = TCGrappleDone = TCReversedGrab = TCGrab =
      TCGrappleReversed = TCBodylcokAttack = 0;
}

}  // namespace krl

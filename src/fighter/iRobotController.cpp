/*
 * Runs one fighter, the player's or the computer's: it reads input, moves the robot, starts
 * punches and reports stamina, damage and effects. Start finds the director, Starter wires up the
 * scene, and WaitStart sets Playable, without which Update ends after two steps. Update's numbered
 * steps share flags, so their order counts. A punch press goes into the chain flags, PunchTracker
 * turns them into later stages, and each stage arms a hand for the other robot's hit box to read.
 * Many methods only forward to shared steps in the fighter namespace.
 */
#include "fighter/iRobotController.h"

#include "core/InputManager.h"
#include "fighter/CameraTarget.h"
#include "fighter/FXManager.h"
#include "fighter/FighterDirector.h"
#include "fighter/FighterSteps.h"
#include "fighter/FistHit.h"
#include "fighter/GPUITriggers.h"
#include "fighter/kernel/Chance.h"
#include "fighter/kernel/Difficulty.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace krl {

using fighter::FindComponentOn;
using fighter::FindTransform;
using fighter::KeyDown;
using fighter::ViewOf;

KRL_REFS_DEFINE(iRobotController)

// --- Shared state ---------------------------------------------------------------------------

void RobotFighterState::SetChain(const fighterkernel::ChainFlags& f) {
  Punch = f.Punch;
  PunchI = f.PunchI;
  PunchII = f.PunchII;
  PunchIII = f.PunchIII;
  PunchIIII = f.PunchIIII;
}

void RobotFighterState::ResetRoundFlags() {
  // Grabable and GetClose are the two flags that begin a round set; the others go off. Playable is
  // among those, so Update stops after step 2 until WaitStart sets it again.
  Grabable = true;
  GetClose = true;
  SpeedDoer = false;
  MovingToward = false;
  GrabInReach = false;
  GrabMove = false;
  GrabPunch = false;
  GrabKick = false;
  GrabMoveAction = false;
  CamGrabMoveIn = false;
  LimitForwardMove = false;
  MoveForward = false;
  MoveBackward = false;
  MoveBackwardFast = false;
  AttackMode = false;
  SetChain({});
  TargetAiPosReached = false;
  Vander = false;
  StartGetClose = false;
  BeenGrabed = false;
  DoubleGrab = false;
  AiGrabCall = false;
  PerformSlam = false;
  Playable = false;
  DoGrapple = false;
  PunchDefence = false;
  PlayerInRange = false;
  DefenceIn = false;
  AiDefence = false;
  GrabReversal = false;
}

void RobotFighterState::ResetPositionState() {
  Walled = false;
  PlayerInRange = false;
  LimitForwardMove = false;
  MoveForward = false;
  MoveBackward = false;
  moveLRSpeed = moveLRSpeedStart;
  moveSpeed = moveSpeedStart;
  LastSlamName.clear();
}

// --- Small helpers --------------------------------------------------------------------------

bool iRobotController::PlaysAny(fighter::RobotClipSet clips) const {
  return fighter::PlaysAny(*this, clips);
}

bool iRobotController::OtherPlaysAny(fighter::RobotClipSet clips) const {
  return fighter::OtherPlaysAny(*this, clips);
}

bool iRobotController::PlaysNamed(std::string_view clip) const {
  return fighter::PlaysNamed(*this, clip);
}

bool iRobotController::KnockDownRuns() const { return fighter::KnockDownRuns(*this); }

bool iRobotController::PlayTime() const { return fighter::PlayTime(*this); }

const std::vector<std::string>* iRobotController::StageList(int stage) const {
  switch (stage) {
    case 1:
      return &RandomRightPunch;
    case 2:
      return &RandomLeftPunch;
    case 3:
      return &RandomRightPunchI;
    case 4:
      return &RandomLeftPunchI;
    case 5:
      return &RandomRightPunchII;
    default:
      return nullptr;
  }
}

// --- Scene start and set-up -----------------------------------------------------------------

void iRobotController::Start() {
  World& w = world();
  gameManager = FindComponentOn<FighterDirector>(w, "GameManager");
  if (gameManager) Difficaulty = gameManager->Difficaulty;
  CT = FindComponentOn<CameraTarget>(w, "Camera Switcher");
  // The director has already made a saved game's key other than the three "Normal"; a key that
  // is still none of them (no director) leaves 0, the "Hard" amount.
  DifficaultAmount = fighterkernel::DifficaultAmountFor(Difficaulty.value());
}

void iRobotController::PlayerSetUp() { fighter::PlayerSetUp(*this); }

void iRobotController::OponentSetUp() {
  // Player has to be false before Starter runs, because the intro list, the wander points and the
  // last-slam object are chosen by it. The hit box is told as well, since FindPartners picks the
  // tag to look for by its own Player flag.
  Player = false;
  if (FistBoxSC) FistBoxSC->Player = false;
  Starter();
  // The other robot is set up from here too; the comparison keeps this one from running Starter
  // twice should IRC point back at it.
  if (IRC && IRC.get() != this) IRC->Starter();
}

void iRobotController::Starter() {
  World& w = world();

  // 1. The intro clip.
  const auto intro = fighter::DrawIntro(*this);
  const std::vector<std::string>& intros = Player ? PlayerIntro : OponentIntro;

  // 2. Sounds, the reversal bar's safe zone and handle, the body.
  fighter::FindSoundsAndBar(*this, w);
  rb = gameObject().GetComponent<Rigidbody>();

  // 3. The body never collides with its own range trigger.
  fighter::IgnoreOwnRange(*this);

  // 4. The computer's wander points.
  if (!Player) {
    TargetAiPos = FindTransform(w, "TargetAiPos");
    // First after 0.5 s, then at intervals of 1.5 s. Starter can run more than once, since
    // OponentSetUp also calls it on the other robot, and the IsInvoking test keeps a second run
    // from adding another repeat.
    if (!IsInvoking("FindAiPos")) InvokeRepeating("FindAiPos", 0.5f, 1.5f);
  }

  // 5. The rest pose of torso and head.
  fighter::KeepRestPose(*this);

  // 6. The robot's own clips, and its intro.
  anim = gameObject().GetComponent<Animation>();
  if (!intro) {
    Debug::Log(gameObject().name + ": no intro clip to play");
  } else if (anim) {
    anim->Play(intros[*intro]);
  }

  // 7. The HUD and the action camera.
  fighter::FindActionCamAndHud(*this, w);
  UiPunch = w.Find("UiPunch");
  UiDDT = w.Find("UiDDT");
  UiSlam = w.Find("UiSlam");
  WhiteFlash = FindComponentOn<Animation>(w, "WhiteFlash");

  // 8. The other robot.
  fighter::FindOtherRobot(*this, w);
  LastSlamPos = FindTransform(w, Player ? "PlayerLSP" : "OponentLSP");
  if (!Player) {
    Vander = false;
    GetClose = true;  // the computer starts by approaching
  }

  // 9. The camera's slam anchor and the speeds a diagonal restores.
  LastCamPos = FindTransform(w, "CTLSP");
  // Whatever the speeds are at this moment becomes the base that ResetPositionState returns to, so
  // Starter must not run while something has changed them for a moment.
  moveLRSpeedStart = moveLRSpeed;
  moveSpeedStart = moveSpeed;

  // 10. The reversal bar hides until a grab shows it.
  StartRoutine("WaitDeative");

  // 11. The grapple-choice icons start hidden.
  if (Player) {
    fighter::SetActiveIfOn(UiPunch, false);
    fighter::SetActiveIfOn(UiDDT, false);
    fighter::SetActiveIfOn(UiSlam, false);
  }
}

void iRobotController::Reset() { ResetRoundFlags(); }

void iRobotController::InGameReset() { fighter::InGameReset(*this); }

// --- Timed waits ----------------------------------------------------------------------------

Routine iRobotController::WaitDeative() { return fighter::WaitDeative(*this); }

Routine iRobotController::WaitGetClose1() { return fighter::ApproachAfter(*this, 0.6); }

Routine iRobotController::WaitStart() {
  co_await Seconds(StartTime);
  if (gameManager) gameManager->PlayTime = true;
  Playable = true;
}

Routine iRobotController::WaitKDS() {
  co_await Seconds(0.75);
  if (gameManager && gameManager->KDStartFx) gameManager->KDStartFx->Play();
}

Routine iRobotController::WaitGetUp() { co_await Seconds(0.2); }

Routine iRobotController::WaitCT() {
  // Counts from the same StartTime as WaitStart but ends 2 s sooner: with StartTime at 5 the
  // camera comes on after 3 s, and play opens at 5 s if both routines began together.
  co_await Seconds(StartTime - 2.0f);
  if (CT) CT->SetEnabled(true);
}

// --- The frame step -------------------------------------------------------------------------

void iRobotController::Update() {
  // Both robots' animations, taken from their handles once for this step; let go at its end.
  struct HeldAnimations {
    fighter::ClipSlots& own;
    fighter::ClipSlots& other;
    // The destructor also runs on the early return at step 3, so neither slot keeps its animation
    // pointer past the frame.
    ~HeldAnimations() { own.held = other.held = nullptr; }
  } held{ownSlots_, otherSlots_};
  ownSlots_.held = anim.get();
  otherSlots_.held = OponentAC.get();
  HideIconsOutsidePlay();              // 1
  RestartGrabLoop();                   // 2
  // Steps 1 and 2 stand before this test, so the icons hide and a hold's loop can restart even
  // while the robot may not act.
  if (!Playable) return;               // 3
  RearmHurt();                         // 4
  fighter::FaceWhileAttacking(*this);  // 5
  if (!Player) {
    ComputerDecisions();  // 6; the computer goes on at 13 (9 to 12 are the player's)
  } else {
    const bool stickHeld = gameManager && gameManager->JoystickButtonTouched;
    if (!stickHeld) ReadControllerAxes();                                   // 7
    if (stickHeld) ReadStickAxes();                                         // 8
    if (KeyDown(&InputManager::select) && !BeenGrabed && !KnockDownRuns())  // 9
      PlayerPunchAttack();
    fighter::GrappleIcons(*this, false);                                  // 10
    if (KeyDown(&InputManager::back) && !BeenGrabed && !KnockDownRuns())  // 11
      GrabPress();
    MutualHoldCheck();  // 12
  }
  fighter::DiagonalAndHeading(*this);  // 13
  // 13, the walk clips: only the shared clips keep one from stopping.
  fighter::WalkClips(*this, fighter::RobotClipsOf(fighterkernel::kWalkStopBlockingClips));
  if (Player) ContactRelease();                                                 // 14
  if (Player && KeyDown(&InputManager::reverse)) PlayerDefence();               // 15
  // PunchMode starts no first punch while AttackMode is on, so this reset is what lets the robot
  // attack again once a resting or walking clip plays.
  if (PlaysAny(fighter::RobotClipBit("Idle") | fighter::RobotClipBit("Walk") |  // 16
               fighter::RobotClipBit("WalkSide")))
    AttackMode = false;
  if (Player) BlockHold();                 // 17
  fighter::IdleWhenStill(*this);           // 18
  fighter::MovementGate(*this);            // 19
  ClipSteps();                             // 20
  NoGrabStagger();                         // 21
  fighter::ChainClears(*this);             // 22
  fighter::RestPose(*this);                // 23
  fighter::IdleWalkDefenceFlags(*this);    // 24
  if (Plays("RightPunch")) Punch = false;  // 25
}

void iRobotController::HideIconsOutsidePlay() {
  if (PlayTime()) return;
  fighter::SetActiveIfOn(UiPunch, false);
  fighter::SetActiveIfOn(UiDDT, false);
  fighter::SetActiveIfOn(UiSlam, false);
}

void iRobotController::RestartGrabLoop() {
  // IsPlaying() without a name asks about any clip, so the loop comes back only after the last one
  // has run out. DoGrapple is set by the held robot's WaitDoGrapple, half a second after that
  // routine starts.
  if (GrabMove && anim && !anim->IsPlaying() && DoGrapple && PlayTime())
    anim->CrossFade("GrabLoop", AnimSmoothTime);
}

void iRobotController::RearmHurt() {
  if (!(PlaysAny(fighter::RobotClipBit("Idle") | fighter::RobotClipBit("Walk")) || GrabMove))
    return;
  const fighter::RobotClipSet other = fighter::OtherPlaying(*this);
  const bool otherReels = (other & (fighter::RobotClipBit("RightPunchIII") |
                                    fighter::RobotClipBit("RightPunchIII 1"))) != 0;
  const bool otherGetsUp =
      (other & fighter::RobotClipBit("GetUp")) && (other & fighter::RobotClipBit("GetUp1"));
  if (!CanHurtLeft && !otherReels && otherGetsUp) CanHurtLeft = true;
  if (!CanHurtRight && !otherReels && otherGetsUp) CanHurtRight = true;
}

void iRobotController::ReadControllerAxes() {
  const float V = Input::GetAxis(moveInputAxis);
  const float H = Input::GetAxis(turnInputAxis);
  const fighterkernel::ViewFlags view = ViewOf(CT.get());
  // When the view yields no axes, both keep the values of the frame before instead of dropping to
  // zero.
  if (auto axes = fighterkernel::AxesForView(V, H, view, GrabMove)) {
    moveStrightAxis = axes->moveStrightAxis;
    moveLeftRightAxis = axes->moveLeftRightAxis;
  }
}

void iRobotController::ReadStickAxes() {
  const fighterkernel::ViewFlags view = ViewOf(CT.get());
  // gameManager is used without a test: Update calls this only when stickHeld is true, which needs
  // a director. Another caller would have to check first.
  if (auto axes = fighterkernel::AxesFromStick(gameManager->direction, view, GrabMove)) {
    moveStrightAxis = axes->moveStrightAxis;
    moveLeftRightAxis = axes->moveLeftRightAxis;
  }
}

void iRobotController::MutualHoldCheck() {
  // DoubleGrab works as a latch: without it DoubleGrabRelease could run again on each frame in
  // which both robots count as grabbed. ResetRoundFlags opens the latch again.
  if (BeenGrabed && IRC && IRC->BeenGrabed && !DoubleGrab) {
    DoubleGrabRelease();
    DoubleGrab = true;
  }
}

void iRobotController::ContactRelease() {
  if (LimitForwardMove &&
      OtherPlaysAny(fighter::RobotClipBit("RightPunchIII") |
                    fighter::RobotClipBit("RightPunchIII 1")) &&
      PlaysAny(fighter::RobotClipBit("Idle") | fighter::RobotClipBit("RightPunchII") |
               fighter::RobotClipBit("RightPunchII 1")))
    LimitForwardMove = false;
}

void iRobotController::ClipSteps() {
  fighter::ClipSteps(*this);
  // The shove back lasts as long as its clip.
  if (MoveBackwardFast && !Plays("NoGrab")) MoveBackwardFast = false;
}

void iRobotController::NoGrabStagger() {
  if (!Plays("NoGrab")) return;
  // RefuseHold starts NoGrab on the robot that shoves the grabber off. While the clip plays,
  // wandering and approaching are switched off on each frame, and WaitGetClose1 brings the
  // approach back after its 0.6 s.
  Vander = false;
  GetClose = false;
  StartRoutine("WaitGetClose1");
}

// --- Movement -------------------------------------------------------------------------------

void iRobotController::ApplyInput(float moveStrightInput, float moveLeftRightInput) {
  fighter::ApplyInput(*this, moveStrightInput, moveLeftRightInput,
                      {moveStrightInput, moveLeftRightInput});
}

void iRobotController::MoveStraight(float input) { fighter::MoveStraight(*this, input); }

void iRobotController::MoveLeftRight(float input) { fighter::MoveLeftRight(*this, input); }

void iRobotController::MoveForwardTrue() { fighter::MoveForwardTrue(*this); }
void iRobotController::MoveForwardFalse() { MoveForward = false; }
void iRobotController::MoveBackwardTrue() { fighter::MoveBackwardTrue(*this); }
void iRobotController::MoveBackwardFalse() { MoveBackward = false; }
void iRobotController::MoveBackwardFastTrue() { MoveBackwardFast = true; }
void iRobotController::MoveBackwardFastFalse() { MoveBackwardFast = false; }
void iRobotController::AttackModeTrue() { AttackMode = true; }
void iRobotController::AttackModeFalse() { AttackMode = false; }

void iRobotController::OnCollisionEnter(Collision& c) { fighter::ContactBegins(*this, c); }

void iRobotController::OnCollisionExit(Collision& c) { fighter::ContactEnds(*this, c); }

// --- Punches --------------------------------------------------------------------------------

void iRobotController::PlayerPunchAttack() {
  // Repeats the test Update makes at step 9, so a call from elsewhere is held to the same rule. In
  // a hold the press becomes a clinch strike; outside one it goes to PunchMode unless a blocking
  // clip plays.
  if (BeenGrabed || KnockDownRuns()) return;
  if (!GrabMove) {
    if (!PlaysAny(fighter::RobotClipsOf(fighterkernel::kPunchBlockingClips))) PunchMode();
    return;
  }
  fighter::ClinchStrike(*this);
}

void iRobotController::PunchMode() {
  auto plays = [this](std::string_view c) { return PlaysNamed(c); };
  // The chain is extended before the test below, so a press during a running punch can still
  // count: it is kept in the flags that PunchTracker reads to start the next stage. Only a press
  // with AttackMode off and no punch clip playing goes on to stage 1.
  SetChain(fighterkernel::ExtendChain(chain(), PlayTime(), plays));
  if (AttackMode || PlaysAny(fighter::RobotClipsOf(fighterkernel::kPunchClips))) return;
  MBCheck();
  MoveBackwardFast = false;
  StartPunchStage(1);
}

void iRobotController::StartPunchStage(int stage) {
  const fighterkernel::PunchStage* s = fighterkernel::PunchStageAt(stage);
  const std::vector<std::string>* list = StageList(stage);
  if (!s || !list) return;
  const int n = static_cast<int>(list->size());
  // For an empty list the draw is skipped and 0 is passed with a size of 0. When no index comes
  // back, the stage is logged and given up before a hand is armed or stamina is charged.
  const auto index = fighterkernel::ListIndex(n > 0 ? Random::Range(0, n) : 0, list->size());
  if (!index) {
    Debug::Log(gameObject().name + ": no clip in " + std::string(s->list));
    return;
  }
  if (anim) anim->CrossFade((*list)[*index], AnimSmoothTime);
  // ResolvePunch in the other robot's hit box reads these flags, so the hand armed here has to
  // match the clip just started.
  if (s->hand == fighterkernel::Hand::Right) {
    CanHurtRight = true;
  } else {
    CanHurtLeft = true;
  }
  FighterDirector* gm = gameManager.get();
  if (!gm) return;
  if (Player) {
    gm->PlayerEnergy(s->playerStamina.Min, s->playerStamina.Max);
  } else if (s->computerStamina) {
    gm->CPUEnergy(s->computerStamina->Min, s->computerStamina->Max);
  }
}

void iRobotController::PunchTracker() {
  auto plays = [this](std::string_view c) { return PlaysNamed(c); };
  if (Player) {
    if (GrabMove || !Playable) return;
    const fighterkernel::PlayerTrackerDecision d =
        fighterkernel::PlayerPunchTracker(chain(), plays);
    if (d.toIdle && anim) anim->CrossFade("Idle", fighterkernel::kChainIdleFade);
    // Counting starts at 2 because stage 1 comes from PunchMode. startStage is indexed by the
    // stage number itself, so its entries 0 and 1 go unread here.
    for (int stage = 2; stage <= 5; ++stage)
      if (d.startStage[static_cast<std::size_t>(stage)]) StartPunchStage(stage);
    return;
  }
  if (GrabMove || !Playable || !PlayTime()) return;
  // Out of range the computer starts no punch and fades to Idle, unless it already idles, guards
  // or plays GrabReleaseNew, which the fade would cut short. In range the next stage follows from
  // the playing clips; the chain flags are not consulted.
  if (!PlayerInRange) {
    if (anim && !Plays("Idle") && !Plays("Defence") && !Plays("DefenceHit") &&
        !Plays("GrabReleaseNew"))
      anim->CrossFade("Idle", fighterkernel::kChainIdleFade);
    return;
  }
  if (auto next = fighterkernel::ComputerNextStage(plays)) StartPunchStage(*next);
}

void iRobotController::MBCheck() { fighter::MBCheck(*this); }

void iRobotController::PlayHit() {
  if (Hitfx) Hitfx->PlayHit();
  fighter::GrabStrikeLands(*this);
  // The crowd answers a clinch strike, but not the hold's own loop.
  if (Player ? !Plays("GrabLoop") : !Plays("GrabAiPart2")) RandomFX();
}

void iRobotController::PlayGroundHit() {
  if (GroundHitfx) GroundHitfx->PlayHit();
  FighterDirector* gm = gameManager.get();
  if (!gm) return;
  gm->ColorTime = true;
  if (!Playable) return;
  // For the player's robot, a fall with GrabMove off makes hurtsPlayer true and ends in
  // PlayerDamage, while a slam with GrabMove on makes it false and ends in CPUDamage. For the
  // computer's robot both cases are the other way round.
  const fighterkernel::FloatRange r = fighterkernel::kGroundHitDamage;
  // Falling alone hurts this robot; a slam hurts the one slammed.
  const bool hurtsPlayer = GrabMove ? !Player : Player;
  if (hurtsPlayer) {
    gm->PlayerDamage(r.Min, r.Max);
  } else {
    gm->CPUDamage(r.Min, r.Max);
  }
}

void iRobotController::RandomFX() {
  const fighterkernel::CrowdCue cue =
      fighterkernel::StrikeCrowdCue(Random::Range(0, fighterkernel::kCrowdCueDraws));
  if (!KRL_HAS(Hitfx)) return;
  if (cue == fighterkernel::CrowdCue::CR4) {
    Hitfx->PlayCR4();
  } else {
    Hitfx->PlayCR2();
  }
}

void iRobotController::PlayBoo() {
  if (Hitfx) Hitfx->PlayBoo();
}

void iRobotController::DoCamJustShake() { fighter::DoCamJustShake(*this); }

void iRobotController::DoCamShake() {
  DoCamJustShake();
  bool otherShot = false;
  if (const Animation* ac = ActionCam.get()) {
    // PlayerGrabIn is left out, so that clip alone does not count as another shot; one other
    // playing clip is enough. Without an action camera otherShot stays false, and the decision
    // rests on the current time scale.
    for (const auto& s : ac->states())
      if (s->playing() && s->name() != "PlayerGrabIn") otherShot = true;
  }
  if (fighterkernel::HitSlowsTime(otherShot, Time::timeScale()))
    Time::SetTimeScale(fighterkernel::kHitSlowMotionScale);
}

}  // namespace krl

// The training fighter's set-up, resets, effects and clip-event setters; its frame step with the
// player's input, the computer's steering and the movement; and its contacts.
#include "training/iRobotControllerTC.h"

#include "core/InputManager.h"
#include "fighter/FXManager.h"
#include "fighter/FighterDirector.h"
#include "fighter/FighterSteps.h"
#include "fighter/GPUITriggers.h"
#include "fighter/kernel/AiClips.h"
#include "fighter/kernel/Chance.h"
#include "fighter/kernel/Grapple.h"
#include "fighter/kernel/Movement.h"
#include "fighter/kernel/Punches.h"
#include "fighter/kernel/TrainingRules.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "training/CameraTargetTC.h"
#include "training/FistHitTC.h"
#include "training/iRobotControllerTCGating.h"

namespace krl {

using fighter::FindComponentOn;
using fighter::FindTransform;
using fighter::KeyDown;
using fighter::KeyUp;
using fighter::ViewOf;

KRL_REFS_DEFINE(iRobotControllerTC)

// --- Small helpers --------------------------------------------------------------------------

bool iRobotControllerTC::PlaysAny(fighter::RobotClipSet clips) const {
  return fighter::PlaysAny(*this, clips);
}

bool iRobotControllerTC::OtherPlaysAny(fighter::RobotClipSet clips) const {
  return fighter::OtherPlaysAny(*this, clips);
}

bool iRobotControllerTC::PlaysNamed(std::string_view clip) const {
  return fighter::PlaysNamed(*this, clip);
}

// A missing OponentAC counts as playing nothing, so tests on the other robot's clips simply come
// out false.
bool iRobotControllerTC::OtherPlaysNamed(std::string_view clip) const {
  const Animation* a = OponentAC.get();
  return a && a->IsPlaying(clip);
}

bool iRobotControllerTC::KnockDownRuns() const { return fighter::KnockDownRuns(*this); }

bool iRobotControllerTC::PlayTime() const { return fighter::PlayTime(*this); }

bool iRobotControllerTC::TC(int n) const {
  const FighterDirector* gm = gameManager.get();
  return gm && gm->SessionFlag(n);
}

// Returns 0 without a director, and PlayerKeys hands that straight to GateFor, so 0 has to stay an
// acceptable argument there.
int iRobotControllerTC::Session() const {
  const FighterDirector* gm = gameManager.get();
  return gm ? gm->RunningSession() : 0;
}

// Reaches the lesson handlers by name through the director's object, so nothing checks the string
// at compile time. The spellings must be kept as they are: "TC1Tutorial" but "TC3Toturial".
void iRobotControllerTC::TellDirector(std::string_view op) {
  if (gameManager) gameManager->gameObject().SendMessage(op);
}

// Closes a lesson page and gives the bout back: the page and the caller's flash go, time runs at 1
// again, and PlayTime returns, without which GMTC sends no further lesson messages.
void iRobotControllerTC::ResumeTutorial(const Ref<GameObject>& flash) {
  FighterDirector* gm = gameManager.get();
  if (!gm) return;
  fighter::SetActiveIfOn(gm->TutorialInsidePannel, false);
  fighter::SetActiveIfOn(flash, false);
  gm->TutorialPanelOut();
  Time::SetTimeScale(1.0f);
  if (CT) CT->DoTimeScale = true;
  gm->PlayTime = true;
  gm->CanContinueTutorial = false;
}

// The same hand-back as ResumeTutorial, but it leaves the tutorial panel alone and clears the
// button flashes instead. A change to the time, camera or PlayTime steps belongs in both methods.
void iRobotControllerTC::ResumeLesson() {
  FighterDirector* gm = gameManager.get();
  if (!gm) return;
  fighter::SetActiveIfOn(gm->GrabButtonFlash1, false);
  fighter::SetActiveIfOn(gm->JoysticButtonFlash, false);
  if (gm->Flasher && gm->Flasher->gameObject().activeSelf())
    gm->Flasher->gameObject().SetActive(false);
  Time::SetTimeScale(1.0f);
  if (CT) CT->DoTimeScale = true;
  gm->PlayTime = true;
  gm->CanContinueTutorial = false;
}

// Each entry gives a list's name, its present size and the least it must hold. The answer depends
// on Player, so the role has to be settled before asking.
std::vector<fighterkernel::ListNeed> iRobotControllerTC::ListNeeds() const {
  using fighterkernel::ListNeed;
  std::vector<ListNeed> needs = {
      {"RandomRightPunch", RandomRightPunch.size(), 1},
      {"RandomLeftPunch", RandomLeftPunch.size(), 1},
      {"RandomRightPunchI", RandomRightPunchI.size(), 1},
      {"RandomLeftPunchI", RandomLeftPunchI.size(), 1},
      {"RandomRightPunchII", RandomRightPunchII.size(), 1},
  };
  if (Player) {
    needs.push_back({"PlayerIntro", PlayerIntro.size(), 1});
    needs.push_back({"PunchSlam", PunchSlam.size(), fighterkernel::kMinSlamClips});
    needs.push_back({"DDT", DDT.size(), fighterkernel::kMinSlamClips});
    needs.push_back({"PowerSlam", PowerSlam.size(), fighterkernel::kMinSlamClips});
    needs.push_back({"AiSlam", AiSlam.size(), 1});
  } else {
    needs.push_back({"OponentIntro", OponentIntro.size(), 1});
    // Size is not the only demand on this list: ContactRelease takes points 2 and 3 by fixed
    // index, so their order matters too.
    needs.push_back({"AiPos", AiPos.size(), fighterkernel::kMinWanderPoints});
  }
  return needs;
}

// --- Creation and set-up --------------------------------------------------------------------

void iRobotControllerTC::Awake() {
  World& w = world();
  // Starter calls Awake again when either handle is still empty, so this must stay a plain lookup
  // that can be repeated without side effects.
  gameManager = FindComponentOn<FighterDirector>(w, "GameManager");
  CT = FindComponentOn<CameraTargetTC>(w, "Camera Switcher");
}

void iRobotControllerTC::PlayerSetUp() { fighter::PlayerSetUp(*this); }

// Gives this robot and its fist box the computer's role, then runs Starter on the other robot, not
// on this one. The comparison with this guards against IRC pointing back at the same robot.
void iRobotControllerTC::OponentSetUp() {
  Player = false;
  if (FistBoxSC) FistBoxSC->Player = false;
  if (IRC && IRC.get() != this) IRC->Starter();
}

// Player must hold the right role before this runs, because it decides the intro list, the wander
// timer, the opening approach and the icons.
void iRobotControllerTC::Starter() {
  World& w = world();
  // A director or camera made after this robot is found now.
  if (!gameManager || !CT) Awake();

  // 1. The intro clip.
  const auto intro = fighter::DrawIntro(*this);
  // Step 6 uses the index drawn above on this list, so DrawIntro and this line must pick the list
  // by the same role.
  const std::vector<std::string>& intros = Player ? PlayerIntro : OponentIntro;

  // 2. Sounds and the grab bar.
  fighter::FindSoundsAndBar(*this, w);

  // 3. The body never meets its own reach sphere.
  fighter::IgnoreOwnRange(*this);

  // 4. The computer's wander target, re-drawn every 1.5 s while it wanders.
  if (!Player) {
    // Kept apart from TargetAiPos because FindAiPos points that one at the scene's wander points.
    // ContactRelease needs this handle to get back to the one object it may move.
    targetMarker_ = FindTransform(w, "TargetAiPos");
    TargetAiPos = targetMarker_;
    // The check keeps a second Starter from stacking another timer. Ticks come 0.5 s, 2.0 s and
    // 3.5 s after the start and so on; those that find Vander false change nothing.
    if (!IsInvoking("FindAiPos")) InvokeRepeating("FindAiPos", 0.5f, 1.5f);
  }

  // 5. The rest pose.
  fighter::KeepRestPose(*this);

  // 6. The intro.
  anim = gameObject().GetComponent<Animation>();
  if (intro && anim) anim->Play(intros[*intro]);

  // 7. The HUD and the action camera.
  fighter::FindActionCamAndHud(*this, w);
  WhiteFlash = FindComponentOn<Animation>(w, "WhiteFlash");

  // 8. The other robot; the computer starts by approaching.
  fighter::FindOtherRobot(*this, w);
  if (!Player) {
    Vander = false;
    GetClose = true;
  }

  // 9. The speeds a diagonal restores.
  moveLRSpeedStart = moveLRSpeed;
  // Reset copies both values back into the live speeds, so Starter has to run before the first
  // Reset.
  moveSpeedStart = moveSpeed;

  // 10. The grab bar hides until a hold shows it.
  StartRoutine("WaitDeative");

  // 11. The grapple icons start hidden.
  if (Player) {
    fighter::SetActiveIfOn(UiPunch, false);
    fighter::SetActiveIfOn(UiSlam, false);
    fighter::SetActiveIfOn(UiDDT, false);
  }

  // 12. The difficulty of the scene's first session holds for the whole visit.
  if (gameManager) Difficaulty = gameManager->Difficaulty;
  DifficaultAmount =
      fighterkernel::TrainingDifficaultAmountFor(Difficaulty.value(), DifficaultAmount);
}

Routine iRobotControllerTC::WaitDeative() { return fighter::WaitDeative(*this); }

// Puts back the recorded head and torso rotations and the speeds saved by Starter, not fixed
// constants, so speeds tuned in the scene survive a reset.
void iRobotControllerTC::Reset() {
  ResetRoundFlags();
  if (Head) Head->localRotation = HeadStart;
  if (Torso) Torso->localRotation = TorsoStart;
  moveLRSpeed = moveLRSpeedStart;
  moveSpeed = moveSpeedStart;
}

void iRobotControllerTC::InGameReset() { fighter::InGameReset(*this); }

// Acts only during a knock-down. The other robot is moved to GrabPos last, so both turns are
// worked out from where the two stood before the move.
void iRobotControllerTC::SetDirection() {
  if (!KnockDownRuns() || !IRC) return;
  Transform& self = transform();
  Transform& other = IRC->transform();
  fighter::FaceAbout(self, other);
  fighter::FaceAbout(other, self);
  if (GrabPos) other.SetPosition(GrabPos->position());
}

void iRobotControllerTC::FindAiPos() {
  if (!Vander) return;
  const int n = static_cast<int>(AiPos.size());
  // An empty list skips the random draw and passes 0 instead. When ListIndex gives no index, the
  // previous target and its reached flag stay as they are.
  const auto index = fighterkernel::ListIndex(n > 0 ? Random::Range(0, n) : 0, AiPos.size());
  if (!index) return;  // the scene validator rejects a scene without enough wander points
  TargetAiPos = AiPos[*index];
  TargetAiPosReached = false;
}

// --- Effects --------------------------------------------------------------------------------

void iRobotControllerTC::PlayWhiteFlash() {
  if (WhiteFlash) WhiteFlash->Play("WhiteFlash");
}
void iRobotControllerTC::PlayWhiteFlashOut() {
  if (WhiteFlash) WhiteFlash->Play("WhiteFlash1");
}

void iRobotControllerTC::DoCamJustShake() { fighter::DoCamJustShake(*this); }

// The shake happens on each call, while the slow motion also needs an action camera and the
// consent of TrainingHitSlowsTime, which is told whether a camera clip plays, whether it is
// "PlayerGrabIn", and the present time scale.
void iRobotControllerTC::DoCamShake() {
  DoCamJustShake();
  const Animation* ac = ActionCam.get();
  if (ac && fighterkernel::TrainingHitSlowsTime(ac->IsPlaying(), ac->IsPlaying("PlayerGrabIn"),
                                                Time::timeScale()))
    Time::SetTimeScale(fighterkernel::kHitSlowMotionScale);
}

void iRobotControllerTC::PlayHit() {
  if (Hitfx) Hitfx->PlayHit();
  fighter::GrabStrikeLands(*this);
}

// The sound plays even when the robot is not Playable; damage needs both a director and Playable.
void iRobotControllerTC::PlayGroundHit() {
  if (GroundHitfx) GroundHitfx->PlayHit();
  FighterDirector* gm = gameManager.get();
  if (!gm || !Playable) return;
  const fighterkernel::FloatRange r = fighterkernel::kGroundHitDamage;
  // Falling alone hurts this robot; a slam hurts the one slammed.
  const bool hurtsPlayer = GrabMove ? !Player : Player;
  // With GrabMove set, the player's robot gives false here and the computer takes the damage,
  // while the computer's robot gives true and the player takes it. Without GrabMove each robot
  // hurts its own side.
  if (hurtsPlayer) {
    gm->PlayerDamage(r.Min, r.Max);
  } else {
    gm->CPUDamage(r.Min, r.Max);
  }
}

void iRobotControllerTC::PlayBoo() {}

// --- Clip-event setters ---------------------------------------------------------------------

void iRobotControllerTC::VanderTrue() { fighter::VanderTrue(*this); }
void iRobotControllerTC::VanderFalse() { fighter::VanderFalse(*this); }
void iRobotControllerTC::MoveForwardTrue() { fighter::MoveForwardTrue(*this); }
void iRobotControllerTC::MoveForwardFalse() { MoveForward = false; }
void iRobotControllerTC::MoveBackwardTrue() { fighter::MoveBackwardTrue(*this); }
void iRobotControllerTC::MoveBackwardFalse() { MoveBackward = false; }
// Lasts only as long as the "NoGrab" clip: NoGrabStep clears it in any playable frame in which
// that clip is not running, even if the False event has not come.
void iRobotControllerTC::MoveBackwardFastTrue() { MoveBackwardFast = true; }
void iRobotControllerTC::MoveBackwardFastFalse() { MoveBackwardFast = false; }
void iRobotControllerTC::AttackModeTrue() { AttackMode = true; }
void iRobotControllerTC::AttackModeFalse() { AttackMode = false; }

// --- The frame step -------------------------------------------------------------------------

void iRobotControllerTC::Update() {
  // The first two steps come before the Playable test, so leftover icons are hidden and a running
  // hold keeps its loop even while the robot is otherwise frozen.
  HideIconsOutsidePlay();              // 1
  KeepHoldLoop();                      // 2
  if (!Playable) return;               // 3
  fighter::FaceWhileAttacking(*this);  // 4
  // Either branch works through moveStrightAxis and moveLeftRightAxis, which is why the shared
  // steps from 8 on can move a steered robot and a played one alike.
  if (!Player) {
    ComputerDecisions();  // 5; the computer goes on at 8
  } else {
    // The axes come first because LessonFlashes, called from PlayerKeys, lights its flash by this
    // frame's values.
    ReadAxes();    // 6
    PlayerKeys();  // 7
  }
  fighter::DiagonalAndHeading(*this);  // 8, 9
  // 10: the release of a hold, whose step back must not be cut, keeps a walk going.
  fighter::WalkClips(*this, fighter::RobotClipsOf(fighterkernel::kWalkStopBlockingClips) |
                                fighter::RobotClipBit("GrabReleaseNew"));
  ContactRelease();                                                             // 11
  if (Player && KeyDown(&InputManager::reverse)) PlayerDefence();               // 12
  // Clip events switch AttackMode on and off; clearing it in these resting clips keeps an attack
  // that was cut short before its closing event from leaving the mode on.
  if (Plays("Idle") || Plays("Walk") || Plays("WalkSide")) AttackMode = false;  // 13
  // Has to stay ahead of MovementGate: a held block zeroes the axes here, so the direction read in
  // step 6 is gone before the later steps run.
  if (Player) BlockHold();                                                      // 14
  fighter::IdleWhenStill(*this);                                                // 15
  fighter::MovementGate(*this);                                                 // 16
  fighter::ClipSteps(*this);                                                    // 17
  NoGrabStep();                                                                 // 18
  fighter::ChainClears(*this);                                                  // 19
  fighter::RestPose(*this);                                                     // 20
  fighter::IdleWalkDefenceFlags(*this);                                         // 21
}

void iRobotControllerTC::HideIconsOutsidePlay() {
  if (PlayTime() || !Player) return;
  fighter::SetActiveIfOn(UiPunch, false);
  fighter::SetActiveIfOn(UiSlam, false);
  fighter::SetActiveIfOn(UiDDT, false);
}

void iRobotControllerTC::KeepHoldLoop() {
  // IsPlaying without a name asks about any clip at all, so the loop fades in only once the
  // previous clip has run out, and a strike or slam still playing is not cut off.
  if (GrabMove && anim && !anim->IsPlaying() && DoGrapple && PlayTime())
    anim->CrossFade("GrabLoop", AnimSmoothTime);
}

// Writes the same two axes that ReadAxes fills for the player, so the computer needs no movement
// code of its own.
void iRobotControllerTC::SteerTo(Vec3 target) {
  const fighterkernel::MoveAxes axes = fighterkernel::SteerToward(transform().position(), target);
  moveLeftRightAxis = axes.moveLeftRightAxis;
  moveStrightAxis = axes.moveStrightAxis;
}

// The order matters: 5.1 to 5.4 only set flags or start an attack or block, and ApproachOrWander
// comes last so that it sees this frame's Vander and GetClose.
void iRobotControllerTC::ComputerDecisions() {
  auto plays = [this](std::string_view c) { return PlaysNamed(c); };
  auto otherPlays = [this](std::string_view c) { return OtherPlaysNamed(c); };

  if (PlayerInRange) {
    // 5.1 Back off from a reeling or rising player.
    if (fighterkernel::AnyPlaying(fighterkernel::kBackOffClips, otherPlays) && !Vander && !GrabMove)
      Vander = true;
  } else {
    // 5.2 The player blocks out of reach: come back at it shortly.
    fighter::ComputerOutOfRange(*this);
  }
  if (PlayerInRange) {
    // 5.3 Attack when both stand ready.
    if (fighterkernel::AnyPlaying(fighterkernel::kReadyClips, plays) && !Plays("NoGrab") &&
        !GrabMove && fighterkernel::AnyPlaying(fighterkernel::kReadyClips, otherPlays)) {
      // Cleared before the call, not after, so that anything AiAttack does to the flag is kept.
      AttackMode = false;
      AiAttack();
    }
    // 5.4 Block the player's punches.
    GetClose = false;
    // A block answers only a punch the player is already playing. GetClose has been cleared just
    // before, so the approach ends within reach whether or not a block follows.
    if (!fighterkernel::AnyPlaying(fighterkernel::kHoldClips, plays) &&
        fighterkernel::AnyPlaying(fighterkernel::kPunchClips, otherPlays) &&
        !fighterkernel::AnyPlaying(fighterkernel::kNoBlockClips, plays) && !GrabMove && !BeenGrabed)
      DefenceMethod();
  }
  // 5.5 Wandering turns back into an approach a second later; 5.6 approach; 5.7 wander.
  fighter::ApproachOrWander(*this, [this](Vec3 target) { SteerTo(target); });
}

void iRobotControllerTC::ReadAxes() {
  const fighterkernel::ViewFlags view = ViewOf(CT.get());
  std::optional<fighterkernel::MoveAxes> axes;
  // The on-screen stick replaces the key axes while it is touched; the two are not added. Both are
  // converted for the current camera view, so a direction keeps its meaning on screen.
  if (gameManager && gameManager->JoystickButtonTouched) {
    axes = fighterkernel::AxesFromStick(gameManager->direction, view, GrabMove);
  } else {
    axes = fighterkernel::AxesForView(Input::GetAxis(moveInputAxis), Input::GetAxis(turnInputAxis),
                                      view, GrabMove);
  }
  // When the mapping yields nothing, both axes keep their last values, so the robot holds its
  // course instead of stopping.
  if (axes) {
    moveStrightAxis = axes->moveStrightAxis;
    moveLeftRightAxis = axes->moveLeftRightAxis;
  }
}

void iRobotControllerTC::PlayerKeys() {
  FighterDirector* gm = gameManager.get();
  // The gate holds what the running lesson switches off: selectOff blocks the punch button and
  // noGrab the back button. The other steps of this method ignore it.
  const training::SessionGate gate = training::GateFor(Session());
  // 7.1 Select.
  if (KeyDown(&InputManager::select) && !BeenGrabed && !KnockDownRuns() &&
      !(gm && gm->OnNextTutorial) && !gate.selectOff)
    PlayerPunchAttack();
  // 7.2 The session 2 lesson watches the computer's first punch.
  if (TC(2) && (OtherPlays("RightPunch") || OtherPlays("RightPunchDown")))
    TellDirector("TC2ToturialP1");
  // 7.3 The grapple icons; the holds of sessions 3 and 7 leave them as they are.
  fighter::GrappleIcons(*this, TC(3) || TC(7));
  // 7.4 Back.
  if (KeyDown(&InputManager::back) && !BeenGrabed && !KnockDownRuns() && !gate.noGrab) GrabPress();
  // 7.5 The session 5 lesson's flashes.
  LessonFlashes();
  // 7.6 Both robots held at once.
  TwoWayHold();
}

void iRobotControllerTC::LessonFlashes() {
  FighterDirector* gm = gameManager.get();
  // The three lesson flags drive one flash, so if more than one is set the last matching line
  // decides. With TC5Right, an axis of 0.4 turns the flash on, and 0 or -0.4 turns it off.
  if (!gm || !GrabMove || !Plays("GrabLoop")) return;
  if (gm->TC5Up) fighter::SetActiveIfOn(gm->GrabButtonFlash1, moveStrightAxis > 0.0f);
  if (gm->TC5Right) fighter::SetActiveIfOn(gm->GrabButtonFlash1, moveLeftRightAxis > 0.0f);
  if (gm->TC5Left) fighter::SetActiveIfOn(gm->GrabButtonFlash1, moveLeftRightAxis < 0.0f);
}

void iRobotControllerTC::TwoWayHold() {
  // DoubleGrab is the latch: it is set after the release call, so the release is not started again
  // in the next frames while both robots are still marked BeenGrabed.
  if (!DoubleGrab && BeenGrabed && IRC && IRC->BeenGrabed) {
    DoubleGrabRelease();
    DoubleGrab = true;
  }
}

// Lifts the forward limit while the other robot reels or gets up and this one stands idle or in
// its second right punch, without waiting for a contact to end.
void iRobotControllerTC::ContactRelease() {
  if (!LimitForwardMove) return;
  const bool otherReels = OtherPlays("RightPunchIII") || OtherPlays("RightPunchIII 1") ||
                          OtherPlays("GetUp1") || OtherPlays("GetUp");
  if (!otherReels || !(Plays("Idle") || Plays("RightPunchII") || Plays("RightPunchII 1"))) return;
  LimitForwardMove = false;
  // The player only needs the limit lifted and chooses the next step; the computer must also be
  // turned from approaching to wandering.
  if (Player) return;
  StartGetClose = false;
  Vander = true;
  GetClose = false;
  // Only the dedicated target object moves: the wander points stay where the scene put them.
  const std::size_t i = transform().position().x < 0.0f ? 3 : 2;
  // At x = -1.2 the index is 3, at x = 0 or more it is 2. If that point is missing the computer
  // still wanders, but towards its earlier target.
  if (targetMarker_ && i < AiPos.size() && AiPos[i]) {
    // This copies a local position, so the marker lands on the point only if both share the same
    // parent space.
    targetMarker_->localPosition = AiPos[i]->localPosition;
    TargetAiPos = targetMarker_;
  }
}

void iRobotControllerTC::BlockHold() {
  if (!(Plays("Defence") || Plays("DefenceHit")) || !DefenceIn) return;
  // During a knock-down the block no longer holds the player, so the axes stay as they were read.
  if ((gameManager && gameManager->PlayerKD) || Plays("KDStage3")) return;
  // The frame of the release still zeroes the axes below; from the next frame DefenceIn is false,
  // the first test returns, and walking works again.
  if (KeyUp(&InputManager::reverse)) DefenceIn = false;
  moveStrightAxis = 0;
  moveLeftRightAxis = 0;
}

void iRobotControllerTC::NoGrabStep() {
  if (!Plays("NoGrab")) {
    MoveBackwardFast = false;
    return;
  }
  // Runs after ComputerDecisions, so it overrules whatever that set this frame, and the computer
  // starts its next frame neither wandering nor approaching.
  Vander = false;
  GetClose = false;
  StartRoutine("WaitGetClose1");
}

// --- Movement -------------------------------------------------------------------------------

void iRobotControllerTC::ApplyInput(float moveStrightInput, float moveLeftRightInput) {
  if (!PlayTime()) return;
  fighter::ApplyInput(*this, moveStrightInput, moveLeftRightInput,
                      {moveStrightAxis, moveLeftRightInput});
}

void iRobotControllerTC::MoveStraight(float input) { fighter::MoveStraight(*this, input); }

void iRobotControllerTC::MoveLeftRight(float input) { fighter::MoveLeftRight(*this, input); }

// --- Contacts -------------------------------------------------------------------------------

void iRobotControllerTC::OnTriggerEnter(Collider& other) {
  if (Player) {
    // The flag is set before GMTC, which may return without doing anything, so range is recorded
    // even when no lesson message is due.
    PlayerInRange = true;
    GMTC();
    return;
  }
  fighter::ComputerRangeEntered(*this, other.gameObject());
}

void iRobotControllerTC::OnTriggerExit(Collider& other) { fighter::RangeLeft(*this, other); }

void iRobotControllerTC::GMTC() {
  FighterDirector* gm = gameManager.get();
  // Returning here leaves the DoTC3 flags untouched, so a lesson whose contact falls in a hold or
  // outside play waits for the next entry instead of being lost.
  if (!gm || !gm->PlayTime || GrabMove) return;
  // Each flag is good for one message. In session 3 with both set, the first entry uses up DoTC3A,
  // the second DoTC3B, and a third sends nothing.
  if (TC(3) && DoTC3A) {
    TellDirector("TC3Toturial");
    DoTC3A = false;
  } else if (TC(3) && DoTC3B) {
    TellDirector("TC3Toturial");
    DoTC3B = false;
  } else if ((TC(5) || TC(7) || TC(8)) && DoTC3A) {
    // Sessions 5, 7 and 8 send the same message as session 3, so the receiver has to tell them
    // apart by the running session. DoTC3A also serves session 1 below.
    TellDirector("TC3Toturial");
    DoTC3A = false;
  } else if (TC(1) && DoTC3A) {
    TellDirector("TC1Tutorial");
    DoTC3A = false;
  }
}

void iRobotControllerTC::OnCollisionEnter(Collision& c) { fighter::ContactBegins(*this, c); }

void iRobotControllerTC::OnCollisionExit(Collision& c) { fighter::ContactEnds(*this, c); }

}  // namespace krl

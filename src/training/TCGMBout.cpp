// The training bout loop: every physics step the bars, the knock-down count, the clock, the
// exhaustion of either robot, the early goals and the robots' posture; every frame the intro and
// tutorial keys, the touch buttons, the touch stick and the pause. Also the damage, stamina and
// points the hit boxes and fighters apply, and the HUD timers' handlers.
#include <algorithm>
#include <array>
#include <string_view>

#include "core/InputManager.h"
#include "core/UserPref.h"
#include "fighter/Bars.h"
#include "fighter/kernel/Scoring.h"
#include "match/kernel/Clock.h"
#include "match/kernel/Damage.h"
#include "match/kernel/KnockDown.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "training/PuaseMenuTC.h"
#include "training/TCGM.h"
#include "training/iRobotControllerTC.h"

namespace krl {

namespace {

constexpr float kDamageDivisor = 3.0f;    // a hit takes a third of the drawn amount
constexpr float kExhaustedFactor = 2.0f;  // twice that while exhausted
// Stamina loses twice its draw, while health loses a third of its own. A draw of 0.06 therefore
// takes 0.12 of stamina but only 0.02 of health from a robot that is not exhausted.
constexpr float kStaminaCostFactor = 2.0f;
constexpr float kClockTop = 180.0f;  // the clock shows at most "3:00"
constexpr float kExhaustionSeconds = 5.0f;
// Farthest the stick's knob may stand from its rest point, measured in the units getTouchPosition
// returns, not in pixels.
constexpr float kStickReach = 0.25f;
// Marks that no finger holds the stick. It is compared with real finger ids, so it has to stay a
// number no finger is given.
constexpr int kNoFinger = 99;
constexpr float kPauseAbove = 0.95f;     // a tutorial or a slowed slam holds the time scale lower
constexpr int kPlayerPointsDivisor = 2;  // the player's points are half the draw

// The sessions whose last 15 s still let a slam knock a robot down: the knock-down sessions.
constexpr std::array<int, 8> kKnockDownLate = {8, 9, 16, 19, 24, 29, 31, 36};

// The three key helpers answer false while no InputManager exists, so the controls below can call
// them without a check of their own.
bool SelectDown() { return InputManager::GM && Input::GetKeyDown(InputManager::GM->select()); }
bool SelectUp() { return InputManager::GM && Input::GetKeyUp(InputManager::GM->select()); }
bool PauseUp() { return InputManager::GM && Input::GetKeyUp(InputManager::GM->pause()); }
bool Ends(const Touch& t) { return t.phase == TouchPhase::Ended; }
bool Plays(const Ref<Animation>& a, std::string_view clip) { return a && a->IsPlaying(clip); }

}  // namespace

// --- Damage, stamina and points ------------------------------------------------------------------

void TCGM::PlayerDamage(float Min, float Max) {
  // The flag is read as it stood before this hit. Only ExhaustionStep raises it, so a hit that
  // drains the last stamina still counts at the single rate and the doubling starts with later
  // hits. A draw of 0.3 takes 0.1 of health, or 0.2 while exhausted.
  const float factor = PlayerEnergyLow ? kExhaustedFactor : 1.0f;
  const float r = Random::Range(Min, Max);
  SetBarX(PlayerHealth, BarX(PlayerHealth) - r / kDamageDivisor * factor);
  // The stamina cost is a second draw from the same range, so it does not follow the health loss
  // of the same hit exactly.
  PlayerEnergy(Min, Max);
}

void TCGM::CPUDamage(float Min, float Max) {
  const float factor = CPUEnergyLow ? kExhaustedFactor : 1.0f;
  const float r = Random::Range(Min, Max);
  SetBarX(CPUHealth, BarX(CPUHealth) - r / kDamageDivisor * factor);
  CPUEnergy(Min, Max);
}

void TCGM::PlayerEnergy(float Min, float Max) {
  // An exhausted robot pays no more stamina. Its bar is left to the recovery steps and to the wait
  // routine, which sets it and clears the flag.
  if (PlayerEnergyLow) return;
  SetBarX(PlayerSTA, BarX(PlayerSTA) - kStaminaCostFactor * Random::Range(Min, Max));
}

void TCGM::CPUEnergy(float Min, float Max) {
  if (CPUEnergyLow) return;
  SetBarX(CPUSTA, BarX(CPUSTA) - kStaminaCostFactor * Random::Range(Min, Max));
}

void TCGM::IROPointCounter(int min, int max) {
  iROPoints += fighterkernel::IROPointsFor(Random::Range(min, max), kPlayerPointsDivisor);
}

void TCGM::IRTPointCounter(int min, int max) {
  iRTPoints += fighterkernel::IRTPointsFor(multiplyer, Random::Range(min, max));
}

void TCGM::PlayerHealthCalculator() {
  // Measured against a full bar: a robot knocked down near full health rises fastest.
  FV = matchkernel::GetUpGainPerPress(BarX(PlayerHealth), MaxHealth);
}

// --- Every physics step --------------------------------------------------------------------------

void TCGM::StaminaStep(const Ref<Transform>& health, const Ref<Transform>& stamina,
                       const iRobotControllerTC* robot, bool exhausted, float dt) {
  // A robot counts as in a hold on either side of the grapple, holding or held, and a missing
  // robot counts as free. Both bars are needed because the recovery is worked out from the health
  // as well as the stamina.
  if (!health || !stamina) return;
  const bool inHold = robot && (robot->GrabMove || robot->BeenGrabed);
  SetBarX(stamina, matchkernel::RecoverStamina(BarX(stamina), BarX(health), inHold, exhausted, dt));
}

void TCGM::ExhaustionStep(bool player) {
  const Ref<Animation>& flash = player ? PlayerSTAFlash : CPUSTAFlash;
  // A reference, so the assignment at the end of the method raises the chosen robot's own flag.
  bool& low = player ? PlayerEnergyLow : CPUEnergyLow;
  if (low && flash && !flash->IsPlaying("StaminaFlash")) flash->Play("StaminaFlash");
  // The flag works as a latch: the bar may stay at the exhaustion level for many steps, but the
  // wait routine starts just once, until that routine clears the flag again. From the next step
  // on, the test above restarts the flash whenever it has stopped.
  if (matchkernel::ReachesExhaustion(BarX(player ? PlayerSTA : CPUSTA)) && !low) {
    if (flash) flash->Play("StaminaFlash");
    if (player) {
      StartRoutine(WaitPlayerSTAFlash(), "WaitPlayerSTAFlash");
    } else {
      StartRoutine(WaitCPUSTAFlash(), "WaitCPUSTAFlash");
    }
    low = true;
  }
}

bool TCGM::EarlyGoalReached() const {
  const int n = RunningSession();
  const training::SessionRules* s = training::Session(n);
  // Sessions with another kind of early finish, or with no rules at all, answer false here and are
  // not ended by the per-step check in FixedUpdate.
  if (!s || s->early.kind != training::EarlyFinish::CountEveryStep) return false;
  // Session 1's target is the director's own field, which its set-up writes.
  const int target = n == 1 ? TCLandedPunch : s->early.target;
  return Counts().Of(s->early.count) >= target;
}

void TCGM::FixedUpdate() {
  const float dt = Time::fixedDeltaTime();
  iRobotControllerTC* p = FinalPlayer.get();
  iRobotControllerTC* o = FinalOponent.get();
  const float pSmooth = p ? p->AnimSmoothTime : 0.2f;
  const float oSmooth = o ? o->AnimSmoothTime : 0.2f;

  TrackGoal();
  // Comparing first avoids setting the same text again on each physics step of a session without a
  // clock.
  if (!hasTime && TimerText && TimerText->text() != "N/A") TimerText->SetText("N/A");

  if (!PlayTime) {
    // A grapple cut off by the end of the bout winds down on screen.
    if (EndOfRound) {
      if (p && Plays(FPAnim, "GrabLoop")) {
        FPAnim->CrossFade("ERGrabLoop", pSmooth);
        p->CamGrabMoveIn = false;
        p->GrabMoveAction = false;
        if (!TC3 && !TC7 && p->ActionUI) p->ActionUI->Play("ActionUIOut");
      }
      if (o && Plays(FOAnim, "GrabLoop")) {
        FOAnim->CrossFade("ERGrabLoop", pSmooth);
        o->CamGrabMoveIn = false;
        if (p) {
          p->GrabMoveAction = false;
          if (p->GrabUI) p->GrabUI->Play("GrabUIOut");
        }
      }
    }
  } else {
    if ((PlayerKD || CPUKD) && counting_) KDCountStep(dt);

    // The last subtraction may carry the timer below zero. The guard then stops the countdown, and
    // the run-out test further down ends the bout in the same step.
    if (RoundTimer > 0.0f && hasTime) {
      RoundTimer -= dt;
      const int s = matchkernel::WholeSecondsLeft(RoundTimer);
      // With 125 whole seconds left this gives Min 2 and Sec 5. From 180 upwards the display is
      // held at 3 and 0 while the timer itself goes on falling.
      if (static_cast<float>(s) < kClockTop) {
        Min = s / 60;
        Sec = s - 60 * Min;
      } else {
        Min = 3;
        Sec = 0;
      }
      // The text is rebuilt only when the whole second changes, not on each physics step.
      if (s != LastTime) {
        LastTime = s;
        SetText(TimerText, matchkernel::ClockText(matchkernel::ClockReading{Min, Sec}));
      }
    }

    const int n = RunningSession();
    const bool lateKnockDowns =
        std::find(kKnockDownLate.begin(), kKnockDownLate.end(), n) != kKnockDownLate.end();
    // In the listed sessions the limit is not raised inside the late window, and the flag simply
    // keeps its value. Outside the window it is cleared for every session.
    if (matchkernel::KDLimitedAt(RoundTimer)) {
      if (!lateKnockDowns) KDLimited = true;
    } else {
      KDLimited = false;
    }
    NearEnd = matchkernel::NearEndAt(RoundTimer);

    // Clearing PlayTime here affects the rest of this same step: FloorHealth receives false, the
    // early goal is no longer tested, and the robots' heights are no longer pinned. On later steps
    // the whole branch is skipped.
    if (hasTime && matchkernel::ClockRunsOut(RoundTimer) && PlayTime) {
      if (p) p->Playable = false;
      if (o) o->Playable = false;
      EndAtOnce();  // nothing when the session is already ending
      Min = 0;
      Sec = 0;
      SetText(TimerText, "0:00");
      PlayTime = false;
    }

    // Exhaustion also stops health from growing back, on top of doubling the damage taken.
    if (!PlayerEnergyLow)
      SetBarX(PlayerHealth,
              matchkernel::RegenerateHealth(BarX(PlayerHealth), MaxHealth, false, dt));
    if (!CPUEnergyLow)
      SetBarX(CPUHealth, matchkernel::RegenerateHealth(BarX(CPUHealth), MaxHealth, false, dt));

    StaminaStep(PlayerHealth, PlayerSTA, p, PlayerEnergyLow, dt);
    StaminaStep(CPUHealth, CPUSTA, o, CPUEnergyLow, dt);

    // Stamina may not stand above health: with stamina at 0.8 and health at 0.6 it drops to 0.6.
    // This comes after both recoveries, so that neither can leave the bar above the cap, and
    // before the floors are applied.
    for (auto [health, stamina] : {std::pair{PlayerHealth, PlayerSTA}, {CPUHealth, CPUSTA}})
      if (health && stamina && BarX(stamina) > BarX(health))
        stamina->localScale = health->localScale;
    for (const Ref<Transform>& stamina : {PlayerSTA, CPUSTA})
      SetBarX(stamina, matchkernel::FloorStamina(BarX(stamina)));
    for (const Ref<Transform>& health : {PlayerHealth, CPUHealth})
      SetBarX(health, matchkernel::FloorHealth(BarX(health), PlayTime));

    // The robot left standing plays this clip while the other is down. The IsPlaying test keeps
    // the fade from being started afresh on each step.
    if (CPUKD && !TC8 && p && FPAnim && !FPAnim->IsPlaying("KDsPart1")) {
      CallFighter(FinalPlayer, "SetDirection");
      FPAnim->CrossFade("KDsPart1", pSmooth);
    }
    if (PlayerKD && o && FOAnim && !FOAnim->IsPlaying("KDsPart1")) {
      CallFighter(FinalOponent, "SetDirection");
      FOAnim->CrossFade("KDsPart1", oSmooth);
    }

    // A robot can only be held while the other one is holding. A BeenGrabed flag left set would
    // keep StaminaStep treating the robot as in a hold and would keep its exhaustion wait from
    // ever reaching the five seconds.
    if (p && o) {
      if (!p->GrabMove && o->BeenGrabed) o->BeenGrabed = false;
      if (!o->GrabMove && p->BeenGrabed) p->BeenGrabed = false;
    }

    // The flag has dropped while the player is still in the lying loop, so the next stage is faded
    // in. Testing for that stage too avoids starting the fade again while both clips are blending.
    if (!PlayerKD && Plays(FPAnim, "KDStage2Loop") && !Plays(FPAnim, "KDStage3"))
      FPAnim->CrossFade("KDStage3", pSmooth);
  }

  // Exhaustion is judged after recovery, cap and floor, so it sees the bars as this step leaves
  // them. It also runs outside play time.
  ExhaustionStep(true);
  ExhaustionStep(false);

  // The decay takes no time step, so the bar loses its share once per physics step; a different
  // fixed step length would change how hard it is to get up.
  if (PlayerKD) SetBarX(FillUpBar, matchkernel::DecayGetUpBar(BarX(FillUpBar)));

  // PlayTime is read again because the clock may have ended the bout earlier in this step, in
  // which case the early goal must not end it a second time.
  if (PlayTime && EarlyGoalReached()) CommonEndStep();

  // Only the turn about the vertical axis is kept; any lean from animation or contact is removed.
  // The angles are read again after the first write, so that the second correction starts from
  // what the transform now holds.
  for (iRobotControllerTC* r : {p, o}) {
    if (!r) continue;
    Transform& t = r->transform();
    Vec3 e = t.localEulerAngles();
    if (e.x != 0.0f) {
      e.x = 0.0f;
      t.SetLocalEulerAngles(e);
    }
    e = t.localEulerAngles();
    if (e.z != 0.0f) {
      e.z = 0.0f;
      t.SetLocalEulerAngles(e);
    }
  }
  // During play each robot is held at its own stored height. Only y is written, so movement across
  // the floor is untouched.
  if (PlayTime) {
    if (p && p->transform().localPosition.y != FPY) p->transform().localPosition.SetY(FPY);
    if (o && o->transform().localPosition.y != FOY) o->transform().localPosition.SetY(FOY);
  }
}

// Each wait belongs to the bout that started it: a restart in between leaves the new bout's bars
// and flags alone.
Routine TCGM::WaitPlayerSTAFlash() {
  const long bout = bout_;
  // The five seconds begin only once the robot is out of the hold, so a long grapple does not use
  // up the exhaustion. A robot that no longer exists ends this wait too.
  while (FinalPlayer && FinalPlayer->BeenGrabed) {
    co_await NextFrame();
    if (bout != bout_) co_return;
  }
  co_await Seconds(kExhaustionSeconds);
  // With TC9 set the routine stops before the refill, so the player stays exhausted: double damage
  // and no health recovery.
  if (bout != bout_ || TC9) co_return;
  // The bar is refilled before the flag drops, with no wait in between. Otherwise ExhaustionStep
  // could find a drained bar with the flag clear and start another exhaustion at once.
  SetBarX(PlayerSTA, matchkernel::kRecoveredStamina);
  PlayerEnergyLow = false;
  if (PlayerSTAFlash) PlayerSTAFlash->Play("StaminaNormal");
}

Routine TCGM::WaitCPUSTAFlash() {
  const long bout = bout_;
  while (FinalOponent && FinalOponent->BeenGrabed) {
    co_await NextFrame();
    if (bout != bout_) co_return;
  }
  co_await Seconds(kExhaustionSeconds);
  // The counterpart of the player's rule: here it is TC8 that leaves the opponent exhausted.
  if (bout != bout_ || TC8) co_return;
  SetBarX(CPUSTA, matchkernel::kRecoveredStamina);
  CPUEnergyLow = false;
  if (CPUSTAFlash) CPUSTAFlash->Play("StaminaNormal");
}

// --- Every frame ---------------------------------------------------------------------------------

const Collider* TCGM::HitControl(Vec2 screen) const {
  // Null means that the touch lies on no control, or that there is no camera. Callers treat both
  // as a miss and compare the pointer only for identity with their buttons.
  if (!Cam) return nullptr;
  RaycastHit hit;
  if (!Physics::Raycast(Cam->View().ScreenPointToRay({screen.x, screen.y}), hit)) return nullptr;
  return hit.collider;
}

Vec2 TCGM::getTouchPosition(Vec2 touchPosition) const {
  if (!Cam) return {};
  // The depth passed is the camera's own z, not a distance to some plane, so the sign and scale of
  // the result depend on where the camera stands. StickControls negates both axes of what it gets.
  const Vec3 p = Cam->View().ScreenToWorldPoint(
      {touchPosition.x, touchPosition.y, Cam->transform().position().z});
  return {p.x, p.y};
}

void TCGM::IntroControls() {
  if (!AtIntro || (TCIntroAnim && TCIntroAnim->IsPlaying())) return;
  if (SelectDown() && CanSelect) {
    IntroTCNext();
    PlaySource(SelectFx);
  }
  if (SelectUp() && !CanSelect) CanSelect = true;
  for (const Touch& t : Input::touches()) {
    const Collider* hit = HitControl({t.position.x, t.position.y});
    const bool onNext = hit && IntroNextButton && hit == IntroNextButton.get();
    // The flag lets a finger resting on the button advance the intro once; it must lift before the
    // next advance.
    if (onNext && !IntroNextButtonTouched) {
      IntroTCNext();
      PlaySource(SelectFx);
      IntroNextButtonTouched = true;
    }
    if (!hit && Ends(t)) TouchEnded();
    if (onNext && Ends(t) && IntroNextButtonTouched) IntroNextButtonTouched = false;
  }
}

void TCGM::TouchControls() {
  // Only these lessons have a next step to confirm, and OnNextTutorial must be set as well. It is
  // cleared after use, so one offer is taken once.
  const bool nextStep = TC5 || TC6 || TC8;
  for (const Touch& t : Input::touches()) {
    const Collider* hit = HitControl({t.position.x, t.position.y});
    if (!hit) {
      if (Ends(t)) TouchEnded();
      continue;
    }
    auto is = [hit](const Ref<BoxCollider>& c) { return c && hit == c.get(); };
    if (is(NextButton) && OnNextTutorial && nextStep) {
      Select();
      PlaySource(SelectFx);
      OnNextTutorial = false;
    } else if (is(PunchButton) && !PunchButtonTouched) {
      CallFighter(FinalPlayer, "PlayerPunchAttack");
      PunchButtonTouched = true;
    } else if (is(ReverseButton) && !ReverseButtonTouched) {
      CallFighter(FinalPlayer, "PlayerDefence");
      ReverseButtonTouched = true;
    } else if (is(GrabButton) && !GrabButtonTouched) {
      if (FinalPlayer) FinalPlayer->GrabPress();
      GrabButtonTouched = true;
    } else if (is(JoystickButton) && !JoystickButtonTouched) {
      JoystickButtonTouched = true;
    }
    // The release is handled after the press in the same pass, so a tap that is first seen as
    // already ended still acts once and leaves its button ready.
    if (!Ends(t)) continue;
    if (is(PunchButton)) {
      PunchButtonTouched = false;
    } else if (is(ReverseButton)) {
      ReverseButtonTouched = false;
      // Lifting the finger ends the guard, so defence lasts as long as the button is held.
      if (FinalPlayer) FinalPlayer->DefenceIn = false;
    } else if (is(GrabButton)) {
      GrabButtonTouched = false;
    }
  }
}

void TCGM::StickControls() {
  const float halfWidth = static_cast<float>(Screen::width() / 2);
  auto placeKnob = [this](Vec2 offset) {
    if (!JoystickTrans || !JYBG) return;
    const Vec3 base = JYBG->position();
    JoystickTrans->SetPosition({base.x + offset.x, base.y + offset.y, JoystickDepth});
  };
  for (const Touch& t : Input::touches()) {
    const Vec2 w = getTouchPosition({t.position.x, t.position.y});
    const Vec2 v{-w.x, -w.y};
    // The stick takes a finger only if it begins in the left half of the screen and the joystick
    // button has been touched. That flag may have been set by TouchControls in this same frame,
    // which is why Update calls it first.
    if (t.phase == TouchPhase::Began && JoystickButtonTouched && t.position.x < halfWidth) {
      leftTouch = t.fingerId;
      startingPoint = v;
    } else if (t.phase == TouchPhase::Moved && t.fingerId == leftTouch && JoystickButtonTouched) {
      Vec2 d = v - startingPoint;
      const float len = d.magnitude();
      // A drag of (0.3, 0.4) is 0.5 long, so it is scaled by 0.5 to (0.15, 0.2), which keeps its
      // direction. Shorter drags pass unchanged, and a length of zero never reaches the division.
      if (len > kStickReach) d = d * (kStickReach / len);
      direction = d;
      placeKnob(d);
    } else if (Ends(t) && t.fingerId == leftTouch) {
      leftTouch = kNoFinger;
      placeKnob({});
      direction = {};
      JoystickButtonTouched = false;
    }
  }
}

void TCGM::PauseControls() {
  // Asked again for each touch, since opening the menu sets Paused, clears PlayTime and stops
  // time, and each of these alone makes the answer false.
  auto open = [this] { return !Paused && Time::timeScale() > kPauseAbove && PlayTime; };
  if (!open()) return;
  if (PauseUp()) {
    Paused = true;
    PauseMenuIn();
  }
  for (const Touch& t : Input::touches()) {
    const Collider* hit = HitControl({t.position.x, t.position.y});
    const bool onPause = hit && PauseButton && hit == PauseButton.get();
    // One pause, even when the key and the button come in the same frame.
    if (onPause && !PauseButtonTouched && open()) {
      Paused = true;
      PauseMenuIn();
      PauseButtonTouched = true;
    }
    if (!hit && Ends(t)) TouchEnded();
    if (onPause && Ends(t)) PauseButtonTouched = false;
  }
}

void TCGM::Update() {
  // A first cloud read tried again may land during a session: the copy it applies replaces the
  // name, level and credits the HUD and the panels show.
  if (const UserPref* r = UserPref::control.get(); r && r->CopyAppliedSince(readsShown_))
    CheckPref();
  IntroControls();
  if (TC5 || TC6 || TC8) {
    if (SelectDown() && CanSelect) {
      if (OnNextTutorial) {
        Select();
        PlaySource(SelectFx);
      }
      // A held key counts once: it must be released before it can select again, even when no step
      // was waiting for it.
      CanSelect = false;
    }
    if (SelectUp() && !CanSelect) CanSelect = true;
  }
  if (FinalPlayer && FinalPlayer->Playable) {
    TouchControls();
    StickControls();
  }
  PauseControls();
  // Runs last and whatever the robots' state, so flags left set by a touch that ended while the
  // player was not Playable are still released.
  ResolveConflicts();
}

// The stick's flag is left out on purpose of use: another finger may still be holding the stick
// when a button's touch ends. TouchEndedJS and ResolveConflicts clear it instead.
void TCGM::TouchEnded() {
  PauseButtonTouched = false;
  PunchButtonTouched = false;
  ReverseButtonTouched = false;
  if (FinalPlayer) FinalPlayer->DefenceIn = false;
  GrabButtonTouched = false;
  IntroNextButtonTouched = false;
}

void TCGM::TouchEndedJS() { JoystickButtonTouched = false; }

void TCGM::ResolveConflicts() {
  if (Input::touchCount() > 0) return;
  TouchEnded();
  JoystickButtonTouched = false;
}

void TCGM::Select() {
  auto show = [](const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
  };
  if (TC5) {
    show(TutorialInsidePannel, false);
    show(NextButtonFlash, false);
    TutorialPanelOut();
    if (Flasher) {
      // The object is made active before Play, since an animation on an inactive object would not
      // run.
      Flasher->gameObject().SetActive(true);
      Flasher->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
      Flasher->Play("Up");
    }
    show(JoysticButtonFlash, true);
    world().SetTimeScale(1.0f);
    TC5Up = true;
    OnNextTutorial = false;  // fighting resumes with the awaited stick push
  } else if (TC6 || TC8) {
    show(TutorialInsidePannel, false);
    if (TC6) show(NextButtonFlash, false);  // session 8's lesson leaves its next flash as it is
    TutorialPanelOut();
    world().SetTimeScale(1.0f);
    // Fighting resumes here, so the camera eases a hit's slow motion back again: left off, a
    // shake during an action shot would hold the bout at a hundredth of its speed for good.
    CamDoTimeScale(true);
    OnNextTutorial = false;
    PlayTime = true;
  }
}

// --- Pause ---------------------------------------------------------------------------------------

void TCGM::PauseMenuIn() {
  if (GPAC) GPAC->Play("GPFadeOut");
  if (FinalPlayer) FinalPlayer->Playable = false;
  if (FinalOponent) FinalOponent->Playable = false;
  PlayTime = false;
  AudioListener::SetPause(true);
  // The camera's easing of the time scale is switched off before time is stopped; left on, it
  // could raise the scale again behind the open menu.
  CamDoTimeScale(false);
  if (PM) PM->Reset();
  world().SetTimeScale(0.0f);
  CheckPref();
  // The running goal: after a session's end `TrainingDetail` holds the next one's, and a retry
  // does not write the texts again.
  SetText(PMCurrentText, TrainingDetailCurrent ? TrainingDetailCurrent->text() : "");
  SetText(PMObjectiveText, ObjectiveText ? ObjectiveText->text() : "");
  if (PauseMenu) PauseMenu->Play("PauseMenuIn");
}

void TCGM::PauseMenuOut() {
  if (GPAC) GPAC->Play("GPFadeIn");
  AudioListener::SetPause(false);
  CamDoTimeScale(true);
  Paused = false;
  // PlayTime and the robots' Playable flags, cleared when the menu opened, are not set here, nor
  // is the time scale; this method only raises ResumeTime and hands the easing back to the camera.
  ResumeTime = true;
}

// --- The HUD's grapple timers --------------------------------------------------------------------

void TCGM::ActionUITimer() { CallFighter(FinalPlayer, "GrabReverse"); }
void TCGM::GrabUITimer() { CallFighter(FinalPlayer, "AiSlamMethod"); }

// Operations are sent by name, so a misspelt one is not caught by the compiler. A missing robot is
// ignored.
void TCGM::CallFighter(const Ref<iRobotControllerTC>& robot, std::string_view op) {
  if (robot) robot->CallOp(op);
}

}  // namespace krl

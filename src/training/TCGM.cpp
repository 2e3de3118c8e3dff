/*
 * Brings up the training scene and prepares its running session. Start resolves the scene
 * references, then the record's session number picks a flag and a catalogue row, and SetUpSession
 * turns that row into counters, clock, bars, HUD captions and tutorial state. The session flags
 * are the shared state: the set-up raises one, and RunningSession reads it back for the panel
 * texts. References must be resolved before the set-up, which writes through them and skips those
 * that are empty. The catalogue holds the session differences, so a changed goal or bar belongs
 * there.
 */
#include "training/TCGM.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/KRLIds.h"
#include "core/LoadingManager.h"
#include "core/OrthoCam.h"
#include "core/UserPref.h"
#include "fighter/Bars.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Screen.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberPattern.h"
#include "training/CameraTargetTC.h"
#include "training/PuaseMenuTC.h"
#include "training/TrainingResultPannl.h"
#include "training/iRobotControllerTC.h"

namespace krl {

KRL_REFS_DEFINE(TCGM)

namespace {

using training::Count;
using training::SessionRules;

constexpr std::string_view kCredits = "@#,##0;(@#,##0);''";

// Returns a view, not a copy, and an empty one for an unset reference. Copy it into a string
// before writing to a text mesh, as NextTrainingScadual does.
std::string_view TextOf(const Ref<TextMesh>& t) {
  return t ? std::string_view(t->text()) : std::string_view();
}
template <class T>
Ref<T> ComponentOnNamed(World& w, std::string_view name) {
  GameObject* go = w.Find(name);
  return go ? Ref<T>(go->GetComponent<T>()) : Ref<T>();
}
template <class T, class Of>
Ref<T> ComponentBeside(const Ref<Of>& of) {
  return of ? Ref<T>(of->gameObject().template GetComponent<T>()) : Ref<T>();
}

// Entry n - 1 belongs to session n, so the order is the mapping. A shortened list would still
// compile and leave null member pointers at the end.
constexpr std::array<bool TCGM::*, training::kSessionCount> kFlags = {
    &TCGM::TC1,  &TCGM::TC2,  &TCGM::TC3,  &TCGM::TC4,  &TCGM::TC5,  &TCGM::TC6,
    &TCGM::TC7,  &TCGM::TC8,  &TCGM::TC9,  &TCGM::TC10, &TCGM::TC11, &TCGM::TC12,
    &TCGM::TC13, &TCGM::TC14, &TCGM::TC15, &TCGM::TC16, &TCGM::TC17, &TCGM::TC18,
    &TCGM::TC19, &TCGM::TC20, &TCGM::TC21, &TCGM::TC22, &TCGM::TC23, &TCGM::TC24,
    &TCGM::TC25, &TCGM::TC26, &TCGM::TC27, &TCGM::TC28, &TCGM::TC29, &TCGM::TC30,
    &TCGM::TC31, &TCGM::TC32, &TCGM::TC33, &TCGM::TC34, &TCGM::TC35, &TCGM::TC36};

// Same indexing as kFlags, with twelve entries to a level: session 13 is index 12,
// AdvancedTC1Done, and session 25 is index 24, ProTC1Done.
constexpr std::array<bool UserPref::*, training::kSessionCount> kDone = {
    &UserPref::BasicTC1Done,     &UserPref::BasicTC2Done,     &UserPref::BasicTC3Done,
    &UserPref::BasicTC4Done,     &UserPref::BasicTC5Done,     &UserPref::BasicTC6Done,
    &UserPref::BasicTC7Done,     &UserPref::BasicTC8Done,     &UserPref::BasicTC9Done,
    &UserPref::BasicTC10Done,    &UserPref::BasicTC11Done,    &UserPref::BasicTC12Done,
    &UserPref::AdvancedTC1Done,  &UserPref::AdvancedTC2Done,  &UserPref::AdvancedTC3Done,
    &UserPref::AdvancedTC4Done,  &UserPref::AdvancedTC5Done,  &UserPref::AdvancedTC6Done,
    &UserPref::AdvancedTC7Done,  &UserPref::AdvancedTC8Done,  &UserPref::AdvancedTC9Done,
    &UserPref::AdvancedTC10Done, &UserPref::AdvancedTC11Done, &UserPref::AdvancedTC12Done,
    &UserPref::ProTC1Done,       &UserPref::ProTC2Done,       &UserPref::ProTC3Done,
    &UserPref::ProTC4Done,       &UserPref::ProTC5Done,       &UserPref::ProTC6Done,
    &UserPref::ProTC7Done,       &UserPref::ProTC8Done,       &UserPref::ProTC9Done,
    &UserPref::ProTC10Done,      &UserPref::ProTC11Done,      &UserPref::ProTC12Done};

// A bar set to a length, its height and depth taken from another bar.
void SetBar(const Ref<Transform>& bar, float x, const Ref<Transform>& shape) {
  if (!bar) return;
  bar->localScale.SetX(x);
  // Without a shape the bar keeps its own height and depth and changes in length alone.
  if (shape) {
    bar->localScale.SetY(shape->localScale.y);
    bar->localScale.SetZ(shape->localScale.z);
  }
}

float StaminaFor(training::Stamina s, float health) {
  switch (s) {
    case training::Stamina::HealthMinus008:
      return health - 0.08f;
    case training::Stamina::HalfHealth:
      return health * 0.5f;
    case training::Stamina::Exhausted015:
      return 0.15f;
  }
  return health;
}

std::string CountText(int c, int target) {
  return std::to_string(c) + "/" + std::to_string(target);
}

}  // namespace

// MaxHealth is inherited, so it is assigned in the body rather than in an initializer list. The
// knock-down bars are scaled from it.
TCGM::TCGM() { MaxHealth = 1.2f; }

// The pointer leads into the caller's record, so writing through it changes that record, and it is
// valid no longer than the record is.
bool* TCGM::DoneFlag(UserPref& record, int n) {
  if (n < 1 || n > training::kSessionCount) return nullptr;
  return &(record.*kDone[static_cast<size_t>(n - 1)]);
}

// The lowest set flag wins. SetSessionFlag touches a single flag, so when moving from session 4 to
// 5, flag 4 must be lowered first or this still answers 4.
int TCGM::RunningSession() const {
  for (int n = 1; n <= training::kSessionCount; ++n)
    if (this->*kFlags[static_cast<size_t>(n - 1)]) return n;
  return 0;
}

GameObject* TCGM::FinalOponentObject() const {
  return FinalOponent ? &FinalOponent->gameObject() : nullptr;
}

bool TCGM::SessionFlag(int n) const {
  return n >= 1 && n <= training::kSessionCount && this->*kFlags[static_cast<size_t>(n - 1)];
}

void TCGM::SetSessionFlag(int n, bool on) {
  if (n >= 1 && n <= training::kSessionCount) this->*kFlags[static_cast<size_t>(n - 1)] = on;
}

// A snapshot: later blows do not change it. A missing fighter leaves its counts at 0. HOG has no
// field of its own because it is the sum of H and OG.
training::SessionCounts TCGM::Counts() const {
  training::SessionCounts c;
  if (FinalPlayer) c.L = FinalPlayer->Landed;
  if (FinalOponent) {
    c.H = FinalOponent->Landed;
    c.OG = FinalOponent->Grappler;
  }
  c.M = TCPunchMissedPlayer;
  c.B = TCPunchMissedOpponent;
  c.G = TCGrappleDone;
  c.R = TCGrappleReversed;
  c.T = TCGrab;
  c.V = TCReversedGrab;
  c.K = TCBodylcokAttack;
  c.PlayerKD = PlayerKD;
  c.CPUKD = CPUKD;
  return c;
}

// --- Scene start ---------------------------------------------------------------------------------

void TCGM::Start() {
  World& w = world();
  GPAC = ComponentOnNamed<Animator>(w, "GamePlayMenu");
  ResultPannel = ComponentOnNamed<Animation>(w, "ResultPannelNew");
  PM = ComponentOnNamed<PuaseMenuTC>(w, "PauseMenu");
  CT = ComponentOnNamed<CameraTargetTC>(w, "Camera Switcher");
  PlayerSTAFlash = ComponentBeside<Animation>(PlayerSTA);
  CPUSTAFlash = ComponentBeside<Animation>(CPUSTA);
  FPAnim = ComponentBeside<Animation>(FinalPlayer);
  FOAnim = ComponentBeside<Animation>(FinalOponent);
  // Depends on ResultPannel, found by name a few lines above, so the lookups by name come first.
  TCResult = ComponentBeside<TrainingResultPannl>(ResultPannel);
  orthoCam = ComponentBeside<OrthoCam>(Cam);

  // Stays on screen for an untimed session; a timed one replaces it during CheckScadual below.
  SetText(TimerText, "3:00");

  UserPref* record = UserPref::control.get();
  const int n = record ? record->TCnum : 0;
  // Outside 1 to 36 the band still follows the number: 0 or less is the basic band, more than
  // 36 the pro band.
  const int band = std::clamp(n, 1, training::kSessionCount);
  // Indexed by level. A session number of 0 is clamped to 1 and gives 1.0; 40 is clamped to 36 and
  // gives 1.3.
  constexpr float kMultiplyer[] = {1.0f, 1.15f, 1.3f};
  multiplyer = kMultiplyer[training::LevelOf(band)];
  Difficaulty = std::string(training::BandText(band));

  // Must run before the NEXT button is decided, since this raises the flag that TC5, TC6 and TC8
  // are tested by, and after the flash lookups, since a knock-down set-up plays clips on them.
  CheckScadual();
  if (record) readsShown_ = record->readsApplied();
  CheckPref();
  // The lesson panel's NEXT turns pages only in the sessions whose lessons have them.
  if (NextButton) NextButton->gameObject().SetActive(TC5 || TC6 || TC8);

  if (JoystickButton) JoystickTrans = &JoystickButton->transform();

  LoadingManager* loading = LoadingManager::GMLoad.get();
  // Comes after the set-up and the player texts, so loading ends with the session already in
  // place.
  if (loading && loading->LoadIn) loading->EndLoading();

  const bool wide = orthoCam ? orthoCam->Wide : OrthoCam::IsWide(Screen::width(), Screen::height());
  // Narrow screens shift the HUD groups in x alone, with the stick holder and the buttons at
  // mirrored offsets, 0.1 and -0.1. Wide screens keep the scene's positions.
  if (!wide) {
    if (PBH) PBH->localPosition.SetX(UpBound);
    if (CPH) CPH->localPosition.SetX(UpBound);
    if (JYHolder) JYHolder->localPosition.SetX(UnBound);
    if (Buttons) Buttons->localPosition.SetX(-UnBound);
  }
}

void TCGM::CheckScadual() {
  UserPref* record = UserPref::control.get();
  const int n = record ? record->TCnum : 0;
  // A number outside 1 to 36, or no record, raises no flag and runs no set-up; the panel texts
  // below are still refreshed from what the scene holds.
  if (training::Session(n)) {
    SetSessionFlag(n, true);
    CallSetUp(n);
    SetText(ObjectiveText, training::ProgressBefore(n));
    if (n <= 10) {
      // Sessions 1 to 9 switch both timer animations off and session 10 switches them on; later
      // sessions leave them as they are.
      if (ActionUITimerAnim) ActionUITimerAnim->SetEnabled(n == 10);
      if (GrabUITimerAnim) GrabUITimerAnim->SetEnabled(n == 10);
    }
  }
  NextTrainingScadual();
}

void TCGM::CheckPref() {
  UserPref* record = UserPref::control.get();
  if (!record) return;
  const std::string level = text::FormatFloat(record->UserLevel);
  const std::string wealth = text::FormatPattern(record->UserWealth, kCredits);
  SetText(UserName1, record->UserName);
  SetText(UserName2, record->UserName);
  SetText(LvLNum1, level);
  SetText(LvLNum2, level);
  SetText(UserWealth1, wealth);
  SetText(UserWealth2, wealth);
}

// --- Session set-up and goal texts ---------------------------------------------------------------

void TCGM::CallSetUp(int n) {
  // clang-format off
// Plain functions, not pointers to members: GCC's bounds sanitizer misreads a call through a
// table of member pointers as an index past the table.
#define KRL_TC_SETUP(n) [](TCGM& gm) { gm.TC##n##Method(); },
  // The session list expands in order, so entry 0 calls TC1Method and a call for session n uses
  // index n - 1.
  static constexpr void (*kSetUps[])(TCGM&) = {KRL_TC_SESSIONS(KRL_TC_SETUP)};
#undef KRL_TC_SETUP
  // clang-format on
  if (n >= 1 && n <= static_cast<int>(std::size(kSetUps))) kSetUps[n - 1](*this);
}

void TCGM::SetUpSession(int n) {
  const SessionRules* s = training::Session(n);
  if (!s) return;
  hasTime = training::IsTimed(n);
  if (s->bars.on) {
    KDRelated = HealthRelated = true;
  } else if (n >= 10) {
    // Sessions 1 to 9 without bars reach neither branch and keep both flags as they were.
    KDRelated = HealthRelated = false;
  }
  Difficaulty = std::string(training::BandText(n));
  SetSessionFlag(n, true);
  CanContinueTutorial = false;

  // Counts the row does not name keep their values from before. HOG's bit is not tested here, so a
  // row that shows HOG has to name H and OG to restart it.
  auto clears = [&](Count c) { return (s->clears & training::Bit(c)) != 0; };
  if (clears(Count::T)) TCGrab = 0;
  if (clears(Count::V)) TCReversedGrab = 0;
  if (clears(Count::G)) TCGrappleDone = 0;
  if (clears(Count::R)) TCGrappleReversed = 0;
  if (clears(Count::K)) TCBodylcokAttack = 0;
  if (clears(Count::M)) TCPunchMissedPlayer = 0;
  if (clears(Count::B)) TCPunchMissedOpponent = 0;
  if (clears(Count::L) && FinalPlayer) FinalPlayer->Landed = 0;
  if (clears(Count::H) && FinalOponent) FinalOponent->Landed = 0;
  if (clears(Count::OG) && FinalOponent) FinalOponent->Grappler = 0;

  if (s->clock > 0) {
    RoundTimer = static_cast<float>(s->clock);
    SetText(TimerText, s->clockText);
  }

  if (s->bars.on) {
    const training::KnockDownBars& b = s->bars;
    const Ref<Transform> shape = PlayerSTA;
    // Copied by value before PlayerSTA is itself resized below, so the bars set through setShaped
    // share one height and depth.
    const Vec3 shapeScale = shape ? shape->localScale : Vec3::one();
    auto setShaped = [&](const Ref<Transform>& bar, float x) {
      if (!bar) return;
      bar->localScale = {x, shapeScale.y, shapeScale.z};
    };
    // With a factor of 0.5 the bar is 1.2 * 0.5 = 0.6 long.
    const float ph = MaxHealth * b.playerHealth;
    const float ch = MaxHealth * b.cpuHealth;
    setShaped(PlayerHealth, ph);
    setShaped(CPUHealth, ch);
    setShaped(PlayerSTA, StaminaFor(b.playerStamina, ph));
    SetBar(CPUSTA, StaminaFor(b.cpuStamina, ch), nullptr);
    // Both sides are written in either case, so exhaustion left from an earlier bout does not
    // carry over. With Neither, the flags and clips stay untouched.
    if (b.exhausted == training::Exhausted::Computer) {
      CPUEnergyLow = true;
      PlayClip(CPUSTAFlash, "StaminaFlash");
      PlayClip(PlayerSTAFlash, "StaminaNormal");
      PlayerEnergyLow = false;
    } else if (b.exhausted == training::Exhausted::Player) {
      PlayerEnergyLow = true;
      PlayClip(PlayerSTAFlash, "StaminaFlash");
      PlayClip(CPUSTAFlash, "StaminaNormal");
      CPUEnergyLow = false;
    }
  }

  SetActive(DoHolder, s->doCounter.shown());
  SetActive(DontHolder, s->dontCounter.shown());
  if (s->doCounter.shown()) {
    SetText(DoText, s->doCounter.caption);
    // Starts from a literal 0 rather than from Counts(), so a target of 10 reads "0/10"; the row
    // must clear the count it shows for the two to agree.
    SetText(DoNum, CountText(0, s->doCounter.target));
  }
  if (s->dontCounter.shown()) {
    SetText(DontText, s->dontCounter.caption);
    SetText(DontNum, CountText(0, s->dontCounter.target));
  }

  if (n <= 9) {
    const training::Tutorial& t = s->tutorial;
    SetText(TutorialTitle, t.title);
    SetText(Instruction, t.instruction);
    const uint32_t f = t.flags;
    if (f & training::kTC1Start) {
      TC1Start = true;
      TCLandedPunch = 10;
    }
    if (f & training::kTC2P) TC2P1 = TC2P2 = true;
    if (f & training::kTC4P) TC4P1 = TC4P2 = true;
    // Arms the first step and lowers the later ones, so a retry begins the chain again.
    if (f & training::kTC5Chain) {
      TC5On1 = true;
      TC5On2 = TC5Up = TC5Left = false;
    }
    if (f & training::kTC6HUD) TC6HUD = true;
    if (f & training::kTC7Reset) TC7Grab = TC7Attack = false;
    if (f & training::kTC8Start) {
      TC8Start = true;
      TC8Grab = false;
      SetActive(NextButtonFlash, true);
    }
    if (f & training::kTC9HUD) TC9HUD = true;
    // These triggers are raised here and not lowered; a row without the bit leaves them as they
    // are.
    if (FinalPlayer) {
      if (f & training::kDoTC3A) FinalPlayer->DoTC3A = true;
      if (f & training::kDoTC3B) FinalPlayer->DoTC3B = true;
    }
  }
}

void TCGM::NextTrainingScadual() {
  const int n = RunningSession();
  if (const SessionRules* s = training::Session(n)) {
    SetText(TrainingTitleLevel, training::LevelText(n));
    SetText(TrainingDetailCurrent, s->goal);
    SetText(TrainingDetail, training::NextGoalText(n));
    SetText(WeekText, training::NextWeekLabel(n));
  }
  // StartTextPM begins true, so the first call replaces the next goal just written with the
  // current one. Later calls keep the next goal, unless the flag is raised again.
  if (StartTextPM) {
    StartTextPM = false;
    SetText(TrainingDetail, std::string(TextOf(TrainingDetailCurrent)));
  }
  // Comes last so that the pause text takes the current goal written above, or the existing text
  // when no session runs.
  SetText(PMCurrentText, std::string(TextOf(TrainingDetailCurrent)));
}

}  // namespace krl

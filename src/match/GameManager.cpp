/*
 * Runs one match between two robots chosen by key. Start checks the keys, resolves the scene's
 * objects and settles the difficulty; GameSetUp then places and tags the pair and fills
 * FinalPlayer and FinalOponent, without which the fight loop does not run its clock. PlayTimeTrue
 * opens play, and FixedUpdate advances the clock and the bars until GameDone closes the round.
 * Health and stamina live in the x scale of the bar transforms, so damage, recovery and exhaustion
 * all read and write the same values that are drawn.
 */
#include "match/GameManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "core/InputManager.h"
#include "core/LoadingManager.h"
#include "core/OrthoCam.h"
#include "core/RobotNames.h"
#include "core/UserPref.h"
#include "fighter/Bars.h"
#include "fighter/CameraTarget.h"
#include "fighter/iRobotController.h"
#include "fighter/kernel/Ranges.h"
#include "match/PuaseMenu.h"
#include "match/StudioManager.h"
#include "match/iRobotIdle.h"
#include "match/kernel/Clock.h"
#include "match/kernel/Damage.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberPattern.h"

namespace krl {

KRL_REFS_DEFINE(GameManager)

// One robot of the arena: its key and the director's two fields for it.
struct RobotSlot {
  std::string_view key;
  Ref<GameObject> GameManager::*object;
  Ref<iRobotController> GameManager::*controller;
};

// The slot table needs the private controller fields, so it is built by a member-access helper.
struct GameManagerSlots {
  static const std::array<RobotSlot, 11>& Table() {
// Pastes the key into two member names: the object field, and the same name ending in IRC. A robot
// added to KRL_ROBOTS therefore needs both fields and a larger array size. With fewer rows than
// the size, the tail would hold null member pointers, which the loop in Start dereferences.
#define KRL_SLOT_ROW(key, name, picture) RobotSlot{#key, &GameManager::key, &GameManager::key##IRC},
    static const std::array<RobotSlot, 11> kSlots{{KRL_ROBOTS(KRL_SLOT_ROW)}};
#undef KRL_SLOT_ROW
    return kSlots;
  }
};

namespace {

const RobotSlot* SlotFor(std::string_view key) {
  for (const auto& s : GameManagerSlots::Table())
    if (s.key == key) return &s;
  return nullptr;
}

// A missing source counts as silent, so it does not block the crowd sounds in FixedUpdate.
bool SourcePlaying(const Ref<AudioSource>& s) { return s && s->isPlaying(); }

template <class T>
Ref<T> ComponentOnNamed(World& w, std::string_view name) {
  GameObject* go = w.Find(name);
  return go ? Ref<T>(go->GetComponent<T>()) : Ref<T>();
}

bool InHold(const iRobotController& r) { return r.GrabMove || r.BeenGrabed; }

}  // namespace

// --- Keys -------------------------------------------------------------------------------------

Ref<GameObject>* GameManager::RobotObjectFor(const std::string& key) {
  // The result points at the director's own reference field. Null means an unknown key, while a
  // non-null result may still hold an empty reference, so GameSetUp tests both.
  const RobotSlot* s = SlotFor(key);
  return s ? &(this->*(s->object)) : nullptr;
}

bool GameManager::AcceptKeys() {
  const bool known = RobotNames::IsKey(iRobotOne) && RobotNames::IsKey(iRobotTwo);
  // Two equal keys would give both roles one object: the second tag would replace "Player" on it,
  // and the search by tag in GameSetUp would no longer find it as the player.
  if (known && iRobotOne != iRobotTwo) return true;
  Debug::Log("GameManager: no match for the robots \"" + iRobotOne + "\" and \"" + iRobotTwo +
             "\" (" + (known ? "the same robot twice" : "unknown robot key") +
             "); back to the main menu");
  LeaveForMainMenu(world());
  return false;
}

// --- Scene start ------------------------------------------------------------------------------

void GameManager::Start() {
  // Entrance order: the computer's robot enters first in half of the matches.
  if (Random::Range(0, 2) == 1) RnadomEntrance = true;

  UserPref* record = UserPref::control.get();
  if (record) {
    iRobotOne = record->IRPlayer;
    iRobotTwo = record->IRCPU;
  }
  // Keys from the record that cannot make a match leave the arena untouched.
  keysAccepted_ = AcceptKeys();
  if (!keysAccepted_) return;

  StartRoutine(WaitEndLoad(), "WaitEndLoad");

  if (PauseMenu) PM = PauseMenu->gameObject().GetComponent<PuaseMenu>();
  if (GPMusic) GPMusicVolume = GPMusic->volume();
  if (MusicLoop) MusicLoopVolume = MusicLoop->volume();
  if (MusicAC) {
    // The lowered volume is the one remembered: from 0.50 the source goes to 0.47, and 0.47 is
    // what MusicACVolume keeps.
    MusicAC->SetVolume(MusicAC->volume() - 0.03f);
    MusicACVolume = MusicAC->volume();
  }

  World& w = world();
  GPAC = ComponentOnNamed<Animator>(w, "GamePlayMenu");
  SM = ComponentOnNamed<StudioManager>(w, "AudioListiner");
  // The overlay's relay on "Transition" arrives with the presentation; its clip player is taken.
  CT = ComponentOnNamed<CameraTarget>(w, "Camera Switcher");
  TransitionScreenAnim = ComponentOnNamed<Animation>(w, "Transition");
  IntroTransitionAnim = ComponentOnNamed<Animation>(w, "IntroTransition");
  EndofRoundPannel = ComponentOnNamed<Animator>(w, "EndofRoundPannel");
  ReplayPannel = ComponentOnNamed<Animator>(w, "ReplayPannel");
  ResultPannel = ComponentOnNamed<Animator>(w, "ResultPannelNew");
  ReplayIcon = ComponentOnNamed<Animator>(w, "ReplayIcon");
  VsTransitionAnim = ComponentOnNamed<Animation>(w, "VSTransition");

  // Controllers are cached for the whole roster, not just the chosen pair. A robot without an
  // object or a controller leaves its field empty.
  for (const auto& s : GameManagerSlots::Table()) {
    const Ref<GameObject>& go = this->*(s.object);
    (this->*(s.controller)) =
        go ? Ref<iRobotController>(go->GetComponent<iRobotController>()) : Ref<iRobotController>();
  }

  PlayClip(IntroTransitionAnim, "IntroTransition");

  if (PlayerSTA) PlayerSTAFlash = PlayerSTA->gameObject().GetComponent<Animation>();
  if (CPUSTA) CPUSTAFlash = CPUSTA->gameObject().GetComponent<Animation>();
  orthoCam = Cam ? Cam->gameObject().GetComponent<OrthoCam>() : nullptr;
  RoundCounter = 0;

  if (record) Difficaulty = record->AtMyCareer ? record->UCFDifficaulty : record->OverallDifficalty;
  // A difficulty text from a saved game that is none of the three counts as "Normal", here and in
  // the fighters (which copy it), so no damage ever divides by a zero amount.
  if (!Difficaulty.value()) {
    Debug::Log("GameManager: unknown difficulty \"" + Difficaulty.key() + "\", playing \"Normal\"");
    Difficaulty = fighterkernel::Difficulty::Normal;
  }
  // The fallback above guarantees a value here, so the dereference must stay below it.
  const fighterkernel::Difficulty difficulty = *Difficaulty.value();

  SetText(TimerText, "1:45");
  DifficaultyAmount = matchkernel::DifficaultyAmountFor(difficulty);
  multiplyer = matchkernel::MultiplyerFor(difficulty);

  StartUPName();
  // Remembered before the HUD is filled, so that Update refreshes the texts only for a copy
  // applied after this point.
  if (record) readsShown_ = record->readsApplied();
  CheckPref();

  if (JoystickButton) {
    JoystickTrans = &JoystickButton->transform();
    JSStartPos = JoystickTrans->localPosition;
  }
  if (CreditsMusic) CreditsMusic->ignoreListenerPause = true;

  // Read before the career condition shrinks the bar, so regeneration keeps the full bar as its
  // limit. BarsStep uses this same limit for the computer's bar too.
  MaxHealth = BarX(PlayerHealth);
  if (record && record->AtMyCareer) {
    // The condition comes from the saved game: outside input, so it is held to 0-100.
    float c = record->UserCurrentPH;
    // The finite test has to come first, because clamp would let a NaN through. NaN and both
    // infinities become 0, which the next line turns into the lowest starting health.
    c = std::isfinite(c) ? std::clamp(c, 0.0f, 100.0f) : 0.0f;
    // A condition of 80 gives 1.0 and 100 gives 1.25. At 50 the formula gives 0.625, the same as
    // the fixed value below 50, so the two parts meet without a jump.
    const float health = c >= 50.0f ? c / 100.0f * 1.25f : 0.625f;
    SetBarX(PlayerHealth, health);
    // Stamina starts level with health, because BarsStep does not let it show above health.
    SetBarX(PlayerSTA, health);
  }

  // Without the camera's fitting component the flag follows its rule from the screen itself.
  const bool wide = orthoCam ? orthoCam->Wide : OrthoCam::IsWide(Screen::width(), Screen::height());
  // On a narrow screen only the x of each HUD group changes. The buttons take the negated bound of
  // JYHolder, which puts the two at mirrored offsets.
  if (!wide) {
    if (PBH) PBH->localPosition.SetX(UpBound);
    if (CPH) CPH->localPosition.SetX(UpBound);
    if (LiveH) LiveH->localPosition.SetX(LivePos);
    if (JYHolder) JYHolder->localPosition.SetX(UnBound);
    if (Buttons) Buttons->localPosition.SetX(-UnBound);
  }

  RoundTimer = matchkernel::kRoundLength;
  if (HasCredits) SkipCreditsButtonTouched = true;
  SkipDemoButtonTouched = true;
}

Routine GameManager::WaitEndLoad() {
  co_await Seconds(0.15);
  LoadingManager* loading = LoadingManager::GMLoad.get();
  if (loading && loading->LoadIn) loading->EndLoading();
}

void GameManager::StartUPName() {
  if (RobotNames::IsKey(iRobotOne)) SetText(INPlayerName, RobotNames::DisplayName(iRobotOne));
  if (RobotNames::IsKey(iRobotTwo)) SetText(INOponentName, RobotNames::DisplayName(iRobotTwo));
}

void GameManager::CheckPref() {
  UserPref* record = UserPref::control.get();
  if (!record) return;
  SetText(UserName1, record->UserName);
  SetText(LvLNum1, text::FormatFloat(record->UserLevel));
  SetText(UserWealth1, text::FormatPattern(record->UserWealth, "@#,##0;(@#,##0);''"));
}

// --- The fight set-up -------------------------------------------------------------------------

void GameManager::GameSetUp() {
  // With refused keys Start returned before resolving the scene's references, so the set-up has
  // nothing to build on.
  if (!keysAccepted_) {
    Debug::Log("GameManager: GameSetUp refused, the robot keys were not accepted");
    return;
  }
  if (ActionUI) ActionUI->SetActive(true);

  // Copies local values, so the robot stands on the marker only if both have matching parent
  // frames. Without a marker the robot keeps its own pose.
  auto place = [](GameObject& robot, const Ref<Transform>& marker) {
    if (!marker) return;
    robot.transform().localPosition = marker->localPosition;
    robot.transform().localRotation = marker->localRotation;
  };

  if (Ref<GameObject>* slot = RobotObjectFor(iRobotOne); slot && *slot) {
    GameObject& robot = **slot;
    // The tag is what the search below uses to fill FinalPlayer, so it must be set before that
    // search.
    robot.tag = "Player";
    SetText(PlayerName, RobotNames::DisplayName(iRobotOne));
    place(robot, PlayerPos);
    robot.SetActive(true);
    if (auto* irc = robot.GetComponent<iRobotController>()) irc->PlayerSetUp();
  }
  if (Ref<GameObject>* slot = RobotObjectFor(iRobotTwo); slot && *slot) {
    GameObject& robot = **slot;
    robot.tag = "Oponent";
    SetText(OponentName, RobotNames::DisplayName(iRobotTwo));
    place(robot, OponentPos);
    robot.SetActive(true);
    if (auto* irc = robot.GetComponent<iRobotController>()) irc->OponentSetUp();
  }

  if (BattleGroundDemo) BattleGroundDemo->SetActive(false);
  if (BattleGround) BattleGround->SetActive(true);

  World& w = world();
  GameObject* p = w.FindWithTag("Player");
  GameObject* o = w.FindWithTag("Oponent");
  // Each of these may end up null, for instance when a slot held no object. The fight loop and the
  // pose methods test for that.
  FinalPlayer = p ? p->GetComponent<iRobotController>() : nullptr;
  FinalOponent = o ? o->GetComponent<iRobotController>() : nullptr;
  FPAnim = p ? p->GetComponent<Animation>() : nullptr;
  FOAnim = o ? o->GetComponent<Animation>() : nullptr;

  if (CT) {
    if (!CT->enabled()) CT->SetEnabled(true);
    CT->PlaySNR();
  }
}

// --- The fight loop ---------------------------------------------------------------------------

void GameManager::FixedUpdate() {
  const float dt = Time::fixedDeltaTime();
  iRobotController* P = FinalPlayer.get();
  iRobotController* O = FinalOponent.get();

  if (!PlayTime) {
    // Between rounds the end poses are asserted again on each physics step, but not before the
    // first round, while RoundCounter is still 0.
    if (RoundCounter != 0 && EndOfRound) HoldEndOfRoundPoses();
  } else if (P && O) {
    KnockDownCountStep();

    if (RoundTimer > 0) {
      RoundTimer -= dt;
      // Two windows of two seconds, around 90 and 30 seconds left. A new crowd sound may start as
      // soon as none of the three is playing, so one window can hold several.
      const bool crowdWindow =
          (RoundTimer >= 89 && RoundTimer <= 91) || (RoundTimer >= 29 && RoundTimer <= 31);
      if (crowdWindow && !SourcePlaying(CRHoHa) && !SourcePlaying(CRPower) &&
          !SourcePlaying(CRLook))
        RandomFX();
      const matchkernel::ClockReading r = matchkernel::ClockFor(RoundTimer);
      Min = r.Min;
      Sec = r.Sec;
      const int s = r.Min * 60 + r.Sec;  // the whole seconds left, never negative
      // The text is rebuilt only when the whole second changes: 1:05 reads as 65, and further
      // steps that still read 65 leave the label alone.
      if (s != LastTime) {
        LastTime = s;
        SetText(TimerText, matchkernel::ClockText(r));
      }
    }

    KDLimited = matchkernel::KDLimitedAt(RoundTimer);
    NearEnd = matchkernel::NearEndAt(RoundTimer);

    if (matchkernel::ClockRunsOut(RoundTimer) && PlayTime) {
      P->Playable = false;
      O->Playable = false;
      GameDone();
      Min = 0;
      Sec = 0;
      SetText(TimerText, "0:00");
      // Closes this branch for the next step, so GameDone and its routines are started once for
      // each time the clock runs out.
      PlayTime = false;
    }

    // Comes after the clock, so on the step that ends the round PlayTime is already false when
    // BarsStep hands it to FloorHealth.
    BarsStep(*P, *O, dt);

    KnockDownStandingStep();
  }

  // Both sides are checked out of play as well, so a stamina bar drained by the last blow still
  // starts its flash and recovery.
  Exhaustion(true);
  Exhaustion(false);

  GetUpBarDecayStep();

  if (!Paused && LiveH && !LiveH->gameObject().activeSelf()) LiveH->gameObject().SetActive(true);

  KeepUpright();
}

// The results skip's select press, read once a frame: a frame of slowed time may have no physics
// step, and a press read only there would be lost.
void GameManager::Update() {
  // A first cloud read tried again may land during the match: the copy it applies replaces the
  // name, level and credits the HUD shows.
  if (const UserPref* r = UserPref::control.get(); r && r->CopyAppliedSince(readsShown_))
    CheckPref();
  if (CanSkipResults && InputManager::GM && Input::GetKeyDown(InputManager::GM->select())) {
    PlaySource(SelectFx);
    SkipMethod();
    // One permission serves one press: the flag is still up while SkipMethod runs and goes down
    // afterwards, whatever the call did to it.
    CanSkipResults = false;
  }
}

// The bars' regeneration, recovery and floors, worked on copies of their scales: each bar is
// written once a step, and a write marks its transform moved.
void GameManager::BarsStep(const iRobotController& P, const iRobotController& O, float dt) {
  Transform* ph = PlayerHealth.get();
  Transform* ch = CPUHealth.get();
  Transform* ps = PlayerSTA.get();
  Transform* cs = CPUSTA.get();
  // A bar the scene does not have reads 0 and takes no write.
  auto scale = [](const Transform* t) { return t ? t->localScale.value() : Vec3{}; };
  Vec3 PH = scale(ph), CH = scale(ch), PS = scale(ps), CS = scale(cs);
  if (ph) PH.x = matchkernel::RegenerateHealth(PH.x, MaxHealth, PlayerEnergyLow, dt);
  if (ch) CH.x = matchkernel::RegenerateHealth(CH.x, MaxHealth, CPUEnergyLow, dt);
  // Stamina recovers against the health already regenerated in this step, so the two health lines
  // must stay above the stamina lines.
  if (ps) PS.x = matchkernel::RecoverStamina(PS.x, PH.x, InHold(P), PlayerEnergyLow, dt);
  if (cs) CS.x = matchkernel::RecoverStamina(CS.x, CH.x, InHold(O), CPUEnergyLow, dt);
  // Stamina never shows above health: the stamina bar takes the health bar's whole scale.
  if (ps && ph && PS.x > PH.x) PS = PH;
  if (cs && ch && CS.x > CH.x) CS = CH;
  // The floors come after the cap at health, so they have the last word on the values that are
  // written back.
  PS.x = matchkernel::FloorStamina(PS.x);
  CS.x = matchkernel::FloorStamina(CS.x);
  PH.x = matchkernel::FloorHealth(PH.x, PlayTime);
  CH.x = matchkernel::FloorHealth(CH.x, PlayTime);
  if (ph) ph->localScale = PH;
  if (ch) ch->localScale = CH;
  if (ps) ps->localScale = PS;
  if (cs) cs->localScale = CS;
}

void GameManager::HoldEndOfRoundPoses() {
  iRobotController* P = FinalPlayer.get();
  iRobotController* O = FinalOponent.get();
  // Needs both robots and both clip players; with one missing, neither robot is posed.
  if (!P || !O || !FPAnim || !FOAnim) return;
  const float fade = P->AnimSmoothTime;
  if (FPAnim->IsPlaying("GrabLoop")) {
    FPAnim->CrossFade("ERGrabLoop", fade);
    P->CamGrabMoveIn = false;
    P->GrabMoveAction = false;
    PlayClip(P->ActionUI, "ActionUIOut");
  }
  if (FOAnim->IsPlaying("GrabLoop")) {
    FOAnim->CrossFade("ERGrabLoop", fade);
    O->CamGrabMoveIn = false;
    P->GrabMoveAction = false;
    PlayClip(P->GrabUI, "GrabUIOut");
  }
  // The flag of one side poses the robot of the other, as in GameDone. The clip is asked for until
  // it plays, but not during a replay, nor on an inactive object.
  if (PlayerKO && !FOAnim->IsPlaying("KDsPart1") && !ReplayTime &&
      FOAnim->gameObject().activeInHierarchy())
    FOAnim->CrossFade("KDsPart1", fade);
  if (CPUKO && !FPAnim->IsPlaying("KDsPart1") && !ReplayTime &&
      FPAnim->gameObject().activeInHierarchy())
    FPAnim->CrossFade("KDsPart1", fade);
}

// One body serves both sides; the references below bind to the chosen side's fields, so writing
// `low` changes the director's own flag.
void GameManager::Exhaustion(bool player) {
  const Ref<Transform>& sta = player ? PlayerSTA : CPUSTA;
  const Ref<Animation>& flash = player ? PlayerSTAFlash : CPUSTAFlash;
  bool& low = player ? PlayerEnergyLow : CPUEnergyLow;
  if (!HasReference(*this, sta, player ? "PlayerSTA" : "CPUSTA")) return;
  // Starts the flash again if another clip has replaced it while the side is still exhausted.
  if (low && flash && !flash->IsPlaying("StaminaFlash")) flash->Play("StaminaFlash");
  if (matchkernel::ReachesExhaustion(BarX(sta)) && !low) {
    PlayClip(flash, "StaminaFlash");
    if (player)
      StartRoutine(WaitPlayerSTAFlash(), "WaitPlayerSTAFlash");
    else
      StartRoutine(WaitCPUSTAFlash(), "WaitCPUSTAFlash");
    // Acts as a latch: the bar may stay at the threshold for many steps, yet only the first one
    // starts a recovery routine. The routine lowers the flag when it refills the bar.
    low = true;
  }
}

void GameManager::KeepUpright() {
  iRobotController* P = FinalPlayer.get();
  iRobotController* O = FinalOponent.get();
  if (!P || !O) return;
  auto upright = [this](Transform& t, float restY, UprightRotation& last) {
    // The angles are a function of the rotation's bits alone.
    if (!last.known || std::memcmp(&last.rotation, &t.localRotation, sizeof(Quat)) != 0) {
      const Quat q = t.localRotation;
      // A pure yaw (x and z zero, y and w finite) has no pitch or roll, exactly: the turns
      // toward the other robot are all of that kind, and need no angles worked out.
      const bool yawOnly = q.x == 0.0f && q.z == 0.0f && std::isfinite(q.y) && std::isfinite(q.w);
      // For a pure yaw the zero vector stands in for the angles. Its y is not the real heading,
      // but y is used only when x or z is non-zero, so it is not written.
      const Vec3 e = yawOnly ? Vec3{} : t.localEulerAngles();
      if (e.x != 0.0f || e.z != 0.0f) {
        // Drops pitch and roll and keeps the heading. The result is not remembered here; the next
        // step examines the new rotation and stores it once it reads as upright.
        t.SetLocalEulerAngles({0.0f, e.y, 0.0f});
      } else {
        // Only an upright rotation is stored, so equal bits on a later step mean there is nothing
        // to correct.
        last = {t.localRotation, true};
      }
    }
    // Height is held only during play, which leaves it free for poses outside it. The comparison
    // avoids a write that would mark a resting robot's transform as moved.
    if (PlayTime && t.localPosition.y != restY) t.localPosition.SetY(restY);
  };
  upright(P->transform(), FPY, playerUpright_);
  upright(O->transform(), FOY, oponentUpright_);
}

Routine GameManager::WaitPlayerSTAFlash() {
  while (FinalPlayer && FinalPlayer->BeenGrabed) co_await NextFrame();
  // The recovery time starts once the hold is over. A grab that begins during this wait does not
  // lengthen it.
  co_await Seconds(matchkernel::kExhaustionRecoverySeconds);
  // The refill and the lowered flag follow with no wait between them, so Exhaustion cannot see a
  // drained bar with the flag already down and start a second recovery.
  SetBarX(PlayerSTA, matchkernel::kRecoveredStamina);
  PlayerEnergyLow = false;
  PlayClip(PlayerSTAFlash, "StaminaNormal");
}

Routine GameManager::WaitCPUSTAFlash() {
  while (FinalOponent && FinalOponent->BeenGrabed) co_await NextFrame();
  // Same order as for the player, but the hold that delays it is the one on FinalOponent.
  co_await Seconds(matchkernel::kExhaustionRecoverySeconds);
  SetBarX(CPUSTA, matchkernel::kRecoveredStamina);
  CPUEnergyLow = false;
  PlayClip(CPUSTAFlash, "StaminaNormal");
}

void GameManager::RandomFX() {
  // The upper bound is not drawn, so the values are 0, 1 and 2, the default case is 2, and the
  // three sounds are equally likely.
  switch (Random::Range(0, 3)) {
    case 0:
      PlaySource(CRPower);
      break;
    case 1:
      PlaySource(CRHoHa);
      break;
    default:
      PlaySource(CRLook);
      break;
  }
}

void GameManager::PlayTimeTrue() {
  iRobotController* P = FinalPlayer.get();
  iRobotController* O = FinalOponent.get();
  // A resume reopens play at once at normal speed, and leaves out the idle fades, the music change
  // and the half-second wait of a round start. The flag is spent here, so the next call is a round
  // start again unless it is raised anew.
  if (ResumeTime) {
    PlayTime = true;
    if (P) P->Playable = true;
    if (O) O->Playable = true;
    ResumeTime = false;
    Time::SetTimeScale(1.0f);
    return;
  }
  if (FPAnim && P) FPAnim->CrossFade("Idle", 2.0f * P->AnimSmoothTime);
  if (FOAnim && O) FOAnim->CrossFade("Idle", 2.0f * O->AnimSmoothTime);
  if (MusicLoopHolder && MusicLoopHolder->activeSelf()) MusicLoopHolder->SetActive(false);
  if (MusicACGroup && MusicACGroup->activeSelf()) MusicACGroup->SetActive(false);
  // Returns to the volume read in Start, before the holder is switched on, so the music does not
  // come in at a changed level.
  if (GPMusic) GPMusic->SetVolume(GPMusicVolume);
  if (GPMusicHolder) GPMusicHolder->SetActive(true);
  if (SM) SM->JustInitialize();
  if (CT && !CT->enabled()) CT->SetEnabled(true);
  // PlayTime stays down for now, so the clock and the robots' control wait while the idle fades
  // begin.
  StartRoutine(WaitPlayTime(), "WaitPlayTime");
}

Routine GameManager::WaitPlayTime() {
  co_await Seconds(0.5);
  PlayTime = true;
  // The robots are looked up after the wait instead of being carried across it, so one that has
  // gone by then is skipped.
  if (FinalPlayer) FinalPlayer->Playable = true;
  if (FinalOponent) FinalOponent->Playable = true;
}

void GameManager::GameDone() {
  // FixedUpdate holds the end poses only while this is set, so they carry on from the fades
  // started below.
  EndOfRound = true;
  iRobotController* P = FinalPlayer.get();
  iRobotController* O = FinalOponent.get();
  if (P && O && FPAnim && FOAnim) {
    if (CPUKO) FPAnim->CrossFade("KDsPart1", 2.0f * P->AnimSmoothTime);
    if (PlayerKO) FOAnim->CrossFade("KDsPart1", 2.0f * O->AnimSmoothTime);
    // The standing and grabbing end poses apply only if neither side is knocked down; otherwise
    // the running clips are left to the KO fades above.
    if (!PlayerKD && !CPUKD) {
      // A robot in a hold, getting up or in one of the two listed punch clips is not pulled into
      // the idle loop, so that motion is not cut off.
      auto standsFree = [](const Animation& a, const iRobotController& r) {
        return !InHold(r) && !a.IsPlaying("GetUp") && !a.IsPlaying("GetUp1") &&
               !a.IsPlaying("RightPunchIII") && !a.IsPlaying("RightPunchIII 1");
      };
      if (standsFree(*FPAnim, *P)) FPAnim->CrossFade("ERIdleLoop", 3.0f * P->AnimSmoothTime);
      if (standsFree(*FOAnim, *O)) FOAnim->CrossFade("ERIdleLoop1", 3.0f * O->AnimSmoothTime);
      if (FPAnim->IsPlaying("GrabLoop") || FPAnim->IsPlaying("Grabed")) {
        FPAnim->CrossFade("ERGrabLoop", P->AnimSmoothTime);
        P->CamGrabMoveIn = false;
        P->GrabMoveAction = false;
        PlayClip(P->ActionUI, "ActionUIOut");
      }
      if (FOAnim->IsPlaying("GrabLoop") || FOAnim->IsPlaying("GrabAiPart2")) {
        FOAnim->CrossFade("ERGrabLoop", P->AnimSmoothTime);
        O->CamGrabMoveIn = false;
        P->GrabMoveAction = false;
        PlayClip(P->GrabUI, "GrabUIOut");
      }
    }
  }
  // From here on nothing depends on the robots: the HUD fades, the horn sounds and both closing
  // routines start side by side even if a fighter is missing.
  if (GPAC) GPAC->Play("GPFadeOut");
  PlaySource(SingleHorn);
  StartRoutine(WaitEndRound(), "WaitEndRound");
  StartRoutine(WaitEOR(), "WaitEOR");
  DORC = true;
}

// --- Damage, stamina and points ---------------------------------------------------------------

namespace {
// Without a record the level counts as 0, so damage can still be worked out.
float UserLevel() {
  UserPref* r = UserPref::control.get();
  return r ? r->UserLevel : 0.0f;
}
}  // namespace

// The parameters hide the director's own Min, the clock's minutes, throughout this body.
void GameManager::PlayerDamage(float Min, float Max) {
  const bool exhausted = PlayerEnergyLow;
  const float r = Random::Range(Min, Max);
  // The new value is written as it comes out; BarsStep applies the floor on a later step of play.
  SetBarX(PlayerHealth, BarX(PlayerHealth) - matchkernel::PlayerDamageAmount(
                                                 r, UserLevel(), DifficaultyAmount, exhausted));
  // PlayerEnergy draws its own number from the same range, so one blow can cost much health and
  // little stamina, or the reverse.
  PlayerEnergy(Min, Max);
}

void GameManager::CPUDamage(float Min, float Max) {
  // Mirrors PlayerDamage with the computer's bar and flag, but through its own damage formula, so
  // a change to one side's balance does not reach the other.
  const bool exhausted = CPUEnergyLow;
  const float r = Random::Range(Min, Max);
  SetBarX(CPUHealth, BarX(CPUHealth) - matchkernel::CPUDamageAmount(r, UserLevel(),
                                                                    DifficaultyAmount, exhausted));
  CPUEnergy(Min, Max);
}

void GameManager::PlayerEnergy(float Min, float Max) {
  // An exhausted side pays no more stamina, which keeps the bar from being drained further while
  // its recovery routine waits.
  if (PlayerEnergyLow) return;
  SetBarX(PlayerSTA, BarX(PlayerSTA) - matchkernel::EnergyCost(Random::Range(Min, Max), false));
}

void GameManager::CPUEnergy(float Min, float Max) {
  // The same rule for the computer's side; its health is still reduced, since CPUDamage does that
  // before calling here.
  if (CPUEnergyLow) return;
  SetBarX(CPUSTA, BarX(CPUSTA) - matchkernel::EnergyCost(Random::Range(Min, Max), false));
}

void GameManager::IROPointCounter(int min, int max) {
  // The integer draw leaves out max: a call with 1 and 4 can draw 1, 2 or 3. Points add up over
  // calls.
  iROPoints += matchkernel::IROPointsFor(Random::Range(min, max));
}

void GameManager::IRTPointCounter(int min, int max) {
  // Unlike the other counter, this one also passes on the multiplier that Start took from the
  // difficulty.
  iRTPoints += matchkernel::IRTPointsFor(multiplyer, Random::Range(min, max));
}

}  // namespace krl

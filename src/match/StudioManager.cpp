/*
 * Runs the music and crowd sounds of a match by switching holder objects on and off and by
 * changing source volumes. Operations look a robot key up in one static table of member pointers,
 * so the entrance hand-over, the fades and the winner's theme share their code across robots.
 * Setting a theme's fade flag only marks it; `Update` does the fading frame by frame. `Awake` has
 * to run before `Start`, which records the volumes that a winner's theme returns to.
 */
#include "match/StudioManager.h"

#include <algorithm>

#include "core/RobotNames.h"
#include "match/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/media/AudioSource.h"

namespace krl {

KRL_REFS_DEFINE(StudioManager)

namespace {

// Gives RobotOne and RobotTwo a string of static lifetime to refer to while there is no director.
const std::string kNoKey;

// One fade step: v <- v (1 - min(1, r dt)), only while the volume is above its floor.
void Fade(AudioSource& s, float rate, float floor, float dt) {
  // At a rate of 0.7 and a 0.02 s frame, a volume of 0.5 becomes 0.5 x 0.986 = 0.493. The cap at 1
  // keeps a very long frame from turning the volume negative, and the floor ends a fade that would
  // otherwise go on shrinking without reaching zero.
  const float v = s.volume();
  if (v <= floor) return;
  s.SetVolume(v * (1.0f - std::min(1.0f, rate * dt)));
}

void SwitchOn(const Ref<GameObject>& go) {
  if (go) go->SetActive(true);
}

// The four loud themes' mix levels; 0 for a theme kept as it is.
constexpr float ThemeCap(std::string_view key) {
  constexpr std::pair<std::string_view, float> kCaps[] = {
      {"iRobot", 0.87f}, {"Soman", 0.74f}, {"Sonic", 0.75f}, {"Buster", 0.84f}};
  for (const auto& [k, cap] : kCaps)
    if (k == key) return cap;
  return 0.0f;
}

}  // namespace

// Each row pastes a robot's name into member pointers: iRobo gives iRobo, iRoboVS, iRoboOut and
// iRoboMHolder. A new robot needs members that follow this naming, or the table does not compile.
const std::array<StudioManager::Theme, 11>& StudioManager::Themes() {
  using S = StudioManager;
  // Themes carry the robot's name, their win operations and waits its key.
#define KRL_THEME_ROW(key, name, picture)  \
  Theme{#key,           #name,             \
        &S::name,       &S::name##VS,      \
        &S::name##Out,  &S::name##MHolder, \
        ThemeCap(#key), "Wait" #key "Win"},
  static constexpr std::array<Theme, 11> kThemes{{KRL_ROBOTS(KRL_THEME_ROW)}};
#undef KRL_THEME_ROW
  return kThemes;
}

// The pointer refers to the static table, so WaitWin can keep it across its wait.
const StudioManager::Theme* StudioManager::ThemeOf(std::string_view key) {
  for (const Theme& t : Themes())
    if (t.key == key) return &t;
  return nullptr;
}

const std::string& StudioManager::RobotOne() const {
  return gameManager ? gameManager->iRobotOne : kNoKey;
}
const std::string& StudioManager::RobotTwo() const {
  return gameManager ? gameManager->iRobotTwo : kNoKey;
}

// --- Creation and scene start -----------------------------------------------------------------

void StudioManager::Awake() {
  // The loudest themes are brought down to their mix level.
  for (const Theme& t : Themes()) {
    AudioSource* s = (this->*t.source).get();
    // A cap of 0 means none, and a source already quieter than 0.9 keeps its own level: under the
    // key Soman, 1.0 drops to 0.74 but 0.8 stays.
    if (s && t.cap > 0.0f && s->volume() >= 0.9f) s->SetVolume(t.cap);
  }
  for (Ref<AudioSource>* c : {&Cheer1, &Cheer2, &Cheer3, &Cheer4})
    if (*c) (*c)->SetVolume((*c)->volume() - 0.07f);
}

void StudioManager::Start() {
  if (GameObject* go = world().Find("GameManager")) gameManager = go->GetComponent<GameManager>();
  StartRoutine(InitializerFalse1(), "InitializerFalse1");
  if (GamePlayMusic) GPMusicStartVolume = GamePlayMusic->volume();
  // Taken after the caps of Awake, so a capped theme later returns to its mix level and not to its
  // louder scene level.
  for (const Theme& t : Themes())
    if (AudioSource* s = (this->*t.source).get()) this->*t.startVolume = s->volume();
}

// --- Fades ------------------------------------------------------------------------------------

void StudioManager::Update() {
  const float dt = Time::deltaTime();
  // The flag first: a theme fades out rarely, and its source's handle costs more to ask.
  for (const Theme& t : Themes()) {
    if (!(this->*t.fadeOut)) continue;
    if (AudioSource* s = (this->*t.source).get()) Fade(*s, kThemeFadeRate, kThemeFloor, dt);
  }
  GameManager* gm = gameManager.get();
  if (!gm) return;
  if (gm->EndOfRound && GamePlayMusic) Fade(*GamePlayMusic, kMusicFadeRate, kMusicFloor, dt);
  if (gm->StartOfRound && MusicLoop) Fade(*MusicLoop, kMusicFadeRate, kMusicFloor, dt);
  AudioSource* ac = gm->MusicAC.get();
  if (ac && ac->isPlaying() && gm->MusicACGroup && gm->MusicACGroup->activeInHierarchy())
    Fade(*ac, kMusicFadeRate, kMusicFloor, dt);
}

// --- The re-sync flag -------------------------------------------------------------------------

void StudioManager::JustInitialize() {
  Initializer = true;
  StartRoutine(InitializerFalse(), "InitializerFalse");
}

Routine StudioManager::InitializerFalse() {
  co_await Seconds(0.5);
  Initializer = false;
}

Routine StudioManager::InitializerFalse1() {
  co_await Seconds(2.5);
  Initializer = false;
}

// --- The entrance themes ----------------------------------------------------------------------

void StudioManager::StartFirstTheme(const std::string& first) {
  if (IntroMusic) IntroMusic->SetActive(false);
  if (const Theme* t = ThemeOf(first)) {
    SwitchOn(this->*t->holder);
    StartRoutine(InitializerFalse(), "InitializerFalse");
  }
  Initializer = true;
}

void StudioManager::FadeFirstTheme(const std::string& first, bool reversed) {
  const Theme* t = ThemeOf(first);
  if (!t) return;
  // Update does the actual fading. The flag stays set after the holder goes off, until WaitWin
  // clears it.
  this->*t->fadeOut = true;
  const Ref<GameObject>& holder = this->*t->holder;
  // The name is kept because the second theme starts in a later call, which must still find this
  // holder.
  IR1 = holder ? holder->name : std::string();
  if (reversed)
    StartRoutine(WaitOutB(), "WaitOutB");
  else
    StartRoutine(WaitOut(), "WaitOut");
}

void StudioManager::StartSecondTheme(const std::string& second) {
  if (const Theme* t = ThemeOf(second)) {
    SwitchOn(this->*t->holder);
    StartRoutine(InitializerFalse(), "InitializerFalse");
  }
  // The first theme's holder is found by its name; once it is gone (switched off by an earlier
  // hand-over, or never set) there is nothing left to switch off.
  if (!IR1.empty())
    if (GameObject* first = world().Find(IR1)) first->SetActive(false);
  Initializer = true;
}

// The chain is MusicStart, MusicChange1, three seconds of fade, then MusicChange2; the B twins run
// it with the two robots swapped.
void StudioManager::MusicStart() { StartFirstTheme(RobotOne()); }
void StudioManager::MusicStartB() { StartFirstTheme(RobotTwo()); }
void StudioManager::MusicChange1() { FadeFirstTheme(RobotOne(), false); }
void StudioManager::MusicChange1B() { FadeFirstTheme(RobotTwo(), true); }
void StudioManager::MusicChange2() { StartSecondTheme(RobotTwo()); }
void StudioManager::MusicChange2B() { StartSecondTheme(RobotOne()); }

Routine StudioManager::WaitOut() {
  // Three seconds at a fade rate of 0.7 leave about 12% of the first theme's volume when the
  // second one starts.
  co_await Seconds(3.0);
  // A skipped (or ended) show leaves the second theme unstarted.
  if (gameManager && !gameManager->SkipDemoButtonTouched) MusicChange2();
}

Routine StudioManager::WaitOutB() {
  co_await Seconds(3.0);
  if (gameManager && !gameManager->SkipDemoButtonTouched) MusicChange2B();
}

void StudioManager::MusicOut() {
  for (const Theme& t : Themes()) {
    const Ref<GameObject>& holder = this->*t.holder;
    if (holder && holder->activeInHierarchy()) {
      holder->SetActive(false);
      StartRoutine(InitializerFalse(), "InitializerFalse");
    }
  }
}

// --- Gameplay music ---------------------------------------------------------------------------

void StudioManager::SwitchOnRandomTrack() {
  if (GPMusics.empty()) {
    Debug::Log("StudioManager: no gameplay track to switch on");
    return;
  }
  const int n = static_cast<int>(GPMusics.size());
  // The clamp keeps the index inside the vector whatever the draw returns; with 3 tracks it is 0,
  // 1 or 2.
  const int i = std::clamp(Random::Range(0, n), 0, n - 1);
  SwitchOn(GPMusics[static_cast<size_t>(i)]);
}

void StudioManager::GPMusic() {
  SwitchOnRandomTrack();
  if (gameManager && gameManager->GPAC) gameManager->GPAC->Play("GPFadeIn");
  JustInitialize();
}

Routine StudioManager::WaitGPMusic() {
  co_await Seconds(2.5);
  SwitchOnRandomTrack();
  JustInitialize();
}

// --- The winner's theme -----------------------------------------------------------------------

void StudioManager::Win(std::string_view key) {
  const Theme* t = ThemeOf(key);
  if (t) StartRoutine(WaitWin(t), t->winWait);
}

Routine StudioManager::WaitWin(const Theme* t) {
  co_await Seconds(DelayMusicWin);
  // Cleared first: a theme faded out at the entrance still has its flag set, and Update would pull
  // the restored volume down again.
  this->*t->fadeOut = false;
  if (AudioSource* s = (this->*t->source).get()) s->SetVolume(this->*t->startVolume);
  if (gameManager && gameManager->GPMusicHolder) gameManager->GPMusicHolder->SetActive(false);
  SwitchOn(this->*t->holder);
  JustInitialize();
}

// Defines one win operation per robot key, such as BlueWin calling Win with "Blue", so the header
// must declare one for each key in the list.
#define KRL_WIN_OP(key, name, picture) \
  void StudioManager::key##Win() { Win(#key); }
KRL_ROBOTS(KRL_WIN_OP)
#undef KRL_WIN_OP

// --- Crowd ------------------------------------------------------------------------------------

void StudioManager::PlayCheerAudio() { PlaySource(Cheer1); }
// The suffix runs one behind the source: PlayCheerAudio1 plays Cheer2.
void StudioManager::PlayCheerAudio1() { PlaySource(Cheer2); }
void StudioManager::PlayCheerAudio2() { PlaySource(Cheer3); }
void StudioManager::PlayCheerAudio3() { PlaySource(Cheer4); }

}  // namespace krl

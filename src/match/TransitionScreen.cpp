/*
 * Turns calls on a match overlay into work for the match director, the studio manager and the
 * camera target, and lays out the robots' name plates. Many operations only pass a named message
 * on through `Director`; others switch animations, cameras or audio flags. `Bind` looks the
 * partners up once, on `Start` or on an earlier call that needs them. `ShowAd` leads after a wait
 * to `DoFightTransition`, which has the fighters set up before the first round and starts the
 * transition music.
 */
#include "match/TransitionScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/LoadingManager.h"
#include "core/RobotNames.h"
#include "fighter/CameraTarget.h"
#include "match/GameManager.h"
#include "match/StudioManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"

namespace krl {

KRL_REFS_DEFINE(TransitionScreen)

namespace {

template <class T>
Ref<T> ComponentOnNamed(World& w, std::string_view name) {
  GameObject* go = w.Find(name);
  return go ? Ref<T>(go->GetComponent<T>()) : Ref<T>();
}

// A plate takes its anchor's local position and scale; its rotation stays its own.
void PutOn(const Ref<GameObject>& plate, const Ref<Transform>& anchor) {
  if (!plate || !anchor) return;
  plate->transform().localPosition = anchor->localPosition;
  plate->transform().localScale = anchor->localScale;
}

}  // namespace

// Pairs each robot key with its plate members by pasting: the key Blue gives BlueName and BluePic.
const std::array<TransitionScreen::Plate, 11>& TransitionScreen::Plates() {
#define KRL_PLATE_ROW(key, name, picture) \
  Plate{#key, &TransitionScreen::key##Name, &TransitionScreen::key##Pic},
  static const std::array<Plate, 11> kPlates{{KRL_ROBOTS(KRL_PLATE_ROW)}};
#undef KRL_PLATE_ROW
  return kPlates;
}

const TransitionScreen::Plate* TransitionScreen::PlateOf(std::string_view key) {
  for (const Plate& p : Plates())
    if (p.key == key) return &p;
  return nullptr;
}

void TransitionScreen::Start() { Bind(); }

// Operations may arrive before Start, so those that need a partner call this first. It looks only
// once: the flag is set before the lookups, and an object not in the scene by then stays unbound.
void TransitionScreen::Bind() {
  if (bound_) return;
  bound_ = true;
  World& w = world();
  SM = ComponentOnNamed<StudioManager>(w, "AudioListiner");
  gameManager = ComponentOnNamed<GameManager>(w, "GameManager");
  CT = ComponentOnNamed<CameraTarget>(w, "Camera Switcher");
}

// The director's operation is reached by its name, so renaming it there means changing the string
// here too. Without a director nothing is sent.
void TransitionScreen::Director(std::string_view op) {
  Bind();
  if (gameManager) gameManager->gameObject().SendMessage(op);
}

// --- Relays -------------------------------------------------------------------------------------

void TransitionScreen::SkipResults() {
  Bind();
  if (gameManager) gameManager->CanSkipResults = true;
}

void TransitionScreen::CTTimeScaleOne() {
  Bind();
  Time::SetTimeScale(1.0f);
  if (CT) CT->DoTimeScale = true;
}

void TransitionScreen::SkipDemo() { Director("SkipDemo"); }

void TransitionScreen::ReplayIconIn() {
  Bind();
  if (!gameManager) return;
  if (gameManager->ReplayIcon) gameManager->ReplayIcon->Play("ReplayIcon");
  gameManager->ReplayIconDone = true;
}

// Some relays send a message named differently from themselves: EndOfRound sends EndRoundP1, and
// CalculateScore sends RoundScores.
void TransitionScreen::EndWinLose() { Director("WinMethod"); }
void TransitionScreen::EndOfRound() { Director("EndRoundP1"); }
void TransitionScreen::StartNewRound() { Director("StartNewRound"); }
void TransitionScreen::Replay() { Director("ReplayMethod"); }
void TransitionScreen::CalculateScore() { Director("RoundScores"); }
void TransitionScreen::ChangeView() { Director("ChangeView"); }
void TransitionScreen::StartAC() { Director("StartAC"); }

void TransitionScreen::MusicChange() {
  Bind();
  if (!SM) return;
  // StartTheShow picks its B variant by the same flag, which keeps the opponent-first music in
  // step with the opponent-first show.
  if (gameManager && gameManager->RnadomEntrance)
    SM->MusicStartB();
  else
    SM->MusicStart();
}

void TransitionScreen::StartTheShow() {
  Bind();
  Director(gameManager && gameManager->RnadomEntrance ? "StartTheShowB" : "StartTheShow");
}

void TransitionScreen::PlayDemoCam() {
  if (DemoCam) DemoCam->Play("DemoCamIntro");
}

void TransitionScreen::StartTheGame() {
  Bind();
  SetActive(ThisCamera, false);
  if (GamePlayCameraAnim) GamePlayCameraAnim->Play("StartTheGame");
  if (SM) SM->GPMusic();
}

void TransitionScreen::AudioOut() {
  if (LoadingManager* loading = LoadingManager::GMLoad.get()) loading->AudioOut = true;
}

void TransitionScreen::AudioIn() {
  Bind();
  // The re-sync flag goes up as the sound that AudioOut turned off is let back in.
  if (SM) SM->JustInitialize();
  if (LoadingManager* loading = LoadingManager::GMLoad.get()) loading->AudioOut = false;
  if (SDBlack && SDBlack->activeInHierarchy()) SDBlack->SetActive(false);
}

// --- The fight transition -----------------------------------------------------------------------

void TransitionScreen::ShowAd() {
  Bind();
  // Sent only while RoundCounter is 0; the two-second wait and the transition follow in any round.
  if (gameManager && gameManager->RoundCounter == 0) Director("Deactivation");
  StartRoutine(WaitAd(), "WaitAd");
}

Routine TransitionScreen::WaitAd() {
  co_await Seconds(2.0);
  DoFightTransition();
}

Routine TransitionScreen::WaitFightTransition() {
  co_await Seconds(4.0);
  if (FightTransition) FightTransition->Play("FightTransition");
}

bool TransitionScreen::FightersSetUp() const {
  // Every overlay of the scene counts, active or not: the set-up belongs to the scene.
  for (const auto& o : world().objects())
    for (const TransitionScreen* t : o->GetComponents<TransitionScreen>())
      if (t->setUpAsked_) return true;
  return false;
}

// The last whole second with sound after it is ceil(length) - 1. A 2.5 s clip gives 2, as does one
// of exactly 3 s, so a drawn 7 becomes 2 for either. A clip of zero length would give -1, hence
// the lower limit of 0. Without a clip the draw comes back unchanged.
int TransitionScreen::MusicStartWithin(int drawn, const AudioClip* clip) {
  if (!clip) return drawn;
  const int last = std::max(0, static_cast<int>(std::ceil(clip->length())) - 1);
  return std::min(drawn, last);
}

void TransitionScreen::DoFightTransition() {
  Bind();
  GameManager* gm = gameManager.get();
  if (!gm) return;
  if (gm->RoundCounter == 0) {
    if (FightersSetUp()) {
      Debug::Log("TransitionScreen: the fighters are already set up in this scene; \"" +
                 gameObject().name + "\" asks again, ignored");
    } else {
      // Set before the message goes out, so a later ask, from this overlay or another, finds it
      // and does not set the fighters up twice.
      setUpAsked_ = true;
      Director("GameSetUp");
    }
    if (gm->VsTransitionAnim) gm->VsTransitionAnim->Stop();
    if (gm->ResultPannel) gm->ResultPannel->Play("ResultPannelOut");
  } else if (gm->RoundCounter == 2) {
    if (gm->ResultPannel) gm->ResultPannel->Play("ResultPannelOut");
  }

  // The loop's holder goes off as the transition music's group comes on. From then on
  // StudioManager::Update fades MusicAC while it plays in the active group.
  SetActive(gm->MusicLoopHolder, false);
  SetActive(gm->MusicACGroup, true);
  // The transition music starts at a random whole second; a clip too short for the drawn second
  // starts at its last whole second rather than at its end, where nothing would be heard.
  const int drawn = Random::Range(0, kMusicStartDraw);
  if (gm->MusicAC) {
    const int start = MusicStartWithin(drawn, gm->MusicAC->clip.get());
    if (start != drawn)
      Debug::Log("TransitionScreen: the transition music is " +
                 std::to_string(gm->MusicAC->clip->length()) + " s long; it starts at " +
                 std::to_string(start) + " s instead of " + std::to_string(drawn) + " s");
    gm->MusicAC->SetTime(static_cast<float>(start));
  }

  if (SM) SM->JustInitialize();
  if (FightTransition) FightTransition->Play("FightTransition");
  SetActive(PBS, false);
}

// --- Name plates --------------------------------------------------------------------------------

void TransitionScreen::NameChanger() {
  Bind();
  // Scores come first, so they are asked for even when the left key has no plate and the layout
  // below is left alone.
  if (HasScore) CalculateScore();
  if (!gameManager) return;
  const std::string& L = gameManager->iRobotOne;
  const std::string& R = gameManager->iRobotTwo;
  const Plate* left = PlateOf(L);
  if (!left) return;

  SetActive(this->*(left->name), true);
  PutOn(this->*(left->name), LeftPos);
  if (HasPic) {
    SetActive(this->*(left->pic), true);
    PutOn(this->*(left->pic), PicLeftPos);
  }
  for (const Plate& x : Plates()) {
    // The left plate is already placed, and without this test the last branch could switch it off
    // again. With Blue against Sonic, Blue sits at LeftPos, Sonic at RightPos, and the other names
    // go off.
    if (&x == left) continue;
    if (x.key == R) {
      SetActive(this->*(x.name), true);
      PutOn(this->*(x.name), RightPos);
      if (HasPic) {
        SetActive(this->*(x.pic), true);
        PutOn(this->*(x.pic), PicRightPos);
      }
    } else {
      SetActive(this->*(x.name), false);
    }
  }
}

// Switches plates without moving them, and does not ask HasPic as NameChanger does. A key outside
// the table turns them all off.
void TransitionScreen::ShowOnlyPlateOf(std::string_view key) {
  for (const Plate& p : Plates()) {
    const bool shown = p.key == key;
    SetActive(this->*(p.name), shown);
    SetActive(this->*(p.pic), shown);
  }
}

}  // namespace krl

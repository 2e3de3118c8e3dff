#include "scenes/ArenaExtras.h"

#include <memory>
#include <string>

#include "match/GameManager.h"
#include "match/MatchTouchInput.h"
#include "match/ReplayTrigger.h"
#include "match/StudioManager.h"
#include "match/UITimerCall.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/GameObject.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"

namespace krl::scenes {

namespace {

constexpr float kThemeLength = 60.0f;

GameObject& Child(World& w, std::string name, GameObject& parent) {
  return w.CreateObject(std::move(name), &parent.transform());
}

// A sound that starts whenever its object becomes active and stops when it is switched off.
AudioSource& Music(GameObject& go, std::string clip, float length, bool loop, float volume = 1.0f) {
  AudioSource& s = go.AddComponent<AudioSource>(AudioClip::Create(std::move(clip), length));
  s.playOnAwake = true;
  s.loop = loop;
  s.SetVolume(volume);
  return s;
}

AudioSource& Sound(GameObject& go, std::string clip, float length, float volume) {
  AudioSource& s = go.AddComponent<AudioSource>(AudioClip::Create(std::move(clip), length));
  s.SetVolume(volume);
  return s;
}

void BuildMusic(World& w, GameManager* gm) {
  GameObject* listener = w.Find("AudioListiner");
  if (!listener) return;
  StudioManager& sm = listener->AddComponent<StudioManager>();
  // Raised from the start, so the effects link to the level analysis as the arena opens; the
  // director's own 2.5 s wait lowers it.
  sm.Initializer = true;

  GameObject& intro = Child(w, "IntroMusic", *listener);
  Music(intro, "IntroMusic", 30.0f, true, 0.8f);
  sm.IntroMusic = &intro;

  // Each theme: a holder, switched off, with its source inside. Full volume, so the four loud
  // themes take their caps.
  for (const StudioManager::Theme& t : StudioManager::Themes()) {
    const std::string name(t.name);
    GameObject& holder = Child(w, name + "MHolder", *listener);
    GameObject& source = Child(w, name + "Theme", holder);
    sm.*(t.source) = &Music(source, name + "Theme", kThemeLength, true);
    sm.*(t.holder) = &holder;
    holder.SetActive(false);
  }

  Ref<AudioSource>* cheers[] = {&sm.Cheer1, &sm.Cheer2, &sm.Cheer3, &sm.Cheer4};
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Cheer" + std::to_string(i + 1);
    *cheers[i] = &Sound(Child(w, name, *listener), name, 3.0f, 0.8f);
  }

  if (!gm) return;
  sm.GamePlayMusic = gm->GPMusic;
  sm.MusicLoop = gm->MusicLoop;
  sm.MusicLoopGroup = gm->MusicLoopHolder;
  // The gameplay tracks live under the director's gameplay holder, which switches them all on and
  // off; the music director picks which one plays.
  if (GameObject* holder = gm->GPMusicHolder.get()) {
    for (int i = 1; i <= 3; ++i) {
      const std::string name = "GPTrack" + std::to_string(i);
      GameObject& track = Child(w, name, *holder);
      Music(track, name, 120.0f, true, 0.8f);
      track.SetActive(false);
      sm.GPMusics.emplace_back(&track);
    }
  }
}

// The timer clip with its end event: a copy of the clip the player holds, with `CallIt` at its
// length (the clips are shared and fixed once a scene runs, so the player takes the new one).
void AddEndEvent(Animation& player, std::string_view clipName) {
  const AnimationClip* clip = player.GetClip(clipName);
  if (!clip) return;
  for (const AnimationEvent& e : clip->events())
    if (e.op == "CallIt") return;
  auto withEvent = std::make_shared<AnimationClip>(*clip);
  withEvent->AddEvent(withEvent->length, "CallIt");
  player.AddClip(withEvent);
}

void BuildRelays(World& w, GameManager& gm) {
  if (Animation* timer = gm.GrabUITimerAnim.get()) {
    AddEndEvent(*timer, "GrabUITimer");
    timer->gameObject().AddComponent<UITimerCall>().GrabUI = true;
  }
  if (Animation* timer = gm.ActionUITimerAnim.get()) {
    AddEndEvent(*timer, "ActionUITimer");
    timer->gameObject().AddComponent<UITimerCall>().ActionUI = true;
  }

  // The slam clips' end event reaches the director through a relay on each robot.
  for (Ref<GameObject>* robot : {&gm.Purple, &gm.White, &gm.iRobot, &gm.Blue, &gm.Buster, &gm.Sonic,
                                 &gm.Soman, &gm.Shawo, &gm.Piret, &gm.Rebel, &gm.Rhyno})
    if (*robot && !(*robot)->GetComponent<ReplayTrigger>()) (*robot)->AddComponent<ReplayTrigger>();

  // The get-up bar: its trigger meets the marks "Stage2" and "Stage3" as it grows.
  if (Transform* bar = gm.FillUpBar.get()) {
    GameObject& go = bar->gameObject();
    if (!go.GetComponent<Collider>()) {
      BoxCollider& box = go.AddComponent<BoxCollider>();
      box.isTrigger = true;
    }
    if (!go.GetComponent<ReplayTrigger>()) go.AddComponent<ReplayTrigger>();
  }

  // The ring floor: a thin trigger just under the robots' feet, for the equalizer's box.
  GameObject* ring = w.Find("BattleGround");
  if (!ring) {
    // The ring is switched off until the fight set-up; look for it among all objects.
    for (const auto& o : w.objects())
      if (o->name == "BattleGround") ring = o.get();
  }
  if (ring) {
    GameObject& floor = Child(w, "RingFloorTrigger", *ring);
    floor.transform().localPosition = {0.0f, -0.05f, 0.0f};
    BoxCollider& box = floor.AddComponent<BoxCollider>();
    box.size = {10.0f, 0.1f, 10.0f};
    box.isTrigger = true;
    floor.AddComponent<ReplayTrigger>().GroundTrigger = true;
  }
}

}  // namespace

void BuildArenaExtras(World& w) {
  GameObject* director = w.Find("GameManager");
  GameManager* gm = director ? director->GetComponent<GameManager>() : nullptr;
  // The arena builder adds these itself; a second call adds nothing.
  if (director && director->GetComponent<MatchTouchInput>()) return;
  BuildMusic(w, gm);
  if (!gm) return;

  MatchTouchInput& touch = director->AddComponent<MatchTouchInput>();
  // The knob follows the finger at the depth of the arena's HUD.
  if (gm->JoystickButton) touch.JoystickDepth = gm->JoystickButton->transform().position().z;

  BuildRelays(w, *gm);
}

}  // namespace krl::scenes

// The arena's music and crowd, touch input and relays, written against the director's
// references.
#include "scenes/ArenaExtras.h"

#include <string>

#include "core/RobotNames.h"
#include "match/GameManager.h"
#include "match/MatchTouchInput.h"
#include "match/ReplayTrigger.h"
#include "match/StudioManager.h"
#include "match/UITimerCall.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "scenes/ArenaParts.h"

namespace krl::scenes {

namespace {

constexpr float kThemeLength = 60.0f;

// A sound that starts whenever its object becomes active and stops when it is switched off.
Comp<AudioSource> Music(std::string clip, float length, float volume = 1.0f) {
  return std::move(Sound(std::move(clip), length, volume)
                       .Set(&AudioSource::playOnAwake, true)
                       .Set(&AudioSource::loop, true));
}

Obj MusicDirector() {
  Comp<StudioManager> sm;
  // Raised from the start, so the effects link to the level analysis as the arena opens; the
  // director's own 2.5 s wait lowers it.
  sm.Set(&StudioManager::Initializer, true).Ref("IntroMusic", "./IntroMusic");
  std::vector<Obj> children;
  children.push_back(std::move(Obj("IntroMusic").With(Music("IntroMusic", 30.0f, 0.8f))));
  // Each theme: a holder, switched off, with its source inside. Full volume, so the four loud
  // themes take their caps.
  for (const StudioManager::Theme& t : StudioManager::Themes()) {
    const std::string name(t.name);
    sm.Ref(name, "./" + name + "MHolder/" + name + "Theme")
        .Ref(name + "MHolder", "./" + name + "MHolder");
    children.push_back(std::move(
        Obj(name + "MHolder")
            .Holds({std::move(Obj(name + "Theme").With(Music(name + "Theme", kThemeLength)))})
            .Inactive()));
  }
  for (int i = 1; i <= 4; ++i) {
    const std::string name = "Cheer" + std::to_string(i);
    sm.Ref(name, "./" + name);
    children.push_back(std::move(Obj(name).With(Sound(name, 3.0f, 0.8f))));
  }
  // The gameplay tracks live under the director's gameplay holder, which switches them all on and
  // off; the music director picks which one plays.
  sm.Ref("GamePlayMusic", RefOf("GameManager", "GPMusic"))
      .Ref("MusicLoop", RefOf("GameManager", "MusicLoop"))
      .Ref("MusicLoopGroup", RefOf("GameManager", "MusicLoopHolder"))
      .Refs("GPMusics",
            {"AudioListiner/GPMusicHolder/GPTrack1", "AudioListiner/GPMusicHolder/GPTrack2",
             "AudioListiner/GPMusicHolder/GPTrack3"});
  return std::move(Obj::Extend("AudioListiner").With(std::move(sm)).Holds(std::move(children)));
}

Obj GameplayTracks() {
  std::vector<Obj> tracks;
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "GPTrack" + std::to_string(i);
    tracks.push_back(std::move(Obj(name).With(Music(name, 120.0f, 0.8f)).Inactive()));
  }
  return std::move(
      Obj::Extend(RefOf("GameManager", "GPMusicHolder"), true).Holds(std::move(tracks)));
}

}  // namespace

namespace arena {

std::vector<Obj> Extras() {
  std::vector<Obj> extras;
  extras.push_back(MusicDirector());
  extras.push_back(GameplayTracks());
  // The knob follows the finger at the depth of the HUD's stick.
  extras.push_back(std::move(
      Obj::Extend("GameManager")
          .With(Comp<MatchTouchInput>().Derive([](MatchTouchInput& touch, const SceneView& scene) {
            if (GameObject* stick =
                    scene.One(RefOf("GameManager", "JoystickButton"), touch.gameObject()))
              touch.JoystickDepth = stick->transform().position().z;
          }))));
  // The hold timers' clips end by telling the director (a copy of each clip, with `CallIt` at
  // its length: the clips are shared and fixed once a scene runs, so the player takes the new one).
  extras.push_back(std::move(Obj::Extend(RefOf("GameManager", "GrabUITimerAnim"), true)
                                 .EndsClipWith("GrabUITimer", "CallIt")
                                 .With(Comp<UITimerCall>().Set(&UITimerCall::GrabUI, true))));
  extras.push_back(std::move(Obj::Extend(RefOf("GameManager", "ActionUITimerAnim"), true)
                                 .EndsClipWith("ActionUITimer", "CallIt")
                                 .With(Comp<UITimerCall>().Set(&UITimerCall::ActionUI, true))));
  // The slam clips' end event reaches the director through a relay on each robot.
  for (const RobotName& robot : RobotNames::kAll)
    extras.push_back(std::move(Obj::Extend(RefOf("GameManager", std::string(robot.key)), true)
                                   .With(Comp<ReplayTrigger>())));
  // The get-up bar: its trigger meets the marks "Stage2" and "Stage3" as it grows.
  extras.push_back(
      std::move(Obj::Extend(RefOf("GameManager", "FillUpBar"), true).With(Comp<ReplayTrigger>())));
  // The ring floor: a thin trigger just under the robots' feet, for the equalizer's box.
  extras.push_back(std::move(
      Obj::Extend("BattleGround", true)
          .Holds(
              {std::move(Obj("RingFloorTrigger")
                             .At({0.0f, -0.05f, 0.0f})
                             .With(Comp<BoxCollider>()
                                       .Set(&BoxCollider::size, {10.0f, 0.1f, 10.0f})
                                       .Set(&Collider::isTrigger, true),
                                   Comp<ReplayTrigger>().Set(&ReplayTrigger::GroundTrigger, true))),
               // The floor under the equalizer row behind the ring's far end: the equalizer's box
               // ends each sweep down through the bars on it, and the crowd answers (a cue every
               // two seconds of play; a cue still sounding is not restarted).
               std::move(
                   Obj("EqualizerFloorTrigger")
                       .At({0.0f, -2.85f, kEqualizerRowZ})
                       .With(Comp<BoxCollider>()
                                 .Set(&BoxCollider::size, {10.0f, 0.1f, 1.0f})
                                 .Set(&Collider::isTrigger, true),
                             Comp<ReplayTrigger>().Set(&ReplayTrigger::GroundTrigger, true)))})));
  return extras;
}

}  // namespace arena

void BuildArenaExtras(World& w) {
  // The arena's definition adds these itself; a second call adds nothing.
  if (GameObject* director = w.Find("GameManager"))
    if (director->GetComponent<MatchTouchInput>()) return;
  BuildDefinition(w, arena::Extras());
}

}  // namespace krl::scenes

#pragma once
// The music and crowd director, on the arena object "AudioListiner". It hands the entrance themes
// over during the show, switches on a gameplay track when the fight starts, fades the themes, the
// gameplay music, the between-rounds loop and the transition music by the state of the round,
// plays the winner's theme at the end, plays the four crowd cheers, and raises the short re-sync
// flag `Initializer` whenever the music changes (the arena's audio-reactive effects poll it).
//
// A robot's theme is a source inside a holder object: switching the holder on starts the theme,
// switching it off stops it. Themes are never played or stopped here directly, only their
// holders switched and their volumes changed.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace krl {

class AudioSource;
class GameManager;
class GameObject;

class StudioManager : public Component {
 public:
  bool Initializer = false;      // the scene gives the starting value
  Ref<GameManager> gameManager;  // found at scene start: "GameManager"
  Ref<AudioSource> Cheer1, Cheer2, Cheer3, Cheer4;
  Ref<AudioSource> iRobo, Soman, Rebel, Buster, Blue, Piret, Sonic, Rhyno, Shawo, Pelog, Wreck;
  float iRoboVS = 0, SomanVS = 0, RebelVS = 0, BusterVS = 0, BlueVS = 0, PiretVS = 0, SonicVS = 0,
        RhynoVS = 0, ShawoVS = 0, PelogVS = 0, WreckVS = 0;
  Ref<GameObject> IntroMusic;
  Ref<GameObject> iRoboMHolder, SomanMHolder, RebelMHolder, BusterMHolder, BlueMHolder,
      PiretMHolder, SonicMHolder, RhynoMHolder, ShawoMHolder, PelogMHolder, WreckMHolder;
  bool iRoboOut = false, SomanOut = false, RebelOut = false, BusterOut = false, BlueOut = false,
       PiretOut = false, SonicOut = false, RhynoOut = false, ShawoOut = false, PelogOut = false,
       WreckOut = false;
  std::string IR1;        // the holder to switch off when the second entrance theme starts
  bool AudioOut = false;  // nothing reads it
  std::vector<Ref<GameObject>> GPMusics;
  Ref<GameObject> MusicLoopGroup;  // nothing uses it
  Ref<AudioSource> MusicLoop;
  Ref<AudioSource> GamePlayMusic;
  bool EnterEOR = false;  // nothing reads it
  float DelayMusicWin = 0.75f;
  float GPMusicStartVolume = 0;  // nothing reads it

  // Fade rates per second and the volumes under which a fade lets go.
  static constexpr float kThemeFadeRate = 0.7f;
  static constexpr float kThemeFloor = 0.01f;
  static constexpr float kMusicFadeRate = 0.1f;
  static constexpr float kMusicFloor = 0.05f;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The entrance hand-over; the B twins serve the opponent-first entrance.
  void MusicStart();
  void MusicStartB();
  void MusicChange1();
  void MusicChange1B();
  void MusicChange2();
  void MusicChange2B();
  void MusicOut();
  void GPMusic();
  void JustInitialize();

  // The winner's theme, `DelayMusicWin` after the call.
  void iRobotWin();
  void PurpleWin();
  void WhiteWin();
  void RebelWin();
  void PiretWin();
  void BlueWin();
  void ShawoWin();
  void SomanWin();
  void SonicWin();
  void BusterWin();
  void RhynoWin();

  void PlayCheerAudio();
  void PlayCheerAudio1();
  void PlayCheerAudio2();
  void PlayCheerAudio3();

  Routine InitializerFalse();
  Routine InitializerFalse1();
  Routine WaitOut();
  Routine WaitOutB();
  // Started by nothing: a gameplay track after 2.5 s, without the HUD fade.
  Routine WaitGPMusic();

  // One robot key's theme members.
  struct Theme {
    std::string_view key;
    std::string_view name;  // the theme members' name: `iRobo`, `iRoboVS`, `iRoboOut`, ...
    Ref<AudioSource> StudioManager::*source;
    float StudioManager::*startVolume;
    bool StudioManager::*fadeOut;
    Ref<GameObject> StudioManager::*holder;
    float cap;  // applied at creation to a source at 0.9 or louder; 0 for none
    std::string_view winWait;
  };
  // In the robots' order, which the arena builds the theme holders in and switches them off in.
  static const std::array<Theme, 11>& Themes();
  // The row of a robot key; null for a key that has no theme.
  static const Theme* ThemeOf(std::string_view key);

  KRL_OPS(StudioManager, Component, KRL_OP(StudioManager, MusicStart),
          KRL_OP(StudioManager, MusicStartB), KRL_OP(StudioManager, MusicChange1),
          KRL_OP(StudioManager, MusicChange1B), KRL_OP(StudioManager, MusicChange2),
          KRL_OP(StudioManager, MusicChange2B), KRL_OP(StudioManager, MusicOut),
          KRL_OP(StudioManager, GPMusic), KRL_OP(StudioManager, JustInitialize),
          KRL_OP(StudioManager, iRobotWin), KRL_OP(StudioManager, PurpleWin),
          KRL_OP(StudioManager, WhiteWin), KRL_OP(StudioManager, RebelWin),
          KRL_OP(StudioManager, PiretWin), KRL_OP(StudioManager, BlueWin),
          KRL_OP(StudioManager, ShawoWin), KRL_OP(StudioManager, SomanWin),
          KRL_OP(StudioManager, SonicWin), KRL_OP(StudioManager, BusterWin),
          KRL_OP(StudioManager, RhynoWin), KRL_OP(StudioManager, PlayCheerAudio),
          KRL_OP(StudioManager, PlayCheerAudio1), KRL_OP(StudioManager, PlayCheerAudio2),
          KRL_OP(StudioManager, PlayCheerAudio3), KRL_OP(StudioManager, InitializerFalse),
          KRL_OP(StudioManager, InitializerFalse1), KRL_OP(StudioManager, WaitOut),
          KRL_OP(StudioManager, WaitOutB), KRL_OP(StudioManager, WaitGPMusic))
  KRL_REFS(StudioManager, Component, KRL_REF(Cheer1), KRL_REF(Cheer2), KRL_REF(Cheer3),
           KRL_REF(Cheer4), KRL_REF(iRobo), KRL_REF(Soman), KRL_REF(Rebel), KRL_REF(Buster),
           KRL_REF(Blue), KRL_REF(Piret), KRL_REF(Sonic), KRL_REF(Rhyno), KRL_REF(Shawo),
           KRL_REF(Pelog), KRL_REF(Wreck), KRL_REF(IntroMusic), KRL_REF(iRoboMHolder),
           KRL_REF(SomanMHolder), KRL_REF(RebelMHolder), KRL_REF(BusterMHolder),
           KRL_REF(BlueMHolder), KRL_REF(PiretMHolder), KRL_REF(SonicMHolder),
           KRL_REF(RhynoMHolder), KRL_REF(ShawoMHolder), KRL_REF(PelogMHolder),
           KRL_REF(WreckMHolder), KRL_REF(GPMusics), KRL_OPT(MusicLoopGroup), KRL_REF(MusicLoop),
           KRL_REF(GamePlayMusic))

 private:
  // First theme of the show (by `first`'s key).
  void StartFirstTheme(const std::string& first);
  void FadeFirstTheme(const std::string& first, bool reversed);
  void StartSecondTheme(const std::string& second);
  void SwitchOnRandomTrack();
  void Win(std::string_view key);
  Routine WaitWin(const Theme* theme);
  const std::string& RobotOne() const;
  const std::string& RobotTwo() const;
};

}  // namespace krl

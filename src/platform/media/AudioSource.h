#pragma once
// A component that plays audio clips. Headless there is no sound: a source keeps a play head that
// advances in real time (the frame's unscaled length, so sounds run on while the game is frozen at
// time scale 0), a once clip stops at its end and a looping one wraps.
//
// - Play() starts the clip from its start (or from a time set while the source was stopped) and
//   notes a "sound" line "<object> <clip>" in the transcript; PlayOneShot() plays a clip over
//   whatever plays, without touching `clip` or the play head, and notes the same kind of line.
// - The listener's pause halts every source that does not ignore it; such a source still counts as
//   playing and goes on where it stood when the pause lifts. Pause() is the source's own pause: it
//   no longer counts as playing until UnPause().
// - A disabled source, or one on an inactive object, does not play. Deactivating or disabling a
//   source stops it; with `playOnAwake` it starts again each time it becomes active and enabled.
#include <array>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/media/AudioClip.h"

namespace krl {

class MediaSystem;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<AudioClip> c) : clip(std::move(c)) {}
  ~AudioSource() override;

  // A new clip takes effect at the next Play(); a playing source goes on with it from where its
  // play head stands.
  std::shared_ptr<AudioClip> clip;
  // Playback speed; time advances by the real frame length times the pitch (none when <= 0).
  float pitch = 1.0f;
  bool loop = false;
  // Off by default, so a scene only gets the sounds it asks for.
  bool playOnAwake = false;
  bool ignoreListenerPause = false;
  bool ignoreListenerVolume = false;
  bool mute = false;

  float volume() const { return volume_; }
  // Clamped to [0, 1]; a non-finite value is taken as 0.
  void SetVolume(float v);
  // The volume heard: 0 when muted, else the volume times the listener's unless ignored.
  float effectiveVolume() const;

  // The play head in seconds.
  float time() const { return static_cast<float>(time_); }
  // Seeks; clamped to [0, clip length] (wrapped for a loop). Set while stopped, it is where the
  // next Play() starts.
  void SetTime(float t);

  void Play();
  void Stop();  // also silences one-shots; the play head goes back to 0
  void Pause();
  void UnPause();
  // A null clip plays nothing; the volume scale is clamped to >= 0. At most kMaxOneShots play at
  // once; another one replaces the oldest.
  void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1.0f);

  // The clip or a one-shot is playing (halted by the listener's pause included, paused by
  // Pause() excluded).
  bool isPlaying() const { return !paused_ && (playing_ || oneShots_ > 0); }
  bool isPaused() const { return paused_; }
  int playingOneShots() const { return oneShots_; }

  static constexpr int kMaxOneShots = 8;

  void OnEnable() override;
  void OnDisable() override;

  // Called by the media system once a frame with the real frame length.
  void Advance(double realDt, bool listenerPaused);

 private:
  friend class MediaSystem;
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    double time = 0;
    float scale = 1.0f;
  };

  void EnsureRegistered();
  void NoteSound(const AudioClip& c) const;

  MediaSystem* system_ = nullptr;
  std::array<OneShot, kMaxOneShots> shots_{};
  double time_ = 0;
  float volume_ = 1.0f;
  int oneShots_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool seekPending_ = false;
};

// Plays a source a scene may leave unset; nothing when it is.
inline void PlaySource(const Ref<AudioSource>& s) {
  if (s) s->Play();
}

}  // namespace krl

/*
 * Drives the play head of one main clip and a small list of one-shots. Starting either registers
 * the source with its world's media system and wakes it; Advance() then moves both forward and
 * retires what has ended. The flags work together: playing_ covers the main clip alone, paused_
 * halts clip and one-shots alike, and seekPending_ carries a position set while stopped into the
 * next Play().
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transcript.h"
#include "platform/media/AudioListener.h"
#include "platform/media/MediaSystem.h"

namespace krl {

namespace {
// Frame lengths add up with rounding; a clip that ends on a frame edge ends on that frame.
constexpr double kEps = 1e-9;

// The finite test comes first because std::clamp would let a NaN through.
float Clamp01OrZero(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

AudioSource::~AudioSource() {
  if (system_) system_->Unregister(*this);
}

void AudioSource::SetVolume(float v) { volume_ = Clamp01OrZero(v); }

float AudioSource::effectiveVolume() const {
  if (mute) return 0.0f;
  return ignoreListenerVolume ? volume_ : volume_ * AudioListener::volume();
}

void AudioSource::SetTime(float t) {
  double len = clip ? clip->length() : 0.0;
  double v = std::isfinite(t) && t > 0 ? t : 0.0;
  // With a clip of 2 seconds, seeking to 5 gives 1 when looping and 2 otherwise. Without a clip
  // the head goes to 0.
  if (loop && len > 0) {
    v = std::fmod(v, len);
  } else {
    v = std::min(v, len);
  }
  time_ = v;
  // A playing source already goes on from the new time; marking the seek there would make a later
  // Play() skip its rewind.
  if (!playing_) seekPending_ = true;
}

void AudioSource::EnsureRegistered() {
  // Registers once. If the world has no media system, system_ stays null and the next start tries
  // again.
  if (system_) return;
  system_ = world().GetSystem<MediaSystem>();
  if (system_) system_->Register(*this);
}

void AudioSource::NoteSound(const AudioClip& c) const {
  Transcript::Get().Note(TranscriptKind::Sound, gameObject().name, " ", c.name());
}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  EnsureRegistered();
  // Rewinds unless a seek is waiting, so calling Play() on a playing source restarts its clip.
  if (!seekPending_) time_ = 0;
  seekPending_ = false;
  playing_ = true;
  paused_ = false;
  if (system_) system_->Wake(*this);
  NoteSound(*clip);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  seekPending_ = false;
  time_ = 0;
  // Resetting the pointers gives up the source's share in each clip at once, not when the slot is
  // next used.
  for (int i = 0; i < oneShots_; ++i) shots_[static_cast<size_t>(i)].clip.reset();
  oneShots_ = 0;
}

void AudioSource::Pause() {
  if (playing_ || oneShots_ > 0) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
  if (!c || !isActiveAndEnabled()) return;
  EnsureRegistered();
  if (oneShots_ == kMaxOneShots) {
    // The oldest gives way.
    std::rotate(shots_.begin(), shots_.begin() + 1, shots_.end());
    --oneShots_;
  }
  // Must come before the move below, which leaves c empty.
  NoteSound(*c);
  OneShot& s = shots_[static_cast<size_t>(oneShots_++)];
  s.clip = std::move(c);
  s.time = 0;
  s.scale = std::isfinite(volumeScale) && volumeScale > 0 ? volumeScale : 0.0f;
  paused_ = false;
  if (system_) system_->Wake(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(double realDt, bool listenerPaused) {
  if (paused_ || (listenerPaused && !ignoreListenerPause)) return;
  if (!playing_ && oneShots_ == 0) return;
  // One step serves the clip and the one-shots: 0.02 s at pitch 1.5 moves them 0.03 s.
  double dt = pitch > 0 ? realDt * pitch : 0.0;
  if (playing_) {
    if (!clip) {
      playing_ = false;  // the clip was taken away while it played
      time_ = 0;
    } else {
      double len = clip->length();
      time_ += dt;
      if (time_ + kEps >= len) {
        if (loop) {
          time_ = len > 0 ? std::fmod(time_, len) : 0.0;
          // The remainder can still lie within kEps of the end, as when time_ was just short of
          // len; that counts as the start of the next round.
          if (time_ + kEps >= len) time_ = 0;
        } else {
          playing_ = false;
          time_ = 0;
        }
      }
    }
  }
  // One-shots that end leave the list, which keeps its order.
  int kept = 0;
  for (int i = 0; i < oneShots_; ++i) {
    OneShot& s = shots_[static_cast<size_t>(i)];
    s.time += dt;
    if (s.time + kEps >= s.clip->length()) {
      s.clip.reset();
      continue;
    }
    // Closes the gaps left by ended one-shots, so the used slots stay contiguous and each holds a
    // clip.
    if (kept != i) shots_[static_cast<size_t>(kept)] = std::move(s);
    ++kept;
  }
  oneShots_ = kept;
}

}  // namespace krl

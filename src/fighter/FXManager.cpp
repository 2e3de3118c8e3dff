/*
 * Plays a match's sounds: a randomly drawn hit on the object's own source, and the crowd cues and
 * boo on sources wired to it.
 */
#include "fighter/FXManager.h"

#include "fighter/kernel/Chance.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/media/AudioSource.h"

namespace krl {

KRL_REFS_DEFINE(FXManager)

namespace {
void Restart(const Ref<AudioSource>& s) {
  if (!s) return;
  s->Stop();
  s->Play();
}
void PlayUnlessPlaying(const Ref<AudioSource>& s) {
  if (s && !s->isPlaying()) s->Play();
}
}  // namespace

void FXManager::Start() { audioSource = gameObject().GetComponent<AudioSource>(); }

void FXManager::PlayHit() {
  const int n = static_cast<int>(audioClip.size());
  // With no clips the draw is skipped, and the missing index ends PlayHit with a log line.
  const auto index = fighterkernel::ListIndex(n > 0 ? Random::Range(0, n) : 0, audioClip.size());
  if (!index) {
    Debug::Log(name() + ": no hit sounds to play");
    return;
  }
  ThisClip = audioClip[*index];
  if (!audioSource) return;
  // The clip is assigned before Restart, which plays whatever the source then holds.
  audioSource->clip = ThisClip;
  Restart(audioSource);
}

void FXManager::PlayCR1() { PlayUnlessPlaying(CR1); }
void FXManager::PlayCR2() { Restart(CR2); }
void FXManager::PlayCR3() { PlayUnlessPlaying(CR3); }
void FXManager::PlayCR4() { Restart(CR4); }
void FXManager::PlayBoo() { Restart(Boo); }

}  // namespace krl

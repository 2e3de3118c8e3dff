/*
 * Reads and writes the listener's volume and pause in the current media state, keeping nothing
 * here. Infinity becomes volume 0, not 1, because the finite test comes first.
 */
#include "platform/media/AudioListener.h"

#include <cmath>

#include "platform/media/MediaSystem.h"

namespace krl {

float AudioListener::volume() { return MediaState::Current().listenerVolume; }

void AudioListener::SetVolume(float v) {
  MediaState::Current().listenerVolume =
      std::isfinite(v) ? std::fmin(std::fmax(v, 0.0f), 1.0f) : 0.0f;
}

bool AudioListener::pause() { return MediaState::Current().listenerPause; }
void AudioListener::SetPause(bool p) { MediaState::Current().listenerPause = p; }

}  // namespace krl

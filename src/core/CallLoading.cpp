/*
 * Lifts any pause first, then lets the loading manager continue if there is one.
 */
#include "core/CallLoading.h"

#include "core/LoadingManager.h"
#include "platform/engine/World.h"
#include "platform/media/AudioListener.h"

namespace krl {

void CallLoading::Start() {
  Time::SetTimeScale(1.0f);
  AudioListener::SetPause(false);
  if (LoadingManager* lm = LoadingManager::GMLoad.get()) lm->ContinueLoading();
}

}  // namespace krl

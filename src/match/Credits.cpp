#include "match/Credits.h"

#include "core/LoadingManager.h"
#include "match/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/media/AudioListener.h"

namespace krl {

KRL_REFS_DEFINE(Credits)

bool Credits::Leaving() const {
  if (const LoadingManager* loading = LoadingManager::GMLoad.get())
    if (loading->LoadIn || loading->changing()) return true;
  return loaded_;
}

void Credits::CutAudio() { AudioListener::SetPause(true); }

void Credits::MakeCreditSkipAvailable() {
  // A skip opened while the game already leaves would only ask for a second change of scene.
  if (Leaving()) return;
  if (GM1) GM1->SkipCreditsButtonTouched = false;
}

void Credits::Deactivate() {
  if (iRoboIdle) iRoboIdle->SetActive(false);
}

void Credits::LoadMainMenu() {
  // The roll's end closes the skip: a press during the load asks for nothing.
  if (GM1) GM1->SkipCreditsButtonTouched = true;
  if (Leaving()) {
    Debug::Log("Credits: the game already leaves the scene; the roll's own return is not needed");
    return;
  }
  if (!LoadingManager::GMLoad) loaded_ = true;
  LeaveForMainMenu(world());
}

}  // namespace krl

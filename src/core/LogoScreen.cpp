/*
 * Covers the view during a scene change and moves the listener's volume with it. StartAnim checks
 * the target and plays the clip whose event calls StartLoading, which swaps the cameras and starts
 * WaitDoLoad. EndLoading uncovers the view; WaitDoLoad calls it itself only when it gives up, so
 * after a successful load the call must come from elsewhere. LoadIn tells Update which way the
 * volume goes.
 */
#include "core/LogoScreen.h"

#include <memory>

#include "core/KeepFirst.h"
#include "core/LoadingManager.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/media/AudioListener.h"

namespace krl {

KRL_REFS_DEFINE(LogoScreen)

Ref<LogoScreen> LogoScreen::LogoLoad;

void LogoScreen::Awake() {
  duplicate_ = !KeepFirst(*this, LogoLoad);
  LoadingAnim = gameObject().GetComponent<Animation>();
}

void LogoScreen::StartAnim(std::string Name) {
  // A target the registry does not know would leave the logo covering the view for good.
  if (!SceneRegistry::Find(Name)) {
    Debug::Log("logo screen: scene \"" + Name + "\" is not in the registry; staying in \"" +
               world().sceneName() + "\"");
    return;
  }
  SceneName = std::move(Name);
  LoadIn = true;
  if (LoadingAnim) {
    LoadingAnim->SetEnabled(true);
    LoadingAnim->Play("LogoScreen");
  }
}

void LogoScreen::StartLoading() {
  if (ThisCam) ThisCam->SetActive(true);
  GameObject* holder = world().Find(LoadingManager::kSceneCameraHolder);
  if (holder) holder->SetActive(false);
  // Kept so that a load given up later can switch the same holder back on.
  coveredHolder_ = Ref<GameObject>(holder);
  StartRoutine(WaitDoLoad(), "WaitDoLoad");
}

Routine LogoScreen::WaitDoLoad() {
  co_await RealSeconds(1);
  // SceneName is public and StartLoading can run without StartAnim, so the name is looked up
  // again.
  if (!SceneRegistry::Find(SceneName)) {
    // Given up: uncovered again, the scene's own camera back.
    Debug::Log("logo screen: scene \"" + SceneName +
               "\" is not in the registry; the change of scene is given up in \"" +
               world().sceneName() + "\"");
    if (GameObject* covered = coveredHolder_.get()) covered->SetActive(true);
    EndLoading();
    co_return;
  }
  std::shared_ptr<AsyncOperation> op = world().LoadSceneAsync(SceneName);
  // A named awaiter: g++ 12 mishandles temporaries with destructors inside a co_await.
  Until loaded([op] { return op->isDone; });
  co_await loaded;
}

void LogoScreen::EndLoading() {
  LoadIn = false;
  if (ThisCam) ThisCam->SetActive(false);
  if (LoadingAnim) LoadingAnim->Play("LogoScreenOut");
}

void LogoScreen::Update() {
  if (duplicate_) return;
  const float dt = Time::unscaledDeltaTime();
  const float volume = AudioListener::volume();
  if (LoadIn) {
    if (volume > 0.01f) AudioListener::SetVolume(Mathf::Lerp(volume, 0.0f, dt));
  } else if (volume < 0.99f) {
    // With dt 0.02, a volume of 0.5 becomes 0.5 + 0.5 * 0.008 = 0.504. The steps shrink near the
    // goal, so the lift ends at 0.99.
    AudioListener::SetVolume(Mathf::Lerp(volume, 1.0f, 0.4f * dt));
  }
}

}  // namespace krl

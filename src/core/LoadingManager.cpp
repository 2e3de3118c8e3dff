#include "core/LoadingManager.h"

#include <memory>

#include "core/KeepFirst.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/media/AudioListener.h"

namespace krl {

KRL_REFS_DEFINE(LoadingManager)

Ref<LoadingManager> LoadingManager::GMLoad;

void LoadingManager::Awake() {
  // A later scene's copy of the loading screen: the first one stays in charge.
  duplicate_ = !KeepFirst(*this, GMLoad);
  LoadingAnim = gameObject().GetComponent<Animator>();
  if (LoadingMusic) {
    // The loading music plays on through a paused or silenced game.
    LoadingMusic->ignoreListenerPause = true;
    LoadingMusic->ignoreListenerVolume = true;
  }
}

void LoadingManager::StartAnim(std::string Name) {
  if (changing_) {
    // A second request while the screen runs would retarget the load half-way through it.
    Debug::Log("loading screen: already loading \"" + SceneName + "\"; \"" + Name +
               "\" is ignored");
    return;
  }
  // A scene the registry does not know would leave the game on the empty scene for good, with
  // every later change refused: the change is not begun, and the game stays where it is.
  for (std::string_view scene : {std::string_view(Name), std::string_view(kEmptyScene)}) {
    if (!SceneRegistry::Find(scene)) {
      Debug::Log("loading screen: scene \"" + std::string(scene) +
                 "\" is not in the registry; staying in \"" + world().sceneName() + "\"");
      return;
    }
  }
  changing_ = true;
  SceneName = std::move(Name);
  LoadIn = true;
  if (LoadingAnim) {
    LoadingAnim->SetEnabled(true);
    LoadingAnim->Play("LoadingIn");
  }
  RandomText();
}

void LoadingManager::StartLoading() {
  if (ThisCam) ThisCam->SetActive(true);
  // A scene without its own camera holder simply has nothing to switch off.
  GameObject* holder = world().Find(kSceneCameraHolder);
  if (holder) holder->SetActive(false);
  coveredHolder_ = Ref<GameObject>(holder);
  StartRoutine(WaitDoLoad(kEmptyScene), "WaitDoLoad");
}

Routine LoadingManager::WaitDoLoad(std::string Name) {
  co_await RealSeconds(1);
  if (!SceneRegistry::Find(Name)) {
    AbandonLoad(Name);
    co_return;
  }
  std::shared_ptr<AsyncOperation> op = world().LoadSceneAsync(Name);
  // A named awaiter: g++ 12 mishandles temporaries with destructors inside a co_await.
  Until loaded([op] { return op->isDone; });
  co_await loaded;
  // The target is in; a later change of scene may start from here.
  if (Name != kEmptyScene) changing_ = false;
}

void LoadingManager::ContinueLoading() { StartRoutine(WaitDoLoad(SceneName), "WaitDoLoad"); }

void LoadingManager::EndLoading() {
  LoadIn = false;
  changing_ = false;
  if (ThisCam) ThisCam->SetActive(false);
  if (LoadingAnim) LoadingAnim->Play("LoadingOut");
  // The full collection the screen asks for here has nothing to do: objects free their memory
  // when they are destroyed.
}

void LoadingManager::AbandonLoad(const std::string& missing) {
  Debug::Log("loading screen: scene \"" + missing +
             "\" is not in the registry; the change of scene is given up in \"" +
             world().sceneName() + "\"");
  // Uncovered again, with the scene's own camera back if it is still there; the next change of
  // scene may start.
  if (GameObject* holder = coveredHolder_.get()) holder->SetActive(true);
  EndLoading();
}

void LoadingManager::RandomText() {
  int i = Random::Range(0, static_cast<int>(kTips.size()));
  if (TipText) TipText->SetText(std::string(kTips[static_cast<size_t>(i)]));
}

void LoadingManager::Update() {
  if (duplicate_) return;
  const float dt = Time::unscaledDeltaTime();
  const float volume = AudioListener::volume();
  if (LoadIn || AudioOut) {
    if (volume > 0.0001f) AudioListener::SetVolume(Mathf::Lerp(volume, 0.0f, 2.0f * dt));
  } else if (volume < 0.94f) {
    AudioListener::SetVolume(Mathf::Lerp(volume, 0.95f, 0.3f * dt));
  }
}

void LeaveForMainMenu(World& w) {
  if (LoadingManager* loading = LoadingManager::GMLoad.get()) {
    loading->StartAnim("MainMenu");
    return;
  }
  // What the loading screen's empty scene releases on its way: the menu must not start with game
  // time frozen by the pause or a replay, nor with the listener paused by the credits.
  Time::SetTimeScale(1.0f);
  AudioListener::SetPause(false);
  w.LoadSceneAsync("MainMenu");
}

}  // namespace krl

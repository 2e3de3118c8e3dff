/*
 * Ends the loading and logo screens still in at the start, then polls the select binding each
 * frame to reload the scene.
 */
#include "scenes/glue/MainMenuStandIn.h"

#include "core/InputManager.h"
#include "core/LoadingManager.h"
#include "core/LogoScreen.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

namespace krl::scenes {

void MainMenuStandIn::Start() {
  LoadingManager* loading = LoadingManager::GMLoad.get();
  if (loading && loading->LoadIn) loading->EndLoading();
  LogoScreen* logo = LogoScreen::LogoLoad.get();
  if (logo && logo->LoadIn) {
    logo->EndLoading();
    StartRoutine(DestroyLS(), "DestroyLS");
  }
}

Routine MainMenuStandIn::DestroyLS() {
  co_await RealSeconds(3);
  // Looked up by name only after the wait, so an object already gone is skipped; the handle
  // empties either way.
  if (GameObject* go = world().Find(LogoScreen::kObjectName)) world().Destroy(*go);
  LogoScreen::LogoLoad.Reset();
}

void MainMenuStandIn::Update() {
  InputManager* bindings = InputManager::GM.get();
  LoadingManager* loading = LoadingManager::GMLoad.get();
  // A press while LoadIn holds is dropped, not kept for later.
  if (!bindings || !loading || loading->LoadIn) return;
  if (Input::GetKeyDown(bindings->select())) loading->StartAnim(kScene);
}

}  // namespace krl::scenes

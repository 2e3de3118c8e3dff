#pragma once
// The logo screen between the start-up portal and the first main menu. Like the loading screen it
// covers the view with its own camera, but it plays a clip animation, loads its target directly
// and lifts the listener back to full volume. The first instance is reached through `LogoLoad`
// until the main menu destroys its object (named "LogoScreen").
#include <string>

#include "platform/anim/Animation.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace krl {

class LogoScreen : public Component {
 public:
  // Empty before the first instance exists and again once its object has been destroyed.
  static Ref<LogoScreen> LogoLoad;

  // The name the main menu finds the logo screen's object by.
  static constexpr const char* kObjectName = "LogoScreen";

  Ref<GameObject> ThisCam;     // holder of the logo camera; active from StartLoading to EndLoading
  Ref<Animation> LoadingAnim;  // clips "LogoScreen" and "LogoScreenOut"; taken at creation
  std::string SceneName;
  bool LoadIn = false;  // showing: from StartAnim to EndLoading

  // Shows the logo toward `Name`; a scene the registry does not hold is refused.
  void StartAnim(std::string Name);
  // Clip event of "LogoScreen", once the view is covered.
  void StartLoading();
  // 1 s of real time, then the asynchronous load of SceneName, polled once a frame until done.
  Routine WaitDoLoad();
  void EndLoading();

  void Awake() override;
  void Update() override;

  KRL_OPS(LogoScreen, Component, KRL_OP(LogoScreen, StartAnim), KRL_OP(LogoScreen, StartLoading),
          KRL_OP(LogoScreen, WaitDoLoad), KRL_OP(LogoScreen, EndLoading))
  KRL_REFS(LogoScreen, Component, KRL_REF(ThisCam), KRL_PLAYS_OWN("LogoScreen", "LogoScreenOut"))

 private:
  bool duplicate_ = false;
  Ref<GameObject> coveredHolder_;  // the camera holder StartLoading switched off
};

}  // namespace krl

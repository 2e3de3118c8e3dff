#pragma once
// The loading screen through which every change of scene after start-up runs. It covers the view
// with its own camera, shows a tip, fades the listener out, swaps the current scene for the empty
// scene "LoadEmpty", goes on from there to the target, and is closed by the target scene once that
// scene is ready. The first instance lives for the whole run and is reached through `GMLoad`.
#include <array>
#include <string>
#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextMesh.h"

namespace krl {

class LoadingManager : public Component {
 public:
  static Ref<LoadingManager> GMLoad;

  // The empty scene every change of scene passes through.
  static constexpr const char* kEmptyScene = "LoadEmpty";
  // The object of each scene whose camera the loading camera replaces.
  static constexpr const char* kSceneCameraHolder = "TCamHolder";

  static constexpr std::array<std::string_view, 10> kTips = {
      "    the damage delivered to your\n  opponent will increase as\nyour level goes higher.",
      "      You can change the game\n    difficulty at any time in\n  the Gameplay section "
      "of\nthe "
      "Settings Menu.",
      "      Check my Rank Section of\n    of the Career Mode Menu\n  to see where you stand\nin "
      "the "
      "list.",
      "      When stamina bar reaches\n    its lowest point, damage\n  amount would "
      "increase\nsubstantially.",
      "      Check out the Store section\n    of the Career Mode/extras\n  Menu for latest "
      "offers\nand deals.",
      "      Your reputation increases by\n    completing any match of the\n  career mode, "
      "depending on\nhow you play.",
      "    Increase your fighting level by\n  completing training sessions\nof the training "
      "center.",
      "      Check out the tournoment\n    section of the Main Menu to\n  get the latest live "
      "events\navailable.",
      "      Take advantage of the body-\n    lock attack to damage your\n  opponent even more, "
      "before\nperforming a grappler.",
      "    keep track of your progress.\n  check out the achievements\nSection of the main menu.",
  };

  Ref<GameObject> ThisCam;    // holder of the loading camera; active only while a load runs
  Ref<Animator> LoadingAnim;  // states "LoadingIn" and "LoadingOut"; taken at creation
  std::string SceneName;      // target of the load under way (kept afterwards)
  Ref<TextMesh> TipText;
  bool LoadIn = false;  // from StartAnim to EndLoading
  Ref<AudioSource> LoadingMusic;
  bool AudioOut = false;  // the match flow asks for silence between loads

  // Begins a change of scene toward `Name`. While a change is already on its way the call is
  // ignored, so that one request loads one scene; so is a scene the registry does not hold.
  void StartAnim(std::string Name);
  // Clip event of "LoadingIn", once the screen covers the view.
  void StartLoading();
  // 1 s of real time, then the asynchronous load of `Name`, polled once a frame until done.
  Routine WaitDoLoad(std::string Name);
  // From "LoadEmpty" on to the target.
  void ContinueLoading();
  // Closes the loading screen; the target scene calls it when it is ready.
  void EndLoading();
  // A uniformly drawn tip.
  void RandomText();

  // A change of scene is on its way: from StartAnim until the target has loaded (or EndLoading).
  bool changing() const { return changing_; }

  void Awake() override;
  void Update() override;

  KRL_OPS(LoadingManager, Component, KRL_OP(LoadingManager, StartAnim),
          KRL_OP(LoadingManager, StartLoading), KRL_OP(LoadingManager, WaitDoLoad),
          KRL_OP(LoadingManager, ContinueLoading), KRL_OP(LoadingManager, EndLoading),
          KRL_OP(LoadingManager, RandomText))
  KRL_REFS(LoadingManager, Component, KRL_REF(ThisCam), KRL_REF(TipText), KRL_REF(LoadingMusic),
           KRL_PLAYS_OWN("LoadingIn", "LoadingOut"))

 private:
  // Gives up a change whose next scene is not in the registry: logged, and the screen closed.
  void AbandonLoad(const std::string& missing);

  bool duplicate_ = false;
  bool changing_ = false;
  Ref<GameObject> coveredHolder_;  // the camera holder StartLoading switched off
};

// Leaves a fight scene (an arena or the training center) for the main menu through the loading
// screen. A run started in the scene without one (`krl run --scene`) loads the menu directly,
// releasing the time scale and the listener's pause as the loading screen's empty scene does.
void LeaveForMainMenu(World& w);

}  // namespace krl

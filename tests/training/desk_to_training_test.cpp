// From the main menu's training desk to the training center and back: booking the first session
// loads "TrainingCenter" through the loading screen, the session runs to its result panel, and the
// panel's main-menu choice, once accepted, brings the main menu back.
#include <gtest/gtest.h>

#include <memory>

#include "RealSceneTest.h"
#include "core/InputManager.h"
#include "core/LoadingManager.h"
#include "core/UserPref.h"
#include "frontend/MainMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/services/SimulatedGameServices.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/Preferences.h"
#include "scenes/MainMenuScene.h"
#include "scenes/Scenes.h"
#include "training/TCGM.h"
#include "training/TrainingResultPannl.h"
#include "training/iRobotControllerTC.h"

namespace krl {
namespace {

class DeskToTraining : public RealSceneTest {
 protected:
  DeskToTraining() : RealSceneTest("krl-desk-training") {}

  // A touch on the collider's centre through the camera, held for a frame and let go.
  void Tap(const Ref<Camera>& cam, const Ref<BoxCollider>& target) {
    ASSERT_TRUE(cam && target);
    const Vec3 p = cam->View().WorldToScreenPoint(target->transform().position());
    InputSystem::Get().TouchEvent(0, TouchPhase::Began, {p.x, p.y});
    world_->Frame();
    InputSystem::Get().TouchEvent(0, TouchPhase::Ended, {p.x, p.y});
    world_->Frame();
    world_->Frame();
  }
};

TEST_F(DeskToTraining, BookingSessionOneAndLeavingFromTheResultPanel) {
  world_ = std::make_unique<World>();
  World& w = *world_;
  w.Build([&] {
    scenes::BuildKeptObjects(w);
    scenes::BuildLoadingScreen(w);
  });
  UserPref& rec = *UserPref::control;
  rec.UserName = "Kat";
  rec.BasicMembership = true;
  ASSERT_TRUE(w.LoadSceneNow("MainMenu"));
  w.Frame();
  MainMenu* menu = w.Find(MainMenu::kObjectName)->GetComponent<MainMenu>();
  ASSERT_NE(menu, nullptr);

  // The desk's first slot, booked.
  menu->TrainingCenterReset();
  menu->CheckScadual();
  EXPECT_EQ(rec.TCnum, 1);
  ASSERT_TRUE(w.RunUntil([&] { return w.sceneName() == "TrainingCenter"; }, 20.0));
  w.Frame();
  TCGM* gm = w.Find("GameManager")->GetComponent<TCGM>();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->SessionFlag(1));

  // The first visit's intro, then punches in rounds of six with a rest between, so the player's
  // stamina comes back.
  const KeyCode select = InputManager::GM->select();
  TrainingResultPannl* panel = w.Find("ResultPannelNew")->GetComponent<TrainingResultPannl>();
  ASSERT_NE(panel, nullptr);
  bool down = false;
  for (int f = 0; f < 30 * 120 && !panel->Available; ++f) {
    if (down) {
      InputSystem::Get().ReleaseKey(select);
    } else if (f % 15 == 0 && (f / 90) % 3 != 2) {
      InputSystem::Get().PressKey(select);
    }
    down = !down && f % 15 == 0 && (f / 90) % 3 != 2;
    w.Frame();
  }
  InputSystem::Get().ReleaseKey(select);
  w.Frame();
  if (!panel->Available)
    for (const auto& e : Transcript::Get().Entries())
      ADD_FAILURE() << e.real << " " << e.kind << " " << e.text;
  ASSERT_TRUE(panel->Available) << "the session ends on the result panel";

  Tap(panel->Cam, panel->B3Button);  // Main Menu: its question
  EXPECT_TRUE(panel->AtQuestion);
  EXPECT_EQ(w.sceneName(), "TrainingCenter");
  Tap(panel->Cam, panel->AcceptButton);
  ASSERT_TRUE(w.RunUntil([&] { return w.sceneName() == "MainMenu"; }, 20.0));
  EXPECT_NE(w.Find(MainMenu::kObjectName), nullptr);
}

}  // namespace
}  // namespace krl

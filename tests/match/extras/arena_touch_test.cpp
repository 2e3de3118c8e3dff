// The touch controls and the pause on a real arena with its extras: once fighting is live, a tap
// on the punch button swings the player's robot's fist, and the pause button opens the pause.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/InputManager.h"
#include "core/UserPref.h"
#include "fighter/iRobotController.h"
#include "fighter/kernel/Punches.h"
#include "match/GameManager.h"
#include "match/StudioManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/services/SimulatedGameServices.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Preferences.h"
#include "scenes/ArenaExtras.h"
#include "scenes/ArenaScene.h"
#include "scenes/Scenes.h"
#include "support/DataFolderTest.h"
#include "support/SceneScope.h"
#include "support/TempFolder.h"

namespace krl {
namespace {

class ArenaTouch : public test::DataFolderTest {
 protected:
  std::unique_ptr<World> world_;
  std::string root_;

  ArenaTouch() : DataFolderTest("krl-extras") {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DataFolderTest::SetUp());
    root_ = temp_.path();
    Random::Seed(11);
    scenes_.Add("ExtrasStage", [](World& w) {
      scenes::BuildArena(w, {"TorontoStage", false});
      scenes::BuildArenaExtras(w);
    });
    world_ = std::make_unique<World>();
    World& w = *world_;
    w.Build([&] { scenes::BuildKeptObjects(w); });
    UserPref& r = *UserPref::control;
    r.IRPlayer = "iRobot";
    r.IRCPU = "Buster";
    r.OverallDifficalty = "Normal";
    r.AtMyCareer = false;
    ASSERT_TRUE(w.LoadSceneNow("ExtrasStage"));
  }

  void TearDown() override { world_.reset(); }

  GameManager& gm() { return *world_->Find("GameManager")->GetComponent<GameManager>(); }

  ScreenPoint PixelOf(const BoxCollider& control) {
    const Vec3 p = gm().Cam->View().WorldToScreenPoint(control.worldCenter());
    return {p.x, p.y};
  }
  test::SceneScope scenes_;  // the scenes of this fixture, removed after each test
};

TEST_F(ArenaTouch, ATapOnThePunchButtonPunchesAndThePauseButtonPauses) {
  World& w = *world_;
  ASSERT_TRUE(w.RunUntil([&] { return gm().PlayTime; }, 60.0));
  w.RunFor(0.5);
  Animation* anim = gm().FinalPlayer->anim.get();
  ASSERT_TRUE(anim);
  auto punching = [anim] {
    for (std::string_view c : fighterkernel::kPunchClips)
      if (anim->IsPlaying(c)) return true;
    return false;
  };
  ASSERT_FALSE(punching());

  InputSystem::Get().TapTouch(PixelOf(*gm().PunchButton));
  w.Frame();
  EXPECT_TRUE(punching());

  w.RunFor(1.0);
  InputSystem::Get().TapTouch(PixelOf(*gm().PauseButton));
  w.Frame();
  EXPECT_TRUE(gm().Paused);
  EXPECT_FALSE(gm().LiveH->gameObject().activeSelf());
}

// With no finger on the screen the touch input lets go of its buttons every frame; a block held
// with the reverse key is not one of them, so in range it stays up through the block's returns to
// idle until the key is let go.
TEST_F(ArenaTouch, ABlockHeldWithTheReverseKeyStaysUpUntilTheKeyIsLetGo) {
  World& w = *world_;
  ASSERT_TRUE(w.RunUntil([&] { return gm().PlayTime; }, 60.0));
  iRobotController& P = *gm().FinalPlayer;
  iRobotController& O = *gm().FinalOponent;
  O.Playable = false;  // the computer stands still
  const Vec3 o = O.transform().position();
  P.transform().SetPosition({o.x + 1.6f, o.y, o.z});
  w.RunFor(0.5);
  ASSERT_TRUE(P.PlayerInRange);
  ASSERT_TRUE(P.anim->IsPlaying("Idle"));

  const KeyCode reverse = InputManager::GM->reverse();
  InputSystem::Get().PressKey(reverse);
  w.Frame();
  EXPECT_TRUE(P.DefenceIn);
  w.RunFor(2.5);  // the block's clip asks to drop back to idle once a second
  EXPECT_TRUE(P.DefenceIn);
  EXPECT_TRUE(P.anim->IsPlaying("Defence"));
  EXPECT_FALSE(P.anim->IsPlaying("Idle"));

  InputSystem::Get().ReleaseKey(reverse);
  w.Frame();
  EXPECT_FALSE(P.DefenceIn);
  w.RunFor(1.5);
  EXPECT_TRUE(P.anim->IsPlaying("Idle"));
}

// The touch stick on the arena's HUD: a finger that takes the knob and slides right steers the
// player's robot as the side input does, toward the opponent on the screen's right; slid left,
// away.
TEST_F(ArenaTouch, TheTouchStickSteersTheWayTheFingerSlides) {
  World& w = *world_;
  ASSERT_TRUE(w.RunUntil([&] { return gm().PlayTime; }, 60.0));
  w.RunFor(0.5);
  iRobotController& P = *gm().FinalPlayer;
  iRobotController& O = *gm().FinalOponent;
  O.Playable = false;  // the computer stands still
  const ScreenPoint knob = PixelOf(*gm().JoystickButton);
  auto distance = [&] {
    return Vec3::Distance(P.transform().position(), O.transform().position());
  };
  for (const float dx : {120.0f, -120.0f}) {
    SCOPED_TRACE(dx);
    const float before = distance();
    InputSystem::Get().TouchEvent(0, TouchPhase::Began, knob);
    w.Frame();
    ASSERT_TRUE(gm().JoystickButtonTouched);
    InputSystem::Get().TouchEvent(0, TouchPhase::Moved, {knob.x + dx, knob.y});
    w.Frame();
    EXPECT_EQ(gm().direction.x > 0.0f, dx > 0.0f);
    EXPECT_EQ(gm().direction.y, 0.0f);
    // The knob follows the finger on the screen.
    EXPECT_EQ(PixelOf(*gm().JoystickButton).x > knob.x, dx > 0.0f);
    for (int i = 0; i < 20; ++i) {
      InputSystem::Get().TouchEvent(0, TouchPhase::Stationary, {knob.x + dx, knob.y});
      w.Frame();
    }
    InputSystem::Get().TouchEvent(0, TouchPhase::Ended, {knob.x + dx, knob.y});
    w.Frame();
    EXPECT_EQ(distance() < before, dx > 0.0f) << before << " -> " << distance();
    w.RunFor(0.5);
  }
}

}  // namespace
}  // namespace krl

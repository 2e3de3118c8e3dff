// The start-up scene's kept objects, and the same objects for runs that start elsewhere.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/GameControlFV.h"
#include "core/InputManager.h"
#include "core/UserPref.h"
#include "scenes/Scenes.h"
#include "support/SceneScope.h"

namespace krl {
namespace {

// Loads the start-up scene, or builds its kept objects directly, and checks that the record, the
// consent object and the input bindings survive scene changes as single instances. SetUp()
// registers a second, nearly empty scene to move to, and ExpectKeptObjects() holds the checks that
// both routes must pass.
class StartUpScene : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    scenes_.Add("CoreTestElsewhere", [](World& w) { w.CreateObject("Elsewhere"); });
  }
  static void ExpectKeptObjects() {
    ASSERT_TRUE(UserPref::control);
    ASSERT_TRUE(GameControlFV::controlFV);
    ASSERT_TRUE(InputManager::GM);
    // A bare UserPref starts this at 0, so 100 shows that the value was set while the objects were
    // being built.
    EXPECT_EQ(UserPref::control->UserCurrentPH, 100.0f);
    EXPECT_TRUE(UserPref::control->gameObject().kept());
    EXPECT_TRUE(GameControlFV::controlFV->gameObject().kept());
    EXPECT_TRUE(InputManager::GM->gameObject().kept());
    EXPECT_EQ(InputManager::GM->pause(), KeyCode::JoystickButton7);
  }
  test::SceneScope scenes_;  // the scenes of this fixture, removed after each test
};

TEST_F(StartUpScene, KeepsTheRecordConsentAndBindingsAcrossLoads) {
  World w;
  ASSERT_TRUE(w.LoadSceneNow(scenes::kFirstScene));
  ExpectKeptObjects();
  // The address is kept so that later checks can tell the same record from a new one with equal
  // values.
  UserPref* record = UserPref::control.get();
  w.Frame();
  ASSERT_TRUE(w.LoadSceneNow("CoreTestElsewhere"));
  w.Frame();
  ExpectKeptObjects();
  EXPECT_EQ(UserPref::control.get(), record);
  // Coming back to the start-up scene makes duplicates, which go.
  ASSERT_TRUE(w.LoadSceneNow(scenes::kFirstScene));
  // The duplicates are counted only after this frame, which gives them time to go.
  w.Frame();
  EXPECT_EQ(UserPref::control.get(), record);
  EXPECT_EQ(w.FindObjectsOfType<UserPref>().size(), 1u);
  EXPECT_EQ(w.FindObjectsOfType<InputManager>().size(), 1u);
  EXPECT_EQ(w.FindObjectsOfType<GameControlFV>().size(), 1u);
}

TEST_F(StartUpScene, RunsStartedElsewhereGetTheSameObjects) {
  World w;
  w.Build([&] { scenes::BuildKeptObjects(w); });
  ASSERT_TRUE(w.LoadSceneNow("CoreTestElsewhere"));
  w.Frame();
  ExpectKeptObjects();
  EXPECT_NE(w.Find("Elsewhere"), nullptr);
}

TEST_F(StartUpScene, DeviceMemoryDecidesTheFirstGraphicsKey) {
  // Set before the load, because the record picks its graphics key when it starts.
  scenes::SetDeviceMemory(3000);
  World w;
  ASSERT_TRUE(w.LoadSceneNow(scenes::kFirstScene));
  w.Frame();
  EXPECT_EQ(UserPref::control->ResSelected, "Low");
  EXPECT_EQ(UserPref::control->RTAA, 0);
}

}  // namespace
}  // namespace krl

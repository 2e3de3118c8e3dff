// The loading screen: a change of scene through "LoadEmpty" on real-time waits, the close by the
// target scene, the listener fade, the tips and the single live instance.
#include <gtest/gtest.h>

#include <set>

#include "PortalFixture.h"
#include "core/LoadingManager.h"
#include "scenes/MainMenuScene.h"
#include "support/SceneScope.h"

namespace krl {
namespace {

class Loading : public PortalTest {
 protected:
  void SetUp() override {
    PortalTest::SetUp();
    // A scene that starts a load without a camera holder of its own, and targets that do not
    // close the loading screen.
    scenes_.Add("PortalTestBare", [](World& w) { scenes::BuildLoadingScreen(w); });
    scenes_.Add("PortalTestOpen", [](World& w) { w.CreateObject("Open"); });
  }
  static LoadingManager& Screen() { return *LoadingManager::GMLoad; }
  test::SceneScope scenes_;  // the scenes of this fixture, removed after each test
};

TEST_F(Loading, AFrozenChangeOfSceneReachesItsTargetThroughLoadEmpty) {
  World w;
  ASSERT_TRUE(w.LoadSceneNow("MainMenu"));
  w.Frame();
  ASSERT_TRUE(LoadingManager::GMLoad);
  LoadingManager& lm = Screen();
  EXPECT_FALSE(lm.LoadIn);
  // A paused match: time stands still, the sound is paused.
  w.SetTimeScale(0);
  AudioListener::SetPause(true);
  GameObject* holder = w.Find("TCamHolder");
  ASSERT_NE(holder, nullptr);

  lm.StartAnim("MainMenu");
  EXPECT_TRUE(lm.LoadIn);
  EXPECT_EQ(lm.SceneName, "MainMenu");
  EXPECT_EQ(Lines("clip", "LoadingScreen LoadingIn"), 1);
  ASSERT_TRUE(RunUntil(
      w, [&] { return lm.ThisCam->activeSelf(); }, 5));
  const double covered = w.time.realTime;  // StartLoading: the loading camera takes over
  EXPECT_FALSE(holder->activeSelf());

  ASSERT_TRUE(RunUntil(w, [&] { return Loads("MainMenu") == 2; }));
  const double arrived = w.time.realTime;
  EXPECT_GE(arrived - covered, 2.0 - 1e-6);
  EXPECT_LE(arrived - covered, 2.2);
  // Never straight from one scene to the next: "LoadEmpty" in between, which unfroze the game.
  const std::vector<std::string> scenes = TextsOf("scene");
  ASSERT_EQ(scenes.size(), 3u);
  EXPECT_EQ(scenes[1], "loaded LoadEmpty");
  EXPECT_GE(FirstAt("scene", "loaded LoadEmpty") - covered, 1.0 - 1e-6);
  EXPECT_EQ(w.time.timeScale, 1.0f);
  EXPECT_FALSE(AudioListener::pause());

  // The new main menu closes the screen once, as it starts.
  w.Frame();
  EXPECT_FALSE(lm.LoadIn);
  EXPECT_FALSE(lm.ThisCam->activeSelf());
  EXPECT_EQ(Lines("clip", "LoadingScreen LoadingOut"), 1);
  EXPECT_EQ(LoadingManager::GMLoad.get(), &lm);  // the new scene's copy went
  w.Frame();
  EXPECT_EQ(w.FindObjectsOfType<LoadingManager>().size(), 1u);

  // Reached without the loading screen, the menu leaves it alone.
  ASSERT_TRUE(w.LoadSceneNow("MainMenu"));
  w.RunFrames(3);
  EXPECT_EQ(Lines("clip", "LoadingScreen LoadingOut"), 1);
}

TEST_F(Loading, OneRequestLoadsOneSceneAndTheNextRequestWaitsForTheArrival) {
  World w;
  ASSERT_TRUE(w.LoadSceneNow("MainMenu"));
  w.Frame();
  LoadingManager& lm = Screen();
  lm.StartAnim("PortalTestOpen");
  const std::string tip = lm.TipText->text();
  w.RunFrames(5);
  lm.StartAnim("MainMenu");  // a second press while the screen runs in
  EXPECT_EQ(lm.SceneName, "PortalTestOpen");
  EXPECT_EQ(Lines("clip", "LoadingScreen LoadingIn"), 1);
  EXPECT_EQ(Lines("text", "TipText"), 1);
  ASSERT_TRUE(RunUntil(w, [&] { return w.sceneName() == "PortalTestOpen"; }));
  w.RunFrames(40);
  EXPECT_EQ(w.sceneName(), "PortalTestOpen");
  EXPECT_EQ(Loads("MainMenu"), 1);

  // This target never closes the screen; a change of scene from it still goes.
  EXPECT_TRUE(lm.LoadIn);
  lm.StartAnim("MainMenu");
  EXPECT_EQ(lm.SceneName, "MainMenu");
  ASSERT_TRUE(RunUntil(w, [&] { return Loads("MainMenu") == 2; }));
  w.Frame();
  EXPECT_FALSE(lm.LoadIn);
}

TEST_F(Loading, AChangeTowardAnUnregisteredSceneIsRefusedAndTheGameStaysWhereItIs) {
  World w;
  ASSERT_TRUE(w.LoadSceneNow("MainMenu"));
  w.Frame();
  LoadingManager& lm = Screen();
  GameObject* holder = w.Find("TCamHolder");
  ASSERT_NE(holder, nullptr);
  lm.StartAnim("TrainingHall");
  EXPECT_FALSE(lm.LoadIn);
  EXPECT_FALSE(lm.changing());
  EXPECT_EQ(lm.SceneName, "");
  EXPECT_EQ(Lines("log",
                  "loading screen: scene \"TrainingHall\" is not in the registry; staying in "
                  "\"MainMenu\""),
            1);
  w.RunFor(5);
  EXPECT_EQ(w.sceneName(), "MainMenu");
  EXPECT_EQ(Loads("LoadEmpty"), 0);
  EXPECT_EQ(Lines("clip", "LoadingScreen LoadingIn"), 0);
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_FALSE(lm.ThisCam->activeSelf());
  // The next change goes as usual.
  lm.StartAnim("PortalTestOpen");
  ASSERT_TRUE(RunUntil(w, [&] { return w.sceneName() == "PortalTestOpen"; }));
  w.Frame();
  EXPECT_FALSE(lm.changing());
}

TEST_F(Loading, AContinuationTowardAnUnregisteredSceneIsGivenUpAndTheScreenCloses) {
  World w;
  ASSERT_TRUE(w.LoadSceneNow("MainMenu"));
  w.Frame();
  LoadingManager& lm = Screen();
  GameObject* holder = w.Find("TCamHolder");
  ASSERT_NE(holder, nullptr);
  lm.StartAnim("PortalTestOpen");
  ASSERT_TRUE(RunUntil(
      w, [&] { return lm.ThisCam->activeSelf(); }, 5));
  ASSERT_FALSE(holder->activeSelf());
  // The empty scene has not loaded yet; the target goes missing before it would continue.
  lm.StopRoutines("WaitDoLoad");
  lm.SceneName = "Nowhere";
  lm.ContinueLoading();
  w.RunFor(1.5);
  EXPECT_EQ(Lines("log",
                  "loading screen: scene \"Nowhere\" is not in the registry; the change of scene "
                  "is given up in \"MainMenu\""),
            1);
  EXPECT_FALSE(lm.LoadIn);
  EXPECT_FALSE(lm.changing());
  EXPECT_FALSE(lm.ThisCam->activeSelf());
  EXPECT_TRUE(holder->activeSelf()) << "the scene's own camera is back";
  EXPECT_EQ(Lines("clip", "LoadingScreen LoadingOut"), 1);
  EXPECT_EQ(w.sceneName(), "MainMenu");
  lm.StartAnim("PortalTestOpen");
  ASSERT_TRUE(RunUntil(w, [&] { return w.sceneName() == "PortalTestOpen"; }));
}

TEST_F(Loading, AStartingSceneWithoutACameraHolderStillLoads) {
  World w;
  ASSERT_TRUE(w.LoadSceneNow("PortalTestBare"));
  w.Frame();
  ASSERT_EQ(w.Find("TCamHolder"), nullptr);
  Screen().StartAnim("MainMenu");
  ASSERT_TRUE(RunUntil(w, [&] { return w.sceneName() == "MainMenu"; }));
  w.Frame();
  EXPECT_FALSE(Screen().LoadIn);
}

TEST_F(Loading, TheListenerFadesOutWhileLoadingOrAskedAndBackTowardNinetyFivePercent) {
  const float dt = 1.0f / 30.0f;
  struct Case {
    const char* name;
    bool loadIn, audioOut;
    float before, after;
  } cases[] = {
      {"loading", true, false, 1.0f, 1.0f - 2 * dt},
      {"loading, nearly silent", true, false, 0.0002f, 0.0002f * (1 - 2 * dt)},
      {"loading, silent enough", true, false, 0.0001f, 0.0001f},
      {"asked for silence", false, true, 0.5f, 0.5f * (1 - 2 * dt)},
      {"both", true, true, 0.5f, 0.5f * (1 - 2 * dt)},
      {"idle, low", false, false, 0.5f, 0.5f + 0.45f * 0.3f * dt},
      {"idle, just below", false, false, 0.9399f, 0.9399f + (0.95f - 0.9399f) * 0.3f * dt},
      {"idle, loud enough", false, false, 0.94f, 0.94f},
      {"idle, full", false, false, 1.0f, 1.0f},
  };
  World w;
  w.Build([&] { scenes::BuildLoadingScreen(w); });
  w.Frame();
  LoadingManager& lm = Screen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lm.LoadIn = c.loadIn;
    lm.AudioOut = c.audioOut;
    AudioListener::SetVolume(c.before);
    w.Frame();
    EXPECT_NEAR(AudioListener::volume(), c.after, 1e-6);
  }
  // Silence held for as long as it is asked for, whatever the time scale.
  lm.LoadIn = false;
  lm.AudioOut = true;
  w.SetTimeScale(0);
  AudioListener::SetVolume(0.9f);
  w.RunFor(10);
  EXPECT_LE(AudioListener::volume(), 0.0001f);
}

TEST_F(Loading, EveryTipCanComeUpAndEachDrawReplacesTheLast) {
  World w;
  w.Build([&] { scenes::BuildLoadingScreen(w); });
  LoadingManager& lm = Screen();
  for (int i = 0; i < 10; ++i) {
    Random::ScriptInt(i);
    lm.RandomText();
    EXPECT_EQ(lm.TipText->text(), LoadingManager::kTips[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(lm.TipText->text(),
            "    keep track of your progress.\n  check out the achievements\nSection of the main "
            "menu.");
  // Drawn from the seeded generator, all ten show up.
  Random::Seed(7);
  std::set<std::string> seen;
  for (int i = 0; i < 300; ++i) {
    lm.RandomText();
    seen.insert(lm.TipText->text());
  }
  EXPECT_EQ(seen.size(), 10u);
}

TEST_F(Loading, TheFirstScreenStaysInChargeAndItsMusicIgnoresThePause) {
  World w;
  w.Build([&] { scenes::BuildLoadingScreen(w); });
  LoadingManager* first = LoadingManager::GMLoad.get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject().kept());
  ASSERT_TRUE(first->LoadingMusic);
  EXPECT_TRUE(first->LoadingMusic->ignoreListenerPause);
  EXPECT_TRUE(first->LoadingMusic->ignoreListenerVolume);
  ASSERT_TRUE(first->LoadingAnim);
  w.Build([&] { scenes::BuildLoadingScreen(w); });
  w.Frame();
  EXPECT_EQ(LoadingManager::GMLoad.get(), first);
  EXPECT_EQ(w.FindObjectsOfType<LoadingManager>().size(), 1u);
}

}  // namespace
}  // namespace krl

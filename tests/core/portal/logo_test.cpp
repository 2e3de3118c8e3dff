// The logo screen: started from the scene after the portal, it loads the main menu directly on a
// real-time wait, lifts the listener back up, and is gone once the main menu has removed it.
#include <gtest/gtest.h>

#include "PortalFixture.h"
#include "core/LoadingManager.h"
#include "core/LogoScreen.h"
#include "support/SceneScope.h"

namespace krl {
namespace {

class Logo : public PortalTest {};

TEST_F(Logo, TheMainMenuEndsTheLogoScreenAndRemovesItThreeSecondsLater) {
  World w;
  ASSERT_TRUE(w.LoadSceneNow("StartUp"));
  w.Frame();
  LogoScreen* logo = LogoScreen::LogoLoad.get();
  ASSERT_NE(logo, nullptr);
  EXPECT_TRUE(logo->gameObject().kept());
  // What the portal loads: its clip starts the logo screen toward the main menu.
  ASSERT_TRUE(w.LoadSceneNow("MainMenuStarter"));
  ASSERT_TRUE(RunUntil(
      w, [&] { return logo->LoadIn; }, 2));
  EXPECT_EQ(logo->SceneName, "MainMenu");
  ASSERT_TRUE(RunUntil(
      w, [&] { return w.sceneName() == "MainMenu"; }, 5));
  w.Frame();
  EXPECT_FALSE(logo->LoadIn);
  EXPECT_FALSE(logo->ThisCam->activeSelf());
  EXPECT_EQ(Lines("clip", "LogoScreen LogoScreenOut"), 1);
  // The removal counts real time: it comes while the game is frozen.
  w.SetTimeScale(0);
  const double ended = w.time.realTime;
  ASSERT_TRUE(RunUntil(
      w, [&] { return !LogoScreen::LogoLoad; }, 5));
  EXPECT_NEAR(w.time.realTime - ended, 3.0, 0.05);
  w.Frame();
  EXPECT_EQ(w.Find("LogoScreen"), nullptr);
  EXPECT_FALSE(LogoScreen::LogoLoad);

  // A later visit through the loading screen ends only the loading screen.
  w.SetTimeScale(1);
  LoadingManager::GMLoad->StartAnim("MainMenu");
  ASSERT_TRUE(RunUntil(w, [&] { return Loads("MainMenu") == 2; }));
  w.RunFrames(5);
  EXPECT_EQ(Lines("clip", "LogoScreen LogoScreenOut"), 1);
  EXPECT_EQ(Lines("clip", "LoadingScreen LoadingOut"), 1);
}

TEST_F(Logo, TheTargetLoadsOneSecondOfRealTimeAfterTheViewIsCovered) {
  test::SceneScope scenes;
  scenes.Add("PortalTestHolder", [](World& w) { w.CreateObject("TCamHolder"); });
  World w;
  ASSERT_TRUE(w.LoadSceneNow("StartUp"));
  ASSERT_TRUE(w.LoadSceneNow("PortalTestHolder"));
  w.Frame();
  LogoScreen& logo = *LogoScreen::LogoLoad;
  logo.SceneName = "MainMenu";
  logo.LoadIn = true;
  w.SetTimeScale(0);
  logo.StartLoading();
  const double covered = w.time.realTime;
  EXPECT_TRUE(logo.ThisCam->activeSelf());
  EXPECT_EQ(w.Find("TCamHolder"), nullptr);  // switched off
  ASSERT_TRUE(RunUntil(
      w, [&] { return w.sceneName() == "MainMenu"; }, 3));
  EXPECT_NEAR(w.time.realTime - covered, 1.0, 1.5 / 30);
  EXPECT_EQ(Lines("scene", "loaded LoadEmpty"), 0);  // straight to the target
}

TEST_F(Logo, AnUnregisteredTargetIsRefusedOrGivenUpAndTheViewUncovered) {
  test::SceneScope scenes;
  scenes.Add("PortalTestHolder", [](World& w) { w.CreateObject("TCamHolder"); });
  World w;
  ASSERT_TRUE(w.LoadSceneNow("StartUp"));
  ASSERT_TRUE(w.LoadSceneNow("PortalTestHolder"));
  w.Frame();
  LogoScreen& logo = *LogoScreen::LogoLoad;
  GameObject* holder = w.Find("TCamHolder");
  ASSERT_NE(holder, nullptr);
  logo.StartAnim("Nowhere");
  EXPECT_FALSE(logo.LoadIn);
  EXPECT_EQ(Lines("clip", "LogoScreen LogoScreen"), 0);
  EXPECT_EQ(Lines("log",
                  "logo screen: scene \"Nowhere\" is not in the registry; staying in "
                  "\"PortalTestHolder\""),
            1);
  // Covered already when the target turns out missing: given up, the view uncovered.
  logo.SceneName = "Nowhere";
  logo.LoadIn = true;
  logo.StartLoading();
  ASSERT_FALSE(holder->activeSelf());
  w.RunFor(1.5);
  EXPECT_EQ(Lines("log",
                  "logo screen: scene \"Nowhere\" is not in the registry; the change of scene is "
                  "given up in \"PortalTestHolder\""),
            1);
  EXPECT_FALSE(logo.LoadIn);
  EXPECT_FALSE(logo.ThisCam->activeSelf());
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_EQ(w.sceneName(), "PortalTestHolder");
  logo.StartAnim("MainMenu");
  ASSERT_TRUE(RunUntil(
      w, [&] { return w.sceneName() == "MainMenu"; }, 5));
}

TEST_F(Logo, TheListenerFadesHalfAsFastAndRisesTowardFull) {
  const float dt = 1.0f / 30.0f;
  struct Case {
    const char* name;
    bool loadIn;
    float before, after;
  } cases[] = {
      {"showing", true, 1.0f, 1.0f - dt},
      {"showing, quiet enough", true, 0.01f, 0.01f},
      {"showing, just above", true, 0.0101f, 0.0101f * (1 - dt)},
      {"idle, low", false, 0.5f, 0.5f + 0.5f * 0.4f * dt},
      {"idle, loud enough", false, 0.99f, 0.99f},
  };
  World w;
  LogoScreen* logo = nullptr;
  w.Build([&] {
    GameObject& go = w.CreateObject("LogoScreen");
    go.AddComponent<Animation>();
    logo = &go.AddComponent<LogoScreen>();
  });
  w.Frame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    logo->LoadIn = c.loadIn;
    AudioListener::SetVolume(c.before);
    w.Frame();
    EXPECT_NEAR(AudioListener::volume(), c.after, 1e-6);
  }
  // A second logo screen removes itself; the handle keeps the first.
  w.Build([&] { w.CreateObject("LogoScreen").AddComponent<LogoScreen>(); });
  w.Frame();
  EXPECT_EQ(LogoScreen::LogoLoad.get(), logo);
  EXPECT_EQ(w.FindObjectsOfType<LogoScreen>().size(), 1u);
}

}  // namespace
}  // namespace krl

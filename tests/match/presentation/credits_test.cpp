// The credits roll after the champion scene: the sound paused but for the credits music, the
// skip opened by the roll, the champion hidden, and one change of scene to the main menu between
// the roll's own return and the skip, in either order.
#include "match/Credits.h"

#include <gtest/gtest.h>

#include "PresentationWorld.h"

namespace krl::presentationtest {
namespace {

class CreditsRoll : public PresentationWorld {
 protected:
  Credits* credits = nullptr;
  Animator* roll = nullptr;
  AudioSource* music = nullptr;

  // The roll's events: the sound cut at 0.5 s, the skip open at 2 s, the champion gone at 3 s,
  // the return at 10 s.
  void BeforeAwake() override {
    gm->HasCredits = true;
    gm->SkipCreditsButtonTouched = true;  // as the director's scene start leaves it
    GameObject& go = w.CreateObject("Credits");
    auto clip = AnimationClip::Make("CreditsRoll", 12.0f);
    clip->AddEvent(0.5f, "CutAudio")
        .AddEvent(2.0f, "MakeCreditSkipAvailable")
        .AddEvent(3.0f, "Deactivate")
        .AddEvent(10.0f, "LoadMainMenu");
    auto ctrl = std::make_shared<AnimatorController>("Credits");
    ctrl->AddState("CreditsRoll", clip);
    ctrl->defaultState = "CreditsRoll";
    roll = &go.AddComponent<Animator>();
    roll->SetController(ctrl);
    roll->SetEnabled(false);
    credits = &go.AddComponent<Credits>();
    credits->iRoboIdle = &Idle("iRobot").gameObject();
    credits->GM1 = gm;
    Idle("iRobot").CreditsAC = roll;
    Idle("iRobot").gameObject().SetActive(true);
    GameObject& m = w.CreateObject("CreditsMusic");
    music = &m.AddComponent<AudioSource>(AudioClip::Create("CreditsMusic", 60.0f));
    music->ignoreListenerPause = true;
    gm->CreditsMusic = music;
  }

  void StartRoll() {
    w.Frame();
    music->Play();
    sm->Cheer1->Play();
    Idle("iRobot").StartCredits();  // the champion's clip event
  }
  void RunToMenu() {
    ASSERT_TRUE(w.RunUntil([&] { return Loads("MainMenu") == 1; }, 20));
    w.RunFor(3);
  }
  // The loading screen refused a second change while one ran.
  static int RefusedLoads() { return Lines("log", "loading screen: already loading"); }
};

TEST_F(CreditsRoll, TheRollCutsTheSoundOpensItsSkipAndReturnsToTheMenuOnce) {
  StartRoll();
  EXPECT_TRUE(roll->enabled());
  w.RunFor(0.6);
  EXPECT_TRUE(AudioListener::pause());
  const float musicAt = music->time(), cheerAt = sm->Cheer1->time();
  w.RunFor(0.5);
  EXPECT_GT(music->time(), musicAt);  // the credits music ignores the pause
  EXPECT_EQ(sm->Cheer1->time(), cheerAt);

  // Before the roll opens the skip, a press does nothing.
  PressSelect();
  EXPECT_TRUE(gm->SkipCreditsButtonTouched);
  EXPECT_EQ(Lines("sound", "SelectFx"), 0);
  EXPECT_FALSE(LoadingManager::GMLoad->LoadIn);
  w.RunFor(1.0);
  EXPECT_FALSE(gm->SkipCreditsButtonTouched);
  w.RunFor(1.0);
  EXPECT_FALSE(Idle("iRobot").gameObject().activeSelf());

  // The roll's own return closes the skip: a press during the load asks for nothing.
  w.RunFor(7.0);
  EXPECT_TRUE(LoadingManager::GMLoad->LoadIn);
  EXPECT_TRUE(gm->SkipCreditsButtonTouched);
  PressSelect();
  EXPECT_EQ(Lines("sound", "SelectFx"), 0);
  RunToMenu();
  EXPECT_EQ(Loads("MainMenu"), 1);
  EXPECT_EQ(Lines("clip", "LoadingScreen LoadingIn"), 1);
  EXPECT_EQ(RefusedLoads(), 0);
  EXPECT_FALSE(AudioListener::pause());  // the empty scene released it
}

TEST_F(CreditsRoll, AfterASkipTheRollNeitherReturnsNorOpensItsSkipAgain) {
  StartRoll();
  w.RunFor(2.5);
  PressSelect();
  EXPECT_EQ(Lines("sound", "SelectFx"), 1);
  EXPECT_TRUE(LoadingManager::GMLoad->LoadIn);
  EXPECT_TRUE(gm->SkipCreditsButtonTouched);

  // The roll's events while the game already leaves.
  credits->MakeCreditSkipAvailable();
  EXPECT_TRUE(gm->SkipCreditsButtonTouched);
  credits->LoadMainMenu();
  PressSelect();
  EXPECT_EQ(Lines("sound", "SelectFx"), 1);
  RunToMenu();
  EXPECT_EQ(Loads("MainMenu"), 1);
  EXPECT_EQ(Lines("clip", "LoadingScreen LoadingIn"), 1);
  EXPECT_EQ(RefusedLoads(), 0);
}

// The skip opened, and the game already leaving by another way (the results' return): a press
// neither sounds nor asks the loading screen for a second change.
TEST_F(CreditsRoll, TheSkipDoesNotActWhileTheLoadingScreenIsAlreadyLoading) {
  StartRoll();
  w.RunFor(2.5);
  ASSERT_FALSE(gm->SkipCreditsButtonTouched);
  LoadingManager::GMLoad->StartAnim("MainMenu");
  w.Frame();
  PressSelect();
  EXPECT_EQ(Lines("sound", "SelectFx"), 0);
  RunToMenu();
  EXPECT_EQ(Loads("MainMenu"), 1);
  EXPECT_EQ(RefusedLoads(), 0);
}

}  // namespace
}  // namespace krl::presentationtest

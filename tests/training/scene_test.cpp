// The scene "TrainingCenter" as the game loads it: its data binds and validates, and the director's
// start writes the clock, the band, the running session, the player displays, ends the loading
// screen and places the HUD for the screen's shape.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/SaveText.h"
#include "core/UserPref.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Screen.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/services/SimulatedGameServices.h"
#include "platform/store/DataFolder.h"
#include "platform/text/Utf8.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PortalScene.h"
#include "scenes/SceneValidator.h"
#include "scenes/Scenes.h"
#include "scenes/TrainingCenterScene.h"
#include "support/CloudCopy.h"
#include "support/DataFolderTest.h"
#include "support/SceneScope.h"
#include "support/TempFolder.h"
#include "training/TCGM.h"
#include "training/TrainingResultPannl.h"

namespace krl {
namespace {

// Loads the real training scene through the loading screen and checks what the director's start
// has written to the clock, texts, bars and HUD. SetUp registers the scenes, and the scene's
// builder gathers binding and validation problems in problems_. Load then sets the screen and the
// player record, starts the change from "Desk", waits for the manager object and reports those
// problems as failures. The reference it returns belongs to world_ and is good only while that
// world lives.
class TrainingScene : public test::DataFolderTest {
 protected:
  TrainingScene() : DataFolderTest("krl-training-scene") {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DataFolderTest::SetUp());
    scenes_.Add("Desk", [](World&) {});
    scenes_.Add(LoadingManager::kEmptyScene,
                [](World& w) { scenes::BuildDefinition(w, scenes::LoadEmptyScene()); });
    // Problems are collected instead of failed on the spot, since the builder runs later, inside
    // the scene change. Instantiate's list replaces the old contents and the validator's findings
    // are added to it.
    scenes_.Add("TrainingCenter", [this](World& w) {
      problems_ = scenes::Instantiate(w, scenes::TrainingCenterScene());
      for (std::string& p : scenes::ValidateScene(w)) problems_.push_back(std::move(p));
    });
  }
  void TearDown() override {
    // The world goes first, so its objects are destroyed while the game services are still
    // installed.
    world_.reset();
    GameServices::Install(nullptr);
  }

  // Loads the scene through the loading screen from the main menu's place, as the desk does.
  TCGM& Load(int tcnum, int width = 1920, int height = 1080) {
    // The size must be set before the scene loads, because the director's start places the HUD by
    // the screen's shape at that moment.
    Screen::SetSize(width, height);
    world_ = std::make_unique<World>();
    World& w = *world_;
    w.Build([&] {
      // The kept objects come first because UserPref::control, written just below, must exist
      // before the scene is loaded and reads the record.
      scenes::BuildKeptObjects(w);
      scenes::BuildLoadingScreen(w);
    });
    UserPref& r = *UserPref::control;
    r.TCnum = tcnum;
    r.UserName = "Kat";
    r.UserLevel = 7;
    r.UserWealth = 12500;
    EXPECT_TRUE(w.LoadSceneNow("Desk"));
    LoadingManager::GMLoad->StartAnim("TrainingCenter");
    EXPECT_TRUE(LoadingManager::GMLoad->LoadIn);
    // The manager exists only in the new scene, so finding it marks the change as done; the limit
    // of 10 s keeps a stuck load from running for ever. The extra frame afterwards lets the start
    // take effect.
    EXPECT_TRUE(w.RunUntil([&] { return w.Find("GameManager") != nullptr; }, 10.0));
    w.Frame();
    for (const std::string& p : problems_) ADD_FAILURE() << p;
    return *w.Find("GameManager")->GetComponent<TCGM>();
  }
  static std::string TextOf(const Ref<TextMesh>& t) { return t ? t->text() : "<none>"; }
  float X(const char* path) { return world_->Find(path)->transform().localPosition.x; }

  test::SceneScope scenes_;
  std::vector<std::string> problems_;
  std::unique_ptr<World> world_;
};

TEST_F(TrainingScene, TheDirectorsStart) {
  TCGM& gm = Load(14);
  EXPECT_EQ(gm.RunningSession(), 14);
  EXPECT_EQ(gm.Difficaulty, "Normal");
  EXPECT_FLOAT_EQ(gm.multiplyer, 1.15f);
  EXPECT_EQ(TextOf(gm.TimerText), "0:15") << "the session's clock over the start's 3:00";
  EXPECT_EQ(TextOf(gm.ObjectiveText), "1/3");
  EXPECT_EQ(TextOf(gm.DoText), "Landed");
  EXPECT_EQ(TextOf(gm.DontNum), "0/3");
  EXPECT_EQ(TextOf(gm.TrainingDetail), TextOf(gm.TrainingDetailCurrent));
  EXPECT_EQ(TextOf(gm.WeekText), "1st Week");
  EXPECT_EQ(TextOf(gm.UserName2), "Kat");
  EXPECT_EQ(TextOf(gm.LvLNum1), "7");
  EXPECT_EQ(TextOf(gm.UserWealth2), "@12,500");
  EXPECT_FALSE(LoadingManager::GMLoad->LoadIn) << "the loading screen is ended";
  EXPECT_FALSE(LoadingManager::GMLoad->changing());
  // The start's look-ups.
  ASSERT_TRUE(gm.GPAC);
  EXPECT_EQ(gm.ResultPannel->gameObject().name, "ResultPannelNew");
  ASSERT_TRUE(gm.TCResult);
  EXPECT_EQ(gm.TCResult->gameManager.get(), &gm);
  EXPECT_TRUE(gm.PlayerSTAFlash && gm.CPUSTAFlash && gm.orthoCam);
  EXPECT_EQ(gm.JoystickTrans.get(), &gm.JoystickButton->transform());
  EXPECT_TRUE(gm.ActionUITimerAnim->enabled());
  // A 16:9 screen is narrower than 2:1: the HUD holders move in.
  EXPECT_FLOAT_EQ(X("PBH"), 0.3f);
  // 1920 / 1080 is about 1.78, below 2. Against the wide-screen test's values, PBH and CPH go from
  // 0.5 to 0.3, JYHolder from 0 to 0.1 and Buttons from 0 to -0.1.
  EXPECT_FLOAT_EQ(X("CPH"), 0.3f);
  EXPECT_FLOAT_EQ(X("JYHolder"), 0.1f);
  EXPECT_FLOAT_EQ(X("Buttons"), -0.1f);
}

// A first cloud read tried again may land during a session: the HUD's and the panel's figures
// show the copy it applies at once.
TEST_F(TrainingScene, ACloudCopyReadDuringASessionIsShownAtOnce) {
  TCGM& gm = Load(14);
  World& w = *world_;
  // Confirms that the old name is on display first; otherwise the later "Bo" would not prove a
  // refresh.
  ASSERT_EQ(TextOf(gm.UserName1), "Kat");
  // A separate record that serves only as the source of the cloud copy; the running game keeps its
  // own in UserPref::control.
  UserPref donor;
  donor.UserName = "Bo";
  donor.UserLevel = 4;
  donor.UserWealth = 3300;
  ASSERT_NO_FATAL_FAILURE(test::LandCloudCopy(w, donor));
  w.Frame();
  for (const Ref<TextMesh>* name : {&gm.UserName1, &gm.UserName2}) EXPECT_EQ(TextOf(*name), "Bo");
  for (const Ref<TextMesh>* level : {&gm.LvLNum1, &gm.LvLNum2}) EXPECT_EQ(TextOf(*level), "4");
  for (const Ref<TextMesh>* credits : {&gm.UserWealth1, &gm.UserWealth2})
    EXPECT_EQ(TextOf(*credits), "@3,300");
}

// Session 6's lessons turn their pages with NEXT: it stands (session 9, below, has none).
TEST_F(TrainingScene, TheNextButtonStandsWhereItTurnsPages) {
  TCGM& gm = Load(6);
  EXPECT_TRUE(gm.NextButton->gameObject().activeSelf());
}

TEST_F(TrainingScene, AWideScreenKeepsTheHudAndSessionNineSetsItsBars) {
  // 2400 / 1080 is about 2.22, above the 2:1 limit, so the holders keep their places at 0.5 and 0.
  TCGM& gm = Load(9, 2400, 1080);
  EXPECT_EQ(gm.Difficaulty, "Easy");
  EXPECT_EQ(TextOf(gm.TimerText), "N/A") << "an untimed session's clock, from its first step";
  EXPECT_EQ(TextOf(gm.ObjectiveText), "8/9");
  EXPECT_FALSE(gm.ActionUITimerAnim->enabled());
  EXPECT_FALSE(gm.GrabUITimerAnim->enabled());
  // Three quarters of a scale of 1.2, which is 0.9.
  EXPECT_FLOAT_EQ(gm.PlayerHealth->localScale.x, 1.2f * 0.75f);
  EXPECT_TRUE(gm.PlayerSTAFlash->IsPlaying("StaminaFlash"));
  EXPECT_FLOAT_EQ(X("PBH"), 0.5f);
  EXPECT_FLOAT_EQ(X("CPH"), 0.5f);
  EXPECT_FLOAT_EQ(X("JYHolder"), 0.0f);
  EXPECT_FLOAT_EQ(X("Buttons"), 0.0f);
  EXPECT_FALSE(gm.NextButton->gameObject().activeSelf()) << "no page to turn in session 9";
  // The screen size is shared by the whole process and outlives this test, so the usual shape is
  // put back for tests that do not set their own.
  Screen::SetSize(1920, 1080);
}

}  // namespace
}  // namespace krl

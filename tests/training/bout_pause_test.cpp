// The training pause menu at time scale 0: its availability, resume, the question, the keys, the
// axis and swipes.
#include <gtest/gtest.h>

#include "bout_world.h"

namespace krl::test {
namespace {

class BoutPause : public BoutWorld {
 protected:
  // The bout paused by the director and the menu's opening clip's wait run out.
  void Pause() {
    Fight();
    gm_->Paused = true;
    gm_->PauseMenuIn();
    ASSERT_FLOAT_EQ(world_->time.timeScale, 0.0f);
    pm_->StartRoutine("WaitMakeAvailable");
    Seconds(1.1);
  }
  void Axis(float v) {
    InputSystem::Get().SetAxis("Vertical", v);
    world_->Frame();
  }
  void Swipe(ScreenPoint from, ScreenPoint to) {
    InputSystem::Get().TouchEvent(0, TouchPhase::Began, from);
    world_->Frame();
    InputSystem::Get().TouchEvent(0, TouchPhase::Ended, to);
    world_->Frame();
    world_->Frame();
  }
};

TEST_F(BoutPause, TheMenuBecomesAvailableInRealTimeAndResumes) {
  Build(11);
  Pause();
  EXPECT_TRUE(pm_->Available) << "the availability wait runs while the game's time stands still";
  Tap(InputManager::GM->select());  // Resume
  EXPECT_FALSE(pm_->Available || pm_->AtMenu);
  EXPECT_EQ(gm_->PauseMenu->currentStateName(), "PauseMenuOut");
  Seconds(0.4);
  EXPECT_TRUE(gm_->Paused);
  Seconds(0.2);
  EXPECT_FALSE(gm_->Paused);
  EXPECT_TRUE(gm_->ResumeTime);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(cam_->DoTimeScale);
  EXPECT_EQ(gpac_->currentStateName(), "GPFadeIn");
  gm_->PlayTimeTrue();  // the HUD's play event
  EXPECT_TRUE(gm_->PlayTime);
  EXPECT_FLOAT_EQ(world_->time.timeScale, 1.0f);
}

// The select that resumed was let go while the menu was closed; the next pause still takes the
// first select.
TEST_F(BoutPause, TheFirstSelectAfterAResumeActsAtTheNextPause) {
  Build(11);
  Pause();
  InputSystem::Get().PressKey(InputManager::GM->select());  // Resume
  world_->Frame();
  ASSERT_FALSE(pm_->Available);
  Seconds(0.6);
  InputSystem::Get().ReleaseKey(InputManager::GM->select());
  world_->Frame();
  gm_->PlayTimeTrue();
  ASSERT_TRUE(gm_->PlayTime);
  Pause();
  ASSERT_TRUE(pm_->Available);
  Tap(InputManager::GM->select());
  EXPECT_FALSE(pm_->Available) << "the first select resumes again";
}

TEST_F(BoutPause, TheAxisMovesOncePerPushAfterAReturnToRest) {
  Build(11);
  InputSystem::Get().SetAxis("Vertical", -1.0f);  // held down as the menu opens
  Pause();
  Axis(-1.0f);
  EXPECT_TRUE(pm_->OnResumeIndex) << "the first pause needs the stick back at rest first";
  Axis(0.0f);
  Axis(-1.0f);
  Axis(-1.0f);
  EXPECT_TRUE(pm_->OnTryAgainIndex);
  Axis(0.0f);
  Axis(-1.0f);
  Axis(0.0f);
  Axis(-1.0f);
  EXPECT_TRUE(pm_->OnMainMenuIndex) << "the list stops at its end";
  EXPECT_FALSE(pm_->OnTryAgainIndex);
}

TEST_F(BoutPause, QuestionsOpenOnCancelAndMainMenuLoadsAtOnce) {
  Build(11);
  world_->Build([&] { pm_->QestioneText = Text(*world_, "Question"); });
  Pause();
  pm_->MoveDown();
  pm_->SelectQ();
  EXPECT_TRUE(pm_->AtQuestion && pm_->OnCancel && !pm_->OnAccept);
  EXPECT_EQ(TextOf(pm_->QestioneText),
            "Are you sure you want to try your Current training Session Again?");
  pm_->SelectQ();  // cancel
  EXPECT_TRUE(pm_->AtMenu && pm_->OnTryAgainIndex);
  pm_->MoveDown();
  pm_->SelectQ();
  pm_->MoveUp();
  EXPECT_TRUE(pm_->OnAccept);
  pm_->SelectQ();
  EXPECT_FALSE(pm_->Available);
  world_->Frame();
  EXPECT_EQ(world_->sceneName(), "MainMenu");
}

TEST_F(BoutPause, OnlyQuickLongVerticalSwipesMove) {
  Build(11);
  Pause();
  Swipe({500, 500}, {500, 470});  // 30 px down
  EXPECT_TRUE(pm_->OnTryAgainIndex);
  Swipe({500, 500}, {500, 525});  // 25 px: too short
  Swipe({500, 500}, {540, 470});  // more across than down
  EXPECT_TRUE(pm_->OnTryAgainIndex);
  Swipe({500, 500}, {500, 560});
  EXPECT_TRUE(pm_->OnResumeIndex);
}

}  // namespace
}  // namespace krl::test

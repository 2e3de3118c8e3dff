// The pause menu: opening it stops time and the arena's audio; the panel is driven by the axis,
// the select binding, taps and swipes while time stands still, and its exits wait in real time:
// resume (the fight goes on at the HUD's cue), retry (the match starts again) and the main menu.
#include <gtest/gtest.h>

#include <string>

#include "FlowWorld.h"

namespace krl::flowtest {
namespace {

using Access = GameManagerTestAccess;

class Pause : public FlowWorld {
 protected:
  // Round 2 live, with the names on the HUD.
  void Live() {
    InRound(2);
    gm->RoundText->SetText("2nd");
    gm->PlayTime = true;
    player->Playable = true;
    cpu->Playable = true;
    gm->RoundTimer = 80.0f;
  }
  // As the pause binding or button does it, then until the panel's clip makes it available.
  void OpenPause() {
    gm->Paused = true;
    gm->PauseMenuIn();
    w->RunFor(0.6);
    ASSERT_TRUE(pm->Available);
  }
  int Row() const {
    return (pm->OnResumeIndex ? 1 : 0) + (pm->OnTryAgainIndex ? 2 : 0) +
           (pm->OnMainMenuIndex ? 4 : 0);
  }
  static constexpr int kResume = 1, kTryAgain = 2, kMainMenu = 4;
};

TEST_F(Pause, OpeningStopsTimeAndTheAudioAndFillsThePanel) {
  Build();
  Live();
  gm->Paused = true;
  gm->PauseMenuIn();
  EXPECT_FALSE(gm->PlayTime);
  EXPECT_FALSE(player->Playable);
  EXPECT_FALSE(cpu->Playable);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_FALSE(ct->DoTimeScale);
  EXPECT_EQ(Lines("clip", "GamePlayMenu GPFadeOut"), 1);
  EXPECT_EQ(Lines("clip", "PauseMenu PauseMenuIn"), 1);
  EXPECT_EQ(gm->PMPlayerName->text(), "iRobo");
  EXPECT_EQ(gm->PMCPUName->text(), "Buster");
  EXPECT_EQ(gm->PMRoundText->text(), "2nd Round");
  EXPECT_EQ(Row(), kResume);
  EXPECT_FLOAT_EQ(pm->BlueBG->localPosition.y, kResumeRow.y);
  EXPECT_EQ(Access::PM(*gm).get(), pm);

  // Input waits for the panel's clip; the clock and the sounds stand still meanwhile.
  InputSystem::Get().TapKey(kSelect);
  w->RunFrames(3);
  EXPECT_EQ(Lines("clip", "PauseMenu PauseMenuOut"), 0);
  w->RunFor(0.5);
  EXPECT_TRUE(pm->Available);
  w->RunFor(5.0);
  EXPECT_FLOAT_EQ(gm->RoundTimer, 80.0f);
  // The panel's own sounds are heard through the pause.
  EXPECT_TRUE(pm->SelectFx->ignoreListenerPause);
  EXPECT_TRUE(pm->IndexFx1->ignoreListenerVolume);
}

TEST_F(Pause, ResumeWaitsHalfASecondOfRealTimeAndTheHudsCueResumesAtOnce) {
  Build();
  Live();
  OpenPause();
  PressSelect();
  EXPECT_FALSE(pm->Available);
  EXPECT_EQ(Lines("clip", "PauseMenu PauseMenuOut"), 1);
  EXPECT_EQ(Lines("clip", "GamePlayMenu GPFadeIn"), 0);
  w->RunFor(0.5);
  // The director ends the pause; the HUD fades in and its cue makes the fight live at once.
  EXPECT_EQ(Lines("clip", "GamePlayMenu GPFadeIn"), 1);
  EXPECT_FALSE(gm->Paused);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(ct->DoTimeScale);
  EXPECT_FALSE(gm->PlayTime);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(gm->RoundTimer, 80.0f);
  w->RunFor(0.5);
  EXPECT_TRUE(gm->PlayTime);
  EXPECT_TRUE(player->Playable);
  EXPECT_FALSE(gm->ResumeTime);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_GT(gm->RoundTimer, 79.8f);  // no half-second start delay
  w->RunFor(1.0);
  EXPECT_LT(gm->RoundTimer, 79.5f);
}

TEST_F(Pause, TheAxisMovesOneRowPerPushAndTheQuestionOpensOnCancel) {
  Build();
  Live();
  OpenPause();
  AxisStep(-1.0f);
  EXPECT_EQ(Row(), kTryAgain);
  EXPECT_FLOAT_EQ(pm->BlueBG->localPosition.y, kTryAgainRow.y);
  // Held down, the axis moves once.
  InputSystem::Get().SetAxis("Vertical", -1.0f);
  w->RunFrames(5);
  EXPECT_EQ(Row(), kMainMenu);
  InputSystem::Get().SetAxis("Vertical", 0.0f);
  w->Frame();
  AxisStep(-1.0f);
  EXPECT_EQ(Row(), kMainMenu);  // nothing below the last row
  AxisStep(1.0f);
  AxisStep(1.0f);
  AxisStep(1.0f);
  EXPECT_EQ(Row(), kResume);
  EXPECT_EQ(Lines("sound", "IndexFx1 IndexFx1"), 6);

  AxisStep(-1.0f);
  PressSelect();
  EXPECT_TRUE(pm->AtQuestion);
  EXPECT_EQ(pm->QestioneText->text(), "Are you sure you want to restart your current match?");
  EXPECT_TRUE(pm->OnCancelAnswer());
  EXPECT_TRUE(pm->BlueBGCancel->activeSelf());
  EXPECT_FALSE(pm->BlueBGAccept->activeSelf());
  EXPECT_EQ(Lines("clip", "PauseMenu PMQIn"), 1);
  // Select at once cancels, back to the row that was highlighted.
  PressSelect();
  EXPECT_FALSE(pm->AtQuestion);
  EXPECT_TRUE(pm->AtMenu);
  EXPECT_EQ(Row(), kTryAgain);
  EXPECT_EQ(Lines("clip", "PauseMenu PMQOut"), 1);
  // Up and down between the answers.
  AxisStep(-1.0f);
  PressSelect();
  EXPECT_EQ(pm->QestioneText->text(), "Are you sure you want to go Back to Main Menu?");
  AxisStep(1.0f);
  EXPECT_TRUE(pm->OnAcceptAnswer());
  EXPECT_TRUE(pm->BlueBGAccept->activeSelf());
  AxisStep(-1.0f);
  EXPECT_TRUE(pm->OnCancelAnswer());
  EXPECT_TRUE(gm->Paused);
}

TEST_F(Pause, ARetryRestartsTheMatchAfterASecondOfRealTimeAndTheNextPauseStartsOnResume) {
  Build();
  Live();
  gm->iROPoints = 40;
  OpenPause();
  AxisStep(-1.0f);
  PressSelect();
  AxisStep(1.0f);
  PressSelect();  // accept
  EXPECT_FALSE(pm->Available);
  EXPECT_FALSE(pm->AtMenu);
  EXPECT_FALSE(pm->AtQuestion);
  EXPECT_EQ(Lines("clip", "PauseMenu PauseMenuQOut"), 1);
  EXPECT_TRUE(loading->AudioOut);
  w->RunFor(0.9);
  EXPECT_EQ(gm->RoundCounter, 2);
  w->RunFor(0.2);
  EXPECT_EQ(gm->RoundCounter, 1);
  EXPECT_EQ(gm->RoundText->text(), "1st");
  EXPECT_EQ(gm->iROPoints, 0);
  EXPECT_FALSE(gm->Paused);
  EXPECT_FALSE(loading->AudioOut);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(cpuAnim->IsPlaying("Intro"));

  // The scene's round-start cue after the retry starts round 1 with its half-second delay.
  gpac->Play("GPFadeIn");
  w->RunFor(0.6);
  EXPECT_FALSE(gm->PlayTime);
  w->RunFor(0.5);
  EXPECT_TRUE(gm->PlayTime);

  // The next pause opens on resume alone: select resumes, it does not restart again.
  OpenPause();
  EXPECT_EQ(Row(), kResume);
  EXPECT_FALSE(pm->OnTryAgainIndex);
  PressSelect();
  EXPECT_EQ(Lines("clip", "PauseMenu PauseMenuOut"), 1);
  EXPECT_EQ(Lines("clip", "PauseMenu PMQIn"), 1);  // no question this time
  AxisStep(-1.0f);                                 // unavailable now: no move
  EXPECT_EQ(Row(), kResume);
  w->RunFor(1.5);
  EXPECT_EQ(gm->RoundCounter, 1);
  EXPECT_TRUE(gm->PlayTime);
}

TEST_F(Pause, TheMainMenuExitLoadsTheMenuAndWritesNothing) {
  Build({.career = true});
  record->MCWin = true;
  record->UserCurrentPH = 66.0f;
  record->UpcomingFighter = "Buster";
  Live();
  OpenPause();
  Tap(kMainMenuRow);  // a tap on a row selects it at once: the question
  EXPECT_TRUE(pm->AtQuestion);
  EXPECT_EQ(Row(), kMainMenu);
  EXPECT_FLOAT_EQ(pm->BlueBG->localPosition.y, kMainMenuRow.y);
  Tap(kAccept);
  EXPECT_FALSE(pm->Available);
  EXPECT_EQ(Lines("clip", "PauseMenu PMQOut"), 1);
  EXPECT_TRUE(loading->changing());
  EXPECT_EQ(loading->SceneName, "MainMenu");
  EXPECT_FALSE(record->MatchIsDone);
  EXPECT_TRUE(record->MCWin);
  EXPECT_FLOAT_EQ(record->UserCurrentPH, 66.0f);
  EXPECT_EQ(record->UpcomingFighter, "Buster");
  // Further taps ask for nothing more.
  Tap(kAccept);
  Tap(kResumeRow);
  EXPECT_EQ(Lines("clip", "PauseMenu PauseMenuOut"), 0);
  EXPECT_EQ(Lines("log", "already loading"), 0);
}

TEST_F(Pause, TapsAndSwipes) {
  Build();
  Live();
  OpenPause();
  // A tap on try again opens its question; a tap on cancel answers at once.
  Tap(kTryAgainRow);
  EXPECT_TRUE(pm->AtQuestion);
  Tap(kCancel);
  EXPECT_FALSE(pm->AtQuestion);
  EXPECT_EQ(Row(), kTryAgain);
  // A row button does nothing at the question; the select button acts on the highlighted row.
  Tap(kSelectButton);
  EXPECT_TRUE(pm->AtQuestion);
  Tap(kResumeRow);
  EXPECT_TRUE(pm->AtQuestion);
  Tap(kCancel);

  // Swipes on the first touch: mostly vertical and longer than 25 pixels, whatever their length
  // in real time (the game clock stands still).
  auto swipe = [&](ScreenPoint from, ScreenPoint to) {
    InputSystem::Get().TouchEvent(0, TouchPhase::Began, from);
    w->Frame();
    w->RunFor(1.0);
    InputSystem::Get().TouchEvent(0, TouchPhase::Moved, to);
    w->Frame();
    InputSystem::Get().TouchEvent(0, TouchPhase::Ended, to);
    w->Frame();
    w->Frame();
  };
  const ScreenPoint a = Pixel(kSwipeArea);
  swipe(a, {a.x, a.y - 60.0f});  // down
  EXPECT_EQ(Row(), kMainMenu);
  swipe(a, {a.x + 10.0f, a.y + 20.0f});  // too short
  EXPECT_EQ(Row(), kMainMenu);
  swipe(a, {a.x + 80.0f, a.y + 60.0f});  // mostly sideways
  EXPECT_EQ(Row(), kMainMenu);
  swipe(a, {a.x, a.y + 60.0f});  // up
  EXPECT_EQ(Row(), kTryAgain);

  // A tap on the resume row resumes at once.
  Tap(kResumeRow);
  EXPECT_EQ(Lines("clip", "PauseMenu PauseMenuOut"), 1);
  EXPECT_FALSE(pm->Available);
}

TEST_F(Pause, TheTimedAvailabilityCountsRealTime) {
  Build();
  Live();
  gm->Paused = true;
  gm->PauseMenuIn();
  pm->MakeUnavailable();  // a panel whose clips use the timed wait instead
  w->RunFor(0.6);
  pm->MakeUnavailable();
  ASSERT_TRUE(pm->StartRoutine("WaitMakeAvailable"));
  w->RunFor(0.9);
  EXPECT_FALSE(pm->Available);
  w->RunFor(0.2);
  EXPECT_TRUE(pm->Available);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(Pause, ASceneWithoutAPausePanelFightsOn) {
  Build();
  Live();
  pm->gameObject().SetActive(false);
  w->Destroy(pm->gameObject());
  w->Frame();
  ASSERT_FALSE(Access::PM(*gm));
  gm->Paused = true;
  gm->PauseMenuIn();
  EXPECT_TRUE(gm->PlayTime);
  EXPECT_TRUE(player->Playable);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_EQ(Lines("log", "no pause panel"), 1);
}

}  // namespace
}  // namespace krl::flowtest

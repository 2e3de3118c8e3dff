// Results and the end of the match: the results skip of each round, the studio scene of the winner
// and the loser, the match achievements, the write-back into the player record and the return to
// the main menu through the loading screen, and the champion scene of the finals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowWorld.h"
#include "core/KRLIds.h"

namespace krl::flowtest {
namespace {

using Access = GameManagerTestAccess;
using Strings = std::vector<std::string>;
constexpr int kIRobot = 0, kBuster = 1;

class Results : public FlowWorld {
 protected:
  // Marks in the record that the match must leave alone unless it writes them.
  void MarkRecord() {
    record->MCWin = true;
    record->UserCurrentPH = 77.0f;
    record->UpcomingFighter = "Buster";
    record->UCFRequiredLevel = 4;
    record->ShowEndingNotification = false;
  }
  // Round 4 ended on points: the player ahead or behind on the total.
  void EndOnPoints(bool playerWins) {
    InRound(4);
    gm->FstRoundTotalP = 30;
    gm->FstRoundTotalO = 20;
    gm->iROPoints = playerWins ? 10 : 0;
    gm->iRTPoints = playerWins ? 0 : 25;
    gm->EndRoundP1();
  }
  bool MainMenuAsked() const { return loading->changing() && loading->SceneName == "MainMenu"; }
};

TEST_F(Results, TheSkipOfEachRoundPlaysItsPanelExitAndEndsTheReplay) {
  Build();
  InRound(1);
  struct Case {
    int round;
    const char* line;
  };
  for (const Case& c :
       {Case{1, "ResultPannelNew ResultPannelSkip"}, Case{2, "ResultPannelNew ResultPannelSkipAC"},
        Case{3, "ResultPannelNew ResultPannelSkip"}}) {
    SCOPED_TRACE(c.round);
    Transcript::Get().Clear();
    gm->RoundCounter = c.round;
    gm->ReplayTime = true;
    gm->SkipMethod();
    EXPECT_EQ(Lines("clip", c.line), 1);
    EXPECT_FALSE(gm->ReplayTime);
    EXPECT_FALSE(loading->changing());
  }
}

TEST_F(Results, TheSelectKeySkipsOnceTheOverlayAllowsIt) {
  Build();
  InRound(3);
  PressSelect();
  EXPECT_EQ(Lines("clip", "ResultPannelNew ResultPannelSkip"), 0);
  gm->CanSkipResults = true;  // the overlay's skip event
  PressSelect();
  EXPECT_EQ(Lines("clip", "ResultPannelNew ResultPannelSkip"), 1);
  EXPECT_FALSE(gm->CanSkipResults);
  PressSelect();
  EXPECT_EQ(Lines("clip", "ResultPannelNew ResultPannelSkip"), 1);
}

TEST_F(Results, TheStudioSceneShowsWinnerAndLoserAtNormalTime) {
  Build({.career = true});
  MarkRecord();
  record->MCWin = false;
  EndOnPoints(false);
  Calls(kIRobot).clear();
  Calls(kBuster).clear();
  w->SetTimeScale(0.0f);  // a replay left time frozen
  ct->DoTimeScale = false;
  gm->GPCam->gameObject().SetActive(true);
  player->gameObject().SetActive(true);
  cpu->gameObject().SetActive(true);
  cpuAnim->SetEnabled(false);
  player->TransObject->SetParent(&cpu->transform());
  player->GrabMoveAction = true;

  gm->WinMethod();  // the end-of-round panel's event
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(ct->DoTimeScale);
  EXPECT_FALSE(gm->GPCam->gameObject().activeSelf());
  EXPECT_FALSE(player->gameObject().activeSelf());
  EXPECT_FALSE(cpu->gameObject().activeSelf());
  EXPECT_TRUE(cpuAnim->enabled());
  EXPECT_EQ(player->TransObject->parent(), &player->transform());
  EXPECT_FALSE(player->GrabMoveAction);
  EXPECT_EQ(Calls(kIRobot), Strings{"Lost"});
  EXPECT_EQ(Calls(kBuster), Strings{"Won"});
  EXPECT_TRUE(studioObject[kIRobot]->activeSelf());
  EXPECT_TRUE(studioObject[kBuster]->activeSelf());
  EXPECT_FALSE(record->MCWin);  // a loss is written by the skip

  // A studio robot's clip brings up the final results, which take the replay icon down.
  gm->ReplayIconDone = true;
  gm->ShowFinlaResults();
  EXPECT_EQ(Lines("clip", "ResultPannelNew ResultPannel"), 1);
  EXPECT_EQ(Lines("clip", "ReplayIcon ReplayIconOut"), 1);
  EXPECT_FALSE(gm->ReplayIconDone);
}

TEST_F(Results, TheWriteBackOfEachKindOfMatch) {
  struct Case {
    const char* what;
    bool career;
    bool playerWins;
    bool MCWin;
    float UserCurrentPH;
    bool unlocksChecked;
  };
  const Case cases[] = {
      {"career win", true, true, true, 40.0f, true},
      {"career loss", true, false, false, 40.0f, true},
      {"exhibition win", false, true, true, 77.0f, false},  // nothing beyond MatchIsDone
      {"exhibition loss", false, false, true, 77.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Rebuild({.career = c.career}));
    MarkRecord();
    record->MatchIsDone = false;
    EndOnPoints(c.playerWins);
    EXPECT_TRUE(record->MatchIsDone);
    gm->WinMethod();
    gm->PlayerHealth->localScale.SetX(0.5f);  // of the 1.25 full bar
    gm->SkipMethod();
    EXPECT_EQ(record->MCWin, c.MCWin);
    EXPECT_FLOAT_EQ(record->UserCurrentPH, c.UserCurrentPH);
    EXPECT_EQ(record->UpcomingFighter, c.unlocksChecked ? "" : "Buster");
    EXPECT_EQ(record->UCFRequiredLevel, c.unlocksChecked ? 0 : 4);
    EXPECT_FALSE(record->ShowEndingNotification);
    EXPECT_FALSE(gm->FinalCutScene);
    EXPECT_TRUE(MainMenuAsked());
    // A second skip asks for no second change of scene.
    gm->SkipMethod();
    EXPECT_EQ(Lines("log", "already loading \"MainMenu\""), 1);
    Transcript::Get().Clear();
  }
}

TEST_F(Results, TheLastFinalsFightWonInTheArenaWithCreditsRollsTheChampionScene) {
  struct Case {
    bool hasCredits;
    bool champion;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.hasCredits);
    ASSERT_NO_FATAL_FAILURE(Rebuild({.career = true, .hasCredits = c.hasCredits}));
    GameObject& cel = w->CreateObject("CelPS");
    cel.SetActive(false);
    gm->CelPS = &cel;
    MarkRecord();
    record->MCWin = false;
    record->ContractName = "KRL Finals";
    record->ContractGoalDone = 1;
    EndOnPoints(true);
    gm->PlayerHealth->localScale.SetX(1.0f);
    gm->WinMethod();
    EXPECT_TRUE(record->MCWin);
    EXPECT_EQ(gm->FinalCutScene, c.champion);
    EXPECT_EQ(record->ShowEndingNotification, c.champion);
    EXPECT_EQ(cel.activeSelf(), c.champion);
    EXPECT_FLOAT_EQ(record->UserCurrentPH, c.champion ? 80.0f : 77.0f);
    EXPECT_EQ(record->UpcomingFighter, c.champion ? "" : "Buster");
    EXPECT_FALSE(loading->changing());  // the credits take the game to the menu
  }
}

TEST_F(Results, TheFinalsChampionSceneNeedsItsLastFight) {
  Build({.career = true, .hasCredits = true});
  MarkRecord();
  record->ContractName = "KRL Finals";
  record->ContractGoalDone = 0;  // the first fight of the contract
  EndOnPoints(true);
  gm->WinMethod();
  EXPECT_FALSE(gm->FinalCutScene);
  EXPECT_FALSE(record->ShowEndingNotification);
  gm->BusterIdle->gameObject().SetActive(true);
  gm->FinalCSDeactivation();
  EXPECT_FALSE(gm->BusterIdle->gameObject().activeSelf());
}

TEST_F(Results, AchievementsOfTheMatch) {
  struct Case {
    const char* what;
    FlowSetUp setUp;
    bool knockOut;  // the computer's robot knocked out in round 2; else a points win at the bell
    Strings reported;
  };
  const Case cases[] = {
      {"career win on Normal",
       {.difficulty = "Normal", .career = true},
       false,
       {KRLIds::achievement_on_my_way}},
      {"career win on Hard",
       {.difficulty = "Hard", .career = true},
       false,
       {KRLIds::achievement_all_in, KRLIds::achievement_on_my_way}},
      {"exhibition knock-out on Hard",
       {.difficulty = "Hard"},
       true,
       {KRLIds::achievement_show_stopper}},
      {"exhibition at the bell on Hard",
       {.difficulty = "Hard"},
       false,
       {KRLIds::achievement_this_is_the_4th_round}},
      {"exhibition at the bell on Easy", {.difficulty = "Easy"}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Rebuild(c.setUp));
    if (c.knockOut) {
      InRound(2);
      gm->CPUKD = true;
      gm->CPUKO = true;
      gm->RoundTimer = 40.0f;
      gm->EndRoundP1();
    } else {
      gm->RoundTimer = 0.5f;
      EndOnPoints(true);
    }
    EXPECT_EQ(services->achievements, c.reported);
  }
}

TEST_F(Results, AComputerWinByRhynoAsksItsStudioRobotForTheWinShot) {
  Build({.opponent = "Rhyno"});
  GameObject& idle = w->CreateObject("RhynoIdle");
  gm->RhynoIdle = &idle.AddComponent<iRobotIdle>();
  StudioSpy& spy = idle.AddComponent<StudioSpy>();
  EndOnPoints(false);
  // Its reaction (from the decision), then the win shot before its theme.
  EXPECT_EQ(spy.calls, (Strings{"PlayHigher1", "Won"}));
  EXPECT_EQ(sm->RunningRoutines(StudioManager::ThemeOf("Rhyno")->winWait), 2);
}

}  // namespace
}  // namespace krl::flowtest

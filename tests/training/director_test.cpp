// The training director: the scene start over `TCnum`, the ending of a session, pass and fail
// with their record effects, continue and retry, and the weekly payment.
#include <gtest/gtest.h>

#include "TrainingFixture.h"

namespace krl {
namespace {

class Director : public TrainingTest {};

TEST_F(Director, SceneStartOverTCnum) {
  struct Row {
    int tcnum;
    int running;
    const char* band;
    float multiplyer;
    const char* objective;  // "" keeps the scene's text
    int timers;             // 0 disabled, 1 enabled, 2 left as the scene has them
  };
  const Row rows[] = {{0, 0, "Easy", 1.0f, "", 2},         {1, 1, "Easy", 1.0f, "0/9", 0},
                      {9, 9, "Easy", 1.0f, "8/9", 0},      {10, 10, "Easy", 1.0f, "0/3", 1},
                      {11, 11, "Easy", 1.0f, "1/3", 2},    {12, 12, "Easy", 1.0f, "2/3", 2},
                      {13, 13, "Normal", 1.15f, "0/3", 2}, {24, 24, "Normal", 1.15f, "2/3", 2},
                      {25, 25, "Hard", 1.3f, "0/3", 2},    {36, 36, "Hard", 1.3f, "2/3", 2},
                      {37, 0, "Hard", 1.3f, "", 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE("TCnum " + std::to_string(r.tcnum));
    Build(r.tcnum);
    // The scene's own text stays where no session runs; the timers start enabled in the scene.
    EXPECT_EQ(gm_->RunningSession(), r.running);
    int set = 0;
    for (int n = 1; n <= 36; ++n) set += gm_->SessionFlag(n);
    EXPECT_EQ(set, r.running ? 1 : 0);
    EXPECT_EQ(gm_->Difficaulty, r.band);
    // Read as the fighters and their hit boxes read it.
    EXPECT_FLOAT_EQ(static_cast<const FighterDirector&>(*gm_).multiplyer, r.multiplyer);
    EXPECT_EQ(TextOf(gm_->ObjectiveText), r.objective);
    const bool timersOn = gm_->ActionUITimerAnim->enabled();
    EXPECT_EQ(timersOn, gm_->GrabUITimerAnim->enabled());
    EXPECT_EQ(timersOn, r.timers != 0);
    EXPECT_EQ(gm_->hasTime, r.running == 10 || r.running >= 14);
  }
}

// The dispatch, the continue and the retry reach a session's set-up by its number: each number
// must reach its own session's operation.
TEST_F(Director, EachNumberCallsItsOwnSetUp) {
  Build(0);
  for (int n = 0; n <= 37; ++n) {
    for (int k = 1; k <= 36; ++k) gm_->SetSessionFlag(k, false);
    gm_->CallSetUp(n);
    EXPECT_EQ(gm_->RunningSession(), n >= 1 && n <= 36 ? n : 0) << n;
  }
}

TEST_F(Director, SetUpTextsClockAndKnockDownBars) {
  Build(9);
  EXPECT_EQ(TextOf(gm_->TrainingDetailCurrent),
            "Rise back up after being knocked down\nby your opponent.");
  EXPECT_EQ(TextOf(gm_->TrainingDetail), TextOf(gm_->TrainingDetailCurrent)) << "first display";
  EXPECT_FLOAT_EQ(gm_->PlayerHealth->localScale.x, 1.2f * 0.75f);
  EXPECT_FLOAT_EQ(gm_->PlayerSTA->localScale.x, 0.15f);
  EXPECT_FLOAT_EQ(gm_->CPUSTA->localScale.x, 1.2f - 0.08f);
  EXPECT_TRUE(gm_->PlayerEnergyLow);
  EXPECT_TRUE(gm_->KDRelated && gm_->HealthRelated);
  Build(18);
  EXPECT_EQ(TextOf(gm_->TimerText), "0:30");
  EXPECT_FLOAT_EQ(gm_->RoundTimer, 30.0f);
  EXPECT_EQ(TextOf(gm_->DoNum), "0/0");
  gm_->FinalOponent->Landed = 1;
  gm_->FinalOponent->Grappler = 1;
  gm_->TrackGoal();
  EXPECT_EQ(TextOf(gm_->DoNum), "-2/0");
  Build(11);
  EXPECT_EQ(TextOf(gm_->DontNum), "0/3");
  gm_->FinalPlayer->Landed = 11;
  gm_->TrackGoal();
  EXPECT_EQ(TextOf(gm_->DoNum), "0/10") << "a count above its target leaves the text";
  gm_->FinalPlayer->Landed = 7;
  gm_->TrackGoal();
  EXPECT_EQ(TextOf(gm_->DoNum), "7/10");
}

// Ends the running session by its early finish and lets the ending wait run out.
void EndEarly(World& w, TCGM& gm) {
  gm.CommonEndStep();
  w.RunFrames(30);
}

TEST_F(Director, FirstPassEffectsAgainstCountedSaves) {
  struct Row {
    int n;
    const char* progress;
    bool weekCleared, levelUp, redirect;
    int saves;
    float level;
  };
  const Row rows[] = {
      {1, "1/9", true, false, false, 1, 0.0f},   {2, "2/9", false, false, false, 1, 0.0f},
      {9, "9/9", false, true, true, 0, 1.0f},    {10, "1/3", true, false, false, 1, 0.0f},
      {11, "2/3", false, false, false, 1, 0.0f}, {12, "3/3", false, true, false, 0, 1.0f}};
  for (const Row& r : rows) {
    SCOPED_TRACE("session " + std::to_string(r.n));
    Build(r.n, [](UserPref& u) { u.WeeklyCostPayed = true; });
    if (r.n == 1 || r.n == 10) gm_->FinalPlayer->Landed = 10;
    if (r.n == 2) gm_->TCPunchMissedOpponent = 10;
    if (r.n == 11) gm_->FinalPlayer->Landed = 10;
    if (r.n == 12) gm_->TCPunchMissedOpponent = 10;
    const int before = Saves();
    ASSERT_EQ(gm_->RunningSession(), r.n);
    ASSERT_EQ(UserPref::control.get(), record_);
    EndEarly(*world_, *gm_);
    EXPECT_TRUE(*TCGM::DoneFlag(*record_, r.n));
    EXPECT_EQ(TextOf(gm_->ObjectiveText), r.progress);
    EXPECT_EQ(record_->WeeklyCostPayed, !r.weekCleared);
    // The panel, once in, takes the level notice that the director asked for.
    EXPECT_EQ(panel_->AtNotification, r.levelUp);
    EXPECT_FALSE(gm_->LevelUp);
    EXPECT_EQ(gm_->Redirect, r.redirect);
    EXPECT_EQ(gm_->Flash->activeSelf(), !r.levelUp);
    EXPECT_EQ(Saves() - before, r.saves);
    EXPECT_FLOAT_EQ(record_->UserLevel, r.level);
    EXPECT_TRUE(gm_->CurrentCom->activeSelf());
  }
}

TEST_F(Director, FailAndReplayChangeNothingElse) {
  Build(14);
  gm_->TCPunchMissedPlayer = 3;
  int before = Saves();
  gm_->EndAtOnce();
  world_->RunFrames(3);
  EXPECT_FALSE(record_->AdvancedTC2Done);
  EXPECT_EQ(TextOf(gm_->ObjectiveText), "1/3");
  EXPECT_EQ(Saves(), before);

  // A replay of a passed session: no progress text, no save, no reward.
  Build(10, [](UserPref& u) { u.BasicTC10Done = true; });
  gm_->ObjectiveText->SetText("scene");
  before = Saves();
  gm_->EndAtOnce();
  world_->RunFrames(3);
  EXPECT_EQ(TextOf(gm_->ObjectiveText), "scene");
  EXPECT_EQ(Saves(), before);
  EXPECT_FALSE(gm_->Flash->activeSelf());
}

TEST_F(Director, PassRuleReadWhenTheWaitEnds) {
  Build(11);
  gm_->FinalPlayer->Landed = 10;
  gm_->TCPunchMissedPlayer = 2;
  gm_->CommonEndStep();
  gm_->TCPunchMissedPlayer = 3;  // blocked during the ending wait
  world_->RunFrames(30);
  EXPECT_FALSE(record_->BasicTC11Done);
}

TEST_F(Director, ASessionEndsOnce) {
  Build(19);
  auto panelsIn = [] { return Transcript::Get().Count("clip", "ResultPannelNew TCResultPannel"); };
  const int before = panelsIn();
  gm_->CPUKDMethod();  // the computer down: the session ends 1.75 s later
  gm_->EndAtOnce();    // and the clock runs out inside that window
  world_->RunFrames(90);
  gm_->CommonEndStep();  // late early finishes and end calls
  gm_->TC7GameDone();
  gm_->TC6GameDone();
  gm_->GameDone();
  gm_->StartRoutine("WaitDone");
  gm_->StartRoutine("WaitTC8GameDone");
  world_->RunFrames(90);
  EXPECT_EQ(panelsIn() - before, 1) << "the result panel came in once";
  EXPECT_TRUE(record_->AdvancedTC7Done);
}

TEST_F(Director, TheResultComesAfterEachEndingsWait) {
  struct Row {
    int n;
    void (*end)(TCGM&);
    double after;  // seconds of game time from the call to the result
  };
  const Row rows[] = {{3, [](TCGM& g) { g.TC3GameDone(); }, 0.75},
                      {6, [](TCGM& g) { g.TC6GameDone(); }, 1.5},
                      {19, [](TCGM& g) { g.CPUKDMethod(); }, 1.75},
                      {16, [](TCGM& g) { g.PlayerKDMethod(); }, 1.75}};
  for (const Row& r : rows) {
    SCOPED_TRACE("session " + std::to_string(r.n));
    Build(r.n);
    auto panelsIn = [] {
      return Transcript::Get().Count("clip", "ResultPannelNew TCResultPannel");
    };
    const int before = panelsIn();
    r.end(*gm_);
    world_->RunFor(r.after - 0.1);
    EXPECT_EQ(panelsIn(), before);
    EXPECT_FALSE(gm_->PlayTime);
    world_->RunFor(0.2);
    EXPECT_EQ(panelsIn(), before + 1);
    EXPECT_TRUE(gm_->EndOfRound);
  }
}

TEST_F(Director, ContinueNineToTenEqualsAVisitAtTen) {
  Build(10);
  const bool hasTime = gm_->hasTime, kd = gm_->KDRelated;
  const std::string timer = TextOf(gm_->TimerText);
  const float clock = gm_->RoundTimer;
  Build(9, [](UserPref& u) { u.BasicTC9Done = true; });
  gm_->ActionUITimerAnim->SetEnabled(false);
  gm_->ContinueTraining();
  EXPECT_EQ(gm_->RunningSession(), 10);
  EXPECT_FALSE(gm_->TC9);
  EXPECT_EQ(gm_->hasTime, hasTime);
  EXPECT_EQ(gm_->KDRelated, kd);
  EXPECT_EQ(TextOf(gm_->TimerText), timer);
  EXPECT_FLOAT_EQ(gm_->RoundTimer, clock);
  EXPECT_TRUE(gm_->ActionUITimerAnim->enabled());
  EXPECT_TRUE(gm_->GrabUITimerAnim->enabled());
  // The end of a level leaves the director as it is.
  for (int n : {12, 24, 36}) {
    Build(n);
    gm_->ContinueTraining();
    EXPECT_EQ(gm_->RunningSession(), n);
  }
}

TEST_F(Director, PauseMenuAfterARetryShowsThisSessionsGoal) {
  Build(11, [](UserPref& u) { u.BasicTC11Done = true; });
  gm_->EndAtOnce();  // the texts now hold the next goal in `TrainingDetail`
  world_->RunFrames(3);
  gm_->RetryTraining();
  gm_->PauseMenuIn();
  EXPECT_EQ(TextOf(gm_->PMCurrentText), "Land 10 punches on your opponent\nwithout missing 3.");
  world_->SetTimeScale(1.0f);
}

TEST_F(Director, AStaleEndingWaitActsNotInTheNextBout) {
  Build(16);
  gm_->PlayerKDMethod();  // ends the session 1.75 s later
  gm_->RetryTraining();   // the pause menu's retry inside that window
  world_->RunFrames(90);
  EXPECT_FALSE(record_->AdvancedTC4Done) << "a knock-down must not become a pass";
  EXPECT_FALSE(gm_->EndOfRound);
}

TEST_F(Director, WeeklyPaymentExactAndShort) {
  Build(3, [](UserPref& u) {
    u.BasicTC3Done = true;
    u.UserWealth = 600;
  });
  gm_->weeklyCost = 600;
  const int before = Saves();
  gm_->Pay();
  EXPECT_EQ(record_->UserWealth, 0);
  EXPECT_EQ(TextOf(gm_->UserWealth2), "");
  EXPECT_EQ(TextOf(gm_->PayMoneyText), "-@600");
  EXPECT_TRUE(record_->WeeklyCostPayed) << "paid before the save is asked for";
  world_->RunFrames(3);
  EXPECT_EQ(Saves() - before, 1);

  Build(3, [](UserPref& u) { u.UserWealth = 599; });
  gm_->weeklyCost = 600;
  panel_->AtMenu = true;
  gm_->Pay();
  EXPECT_EQ(record_->UserWealth, 599);
  EXPECT_FALSE(record_->WeeklyCostPayed);
  EXPECT_FALSE(panel_->AtMenu);
  world_->SetTimeScale(0.0f);  // the notice comes in real time
  world_->RunFrames(30);
  EXPECT_TRUE(panel_->AtOK);
  EXPECT_TRUE(panel_->Available);
  EXPECT_EQ(TextOf(panel_->NotText), "Sorry, you do not have enough credits for\nthis action!");
}

}  // namespace
}  // namespace krl

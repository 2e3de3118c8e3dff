// The end of a round: the icon after 1.2 s of real time, the decision 1.5 s of game time after the
// bell, rounds 1 to 3 on points with the toss on a tie, the studio reactions in order, the records
// stored once per round, the four-round tally with its toss, and a robot down ending the match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowWorld.h"

namespace krl::flowtest {
namespace {

using Access = GameManagerTestAccess;
using Strings = std::vector<std::string>;
constexpr int kIRobot = 0, kBuster = 1, kPurple = 2;

class RoundEnd : public FlowWorld {
 protected:
  void Points(int player, int computer) {
    gm->iROPoints = player;
    gm->iRTPoints = computer;
  }
  void Counters(iRobotController* r, int grp, int rev, int lad) {
    r->Grappler = grp;
    r->Reverse = rev;
    r->Landed = lad;
  }
  void ClearStudio() {
    for (StudioSpy* s : studio) s->calls.clear();
  }
  // The results panel's record: the player's column, then the computer's.
  Strings Panel() {
    return {gm->LTotal->text(), gm->LGrappler->text(), gm->LReverse->text(), gm->LLanded->text(),
            gm->RTotal->text(), gm->RGrappler->text(), gm->RReverse->text(), gm->RLanded->text()};
  }
  int ThemeRequests(const char* key) {
    return sm->RunningRoutines(StudioManager::ThemeOf(key)->winWait);
  }
};

TEST_F(RoundEnd, TheBellShowsTheIconInRealTimeThenTheWinnerAndTheLoserReactBeforeTheResults) {
  Build();
  InRound(1);
  Points(20, 12);
  // Time frozen at the bell: only the icon's real-time wait passes.
  w->SetTimeScale(0.0f);
  RingTheBell();
  w->RunFor(1.1);
  EXPECT_EQ(gm->EORIcon->text(), "");
  w->RunFor(0.2);
  EXPECT_EQ(gm->EORIcon->text(), "End of 1st Round");
  EXPECT_EQ(Lines("clip", "EndRoundIconHolder EndRoundIcon"), 1);
  w->RunFor(3.0);
  EXPECT_TRUE(Calls(kIRobot).empty());
  EXPECT_TRUE(player->gameObject().activeSelf());

  w->SetTimeScale(1.0f);
  w->RunFor(1.4);
  EXPECT_TRUE(Calls(kIRobot).empty());
  w->RunFor(0.2);
  // The fighters are off the stage and the winner reacts first, in the studio.
  EXPECT_TRUE(gm->EndOfRound);
  EXPECT_FALSE(gm->StartOfRound);
  EXPECT_FALSE(gm->GPCam->gameObject().activeSelf());
  EXPECT_FALSE(player->gameObject().activeSelf());
  EXPECT_FALSE(cpu->gameObject().activeSelf());
  EXPECT_TRUE(Access::PlayerWonTheRound(*gm));
  EXPECT_EQ(Calls(kIRobot), Strings{"PlayHigher"});
  EXPECT_TRUE(studioObject[kIRobot]->activeSelf());
  EXPECT_TRUE(shownWith[kIRobot]->activeSelf());
  EXPECT_FALSE(studioObject[kPurple]->activeSelf());  // every other studio robot goes
  EXPECT_TRUE(shownWith[kPurple]->activeSelf());      // what was shown with it stays
  EXPECT_TRUE(Calls(kBuster).empty());

  // Each reaction clip's end brings the next step: the loser, then the results (no slam).
  gm->EndRoundP2();
  EXPECT_EQ(Calls(kBuster), Strings{"PlayLower1"});
  EXPECT_FALSE(studioObject[kIRobot]->activeSelf());
  EXPECT_TRUE(studioObject[kBuster]->activeSelf());
  EXPECT_EQ(Lines("clip", "ResultPannelNew ResultPannel"), 0);
  gm->EndRoundP2();
  EXPECT_EQ(Lines("clip", "ResultPannelNew ResultPannel"), 1);
  EXPECT_EQ(Calls(kIRobot), Strings{"PlayHigher"});
  EXPECT_EQ(Calls(kBuster), Strings{"PlayLower1"});
  // The points wait for the results panel's score request.
  EXPECT_EQ(gm->iROPoints, 20);
  EXPECT_FALSE(record->MatchIsDone);
}

TEST_F(RoundEnd, RoundsOneToThreeOnPointsWithTheTossOnlyOnATie) {
  Build();
  InRound(1);
  struct Case {
    int round, player, computer;
    float toss;  // scripted; used only on a tie
    bool playerWins;
  };
  const Case cases[] = {
      {1, 20, 12, 0.0f, true},   {2, 11, 30, 1.0f, false}, {2, 14, 14, 0.5f, true},
      {2, 14, 14, 0.49f, false}, {3, 0, 0, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "round " << c.round << " " << c.player << ":" << c.computer
                                    << " toss " << c.toss);
    ClearStudio();
    Random::ClearScript();
    Random::ScriptFloat(c.toss);
    gm->RoundCounter = c.round;
    Points(c.player, c.computer);
    gm->EndRoundP1();
    EXPECT_EQ(Access::PlayerWonTheRound(*gm), c.playerWins);
    EXPECT_EQ(Access::iRobotOnePlayed(*gm), c.playerWins);
    EXPECT_EQ(Access::iRobotTwoPlayed(*gm), !c.playerWins);
    EXPECT_EQ(Calls(kIRobot), c.playerWins ? Strings{"PlayHigher"} : Strings{});
    EXPECT_EQ(Calls(kBuster), c.playerWins ? Strings{} : Strings{"PlayHigher1"});
    // The tie keeps its points; the round is not the match.
    EXPECT_EQ(gm->iROPoints, c.player);
    EXPECT_EQ(gm->iRTPoints, c.computer);
    EXPECT_EQ(gm->RoundCounter, c.round);
    EXPECT_FALSE(Access::EndResultDone(*gm));
    EXPECT_FALSE(record->MatchIsDone);
  }
}

TEST_F(RoundEnd, ATiedRoundTwoStoresItsTiedRecordOnceAndClearsThePoints) {
  Build();
  InRound(2);
  Points(14, 14);
  Counters(player, 1, 2, 9);
  Counters(cpu, 0, 3, 8);
  Random::ScriptFloat(0.2f);  // the computer wins the toss and reacts first
  gm->EndRoundP1();
  EXPECT_EQ(Calls(kBuster), Strings{"PlayHigher1"});
  gm->EndRoundP2();
  EXPECT_EQ(Calls(kIRobot), Strings{"PlayLower"});

  gm->RoundScores();
  EXPECT_EQ(gm->SndRoundTotalP, 14);
  EXPECT_EQ(gm->SndRoundTotalO, 14);
  EXPECT_EQ(gm->SndRoundGrpP, 1);
  EXPECT_EQ(gm->SndRoundRevO, 3);
  EXPECT_EQ(gm->SndRoundLadP, 9);
  EXPECT_EQ(gm->Round->text(), "2nd Round");
  EXPECT_EQ(Panel(), (Strings{"14", "1", "2", "9", "14", "0", "3", "8"}));
  EXPECT_EQ(gm->iROPoints, 0);
  EXPECT_EQ(gm->iRTPoints, 0);
  EXPECT_EQ(player->Landed + player->Reverse + player->Grappler, 0);
  EXPECT_EQ(cpu->Landed + cpu->Reverse + cpu->Grappler, 0);

  // A second score request of the same round shows the record again and keeps it.
  gm->LTotal->SetText("");
  gm->RoundScores();
  EXPECT_EQ(gm->SndRoundTotalP, 14);
  EXPECT_EQ(gm->SndRoundTotalO, 14);
  EXPECT_EQ(gm->SndRoundLadO, 8);
  EXPECT_EQ(Panel(), (Strings{"14", "1", "2", "9", "14", "0", "3", "8"}));
  EXPECT_EQ(gm->FstRoundTotalP + gm->TrdRoundTotalP + gm->FthRoundTotalP, 0);
}

TEST_F(RoundEnd, FourRoundsAreTalliedAndTheComputerWinsOnTheTotal) {
  Build();
  InRound(1);
  const int playerPoints[] = {10, 20, 15, 5};
  const int cpuPoints[] = {12, 11, 9, 20};
  for (int round = 1; round <= 3; ++round) {
    gm->RoundCounter = round;
    Points(playerPoints[round - 1], cpuPoints[round - 1]);
    Counters(player, 1, 0, round);
    Counters(cpu, 0, 1, 2 * round);
    gm->RoundScores();
  }
  EXPECT_EQ(gm->FstRoundTotalP, 10);
  EXPECT_EQ(gm->TrdRoundTotalO, 9);
  EXPECT_EQ(gm->SndRoundLadO, 4);

  gm->RoundCounter = 4;
  Points(5, 20);
  Counters(player, 0, 2, 7);
  Counters(cpu, 3, 0, 1);
  gm->EndRoundP1();
  EXPECT_EQ(gm->Round->text(), "Final");
  EXPECT_EQ(Panel(), (Strings{"50", "3", "2", "13", "52", "3", "3", "13"}));
  EXPECT_EQ(gm->FthRoundTotalP, 50);
  EXPECT_EQ(gm->FthRoundTotalO, 52);
  EXPECT_FALSE(Access::PlayerWonTheRound(*gm));
  EXPECT_TRUE(Access::EndResultDone(*gm));
  EXPECT_TRUE(record->MatchIsDone);  // set after an exhibition as after a career match
  // Only the winner reacts at the end of the match, with its win theme.
  EXPECT_EQ(Calls(kBuster), Strings{"PlayHigher1"});
  EXPECT_TRUE(Calls(kIRobot).empty());
  EXPECT_EQ(ThemeRequests("Buster"), 2);  // the reaction's and the decision's
  EXPECT_EQ(ThemeRequests("iRobot"), 0);
  // The round's own values stay: nothing is cleared at the end of the match.
  EXPECT_EQ(gm->iROPoints, 5);
  EXPECT_EQ(player->Landed, 7);
  gm->EndRoundP2();
  EXPECT_EQ(Lines("clip", "EndofRoundPannel EndofRoundPannel"), 1);  // no slam: the match's end
}

TEST_F(RoundEnd, ATieOnTheTotalGoesByTheTossAndASecondTallyKeepsTheWinner) {
  Build();
  InRound(4);
  gm->FstRoundTotalP = 20;
  gm->SndRoundTotalO = 30;
  gm->TrdRoundTotalP = 12;
  Points(20, 22);  // 52 to 52
  Random::ScriptFloat(0.3f);
  gm->RoundScores();
  EXPECT_EQ(gm->LTotal->text(), "52");
  EXPECT_EQ(gm->RTotal->text(), "52");  // the panel shows the tie
  EXPECT_EQ(gm->FthRoundTotalP, 52);
  EXPECT_EQ(gm->FthRoundTotalO, 53);
  EXPECT_FALSE(Access::PlayerWonTheRound(*gm));
  EXPECT_EQ(Calls(kBuster), Strings{"PlayHigher1"});

  Random::ScriptFloat(0.9f);  // the second toss would have gone the other way
  gm->RoundScores();
  EXPECT_EQ(gm->FthRoundTotalP, 53);
  EXPECT_EQ(gm->FthRoundTotalO, 52);
  EXPECT_FALSE(Access::PlayerWonTheRound(*gm));
  EXPECT_EQ(Calls(kBuster), Strings{"PlayHigher1"});
  EXPECT_TRUE(Calls(kIRobot).empty());
}

TEST_F(RoundEnd, ATieOnTheTotalWonByThePlayerOnTheToss) {
  Build();
  InRound(4);
  gm->SndRoundTotalP = 40;
  gm->TrdRoundTotalO = 40;
  Points(3, 3);
  Random::ScriptFloat(0.5f);
  gm->EndRoundP1();
  EXPECT_EQ(gm->FthRoundTotalP, 44);
  EXPECT_EQ(gm->FthRoundTotalO, 43);
  EXPECT_EQ(gm->RTotal->text(), "43");
  EXPECT_TRUE(Access::PlayerWonTheRound(*gm));
  EXPECT_EQ(Calls(kIRobot), Strings{"PlayHigher"});
  EXPECT_EQ(ThemeRequests("iRobot"), 2);
}

TEST_F(RoundEnd, TheComputerCountedOutInRoundOneEndsTheMatchByKnockOut) {
  Build();
  InRound(1);
  Points(30, 10);
  Counters(player, 2, 1, 15);
  Counters(cpu, 0, 0, 4);
  gm->CPUKD = true;
  RingTheBell();
  w->RunFor(1.3);
  EXPECT_EQ(gm->EORIcon->text(), "Knocked-Down");
  w->RunFor(0.3);
  EXPECT_EQ(gm->RoundCounter, 4);
  EXPECT_TRUE(record->MatchIsDone);
  EXPECT_TRUE(Access::PlayerWonTheRound(*gm));
  EXPECT_TRUE(Access::EndResultDone(*gm));
  EXPECT_TRUE(gm->WonByKD);
  EXPECT_FALSE(gm->CPUKD);
  EXPECT_FALSE(gm->PlayerKD);
  EXPECT_EQ(gm->Round->text(), "iRobo Won By KO");
  EXPECT_EQ(Panel(), (Strings{"30", "2", "1", "15", "10", "0", "0", "4"}));
  EXPECT_EQ(gm->FthRoundTotalP, 30);
  EXPECT_EQ(gm->iROPoints, 30);  // left as they are
  EXPECT_EQ(Calls(kIRobot), Strings{"PlayHigher"});
  EXPECT_EQ(ThemeRequests("iRobot"), 2);

  // The results panel's score request changes nothing after a knock-out.
  gm->RoundScores();
  EXPECT_EQ(gm->Round->text(), "iRobo Won By KO");
  EXPECT_EQ(gm->FthRoundTotalP, 30);
  gm->EndRoundP2();
  EXPECT_EQ(Lines("clip", "EndofRoundPannel EndofRoundPannel"), 1);
}

TEST_F(RoundEnd, TheClockRunningOutDuringThePlayersCountIsAKnockOutForTheComputer) {
  Build();
  InRound(3);
  gm->FstRoundTotalP = 40;
  gm->SndRoundTotalP = 40;  // far ahead on points: a robot down decides all the same
  Points(9, 2);
  gm->PlayerKD = true;
  gm->WonByKO = true;
  RingTheBell();
  w->RunFor(1.6);
  EXPECT_EQ(gm->EORIcon->text(), "Knocked-Out");
  EXPECT_EQ(gm->RoundCounter, 4);
  EXPECT_FALSE(Access::PlayerWonTheRound(*gm));
  EXPECT_EQ(gm->Round->text(), "Buster Won By KO");
  EXPECT_EQ(gm->FthRoundTotalP, 89);
  EXPECT_EQ(gm->FthRoundTotalO, 2);
  EXPECT_EQ(Calls(kBuster), Strings{"PlayHigher1"});
}

TEST_F(RoundEnd, BothRobotsDownAtOnceDecideTheMatchOnceForTheComputer) {
  Build({.difficulty = "Hard"});
  InRound(2);
  Points(25, 5);
  gm->PlayerKD = true;
  gm->CPUKD = true;
  gm->CPUKO = true;  // a player's win would earn the show-stopper here
  gm->EndRoundP1();
  EXPECT_FALSE(Access::PlayerWonTheRound(*gm));
  EXPECT_EQ(gm->Round->text(), "Buster Won By KO");
  EXPECT_EQ(Calls(kBuster), Strings{"PlayHigher1"});
  EXPECT_TRUE(Calls(kIRobot).empty());
  EXPECT_EQ(ThemeRequests("iRobot"), 0);
  EXPECT_EQ(ThemeRequests("Buster"), 2);
  EXPECT_TRUE(services->achievements.empty());
  EXPECT_TRUE(gm->WonByKD);
  EXPECT_FALSE(Access::iRobotOnePlayed(*gm));
  EXPECT_TRUE(Access::iRobotTwoPlayed(*gm));
}

TEST_F(RoundEnd, AnUnknownCounterDecidesNothingAndLeavesTheIcon) {
  Build();
  InRound(0);
  gm->EORIcon->SetText("before");
  Points(5, 1);
  RingTheBell();
  w->RunFor(1.6);
  EXPECT_EQ(gm->EORIcon->text(), "before");
  EXPECT_TRUE(Calls(kIRobot).empty());
  EXPECT_TRUE(Calls(kBuster).empty());
  gm->RoundScores();
  EXPECT_EQ(gm->FstRoundTotalP, 0);
  EXPECT_EQ(gm->iROPoints, 5);
}

}  // namespace
}  // namespace krl::flowtest

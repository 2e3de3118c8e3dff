// The career match: the level check, the condition report and its repair, the match card and
// the start, the entry fee asked again, the settlement after the match, and the first letter.
#include <gtest/gtest.h>

#include <limits>

#include "CareerTest.h"

namespace krl::menutest {
namespace {

class CareerMatch : public CareerTest {
 protected:
  // The career view with a fight held, the upcoming tile focused.
  void Holding(float ph, int wealth = 12500, float level = 10, int required = 3,
               const char* opponent = "Rebel", const char* city = "Calgary") {
    Build({[=](UserPref& r) {
      r.ContractName = "Rookie Contract";
      r.ContractGoal = 6;
      r.UserCurrentPH = ph;
      r.UserWealth = wealth;
      r.UserLevel = level;
      r.UpcomingFighter = opponent;
      r.UCFCityName = city;
      r.UCFDifficaulty = "Normal";
      r.UCFRequiredLevel = required;
      r.UCFEntryFee = 380;
      r.AtMyCareer = true;
      r.Loaned = true;
    }});
    w->RunFor(0.6);  // the upcoming card's clip
  }
  void Choose() { Press(kSelect); }
};

TEST_F(CareerMatch, TheConditionDecidesTheReportItsCostAndItsBars) {
  struct Case {
    float ph;
    bool report;
    const char* damage;
    const char* question;
    float health, stamina;
  };
  const Case cases[] = {
      {100.0f, false, "", "", 0, 0},
      {90.5f, false, "", "", 0, 0},
      {90.0f, true, "%10", "@120", 1.125f, 1.025f},
      {89.9f, true, "%10", "@120", 1.12375f, 1.02375f},
      {35.0f, true, "%65", "@780", 0.4375f, 0.3375f},
      {34.9f, true, "%65", "@780", 0.0f, -0.1f},
      {0.0f, true, "%65", "@780", 0.0f, -0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ph);
    Holding(c.ph);
    Choose();
    EXPECT_EQ(A::AtStatusReport(*mm), c.report);
    EXPECT_EQ(Shown(mm->StatusReport), c.report);
    EXPECT_EQ(mm->AtVS, !c.report);
    if (!c.report) {
      EXPECT_TRUE(Shown(mm->VSPannel));
      EXPECT_EQ(TextOf(mm->UCFCityText), "Forge Center, Calgary");
      EXPECT_EQ(TextOf(mm->SelectButtonText), "Start the Match");
      continue;
    }
    EXPECT_EQ(TextOf(mm->SRDamageText), c.damage);
    EXPECT_EQ(TextOf(mm->MembershipQuestionText),
              std::string("Would you like to repair your Robot Before Starting the "
                          "Match?\nCost of Repair: ") +
                  c.question);
    EXPECT_NEAR(mm->StatusHealth->localScale.x, c.health, 1e-5);
    EXPECT_NEAR(mm->StatusSTA->localScale.x, c.stamina, 1e-5);
    EXPECT_FLOAT_EQ(mm->StatusHealth->localScale.y, 0.2f);
    EXPECT_TRUE(mm->AtQuestion);
    EXPECT_TRUE(A::OnQNo(*mm));
    EXPECT_EQ(ClipLines("MembershipQuestion QuestionPannelIn"), 1);
  }
}

TEST_F(CareerMatch, AFightMayStartOneLevelBelowItsLevel) {
  struct Case {
    float level;
    bool starts;
  };
  for (const Case c : {Case{6.0f, true}, Case{5.99f, false}}) {
    SCOPED_TRACE(c.level);
    Holding(100.0f, 12500, c.level, 7);
    Choose();
    EXPECT_EQ(mm->AtVS, c.starts);
    EXPECT_EQ(TextOf(mm->NotificationText) ==
                  "You need to increase your fighting level before starting this match!",
              !c.starts);
  }
}

TEST_F(CareerMatch, ARepairPaysRestoresAndOpensTheMatchCard) {
  Holding(60.0f, 480);  // the repair costs 480: every credit
  Online();
  const int commits = Commits();
  Choose();
  UpKey();  // to Yes
  Press(kSelect);
  EXPECT_FLOAT_EQ(rec->UserCurrentPH, 100.0f);
  EXPECT_EQ(rec->UserWealth, 0);
  EXPECT_FALSE(A::AtStatusReport(*mm));
  EXPECT_EQ(ClipLines("MembershipQuestion QuestionPannelOut"), 1);
  w->RunFor(0.5);
  EXPECT_FALSE(mm->AtVS);
  w->RunFor(0.2);
  EXPECT_TRUE(mm->AtVS);
  EXPECT_TRUE(Shown(mm->StatusReport));
  w->RunFor(0.3);
  EXPECT_FALSE(Shown(mm->StatusReport));
  EXPECT_EQ(Commits(), commits + 1);
  EXPECT_FLOAT_EQ(Saved()->UserCurrentPH, 100.0f);
}

TEST_F(CareerMatch, DecliningKeepsTheConditionAndOpensTheMatchCard) {
  Holding(60.0f);
  Choose();
  Press(kSelect);  // No is the default
  EXPECT_FLOAT_EQ(rec->UserCurrentPH, 60.0f);
  EXPECT_EQ(rec->UserWealth, 12500);
  EXPECT_FALSE(A::AtStatusReport(*mm));
  EXPECT_FALSE(mm->AtQuestion);
  w->RunFor(0.7);
  EXPECT_TRUE(mm->AtVS);
  w->RunFor(0.3);
  EXPECT_FALSE(Shown(mm->StatusReport));
}

TEST_F(CareerMatch, LeavingTheCareerBeforeTheCardOpensOpensNoCardOverTheMenu) {
  Holding(60.0f);
  Choose();
  UpKey();  // to Yes
  Press(kSelect);
  Press(kBack);  // to the main menu, before the match card comes
  ASSERT_TRUE(mm->AtMainMenu);
  w->RunFor(1.0);
  EXPECT_EQ(Screens(), std::vector<std::string>{"AtMainMenu"});
  EXPECT_FALSE(Shown(mm->VSPannel));
  EXPECT_FLOAT_EQ(rec->UserCurrentPH, 100.0f) << "the repair is kept";
}

// A failed repair once left the report's flag up, and a later yes to another question ran the
// repair at that question's price.
TEST_F(CareerMatch, AYesAnswersTheQuestionOnThePanelNotAnEarlierRepair) {
  for (const bool takenOver : {false, true}) {
    SCOPED_TRACE(takenOver ? "after a notice took the panel over" : "after a failed repair");
    Holding(20.0f, 500);  // a repair of 780 cannot be paid
    Choose();
    ASSERT_TRUE(A::AtStatusReport(*mm));
    if (takenOver) {
      A::OpenNotice(*mm, "Purchase Failed/Canceled, please try again later!");
      mm->SelectQ();
    } else {
      A::OnQYes(*mm) = true;
      A::OnQNo(*mm) = false;
      mm->SelectQ();  // yes, short of credits
      w->RunFor(1.0);
      mm->SelectQ();  // the not-enough notice closed
    }
    EXPECT_FALSE(mm->AtQuestion);
    rec->UserWealth += 6500;  // credits bought meanwhile
    A::OpenYesNo(*mm, "Are sure you want to become a member of this gym?", 2000);
    A::OnQYes(*mm) = true;
    A::OnQNo(*mm) = false;
    mm->SelectQ();
    w->RunFor(1.0);
    EXPECT_FLOAT_EQ(rec->UserCurrentPH, 20.0f) << "no repair";
    EXPECT_FALSE(mm->AtVS);
    EXPECT_FALSE(A::AtStatusReport(*mm));
    EXPECT_FALSE(Shown(mm->StatusReport));
  }
}

// A repair of 780: one credit short keeps the report, its flag and the robot as they are (the
// notice comes over them) and the upcoming fight asks again; the whole price repairs and the
// report leaves as the match card comes.
TEST_F(CareerMatch, AFailedRepairKeepsTheReportAndTheUpcomingFightAsksAgain) {
  struct Case {
    int wealth;
    bool paid;
  } cases[] = {{779, false}, {780, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wealth);
    Holding(20.0f, c.wealth);
    Choose();
    UpKey();
    Press(kSelect);  // yes
    w->RunFor(1.1);
    EXPECT_EQ(rec->UserWealth, c.paid ? 0 : c.wealth);
    EXPECT_FLOAT_EQ(rec->UserCurrentPH, c.paid ? 100.0f : 20.0f);
    EXPECT_EQ(A::AtStatusReport(*mm), !c.paid);
    EXPECT_EQ(Shown(mm->StatusReport), !c.paid);
    EXPECT_EQ(mm->AtVS, c.paid);
    EXPECT_EQ(ClipLines("MembershipQuestion NotificationPannelIn"), c.paid ? 0 : 1);
    if (c.paid) continue;
    Press(kSelect);  // the notice's OK: the report still up over the career view
    EXPECT_FALSE(mm->AtQuestion);
    EXPECT_TRUE(Shown(mm->StatusReport));
    EXPECT_TRUE(A::AtStatusReport(*mm));
    Choose();
    EXPECT_TRUE(A::AtStatusReport(*mm));
    EXPECT_TRUE(mm->AtQuestion);
    EXPECT_EQ(ClipLines("MembershipQuestion QuestionPannelIn"), 2);
    // This time declined: the match card comes from the kept condition.
    Press(kSelect);
    w->RunFor(1.1);
    EXPECT_TRUE(mm->AtVS);
    EXPECT_FALSE(Shown(mm->StatusReport));
    EXPECT_FLOAT_EQ(rec->UserCurrentPH, 20.0f);
  }
}

// After a failed repair the player backs out to the main menu: the report does not stay over it.
TEST_F(CareerMatch, AReportKeptAfterAFailedRepairLeavesWithTheCareerView) {
  Holding(20.0f, 100);
  Choose();
  UpKey();
  Press(kSelect);  // yes, short of credits
  w->RunFor(1.0);
  Press(kSelect);  // the notice's OK
  ASSERT_TRUE(Shown(mm->StatusReport));
  Press(kBack);
  ASSERT_TRUE(mm->AtMainMenu);
  EXPECT_FALSE(Shown(mm->StatusReport));
  EXPECT_FALSE(A::AtStatusReport(*mm));
}

TEST_F(CareerMatch, TheStartHandsOverTheKeysAndLoadsTheCitysArena) {
  struct Case {
    const char* opponent;
    const char* city;
    const char* key;
    const char* scene;
  };
  const Case cases[] = {
      {"Pelog", "Toronto", "Purple", "TorontoStage"},
      {"Wreck", "Calgary", "White", "CalgaryStage"},
      {"Soman", "Montreal", "Soman", "MontrealStage"},
      {"Buster", "Vancouver", "Buster", "VancouverStage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opponent);
    FreshDevice();
    Holding(100.0f, 12500, 10, 3, c.opponent, c.city);
    Online();
    const int commits = Commits();
    loading->EndLoading();
    Choose();
    ASSERT_TRUE(mm->AtVS);
    Press(kSelect);
    EXPECT_EQ(rec->IRPlayer, "iRobot");
    EXPECT_EQ(rec->IRCPU, c.key);
    EXPECT_TRUE(rec->AtMyCareer);
    EXPECT_FALSE(rec->MatchIsDone);
    EXPECT_TRUE(loading->changing());
    EXPECT_EQ(loading->SceneName, c.scene);
    EXPECT_EQ(Commits(), commits) << "starting a match saves nothing";
  }
}

TEST_F(CareerMatch, AnArenaTheRecordCannotNameStartsNothing) {
  Holding(100.0f, 12500, 10, 3, "Rebel", "Atlantis");
  loading->EndLoading();
  Choose();
  Press(kSelect);
  EXPECT_FALSE(loading->changing());
  EXPECT_EQ(rec->IRCPU, "");
  EXPECT_EQ(Lines("log", "\"Atlantis\" has no arena"), 1);
}

TEST_F(CareerMatch, AVoidedFeeIsAskedAgainAndASecondSelectLoadsNothingMore) {
  Holding(100.0f, 380);
  loading->EndLoading();
  rec->EntryFeeVoided = true;
  Choose();
  Press(kSelect);  // the match card
  EXPECT_EQ(TextOf(mm->FOQuestionText),
            "Are you sure you want to Start your match now?\nEntry Fee: @380");
  EXPECT_EQ(A::LastFo(*mm), "PayEntryFee");
  EXPECT_EQ(ClipLines("MembershipQuestion FOPannelIn"), 1);
  UpKey();  // to Accept
  Press(kSelect);
  EXPECT_EQ(rec->UserWealth, 0);
  EXPECT_FALSE(rec->EntryFeeVoided);
  Press(kSelect);
  Press(kSelect);
  EXPECT_FALSE(loading->changing()) << "the wait alone starts the match";
  w->RunFor(0.8);
  EXPECT_TRUE(loading->changing());
  EXPECT_EQ(loading->SceneName, "CalgaryStage");
  EXPECT_EQ(Lines("log", "already loading"), 0);
  EXPECT_EQ(ClipLines("MembershipQuestion FOPannelIn"), 1);
}

TEST_F(CareerMatch, AShortReAskedFeeStartsNothing) {
  Holding(100.0f, 379);
  loading->EndLoading();
  rec->EntryFeeVoided = true;
  Choose();
  Press(kSelect);
  UpKey();
  Press(kSelect);
  w->RunFor(1.5);
  EXPECT_FALSE(loading->changing());
  EXPECT_TRUE(rec->EntryFeeVoided);
  EXPECT_EQ(rec->UserWealth, 379);
  EXPECT_EQ(ClipLines("MembershipQuestion NotificationPannelIn"), 1);
}

// ------------------------------------------------------------------------------ after the match

struct Settlement {
  const char* contract;
  bool won;
  int script;  // the draws the generator gives
  int done;    // the count afterwards, from 2
  bool voided;
  int xp;  // reputation and credits received
  int credits;
  const char* money;
};
const Settlement kSettlements[] = {
    {"Rookie Contract", false, 100, 3, false, 100, 0, "@0"},
    {"Rookie Contract", true, 1199, 3, false, 1199, 1199, "@1,199"},
    {"KRL tournament", false, 499, 3, false, 499, 0, "@0"},
    {"KRL tournament", true, 1200, 3, false, 1200, 1200, "@1,200"},
    {"KRL Playoffs", false, 500, 2, true, 500, 0, "@0"},
    {"KRL Playoffs", true, 1999, 3, false, 1999, 1999, "@1,999"},
    {"KRL Finals", false, 999, 2, true, 999, 0, "@0"},
    {"KRL Finals", true, 2100, 3, false, 2100, 2100, "@2,100"},
    {"KRL Series", false, 750, 3, false, 750, 0, "@0"},
    {"KRL Series", true, 2499, 3, false, 2499, 2499, "@2,499"},
};

TEST_F(CareerMatch, TheReturnCountsTheFightDrawsTheRewardAndReportsTheScore) {
  for (const Settlement& s : kSettlements) {
    SCOPED_TRACE(std::string(s.contract) + (s.won ? " won" : " lost"));
    // The generator's draws clamp into each range: a value past a range's end shows its last.
    Random::ClearScript();
    Random::ScriptInt(s.script);
    Random::ScriptInt(s.script);
    Build({[&](UserPref& r) {
      r.ContractName = s.contract;
      r.ContractGoal = 13;
      r.ContractGoalDone = 2;
      r.UserXP = 1000.75f;
      r.UserWealth = 100;
      r.UserCurrentPH = 42.5f;
      r.AtMyCareer = r.MatchIsDone = true;
      r.MCWin = s.won;
      r.Loaned = true;
      r.FOIOpponent = "Rhyno";  // an offer left: no new batch
    }});
    EXPECT_EQ(rec->ContractGoalDone, s.done);
    EXPECT_EQ(rec->EntryFeeVoided, s.voided);
    EXPECT_FLOAT_EQ(rec->UserXP, 1000.75f + static_cast<float>(s.xp));
    EXPECT_EQ(rec->UserWealth, 100 + s.credits);
    EXPECT_EQ(TextOf(mm->XP), std::to_string(s.xp));
    EXPECT_EQ(TextOf(mm->Money), s.money);
    EXPECT_EQ(TextOf(mm->Message), s.contract);
    EXPECT_EQ(TextOf(mm->Damage), "%57");
    EXPECT_EQ(TextOf(mm->ContractGoal), std::to_string(s.done) + " / 13");
    EXPECT_TRUE(A::AtAM(*mm));
    EXPECT_EQ(rec->FOIIOpponent, "");
  }
}

TEST_F(CareerMatch, TheDrawsKeepWithinTheirRanges) {
  struct Case {
    bool won;
    int script;
    int xp;
  };
  // Rookie: lost 100..249, won 800..1199, the upper ends never drawn.
  for (const Case c : {Case{false, 99, 100}, Case{false, 250, 249}, Case{true, 799, 800},
                       Case{true, 1200, 1199}}) {
    SCOPED_TRACE(c.script);
    Random::ClearScript();
    Random::ScriptInt(c.script);
    Random::ScriptInt(c.script);
    Build({[&](UserPref& r) {
      r.ContractName = "Rookie Contract";
      r.ContractGoal = 6;
      r.AtMyCareer = r.MatchIsDone = true;
      r.MCWin = c.won;
    }});
    EXPECT_EQ(A::XPReceived(*mm), c.xp);
    if (c.won) {
      EXPECT_EQ(A::PayReceived(*mm), c.xp);
    }
    Random::ClearScript();
  }
}

TEST_F(CareerMatch, TheLeaderboardGetsTheWholeReputationTruncated) {
  Build({[](UserPref& r) { r.UserName = "Bo"; }});
  Online();
  Random::ScriptInt(200);
  rec->ContractName = "Rookie Contract";
  rec->UserXP = 1000.9f;
  rec->MCWin = false;
  mm->CalculateReward();
  w->RunFor(0.5);
  EXPECT_EQ(Lines("service", "game-services score 1200 to CgkI_krl_rankings: ok"), 1);
}

TEST_F(CareerMatch, NoContractDrawsNothingAndAfterALossTheEarningShowsNothing) {
  Build({[](UserPref& r) {
    r.AtMyCareer = r.MatchIsDone = true;
    r.MCWin = false;
    r.UserXP = 50;
    r.Loaned = true;
  }});
  EXPECT_FLOAT_EQ(rec->UserXP, 50.0f);
  EXPECT_EQ(TextOf(mm->XP), "0");
  EXPECT_EQ(TextOf(mm->Money), "@0");
  w->RunFor(1.0);
  Press(kSelect);
  EXPECT_EQ(TextOf(mm->EarnMoneyText), "");
  EXPECT_EQ(ClipLines("EarnMoney PayAnim"), 0) << "nothing earned, nothing flashes";
}

// A pack bought while the after-match panel stands: select still continues from the panel, under
// the purchase's notice, and that close flashes the pack's credits; the notice's OK then has no
// amount left to flash again. After a lost fight (which earned nothing) and a won one (whose
// reward the panel shows and the header now holds).
TEST_F(CareerMatch, APackBoughtUnderTheAfterMatchPanelFlashesOnce) {
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "lost");
    Random::ClearScript();
    Random::ScriptInt(900);
    Random::ScriptInt(900);
    Build({[&](UserPref& r) {
      r.ContractName = "Rookie Contract";
      r.ContractGoal = 6;
      r.UserWealth = 100;
      r.AtMyCareer = r.MatchIsDone = true;
      r.MCWin = won;
      r.Loaned = true;
    }});
    Random::ClearScript();
    const int reward = won ? 900 : 0;
    w->RunFor(1.0);
    ASSERT_TRUE(A::AtAM(*mm));
    mm->IAPSuccesed("6500");
    w->Frame();
    ASSERT_TRUE(mm->AtQuestion);
    Press(kSelect);  // the panel's continue
    EXPECT_FALSE(A::AtAM(*mm));
    EXPECT_TRUE(mm->AtQuestion) << "the notice stays";
    EXPECT_EQ(TextOf(mm->EarnMoneyText), "+@6,500");
    EXPECT_EQ(ClipLines("EarnMoney PayAnim"), 1);
    w->RunFor(0.5);
    Press(kSelect);  // OK on the purchase's notice
    EXPECT_FALSE(mm->AtQuestion);
    EXPECT_FALSE(A::NotificationIAPEarn(*mm));
    EXPECT_EQ(ClipLines("EarnMoney PayAnim"), 1) << "the pack's amount is not shown again";
    EXPECT_EQ(rec->UserWealth, 100 + reward + 6500);
    EXPECT_EQ(TextOf(mm->UserWealth), won ? "@7,500" : "@6,600");
  }
}

// ------------------------------------------------------------------------------ the first letter

TEST_F(CareerMatch, TheFirstLetterTakesTwoPagesAndIsReadOnce) {
  Build();
  Online();
  const int commits = Commits();
  Press(kSelect);  // the career tile
  EXPECT_TRUE(A::AtLoan1(*mm));
  EXPECT_EQ(TextOf(mm->LoanText), "Dear Bo,");
  Press(kSelect);
  EXPECT_EQ(ClipLines("AtLoanPannel1 ContractOfferOut"), 1);
  EXPECT_TRUE(A::AtLoan(*mm));
  Press(kSelect);  // before the second page is in
  EXPECT_FALSE(rec->Loaned);
  EXPECT_EQ(ClipLines("AtLoanPannel AMResultsOut"), 0);
  w->RunFor(0.3);
  EXPECT_EQ(ClipLines("AtLoanPannel AMResults"), 1);
  Press(kSelect);
  EXPECT_TRUE(rec->Loaned);
  EXPECT_FALSE(A::AtLoan(*mm));
  EXPECT_EQ(ClipLines("AtLoanPannel AMResultsOut"), 1);
  EXPECT_TRUE(mm->AtMyCareer);
  EXPECT_TRUE(rec->AtMyCareer);
  EXPECT_TRUE(A::OnUpcomingFightIndex(*mm));
  EXPECT_TRUE(Shown(mm->MyCareer));
  w->RunFor(1.0);
  EXPECT_EQ(Commits(), commits + 1);
  EXPECT_TRUE(Saved()->Loaned);

  Press(kBack);
  Press(kSelect);  // the career again: no letter
  EXPECT_FALSE(A::AtLoan1(*mm));
  EXPECT_TRUE(mm->AtMyCareer);
}

}  // namespace
}  // namespace krl::menutest

namespace krl::menutest {
namespace {

// A record at the largest int (a damaged or edited save): the reward and the count stop there
// rather than wrap into a debt or a negative count, and the finished contract is still signed.
TEST_F(CareerMatch, TheRewardAndTheCountStopAtTheLargestInt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  Random::ClearScript();
  Random::ScriptInt(1000);
  Random::ScriptInt(1000);
  Build({[](UserPref& r) {
    r.ContractName = "Rookie Contract";
    r.ContractGoal = 6;
    r.ContractGoalDone = kMax;
    r.UserWealth = kMax - 10;
    r.AtMyCareer = r.MatchIsDone = true;
    r.MCWin = true;
    r.Loaned = true;
    r.FOIOpponent = "Rhyno";
  }});
  EXPECT_EQ(rec->ContractGoalDone, kMax);
  EXPECT_EQ(rec->UserWealth, kMax);
  w->RunFor(1.0);
  mm->CheckContract();
  EXPECT_EQ(rec->ContractName, "KRL tournament") << "the finished contract is signed";
  EXPECT_EQ(rec->ContractGoalDone, 0);
}

}  // namespace
}  // namespace krl::menutest

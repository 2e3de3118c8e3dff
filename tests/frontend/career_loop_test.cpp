// A career played through the menu from the first contract: the notice, an offer accepted, the
// condition report and its repair, the match card and the start, then the match side's write-back
// and the menu's settlement on return, with the cloud save read after each step.
//
// Between the visits the record lives on as the run keeps it: its saved fields and the run-only
// hand-over flags are carried into the next visit's record on a fresh device, whose first cloud
// read finds nothing to apply, so the commits of each visit are that visit's alone.
#include <gtest/gtest.h>

#include "CareerTest.h"

namespace krl::menutest {
namespace {

class CareerLoop : public CareerTest {
 protected:
  // The match side at the end of a career match, as the arena writes it back; then the menu
  // built anew on the kept record.
  // `draws` are the generator's next values, for the settlement's reward.
  void FightAndReturn(bool won, float condition, std::initializer_list<int> draws) {
    ASSERT_TRUE(rec->AtMyCareer);
    ASSERT_FALSE(rec->MatchIsDone);
    rec->MCWin = won;
    rec->UserCurrentPH = condition;
    rec->CheckUnlockables();
    rec->MatchIsDone = true;
    const std::string kept = SaveText::Write(*rec);
    const std::string player = rec->IRPlayer, cpu = rec->IRCPU;
    const bool ending = rec->ShowEndingNotification;
    FreshDevice();
    Random::ClearScript();
    for (int d : draws) Random::ScriptInt(d);
    Build({[=](UserPref& r) {
      SaveText::Apply(r, kept);
      r.AtMyCareer = r.MatchIsDone = true;
      r.MCWin = won;
      r.IRPlayer = player;
      r.IRCPU = cpu;
      r.ShowEndingNotification = ending;
    }});
    Online();
  }
  // From the career view with the upcoming tile focused: the offers, slot k accepted, back.
  void AcceptOffer(int k) {
    Right();
    Right();
    Press(kSelect);  // the fight offers
    ASSERT_TRUE(mm->AtFightOffers);
    for (int i = 0; i < k; ++i) Right();
    w->RunFor(0.6);  // the focused card synchronizes
    Press(kSelect);
    ASSERT_EQ(A::LastFo(*mm), k == 0 ? "I" : "II");
    UpKey();  // to Accept
    Press(kSelect);
    w->RunFor(0.6);
    Press(kBack);
    ASSERT_TRUE(mm->AtMyCareer);
    Left();
    Left();
    w->RunFor(0.6);  // the upcoming card synchronizes
  }
};

TEST_F(CareerLoop, FromTheRookieContractThroughAWonAndALostFight) {
  Build({[](UserPref& r) {
    // As the training center leaves it after the first contract letter.
    r.ContractName = "Rookie Contract";
    r.ContractGoal = 6;
    r.ContractGoalDone = 0;
    r.AtContract = true;
    r.Loaned = true;
    r.UserLevel = 3;
    r.UserCurrentPH = 100;
    r.UserWealth = 12500;
  }});
  Online();
  EXPECT_EQ(ClipLines("ContractNotification ContractOffer"), 1);
  Press(kSelect);  // the contract notice accepted
  w->RunFor(1.0);
  EXPECT_EQ(Achievements(), std::vector<std::string>{KRLIds::achievement_welcome_to_krl});
  EXPECT_EQ(Saved()->ContractName, "Rookie Contract");
  EXPECT_EQ(Saved()->FOIOpponent, "Soman");

  // The first fight: Soman in Toronto for 250, the robot as new.
  AcceptOffer(0);
  EXPECT_EQ(rec->UpcomingFighter, "Soman");
  w->RunFor(0.5);
  EXPECT_EQ(Saved()->UserWealth, 12250);
  EXPECT_EQ(Saved()->UpcomingFighter, "Soman");
  EXPECT_EQ(Saved()->FOIOpponent, "");
  Press(kSelect);
  ASSERT_TRUE(mm->AtVS) << "no report for a robot above 90";
  const int beforeStart = Commits();
  Press(kSelect);
  EXPECT_EQ(loading->SceneName, "TorontoStage");
  EXPECT_EQ(rec->IRCPU, "Soman");
  EXPECT_EQ(Commits(), beforeStart);

  FightAndReturn(true, 70.0f, {900, 1000});  // reputation, then credits
  EXPECT_EQ(rec->ContractGoalDone, 1);
  EXPECT_TRUE(rec->SomanUnlocked);
  EXPECT_EQ(TextOf(mm->XP), "900");
  EXPECT_EQ(TextOf(mm->Money), "@1,000");
  EXPECT_EQ(TextOf(mm->Damage), "%30");
  EXPECT_EQ(Commits(), 0) << "nothing saved before the panel closes";
  Press(kSelect);  // continue
  w->RunFor(0.5);
  ASSERT_EQ(Commits(), 1);
  {
    const auto saved = Saved();
    EXPECT_EQ(saved->ContractGoalDone, 1);
    EXPECT_EQ(saved->UserWealth, 13250);
    EXPECT_FLOAT_EQ(saved->UserXP, 900.0f);
    EXPECT_FLOAT_EQ(saved->UserCurrentPH, 70.0f);
    EXPECT_EQ(saved->UpcomingFighter, "");
    EXPECT_EQ(saved->FOIOpponent, "Pelog") << "the next band's batch";
    EXPECT_EQ(saved->FOIIOpponent, "Soman");
  }
  EXPECT_EQ(TextOf(mm->EarnMoneyText), "+@1,000");
  EXPECT_EQ(TextOf(mm->UserWealth), "@13,250");

  // The second fight: Pelog in Toronto for 325, the robot repaired first for 12 x 30.
  AcceptOffer(0);
  EXPECT_EQ(rec->UpcomingFighter, "Pelog");
  Press(kSelect);
  ASSERT_TRUE(A::AtStatusReport(*mm));
  EXPECT_EQ(TextOf(mm->SRDamageText), "%30");
  UpKey();  // to Yes
  Press(kSelect);
  w->RunFor(1.0);
  ASSERT_TRUE(mm->AtVS);
  EXPECT_FLOAT_EQ(Saved()->UserCurrentPH, 100.0f);
  EXPECT_EQ(Saved()->UserWealth, 13250 - 325 - 360);
  Press(kSelect);
  EXPECT_EQ(rec->IRCPU, "Purple");
  EXPECT_EQ(loading->SceneName, "TorontoStage");

  FightAndReturn(false, 40.0f, {150});  // reputation only
  EXPECT_EQ(rec->ContractGoalDone, 2) << "a rookie's lost fight counts";
  EXPECT_EQ(TextOf(mm->Money), "@0");
  EXPECT_EQ(TextOf(mm->XP), "150");
  Press(kSelect);
  w->RunFor(0.5);
  ASSERT_EQ(Commits(), 1);
  {
    const auto saved = Saved();
    EXPECT_EQ(saved->ContractName, "Rookie Contract");
    EXPECT_EQ(saved->ContractGoalDone, 2);
    EXPECT_EQ(saved->UserWealth, 12565);
    EXPECT_FLOAT_EQ(saved->UserXP, 1050.0f);
    EXPECT_FLOAT_EQ(saved->UserCurrentPH, 40.0f);
    EXPECT_FALSE(saved->EntryFeeVoided);
    EXPECT_EQ(saved->FOIOpponent, "") << "slot II of the band is still held: no new batch";
    EXPECT_EQ(saved->FOIIOpponent, "Soman");
  }
  EXPECT_EQ(TextOf(mm->EarnMoneyText), "") << "a lost fight flashes no earning";
  EXPECT_TRUE(mm->AtMyCareer);
}

}  // namespace
}  // namespace krl::menutest

// The contract succession, the contract notice with its achievements, and the panels that a wait
// brings in, which answer only once they are on screen.
#include <gtest/gtest.h>

#include "CareerTest.h"

namespace krl::menutest {
namespace {

// Fixture for records that reopen the menu with a contract matter pending. Build() fills the
// record before the menu starts, so the return from the match is already counted by the time a
// test presses its first key.
class Contracts : public CareerTest {
 protected:
  // The menu as it starts after a won fight, one fight short of the goal before it counts.
  void AfterWinningTheLast(const char* contract, int goal, bool ending = false) {
    Build({[=](UserPref& r) {
      r.ContractName = contract;
      r.ContractGoal = goal;
      // The return itself adds the last fight: a goal of 6 starts at 5 and stands at 6 when the
      // after-match panel is answered.
      r.ContractGoalDone = goal - 1;
      // The win matters: under KRL Playoffs and KRL Finals a lost fight is not counted, and those
      // rows would stay one short of the goal.
      r.AtMyCareer = r.MatchIsDone = r.MCWin = true;
      // With Loaned unset, entering the career would open the two-page letter first.
      r.Loaned = true;
      r.UserCurrentPH = 80;
      r.FOIIIOpponent = "Rebel";  // an offer of the old contract still held
      r.FOIIICityName = "Calgary";
      r.FOIIIEntryFee = 515;
      r.ShowEndingNotification = ending;
    }});
  }
};

// One step of the succession: the contract just fulfilled, the one signed in its place, and the
// offers dealt with it. An offer reads as opponent, city, difficulty, required level and entry
// fee; an empty one means the slot must be cleared.
struct Succession {
  const char* from;
  int goal;
  const char* to;
  int nextGoal;
  const char* firstOffer;
  const char* thirdOffer;
  const char* achievement;  // reported when the new contract's notice is accepted
};
// Each row's new contract and goal are the next row's starting point, except that KRL Series
// renews itself with the same goal of 10.
const Succession kSuccession[] = {
    {"Rookie Contract", 6, "KRL tournament", 10, "Shawo Montreal Hard 4 395",
     "Pelog Calgary Normal 4 445", KRLIds::achievement_game_on},
    {"KRL tournament", 10, "KRL Playoffs", 13, "Piret Vancouver Hard 7 560",
     "Sonic Calgary Hard 7 575", KRLIds::achievement_win_or_go_home},
    {"KRL Playoffs", 13, "KRL Finals", 2, "Buster Montreal Hard 10 1000", "",
     KRLIds::achievement_make_it_happen},
    {"KRL Finals", 2, "KRL Series", 10, "Sonic Vancouver Normal 10 560",
     "Blue Calgary Normal 10 575", nullptr},
    {"KRL Series", 10, "KRL Series", 10, "Sonic Vancouver Normal 10 560",
     "Blue Calgary Normal 10 575", nullptr},
};

TEST_F(Contracts, TheLastCountedFightSignsTheNextContractAndItsNoticeSaves) {
  for (const Succession& c : kSuccession) {
    SCOPED_TRACE(c.from);
    // A fresh device for each row keeps an earlier row's cloud save and achievements out of the
    // exact counts below.
    FreshDevice();
    AfterWinningTheLast(c.from, c.goal);
    Online();
    // Taken once the menu is online, so that the checks below measure only what the two presses
    // save.
    const int commits = Commits();
    Press(kSelect);  // continue from the after-match panel
    EXPECT_EQ(rec->ContractName, c.to);
    EXPECT_EQ(rec->ContractGoal, c.nextGoal);
    EXPECT_EQ(rec->ContractGoalDone, 0);
    EXPECT_TRUE(rec->AtContract);
    EXPECT_EQ(TextOf(mm->ContractName), c.to);
    EXPECT_EQ(TextOf(mm->ContractGoal), "0 / " + std::to_string(c.nextGoal));
    // 0 of the new goal leaves the fill without width; its height has to stay at 0.4, since only x
    // carries the progress.
    EXPECT_FLOAT_EQ(mm->ContractBarFill->localScale.x, 0.0f);
    EXPECT_FLOAT_EQ(mm->ContractBarFill->localScale.y, 0.4f);
    EXPECT_EQ(SlotOf(0), c.firstOffer);
    EXPECT_EQ(SlotOf(2), c.thirdOffer) << "the old offer is gone";
    EXPECT_EQ(rec->UpcomingFighter, "");
    EXPECT_EQ(ClipLines("AfterMatchPannel AMResultsOut"), 1);
    EXPECT_EQ(TextOf(mm->CNContractName), c.to);
    EXPECT_FALSE(A::AtAM(*mm));
    EXPECT_FALSE(rec->MatchIsDone);

    // The two runs bracket the delay: the notice must still be out at 0.6 s and be in by 0.7 s.
    w->RunFor(0.6);
    EXPECT_EQ(ClipLines("ContractNotification ContractOffer"), 0);
    w->RunFor(0.1);
    EXPECT_EQ(ClipLines("ContractNotification ContractOffer"), 1);
    EXPECT_EQ(Commits(), commits) << "nothing saved before the notice is accepted";

    Press(kSelect);
    EXPECT_FALSE(rec->AtContract);
    EXPECT_EQ(ClipLines("ContractNotification ContractOfferOut"), 1);
    EXPECT_TRUE(mm->AtMyCareer);
    EXPECT_TRUE(rec->AtMyCareer);
    EXPECT_TRUE(Shown(mm->MyCareer));
    EXPECT_EQ(TextOf(mm->MenuTitle), "Career Mode");
    w->RunFor(1.0);
    EXPECT_EQ(Commits(), commits + 1);
    EXPECT_EQ(Saved()->ContractName, c.to);
    EXPECT_EQ(Saved()->ContractGoalDone, 0);
    // A null achievement becomes an empty list, so the KRL Series rows also prove that nothing is
    // reported; a std::string must not be built from null.
    const std::vector<std::string> want =
        c.achievement ? std::vector<std::string>{c.achievement} : std::vector<std::string>{};
    EXPECT_EQ(Achievements(), want);
  }
}

TEST_F(Contracts, AFightShortOfTheGoalClosesIntoTheCareerAndSaves) {
  Build({[](UserPref& r) {
    r.ContractName = "KRL tournament";
    r.ContractGoal = 10;
    r.ContractGoalDone = 4;
    r.AtMyCareer = r.MatchIsDone = r.MCWin = true;
    r.Loaned = true;
  }});
  Online();
  const int commits = Commits();
  Press(kSelect);
  EXPECT_EQ(rec->ContractName, "KRL tournament");
  EXPECT_EQ(rec->ContractGoalDone, 5);
  EXPECT_FALSE(rec->AtContract);
  EXPECT_FALSE(A::AtAM(*mm));
  EXPECT_FALSE(rec->MatchIsDone);
  EXPECT_TRUE(mm->AtMyCareer);
  EXPECT_TRUE(A::OnUpcomingFightIndex(*mm));
  EXPECT_EQ(ClipLines("EarnMoney PayAnim"), 1);
  EXPECT_EQ(ClipLines("ContractNotification ContractOffer"), 0);
  w->RunFor(1.0);
  EXPECT_EQ(Commits(), commits + 1);
  EXPECT_EQ(Saved()->ContractGoalDone, 5);
  // Checked a second time because the notice comes in after a wait: the zero right after the press
  // would also hold with a notice still on its way.
  EXPECT_EQ(ClipLines("ContractNotification ContractOffer"), 0);
}

// The count goes from 8 to 9 against a goal of 6, so the goal must be tested as reached or passed,
// not as equal. The surplus is dropped and the next contract starts at 0.
TEST_F(Contracts, ADamagedSaveWithMoreFightsDoneThanTheGoalSignsTheNextContract) {
  Build({[](UserPref& r) {
    r.ContractName = "Rookie Contract";
    r.ContractGoal = 6;
    r.ContractGoalDone = 8;  // the fight counted on return makes it 9
    // MCWin is left alone because a Rookie Contract counts lost fights too.
    r.AtMyCareer = r.MatchIsDone = true;
    r.Loaned = true;
  }});
  // The after-match panel has to be in before select can close it.
  w->RunFor(1.0);
  Press(kSelect);
  EXPECT_EQ(rec->ContractName, "KRL tournament");
  EXPECT_EQ(rec->ContractGoal, 10);
  EXPECT_EQ(rec->ContractGoalDone, 0);
  EXPECT_TRUE(rec->AtContract);
}

TEST_F(Contracts, TheCareerViewOpensWithTheUpcomingFightAloneFocused) {
  Build({[](UserPref& r) {
    r.ContractName = "KRL tournament";
    r.ContractGoal = 10;
    r.AtMyCareer = r.MatchIsDone = true;
    r.Loaned = true;
  }});
  Right();  // the focus moves along the row behind the panel
  // Two steps reach the fight offers tile. Closing the panel must bring the focus back to tile 0
  // and play this tile's RedEffectOut, or two tiles would look focused.
  Right();
  w->RunFor(1.0);
  Press(kSelect);
  EXPECT_EQ(FocusOf(A::kCareer), 0);
  EXPECT_GE(ClipLines("FightOffersIndex RedEffectOut"), 1);
}

// With a goal of 0, a bare "done is at least the goal" test would already hold and sign a
// contract, so a zero goal has to be ruled out separately.
TEST_F(Contracts, WithoutAContractTheGoalOfZeroSignsNothing) {
  Build({[](UserPref& r) {
    r.AtMyCareer = r.MatchIsDone = true;  // an exhibition-like return with no contract
    r.Loaned = true;
  }});
  w->RunFor(1.0);
  Press(kSelect);
  EXPECT_EQ(rec->ContractName, "No signed Contract");
  EXPECT_FALSE(rec->AtContract);
  EXPECT_TRUE(mm->AtMyCareer);
}

TEST_F(Contracts, AFinishedCareerShowsItsNoticeInsteadOfTheAchievementEveryTime) {
  // KRL tournament has an achievement of its own on acceptance and KRL Series has none; both must
  // report the champion's alone.
  for (const char* contract : {"KRL tournament", "KRL Series"}) {
    SCOPED_TRACE(contract);
    FreshDevice();
    Build({[=](UserPref& r) {
      r.ContractName = contract;
      r.ContractGoal = 10;
      r.AtContract = true;
      r.ShowEndingNotification = true;
    }});
    Online();
    Press(kSelect);
    EXPECT_FALSE(rec->AtContract);
    EXPECT_EQ(Achievements(), std::vector<std::string>{KRLIds::achievement_all_hail_the_champ});
    EXPECT_EQ(TextOf(mm->NotificationText),
              "Congradulations! You have finished the career mode.\nFrom here on out, you can "
              "complete side matches to continue to earn Rewards!");
    // The question flag is up before the panel is, so the flag alone cannot decide whether select
    // may answer.
    EXPECT_TRUE(mm->AtQuestion);
    Press(kSelect);  // before the notice is in: nothing to answer yet
    EXPECT_EQ(ClipLines("MembershipQuestion NotificationPannelOut"), 0);
    w->RunFor(0.9);
    EXPECT_EQ(ClipLines("MembershipQuestion NotificationPannelIn"), 1);
    EXPECT_TRUE(A::OnOk(*mm));
    Press(kSelect);
    EXPECT_EQ(ClipLines("MembershipQuestion NotificationPannelOut"), 1);
    EXPECT_FALSE(mm->AtQuestion);
  }
}

// A select pressed while the wait still runs once left the panel on screen with nothing able to
// close it.
TEST_F(Contracts, APanelAWaitBringsInAnswersOnlyOnceItIsIn) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture anything.
    void (*record)(UserPref&);
    const char* in;
    const char* out;
    float wait;
  };
  const Case cases[] = {
      {"contract notice",
       [](UserPref& r) {
         r.ContractName = "Rookie Contract";
         r.ContractGoal = 6;
         r.AtContract = true;
       },
       "ContractNotification ContractOffer", "ContractNotification ContractOfferOut", 0.75f},
      {"after-match panel",
       [](UserPref& r) {
         r.ContractName = "Rookie Contract";
         // One fight counted of 6 signs nothing, so AtContract ends false here as it does once the
         // notice is accepted.
         r.ContractGoal = 6;
         r.AtMyCareer = r.MatchIsDone = true;
         r.Loaned = true;
       },
       "AfterMatchPannel AMResults", "AfterMatchPannel AMResultsOut", 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build({c.record});
    // The key and both tap targets are tried during the wait, since each is a separate way to
    // close a panel.
    Press(kSelect);
    Tap(kAfterMatchAt);
    Tap(kSkipCAt);
    EXPECT_EQ(ClipLines(c.out), 0) << "nothing closes before the panel is in";
    w->RunFor(c.wait);
    // Exactly one entry: the early input must neither cancel the waiting panel nor bring it in
    // twice.
    EXPECT_EQ(ClipLines(c.in), 1);
    Press(kSelect);
    EXPECT_EQ(ClipLines(c.out), 1);
    EXPECT_TRUE(mm->AtMyCareer);
    EXPECT_FALSE(rec->AtContract);
    EXPECT_FALSE(A::AtAM(*mm));
  }
}

}  // namespace
}  // namespace krl::menutest

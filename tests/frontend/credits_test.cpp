// The menu's one payment gate and the earning flash.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "core/SaveText.h"
#include "platform/text/Utf8.h"

namespace krl::menutest {
namespace {

class Credits : public MenuTest {
 protected:
  int Commits() { return Lines("service", "saved-games commit KRL_Player1: "); }
};

TEST_F(Credits, APaymentThatFitsIsTakenShownAndSaved) {
  Build({[](UserPref& r) { r.UserWealth = 12500; }});
  SignIn(*w);
  rec->OpenSave(false);
  w->RunFor(1.5);  // the first cloud read, after which writes go out
  const int commits = Commits();
  A::MembershipCost(*mm) = 6500;  // the caller sets the amount
  mm->Pay();
  EXPECT_EQ(rec->UserWealth, 6000);
  EXPECT_EQ(TextOf(mm->PayMoneyText), "-@6,500");
  EXPECT_EQ(TextOf(mm->UserWealth), "@6,000");
  EXPECT_EQ(ClipLines("PayMoney PayAnim"), 1);
  EXPECT_FALSE(mm->AtQuestion);
  w->RunFor(0.5);
  EXPECT_EQ(Commits(), commits + 1);
  auto stored = sim_->Stored("KRL_Player1");
  ASSERT_TRUE(stored);
  UserPref saved;
  SaveText::Apply(saved, text::DecodeUtf8(stored->data));
  EXPECT_EQ(saved.UserWealth, 6000);
}

TEST_F(Credits, AShortPaymentTakesNothingAndTheNoticeComesInRealTime) {
  for (int cost : {12501, 20000}) {
    SCOPED_TRACE(cost);
    Build({[](UserPref& r) { r.UserWealth = 12500; }});
    A::MembershipCost(*mm) = cost;
    w->SetTimeScale(0.0f);  // the notice waits in real time, frozen game time or not
    mm->Pay();
    EXPECT_TRUE(mm->AtQuestion);
    EXPECT_EQ(rec->UserWealth, 12500);
    EXPECT_EQ(TextOf(mm->UserWealth), "@12,500");
    EXPECT_EQ(ClipLines("PayMoney PayAnim"), 0);
    w->RunFor(0.7);
    EXPECT_EQ(ClipLines("MembershipQuestion NotificationPannelIn"), 0);
    w->RunFor(0.1);
    EXPECT_EQ(ClipLines("MembershipQuestion NotificationPannelIn"), 1);
    EXPECT_EQ(TextOf(mm->NotificationText),
              "Sorry, you do not have enough credits for\nthis action!");
    EXPECT_TRUE(A::OnOk(*mm));
    EXPECT_FALSE(A::AnyAnswerButOk(*mm));
  }
}

TEST_F(Credits, ANegativeAmountFromADamagedSaveAddsNoCredits) {
  Build({[](UserPref& r) { r.UserWealth = 12500; }});
  A::MembershipCost(*mm) = -250;
  mm->Pay();
  EXPECT_EQ(rec->UserWealth, 12500);
  EXPECT_EQ(TextOf(mm->UserWealth), "@12,500");
  EXPECT_FALSE(mm->AtQuestion);
}

TEST_F(Credits, EarnShowsTheAmountAlreadyCredited) {
  Build({[](UserPref& r) { r.UserWealth = 250; }});
  rec->UserWealth += 1000;
  A::PayReceived(*mm) = 1000;
  mm->Earn();
  EXPECT_EQ(TextOf(mm->EarnMoneyText), "-@1,000");
  EXPECT_EQ(TextOf(mm->UserWealth), "@1,250");
  EXPECT_EQ(ClipLines("EarnMoney PayAnim"), 1);
  EXPECT_EQ(rec->UserWealth, 1250);  // nothing taken or added twice
}

}  // namespace
}  // namespace krl::menutest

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

// The two flashes side by side: a payment leaves with a minus, an earning comes in with a plus,
// both in the credit format; an earning of nothing flashes nothing and still refreshes the header.
TEST_F(Credits, AnEarningFlashesAPlusAndAPaymentAMinus) {
  struct Case {
    bool earn;
    int amount;  // PayReceived for an earning, MembershipCost for a payment
    int wealth;  // the record before, an earning already credited
    const char* flash;
    int plays;
    const char* header;
  };
  for (const Case& c : {
           Case{true, 1000, 1250, "+@1,000", 1, "@1,250"},
           Case{true, 6500, 19000, "+@6,500", 1, "@19,000"},
           Case{true, 2147483000, 2147483647, "+@2,147,483,000", 1, "@2,147,483,647"},
           Case{true, 0, 12500, "", 0, "@12,500"},
           Case{false, 250, 12500, "-@250", 1, "@12,250"},
           Case{false, 12500, 12500, "-@12,500", 1, ""},  // the whole balance leaves 0
           Case{false, 0, 500, "-", 1, "@500"},
       }) {
    SCOPED_TRACE(std::string(c.earn ? "earn " : "pay ") + std::to_string(c.amount));
    Build({[&](UserPref& r) { r.UserWealth = 1; }});
    rec->UserWealth = c.wealth;
    if (c.earn) {
      A::PayReceived(*mm) = c.amount;
      mm->Earn();
    } else {
      A::MembershipCost(*mm) = c.amount;
      mm->Pay();
    }
    const Ref<TextMesh>& flashed = c.earn ? mm->EarnMoneyText : mm->PayMoneyText;
    const Ref<TextMesh>& other = c.earn ? mm->PayMoneyText : mm->EarnMoneyText;
    EXPECT_EQ(TextOf(flashed), c.flash);
    EXPECT_EQ(TextOf(other), "");
    EXPECT_EQ(ClipLines(c.earn ? "EarnMoney PayAnim" : "PayMoney PayAnim"), c.plays);
    EXPECT_EQ(ClipLines(c.earn ? "PayMoney PayAnim" : "EarnMoney PayAnim"), 0);
    EXPECT_EQ(TextOf(mm->UserWealth), c.header);
    EXPECT_EQ(rec->UserWealth, c.earn ? c.wealth : c.wealth - c.amount)
        << "an earning is shown, never credited twice";
  }
}

}  // namespace
}  // namespace krl::menutest

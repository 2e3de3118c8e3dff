// The training desk: the offer or the schedule of the shown level, memberships, the booking of a
// session and the weekly payment.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "core/SaveText.h"
#include "platform/text/Utf8.h"
#include "support/CloudCopy.h"

namespace krl::menutest {
namespace {

constexpr const char* kNotEnough = "Sorry, you do not have enough credits for\nthis action!";
constexpr const char* kNeedPrevious =
    "You need to complete your previous Trainings in order to continue!";

class Desk : public MenuTest {
 protected:
  // A desk opened from the main menu on a record set up by `setUp`.
  void OpenDesk(const std::function<void(UserPref&)>& setUp) {
    Build({[&](UserPref& r) {
      r.AtTCMainMenu = true;
      if (setUp) setUp(r);
    }});
  }
  int ScheduleFlags() const {
    return int(rec->BasicScadual) + int(rec->AdvancedScadual) + int(rec->ProScadual);
  }
  bool Loading(const char* scene = "TrainingCenter") const {
    return loading->LoadIn && loading->SceneName == scene;
  }
  void Yes() {
    UpKey();
    Press(kSelect);
  }
};

using U = UserPref;
// The completion flags of each level, written out.
constexpr bool U::*kBasicDone[] = {&U::BasicTC1Done,  &U::BasicTC2Done,  &U::BasicTC3Done,
                                   &U::BasicTC4Done,  &U::BasicTC5Done,  &U::BasicTC6Done,
                                   &U::BasicTC7Done,  &U::BasicTC8Done,  &U::BasicTC9Done,
                                   &U::BasicTC10Done, &U::BasicTC11Done, &U::BasicTC12Done};
constexpr bool U::*kAdvancedDone[] = {
    &U::AdvancedTC1Done, &U::AdvancedTC2Done,  &U::AdvancedTC3Done,  &U::AdvancedTC4Done,
    &U::AdvancedTC5Done, &U::AdvancedTC6Done,  &U::AdvancedTC7Done,  &U::AdvancedTC8Done,
    &U::AdvancedTC9Done, &U::AdvancedTC10Done, &U::AdvancedTC11Done, &U::AdvancedTC12Done};
constexpr bool U::*kProDone[] = {&U::ProTC1Done, &U::ProTC2Done,  &U::ProTC3Done,  &U::ProTC4Done,
                                 &U::ProTC5Done, &U::ProTC6Done,  &U::ProTC7Done,  &U::ProTC8Done,
                                 &U::ProTC9Done, &U::ProTC10Done, &U::ProTC11Done, &U::ProTC12Done};

TEST_F(Desk, EachLevelDrawsItsOfferOrItsScheduleAndLeavesOneScheduleFlag) {
  struct Case {
    const char* what;
    bool basic, advanced, pro;  // schedule flags before
    bool basicMember, silver, premium;
    bool shown[3];  // schedule flags after
    bool schedule;
    const char* level;
    const char* weekly;
    const char* price;   // offers only
    const char* label;   // select button
    const char* title;   // schedules only
    const char* slot1;   // schedules only
    const char* slot12;  // schedules only
  };
  const Case cases[] = {
      {"new record",
       true,
       false,
       false,
       false,
       false,
       false,
       {true, false, false},
       false,
       "Basic",
       "@600",
       "@2,000",
       "Purchase Membership",
       "",
       "",
       ""},
      {"no membership, pro tab left set",
       false,
       false,
       true,
       false,
       false,
       false,
       {true, false, false},
       false,
       "Basic",
       "@600",
       "@2,000",
       "Purchase Membership",
       "",
       "",
       ""},
      {"basic member",
       true,
       false,
       false,
       true,
       false,
       false,
       {true, false, false},
       true,
       "Basic",
       "@600",
       "",
       "Start Your Training",
       "Basic Training",
       "Land 10 punches on your opponent.",
       "Avoid 10 punches from your opponent\nwithout being hit 5 times."},
      {"silver offer",
       false,
       true,
       false,
       true,
       false,
       false,
       {false, true, false},
       false,
       "Silver",
       "@850",
       "@3,000",
       "Upgrade Membership",
       "",
       "",
       ""},
      {"two flags left by the tabs",
       false,
       true,
       true,
       true,
       false,
       false,
       {false, true, false},
       false,
       "Silver",
       "@850",
       "@3,000",
       "Upgrade Membership",
       "",
       "",
       ""},
      {"silver member",
       false,
       true,
       false,
       true,
       true,
       false,
       {false, true, false},
       true,
       "Silver",
       "@850",
       "",
       "Start Your Training",
       "Advanced Training",
       "Perform 3 Grapplers on your opponent\nwithout missing 2.",
       "knockdown your opponent in less than 1\nminute and 10 seconds."},
      {"premium offer",
       false,
       false,
       true,
       true,
       true,
       false,
       {false, false, true},
       false,
       "Premium",
       "@1,200",
       "@6,000",
       "Upgrade Membership",
       "",
       "",
       ""},
      {"premium member",
       false,
       false,
       true,
       true,
       true,
       true,
       {false, false, true},
       true,
       "Premium",
       "@1,200",
       "",
       "Start Your Training",
       "Pro Training",
       "Land 13 punches on your opponent without\nmissing 3 in 15 seconds.",
       "knockdown your opponent in less than a\nminute."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build();
    rec->BasicScadual = c.basic;
    rec->AdvancedScadual = c.advanced;
    rec->ProScadual = c.pro;
    rec->BasicMembership = c.basicMember;
    rec->SilverMembership = c.silver;
    rec->PremiumMembership = c.premium;
    SetFocus(A::kDesk, 4);
    mm->TCSliderDesiredPos = {0.5f, 1.0f, 0.25f};
    mm->WeekCounter->SetText("2nd Week");
    mm->GymDesk();
    EXPECT_EQ(rec->BasicScadual, c.shown[0]);
    EXPECT_EQ(rec->AdvancedScadual, c.shown[1]);
    EXPECT_EQ(rec->ProScadual, c.shown[2]);
    EXPECT_EQ(mm->CanTrain, c.schedule);
    EXPECT_EQ(Shown(mm->TrainingPannel), c.schedule);
    EXPECT_EQ(Shown(mm->StartTrainingButton), c.schedule);
    EXPECT_EQ(Shown(mm->MembershipPannel), !c.schedule);
    EXPECT_EQ(Shown(mm->PurchaseButton), !c.schedule);
    EXPECT_EQ(mm->TCPriceText->gameObject().activeSelf(), !c.schedule);
    EXPECT_EQ(TextOf(mm->MembershipLevelText), c.level);
    EXPECT_EQ(TextOf(mm->TCWeeklyPayText), c.weekly);
    EXPECT_EQ(TextOf(mm->SelectButtonText), c.label);
    if (c.schedule) {
      EXPECT_EQ(TextOf(mm->TrainingTitle), c.title);
      EXPECT_EQ(TextOf(mm->TCSlot1Text), c.slot1);
      EXPECT_EQ(TextOf(mm->TCSlot12Text), c.slot12);
    } else {
      EXPECT_EQ(TextOf(mm->TCPriceText), c.price);
      EXPECT_EQ(TextOf(mm->PMText), c.label);
      EXPECT_EQ(TextOf(mm->PMButtonText),
                std::string(c.label) == "Purchase Membership" ? "Purchase" : "Upgrade");
    }
    // Every drawing but the basic offer brings the focus back to slot 1 of week 1.
    const bool reset = c.schedule || std::string(c.level) != "Basic";
    EXPECT_EQ(FocusOf(A::kDesk), reset ? 0 : 4);
    EXPECT_EQ(TextOf(mm->WeekCounter), reset ? "1st Week" : "2nd Week");
    EXPECT_FLOAT_EQ(mm->TCSliderDesiredPos.y, reset ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(mm->TCSliderDesiredPos.x, 0.5f);
  }
}

TEST_F(Desk, ExactlyTheBasicPriceBuysTheMembershipAndTheHintFollows) {
  OpenDesk([](UserPref& r) { r.UserWealth = 2000; });
  SignIn(*w);
  rec->OpenSave(false);
  w->RunFor(1.5);
  ASSERT_EQ(TextOf(mm->TCPriceText), "@2,000");
  Press(kSelect);
  EXPECT_TRUE(mm->AtQuestion);
  EXPECT_EQ(TextOf(mm->MembershipQuestionText),
            "Are sure you want to become a member of this gym?");
  EXPECT_EQ(ClipLines("MembershipQuestion QuestionPannelIn"), 1);
  Yes();
  EXPECT_TRUE(rec->BasicMembership);
  EXPECT_FALSE(rec->SilverMembership || rec->PremiumMembership);
  EXPECT_EQ(rec->UserWealth, 0);
  EXPECT_FALSE(mm->AtQuestion);
  EXPECT_EQ(ClipLines("MembershipQuestion QuestionPannelOut"), 1);
  EXPECT_TRUE(mm->CanTrain);
  EXPECT_EQ(FocusOf(A::kDesk), 0);
  EXPECT_EQ(TextOf(mm->WeekCounter), "1st Week");
  EXPECT_TRUE(mm->AtSwipeTutorial1);
  EXPECT_EQ(ClipLines("SwipeTutorial1 SwipeLeftRightIn"), 0);
  w->RunFor(0.75);
  EXPECT_EQ(ClipLines("SwipeTutorial1 SwipeLeftRightIn"), 1);
  auto stored = sim_->Stored("KRL_Player1");
  ASSERT_TRUE(stored);
  UserPref saved;
  SaveText::Apply(saved, text::DecodeUtf8(stored->data));
  EXPECT_TRUE(saved.BasicMembership);
  EXPECT_EQ(saved.UserWealth, 0);
}

TEST_F(Desk, OneCreditShortBuysNothingAndTheNoticeFollows) {
  OpenDesk([](UserPref& r) { r.UserWealth = 1999; });
  Press(kSelect);
  Yes();
  EXPECT_FALSE(rec->BasicMembership);
  EXPECT_EQ(rec->UserWealth, 1999);
  EXPECT_FALSE(mm->CanTrain);
  EXPECT_FALSE(mm->AtSwipeTutorial1);
  w->RunFor(0.8);
  EXPECT_EQ(TextOf(mm->NotificationText), kNotEnough);
  EXPECT_EQ(ClipLines("MembershipQuestion NotificationPannelIn"), 1);
}

TEST_F(Desk, SilverAndPremiumAskForTheTrainingBeforeThem) {
  OpenDesk([](UserPref& r) {
    r.BasicMembership = true;
    r.UserWealth = 50000;
  });
  Right();  // the advanced tab, before the basic training is done
  ASSERT_TRUE(rec->AdvancedScadual);
  EXPECT_EQ(TextOf(mm->MembershipLevelText), "Silver");
  Press(kSelect);
  EXPECT_EQ(TextOf(mm->NotificationText),
            "In order to become a Silver Mermber, you need to\ncomplete your basic training.");
  Press(kSelect);  // OK
  Right();         // the pro tab
  ASSERT_TRUE(rec->ProScadual);
  Press(kSelect);
  EXPECT_EQ(TextOf(mm->NotificationText),
            "In order to become a Premium Mermber, you need to\ncomplete your advanced training.");
  Press(kSelect);
  EXPECT_FALSE(rec->SilverMembership || rec->PremiumMembership);
  EXPECT_EQ(rec->UserWealth, 50000);
}

// The tabs leave the pro flag set; the desk's entry then sets the advanced one beside it. The
// desk must show, ask for and sell the Silver membership alone.
TEST_F(Desk, AStaleTabFlagNeverSellsTwoMembershipsOrAnswersWithTheWrongNotice) {
  Build({[](UserPref& r) {
    r.BasicMembership = true;
    r.BasicTrainingDone = true;
    for (bool U::*f : kBasicDone) r.*f = true;
    r.UserWealth = 3000;
    r.UserLevel = 1.0f;  // the desk's tile opens at level 1
  }});
  SetFocus(A::kMainMenu, 2);
  Press(kSelect);
  ASSERT_EQ(Screens(), std::vector<std::string>{"AtMMTrainingCenter"});
  Right();  // to the pro tab
  ASSERT_TRUE(rec->ProScadual);
  Press(kBack);
  Press(kSelect);  // the entry sets the advanced flag beside the pro one
  EXPECT_EQ(ScheduleFlags(), 1);
  EXPECT_TRUE(rec->AdvancedScadual);
  EXPECT_EQ(TextOf(mm->MembershipLevelText), "Silver");
  Press(kSelect);
  EXPECT_EQ(TextOf(mm->MembershipQuestionText),
            "Are sure you want to upgrade your membership at this gym?");
  EXPECT_EQ(A::MembershipCost(*mm), 3000);
  EXPECT_EQ(ClipLines("MembershipQuestion NotificationPannelIn"), 0);
  Yes();
  EXPECT_TRUE(rec->SilverMembership);
  EXPECT_FALSE(rec->PremiumMembership);
  EXPECT_EQ(rec->UserWealth, 0);
  EXPECT_TRUE(mm->AtSwipeTutorial2);
  EXPECT_EQ(TextOf(mm->TrainingTitle), "Advanced Training");
}

TEST_F(Desk, AConditionReportLeftOpenNeverTurnsAMembershipIntoARepair) {
  OpenDesk([](UserPref& r) { r.UserWealth = 2500; });
  A::AtStatusReport(*mm) = true;  // a repair question closed for lack of credits
  Press(kSelect);
  Yes();
  EXPECT_TRUE(rec->BasicMembership);
  EXPECT_EQ(rec->UserWealth, 500);
  EXPECT_FALSE(A::AtStatusReport(*mm));
  EXPECT_EQ(Screens(), std::vector<std::string>{"AtMMTrainingCenter"});
}

TEST_F(Desk, BookingASlotLoadsItsSessionAsksForTheWeekOrRefuses) {
  enum Outcome { Load, Notice, Question };
  struct Case {
    int level;  // 0 basic, 1 advanced, 2 pro
    int slot;   // 1..12
    bool prevDone, thisDone, paid;
    Outcome outcome;
    int tcnum;
    const char* weekly;  // the question's amount
    int cost;
  };
  const Case cases[] = {
      {0, 1, false, false, false, Load, 1, "", 0},
      {0, 2, false, false, false, Notice, 0, "", 0},
      {0, 2, true, false, false, Load, 2, "", 0},
      {0, 3, true, true, false, Load, 3, "", 0},
      {0, 4, false, false, true, Notice, 0, "", 0},
      {0, 4, true, false, false, Question, 4, "@600", 600},
      {0, 4, true, false, true, Load, 4, "", 0},
      {0, 4, true, true, false, Load, 4, "", 0},
      {0, 12, true, false, false, Load, 12, "", 0},
      {1, 1, false, false, false, Load, 13, "", 0},
      {1, 7, true, false, false, Question, 19, "@850", 850},
      {2, 10, true, false, false, Question, 34, "@1,200", 1200},
      {2, 11, false, false, false, Notice, 0, "", 0},
  };
  constexpr bool U::*kSchedules[] = {&U::BasicScadual, &U::AdvancedScadual, &U::ProScadual};
  bool U::*const* kDone[] = {kBasicDone, kAdvancedDone, kProDone};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " / slot " + std::to_string(c.slot));
    Build();
    rec->BasicMembership = rec->SilverMembership = rec->PremiumMembership = true;
    rec->BasicScadual = rec->AdvancedScadual = rec->ProScadual = false;
    rec->*kSchedules[c.level] = true;
    rec->WeeklyCostPayed = c.paid;
    if (c.slot > 1) rec->*kDone[c.level][c.slot - 2] = c.prevDone;
    rec->*kDone[c.level][c.slot - 1] = c.thisDone;
    OnlyScreen(&MainMenu::AtMMTrainingCenter);
    mm->GymDesk();
    SetFocus(A::kDesk, c.slot - 1);
    Down(kSelect);
    EXPECT_EQ(rec->TCnum, c.tcnum);
    EXPECT_EQ(Loading(), c.outcome == Load);
    EXPECT_EQ(TextOf(mm->NotificationText), c.outcome == Notice ? kNeedPrevious : "");
    EXPECT_EQ(mm->AtQuestion, c.outcome != Load);
    if (c.outcome == Question) {
      EXPECT_EQ(TextOf(mm->FOQuestionText),
                std::string("Are you sure you want to continue to your next training "
                            "Session?\nWeekly payment: ") +
                    c.weekly);
      EXPECT_EQ(A::MembershipCost(*mm), c.cost);
      EXPECT_EQ(A::LastFo(*mm), "Payee");
      EXPECT_TRUE(A::OnCancel(*mm));
      EXPECT_EQ(ClipLines("MembershipQuestion FOPannelIn"), 1);
    }
    Up(kSelect);
  }
}

TEST_F(Desk, APaidWeekIsSavedAsPaidAndLoadsOnceAfterASecond) {
  OpenDesk([](UserPref& r) {
    r.BasicMembership = true;
    r.BasicTC3Done = true;
    r.UserWealth = 600;
  });
  SignIn(*w);
  rec->OpenSave(false);
  w->RunFor(1.5);
  SetFocus(A::kDesk, 3);
  Press(kSelect);
  ASSERT_EQ(A::LastFo(*mm), "Payee");
  UpKey();  // to Accept
  ASSERT_TRUE(A::OnAccept(*mm));
  Down(kSelect);
  EXPECT_EQ(ClipLines("MembershipQuestion FOPannelOut"), 1);
  EXPECT_TRUE(rec->WeeklyCostPayed);
  EXPECT_EQ(rec->UserWealth, 0);
  EXPECT_FALSE(loading->LoadIn);
  Up(kSelect);
  // A second select while the wait runs books nothing more.
  Press(kSelect);
  EXPECT_FALSE(mm->AtQuestion);
  w->RunFor(0.8);
  EXPECT_FALSE(loading->LoadIn);
  w->RunFor(0.2);
  EXPECT_TRUE(Loading());
  EXPECT_EQ(rec->TCnum, 4);
  EXPECT_EQ(Lines("log", "already loading"), 0);
  auto stored = sim_->Stored("KRL_Player1");
  ASSERT_TRUE(stored);
  UserPref saved;
  SaveText::Apply(saved, text::DecodeUtf8(stored->data));
  EXPECT_TRUE(saved.WeeklyCostPayed);
  EXPECT_EQ(saved.UserWealth, 0);
  EXPECT_EQ(saved.TCnum, 4);
}

TEST_F(Desk, AShortWeeklyPaymentNeitherPaysNorLoads) {
  OpenDesk([](UserPref& r) {
    r.BasicMembership = true;
    r.BasicTC3Done = true;
    r.UserWealth = 599;
  });
  SetFocus(A::kDesk, 3);
  Press(kSelect);
  UpKey();
  Press(kSelect);
  w->RunFor(1.5);
  EXPECT_FALSE(rec->WeeklyCostPayed);
  EXPECT_EQ(rec->UserWealth, 599);
  EXPECT_FALSE(loading->LoadIn);
  EXPECT_EQ(TextOf(mm->NotificationText), kNotEnough);
  EXPECT_EQ(rec->TCnum, 4);  // kept, as the question left it
}

TEST_F(Desk, DoneMarksFollowTheShownLevelAndALevelDoneIsNeverUndone) {
  OpenDesk([](UserPref& r) {
    r.BasicMembership = true;
    for (bool U::*f : kBasicDone) r.*f = true;
    r.BasicTC7Done = false;
    r.advancedTrainingDone = true;  // kept though its sessions are not all passed
  });
  EXPECT_TRUE(Shown(mm->TCSlot6Done));
  EXPECT_FALSE(Shown(mm->TCSlot7Done));
  EXPECT_FALSE(rec->BasicTrainingDone);
  EXPECT_TRUE(rec->advancedTrainingDone);
  rec->BasicTC7Done = true;
  mm->GymDesk();
  EXPECT_TRUE(Shown(mm->TCSlot7Done));
  EXPECT_TRUE(rec->BasicTrainingDone);
  EXPECT_FALSE(rec->ProTrainingDone);
}

TEST_F(Desk, TheScheduleOfALevelNotBoughtDrawsItsOfferOnce) {
  Build();
  rec->BasicMembership = true;
  rec->BasicScadual = false;
  rec->AdvancedScadual = true;  // no Silver membership
  mm->TrainingScadual();
  EXPECT_FALSE(mm->CanTrain);
  EXPECT_EQ(TextOf(mm->MembershipLevelText), "Silver");
  EXPECT_EQ(TextOf(mm->TrainingTitle), "");
  EXPECT_EQ(ScheduleFlags(), 1);
}

// The desk was drawn from the start values before the run's first cloud read came (the
// start-up's read was slow): the copy read replaces the membership, the sessions passed and the
// header's figures, and the desk and the header show them at once.
TEST_F(Desk, ACloudCopyReadLateRedrawsTheDeskAndTheHeader) {
  UserPref donor;
  donor.UserName = "Kat";
  donor.UserWealth = 5000;
  donor.UserLevel = 2;
  donor.BasicMembership = true;
  donor.BasicTC1Done = true;
  ASSERT_TRUE(test::StoreCloudCopy(*sim_, donor));
  OpenDesk([](UserPref& r) { r.UserName = "Kat"; });
  SignIn(*w);
  ASSERT_EQ(ParseServiceOption("latency=60"), "");
  rec->OpenSave(false);
  w->RunFor(0.5);
  ASSERT_FALSE(rec->cloudCopyRead());
  ASSERT_TRUE(Shown(mm->MembershipPannel)) << "the basic offer, from the start values";
  ASSERT_EQ(TextOf(mm->UserWealth), "@12,500");
  ASSERT_TRUE(w->RunUntil([&] { return rec->cloudCopyRead(); }, 10));
  w->RunFrames(2);
  EXPECT_EQ(TextOf(mm->UserName), "Kat");
  EXPECT_EQ(TextOf(mm->LvLNum), "2");
  EXPECT_EQ(TextOf(mm->UserWealth), "@5,000");
  EXPECT_TRUE(Shown(mm->TrainingPannel));
  EXPECT_FALSE(Shown(mm->MembershipPannel));
  EXPECT_TRUE(mm->CanTrain);
  EXPECT_TRUE(Shown(mm->TCSlot1Done));
  EXPECT_FALSE(Shown(mm->TCSlot2Done));
  EXPECT_TRUE(mm->AtMMTrainingCenter);
  EXPECT_EQ(Lines("service", "saved-games commit KRL_Player1: "), 0) << "a redraw writes nothing";
}

}  // namespace
}  // namespace krl::menutest

// The career's offers: the batches of every contract and band, the refill rule, accepting an
// offer, and the cards that show them.
#include <gtest/gtest.h>

#include "CareerTest.h"

namespace krl::menutest {
namespace {

class Offers : public CareerTest {};

struct BandCase {
  const char* contract;
  int done;
  const char* slots[4];
};

// Every band edge of every contract, written out from the offer tables.
const BandCase kBands[] = {
    {"Rookie Contract", -1, {"Soman Toronto Easy 1 250", "", "", ""}},
    {"Rookie Contract", 0, {"Soman Toronto Easy 1 250", "", "", ""}},
    {"Rookie Contract", 1, {"Pelog Toronto Normal 2 325", "Soman Calgary Normal 2 300", "", ""}},
    {"Rookie Contract", 2, {"Pelog Toronto Normal 2 325", "Soman Calgary Normal 2 300", "", ""}},
    {"Rookie Contract",
     3,
     {"Rebel Calgary Normal 3 380", "Pelog Calgary Normal 3 375", "Soman Toronto Normal 3 345",
      ""}},
    {"Rookie Contract",
     6,
     {"Rebel Calgary Normal 3 380", "Pelog Calgary Normal 3 375", "Soman Toronto Normal 3 345",
      ""}},
    {"KRL tournament",
     2,
     {"Shawo Montreal Hard 4 395", "Rebel Toronto Normal 4 425", "Pelog Calgary Normal 4 445", ""}},
    {"KRL tournament",
     3,
     {"Rhyno Toronto Hard 5 445", "Shawo Calgary Normal 5 450", "Rebel Montreal Hard 5 480", ""}},
    {"KRL tournament",
     5,
     {"Rhyno Toronto Hard 5 445", "Shawo Calgary Normal 5 450", "Rebel Montreal Hard 5 480", ""}},
    {"KRL tournament",
     6,
     {"Sonic Montreal Hard 6 480", "Rhyno Toronto Hard 6 495", "Rebel Calgary Hard 6 515",
      "Shawo Vancouver Normal 6 540"}},
    {"KRL Playoffs",
     3,
     {"Piret Vancouver Hard 7 560", "Shawo Montreal Hard 7 540", "Sonic Calgary Hard 7 575",
      "Rhyno Toronto Normal 7 590"}},
    {"KRL Playoffs",
     4,
     {"Wreck Toronto Normal 8 615", "Piret Calgary Hard 8 595", "Rhyno Vancouver Hard 8 635",
      "Sonic Montreal Hard 8 650"}},
    {"KRL Playoffs",
     7,
     {"Wreck Toronto Normal 8 615", "Piret Calgary Hard 8 595", "Rhyno Vancouver Hard 8 635",
      "Sonic Montreal Hard 8 650"}},
    {"KRL Playoffs",
     8,
     {"Blue Calgary Hard 9 675", "Wreck Toronto Hard 9 660", "Soman Montreal Hard 9 690",
      "Pelog Vancouver Hard 9 695"}},
    {"KRL Playoffs",
     11,
     {"Blue Calgary Hard 9 675", "Wreck Toronto Hard 9 660", "Soman Montreal Hard 9 690",
      "Pelog Vancouver Hard 9 695"}},
    {"KRL Playoffs", 12, {"", "Sonic Toronto Hard 10 800", "", ""}},
    {"KRL Finals", 0, {"Buster Montreal Hard 10 1000", "", "", ""}},
    {"KRL Finals", 1, {"Buster Vancouver Hard 10 1250", "", "", ""}},
    {"KRL Series",
     3,
     {"Sonic Vancouver Normal 10 560", "Pelog Montreal Hard 10 540", "Blue Calgary Normal 10 575",
      "Piret Toronto Hard 10 590"}},
    {"KRL Series",
     4,
     {"Soman Toronto Normal 10 615", "Wreck Calgary Hard 10 595", "Rebel Montreal Hard 10 635",
      "Shawo Vancouver Normal 10 650"}},
    {"KRL Series",
     7,
     {"Soman Toronto Normal 10 615", "Wreck Calgary Hard 10 595", "Rebel Montreal Hard 10 635",
      "Shawo Vancouver Normal 10 650"}},
    {"KRL Series", 8, {"Buster Montreal Hard 7 675", "Rhyno Toronto Normal 7 660", "", ""}},
    {"No signed Contract", 0, {"", "", "", ""}},
    {"Some Contract", 0, {"", "", "", ""}},
};

TEST_F(Offers, EachContractAndBandWritesItsBatchAndNoOtherSlot) {
  for (const BandCase& c : kBands) {
    SCOPED_TRACE(std::string(c.contract) + " at " + std::to_string(c.done));
    Build({[&](UserPref& r) {
      r.ContractName = c.contract;
      r.ContractGoalDone = c.done;
    }});
    // The menu's start wrote the batch (no match has just ended).
    for (int k = 0; k < 4; ++k) EXPECT_EQ(SlotOf(k), c.slots[k]) << "slot " << k;
    EXPECT_EQ(rec->UpcomingFighter, "");
  }
}

TEST_F(Offers, NoBatchIsWrittenWhileAnOfferOrTheFightIsHeld) {
  struct Case {
    const char* what;
    void (*hold)(UserPref&);
  };
  const Case cases[] = {
      {"slot IV", [](UserPref& r) { r.FOIVOpponent = "Rhyno"; }},
      {"the fight", [](UserPref& r) { r.UpcomingFighter = "Rhyno"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build({[&](UserPref& r) {
      r.ContractName = "KRL tournament";
      r.ContractGoalDone = 3;  // the band moved on since the batch was written
      c.hold(r);
    }});
    mm->FetchFightOffers();
    EXPECT_EQ(rec->FOIOpponent, "");
    EXPECT_EQ(rec->FOIIOpponent, "");
    EXPECT_EQ(rec->FOIIIOpponent, "");
  }
}

TEST_F(Offers, AcceptingWithTheExactFeeHoldsTheFightAndSavesOnce) {
  Build({[](UserPref& r) {
    r.ContractName = "Rookie Contract";
    r.ContractGoalDone = 1;
    r.UserWealth = 300;  // slot II's fee exactly
    r.EntryFeeVoided = true;
  }});
  Online();
  const int commits = Commits();
  A::OpenAcceptCancel(*mm, "II");
  A::OnAccept(*mm) = true;
  mm->SelectQ();
  EXPECT_EQ(rec->UserWealth, 0);
  EXPECT_EQ(TextOf(mm->UserWealth), "");
  EXPECT_EQ(TextOf(mm->PayMoneyText), "-@300");
  EXPECT_EQ(rec->UpcomingFighter, "Soman");
  EXPECT_EQ(rec->UCFCityName, "Calgary");
  EXPECT_EQ(rec->UCFDifficaulty, "Normal");
  EXPECT_EQ(rec->UCFRequiredLevel, 2);
  EXPECT_EQ(rec->UCFEntryFee, 300);
  EXPECT_FALSE(rec->EntryFeeVoided);
  EXPECT_EQ(SlotOf(1), "") << "the slot is emptied";
  EXPECT_EQ(SlotOf(0), "Pelog Toronto Normal 2 325") << "the other offer stays";
  EXPECT_EQ(ClipLines("MembershipQuestion FOPannelOut"), 1);
  EXPECT_EQ(ClipLines("FOIIIndex Synchronizing"), 1);
  EXPECT_FALSE(mm->AtQuestion);
  w->RunFor(1.0);
  EXPECT_EQ(Commits(), commits + 1);
  EXPECT_EQ(Saved()->UpcomingFighter, "Soman");
  EXPECT_EQ(Saved()->UserWealth, 0);
  EXPECT_EQ(ClipLines("MembershipQuestion NotificationPannelIn"), 0);
}

TEST_F(Offers, OneCreditShortTakesNothingAndTheNoticeFollowsInRealTime) {
  Build({[](UserPref& r) {
    r.ContractName = "Rookie Contract";
    r.UserWealth = 249;
  }});
  Online();
  const int commits = Commits();
  w->SetTimeScale(0.0f);
  A::OpenAcceptCancel(*mm, "I");
  A::OnAccept(*mm) = true;
  mm->SelectQ();
  EXPECT_EQ(rec->UserWealth, 249);
  EXPECT_EQ(rec->UpcomingFighter, "");
  EXPECT_EQ(SlotOf(0), "Soman Toronto Easy 1 250");
  EXPECT_EQ(ClipLines("MembershipQuestion FOPannelOut"), 0) << "the panel is not played out";
  EXPECT_EQ(ClipLines("FOIIndex Synchronizing"), 0);
  w->RunFor(0.7);
  EXPECT_EQ(ClipLines("MembershipQuestion NotificationPannelIn"), 0);
  w->RunFor(0.1);
  EXPECT_EQ(ClipLines("MembershipQuestion NotificationPannelIn"), 1);
  w->RunFor(1.0);
  EXPECT_EQ(Commits(), commits);
}

TEST_F(Offers, AnAnswerNamingNoSlotDoesNothing) {
  Build({[](UserPref& r) { r.ContractName = "Rookie Contract"; }});
  const int wealth = rec->UserWealth;
  for (const char* tag : {"", "V", "i"}) mm->QAccept(tag);
  EXPECT_EQ(rec->UserWealth, wealth);
  EXPECT_EQ(SlotOf(0), "Soman Toronto Easy 1 250");
  EXPECT_EQ(rec->UpcomingFighter, "");
}

TEST_F(Offers, CardsRedrawOnlyThroughTheirClip) {
  Build({[](UserPref& r) {
    r.ContractName = "KRL Finals";
    r.ContractGoalDone = 1;
  }});
  mm->FightOffers->gameObject().SetActive(true);  // a card plays its clip while it shows
  FightOfferSync& one = *A::FOISync(*mm);
  FightOfferSync& two = *A::FOIISync(*mm);
  EXPECT_EQ(TextOf(one.Fee), "") << "not drawn before its clip plays";
  one.SyncAnim->Play("Synchronizing");
  two.SyncAnim->Play("Synchronizing");
  w->RunFor(0.2);
  EXPECT_FALSE(Shown(one.Available));
  EXPECT_FALSE(Shown(one.NotAvailable)) << "blank between the clip's two events";
  w->RunFor(0.4);
  EXPECT_TRUE(Shown(one.Available));
  EXPECT_FALSE(Shown(one.NotAvailable));
  EXPECT_EQ(TextOf(one.Name), "Buster");
  EXPECT_EQ(TextOf(one.City), "Vancouver");
  EXPECT_EQ(TextOf(one.Mode), "Hard");
  EXPECT_EQ(TextOf(one.Level), "10");
  EXPECT_EQ(TextOf(one.Fee), "@1,250");
  EXPECT_TRUE(Shown(one.BusterPic));
  EXPECT_FALSE(Shown(one.PelogPic));
  EXPECT_FALSE(Shown(two.Available));
  EXPECT_TRUE(Shown(two.NotAvailable));

  // Emptied, the card keeps its texts under the other face and shows no picture.
  rec->FOIOpponent.clear();
  one.SyncAnim->Play("Synchronizing");
  w->RunFor(0.6);
  EXPECT_TRUE(Shown(one.NotAvailable));
  EXPECT_FALSE(Shown(one.Available));
  EXPECT_FALSE(Shown(one.BusterPic));
  EXPECT_EQ(TextOf(one.Fee), "@1,250");
}

TEST_F(Offers, TheUpcomingCardShowsAPictureOnlyAndTheMatchCardTheName) {
  Build({[](UserPref& r) {
    r.UpcomingFighter = "Wreck";
    r.UCFCityName = "Toronto";
    r.UCFEntryFee = 660;
  }});
  mm->MyCareer->gameObject().SetActive(true);
  FightOfferSync& up = *A::UpSync(*mm);
  up.SyncAnim->Play("Synchronizing");
  w->RunFor(0.6);
  EXPECT_TRUE(Shown(up.WreckPic));
  EXPECT_TRUE(Shown(up.Available));
  EXPECT_EQ(TextOf(up.Name), "");
  EXPECT_EQ(TextOf(up.Fee), "");

  // The match card redraws as its panel comes in.
  FightOfferSync& vs = *Obj("VSCard")->GetComponent<FightOfferSync>();
  mm->VSPannel->SetActive(true);
  w->RunFor(0.6);
  EXPECT_EQ(TextOf(vs.Name), "Wreck");
  EXPECT_TRUE(Shown(vs.WreckPic));
  EXPECT_EQ(TextOf(vs.Fee), "");

  // A name without a picture shows none.
  rec->UpcomingFighter = "Nobody";
  up.SyncAnim->Play("Synchronizing");
  w->RunFor(0.6);
  for (const Ref<GameObject>* p :
       {&up.PelogPic, &up.WreckPic, &up.RhynoPic, &up.SomanPic, &up.SonicPic, &up.ShawoPic,
        &up.RebelPic, &up.BusterPic, &up.BluePic, &up.PiretPic})
    EXPECT_FALSE(Shown(*p));
}

}  // namespace
}  // namespace krl::menutest

// The credit store: the three packs, failures, a result with no menu on screen, a purchase
// handed over twice, and one made before the run's cloud copy has been read.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "MenuWorld.h"
#include "core/SaveText.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/services/SimulatedGameServices.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/text/Utf8.h"
#include "support/CloudCopy.h"

namespace krl::menutest {
namespace {

constexpr const char* kFailed = "Purchase Failed/Canceled, please try again later!";

class Store : public MenuTest {
 protected:
  int Commits() { return Lines("service", "saved-games commit KRL_Player1: "); }
  int StoredWealth() {
    auto v = sim_->Stored("KRL_Player1");
    if (!v) return -1;
    UserPref r;
    SaveText::Apply(r, text::DecodeUtf8(v->data));
    return r.UserWealth;
  }
  std::string Ledger() {
    auto bytes = Files::ReadAll(DataFolder::File(IAPCenter::kLedgerFile));
    return bytes ? std::string(bytes->begin(), bytes->end()) : "";
  }
  // Signed in, the cloud copy read, the store ready, the menu on the credit store.
  void ReadyStore(int wealth) {
    Build({[wealth](UserPref& r) { r.UserWealth = wealth; }});
    SignIn(*w);
    rec->OpenSave(false);
    w->RunFor(1.0);
    ASSERT_TRUE(IAPCenter::IsInitialized());
    OnlyScreen(&MainMenu::AtExStore);
  }
  void Buy(int slot) {
    for (int k = 1; k <= 3; ++k) A::OnStoreSlot(*mm, k) = k == slot;
    Press(kSelect);
  }
  static Product Bought(const char* id, const char* transaction) {
    Product p;
    p.id = p.storeSpecificId = id;
    p.transactionId = transaction;
    p.receipt = std::string("receipt-") + transaction;
    return p;
  }
};

TEST_F(Store, EachPackAddsItsCreditsSavesAtOnceAndShowsTheEarningAtOk) {
  struct Case {
    int slot;
    int credits;
    const char* notice;
    const char* earned;
    const char* wealth;  // the header after OK
  };
  for (const Case& c :
       {Case{1, 6500, "Purchase successful, @6,500 have been received!", "+@6,500", "@6,600"},
        Case{2, 12500, "Purchase successful, @12,500 have been received!", "+@12,500", "@12,600"},
        Case{3, 27500, "Purchase successful, @27,500 have been received!", "+@27,500",
             "@27,600"}}) {
    SCOPED_TRACE(c.slot);
    NewDevice(root_ + "/" + std::to_string(c.slot));
    ReadyStore(100);
    const int commits = Commits();
    Buy(c.slot);
    w->RunFor(0.5);
    EXPECT_EQ(rec->UserWealth, 100 + c.credits);
    EXPECT_EQ(TextOf(mm->NotificationText), c.notice);
    EXPECT_TRUE(mm->AtQuestion);
    EXPECT_TRUE(A::OnOk(*mm));
    EXPECT_EQ(ClipLines("MembershipQuestion NotificationPannelIn"), 1);
    // In the cloud before the notice is answered; the display follows at OK.
    EXPECT_EQ(Commits(), commits + 1);
    EXPECT_EQ(StoredWealth(), 100 + c.credits);
    EXPECT_EQ(TextOf(mm->EarnMoneyText), "");
    EXPECT_EQ(TextOf(mm->UserWealth), "@100");
    Press(kSelect);
    EXPECT_EQ(TextOf(mm->EarnMoneyText), c.earned);
    EXPECT_EQ(TextOf(mm->UserWealth), c.wealth);
    EXPECT_FALSE(A::NotificationIAPEarn(*mm));
    EXPECT_FALSE(mm->AtQuestion);
    // Stored, so the ledger owes nothing any more.
    EXPECT_EQ(Ledger().find("owed"), std::string::npos);
    EXPECT_NE(Ledger().find("done "), std::string::npos);
    Up(kSelect);
  }
}

// A balance near the largest int keeps its riches: the pack fills it to the top, never wraps it
// into a debt, and the cloud save holds the same.
TEST_F(Store, APackOnAHugeBalanceStopsAtTheLargestInt) {
  ReadyStore(2147480000);
  Buy(1);
  w->RunFor(0.5);
  EXPECT_EQ(rec->UserWealth, std::numeric_limits<int>::max());
  EXPECT_EQ(StoredWealth(), std::numeric_limits<int>::max());
  Press(kSelect);
  EXPECT_EQ(TextOf(mm->UserWealth), "@2,147,483,647");
}

TEST_F(Store, ACancelledOrFailedPurchaseShowsTheFailureAndChangesNoCredits) {
  for (PurchaseFailureReason reason :
       {PurchaseFailureReason::UserCancelled, PurchaseFailureReason::PaymentDeclined}) {
    SCOPED_TRACE(PurchaseFailureReasonName(reason));
    NewDevice(root_ + "/" + PurchaseFailureReasonName(reason));
    ReadyStore(100);
    const int commits = Commits();
    ServiceOutcomes::Get().purchase.count = 1;
    ServiceOutcomes::Get().purchase.code = reason;
    Buy(2);
    w->RunFor(0.5);
    EXPECT_EQ(TextOf(mm->NotificationText), kFailed);
    EXPECT_TRUE(A::OnOk(*mm));
    EXPECT_EQ(Lines("log", std::string("OnPurchaseFailed: FAIL. Product: 'citem2', "
                                       "PurchaseFailureReason: ") +
                               PurchaseFailureReasonName(reason)),
              1);
    EXPECT_EQ(rec->UserWealth, 100);
    EXPECT_EQ(Commits(), commits);
    Press(kSelect);
    EXPECT_EQ(TextOf(mm->EarnMoneyText), "");
    Up(kSelect);
  }
  // A product that is none of the three packs fails in the same way.
  EXPECT_EQ(IAPCenter::ProcessPurchase(Bought("citem4", "T9")), PurchaseProcessingResult::Complete);
  EXPECT_EQ(Lines("log", "ProcessPurchase: FAIL. Unrecognized product: 'citem4'"), 1);
  EXPECT_EQ(TextOf(mm->NotificationText), kFailed);
  EXPECT_EQ(rec->UserWealth, 100);
}

TEST_F(Store, AFailedInitialisationIsTriedAgainByTheNextStoreAndASuccessNever) {
  ServiceOutcomes::Get().purchaseInit.count = 1;
  ServiceOutcomes::Get().purchaseInit.code = InitializationFailureReason::PurchasingUnavailable;
  Build();
  w->RunFor(0.5);
  EXPECT_EQ(Lines("log", "OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"),
            1);
  EXPECT_FALSE(IAPCenter::IsInitialized());
  OnlyScreen(&MainMenu::AtMCStore);
  Buy(1);
  EXPECT_EQ(Lines("log", "BuyProductID FAIL. Not initialized."), 1);
  EXPECT_EQ(Lines("service", "purchases buy"), 0);
  Up(kSelect);

  Build();  // the menu again, later in the run
  w->RunFor(0.5);
  EXPECT_EQ(Lines("log", "OnInitialized: PASS"), 1);
  EXPECT_TRUE(IAPCenter::IsInitialized());
  Build();
  w->RunFor(0.5);
  EXPECT_EQ(Lines("service", "purchases initialise"), 0);
  EXPECT_EQ(Lines("log", "OnInitialized: PASS"), 0);
  // The store answers for the menu now loaded.
  OnlyScreen(&MainMenu::AtMCStore);
  Buy(1);
  w->RunFor(0.5);
  EXPECT_EQ(rec->UserWealth, 12500 + 6500);
  EXPECT_EQ(TextOf(mm->NotificationText), "Purchase successful, @6,500 have been received!");
}

TEST_F(Store, AResultWithNoMenuLoadedIsCreditedAndSavedAndToldAtTheNextMenu) {
  ReadyStore(100);
  const int commits = Commits();
  ServiceOutcomes::Get().latencyFrames = 10;
  for (int k = 1; k <= 3; ++k) A::OnStoreSlot(*mm, k) = k == 1;
  Down(kSelect);
  ASSERT_EQ(Lines("service", "purchases buy citem1"), 1);
  // The player is in an arena by the time the store answers: no menu, no store object.
  w->Destroy(*Obj(MainMenu::kObjectName));
  w->Destroy(*Obj("IAPCenter"));
  w->Frame();
  ASSERT_EQ(Obj(MainMenu::kObjectName), nullptr);
  EXPECT_EQ(rec->UserWealth, 100);
  w->RunFor(2.0);
  EXPECT_FALSE(IAPCenter::Run().receiver);
  EXPECT_EQ(rec->UserWealth, 6600);
  EXPECT_EQ(Commits(), commits + 1);
  EXPECT_EQ(StoredWealth(), 6600);
  EXPECT_EQ(Ledger().find("owed"), std::string::npos);
  Up(kSelect);

  Build({[](UserPref& r) { r.UserWealth = 6600; }});  // back at the main menu
  EXPECT_EQ(TextOf(mm->NotificationText), "Purchase successful, @6,500 have been received!");
  EXPECT_TRUE(mm->AtQuestion);
  EXPECT_EQ(rec->UserWealth, 6600);  // told, not credited again
  Press(kSelect);
  EXPECT_EQ(TextOf(mm->EarnMoneyText), "+@6,500");
}

TEST_F(Store, APurchaseHandedOverAgainIsNeverCreditedTwice) {
  ReadyStore(100);
  const Product p = Bought(IAPCenter::PRODUCT_12500_PACK, "GPA.1");
  EXPECT_EQ(IAPCenter::ProcessPurchase(p), PurchaseProcessingResult::Complete);
  EXPECT_EQ(rec->UserWealth, 12600);
  // Again before the save has been stored, and again after it.
  EXPECT_EQ(IAPCenter::ProcessPurchase(p), PurchaseProcessingResult::Complete);
  w->RunFor(1.0);
  EXPECT_EQ(IAPCenter::ProcessPurchase(p), PurchaseProcessingResult::Complete);
  EXPECT_EQ(rec->UserWealth, 12600);
  // And in a later run, which knows it only from the ledger on the device.
  IAPCenter::Run() = {};
  EXPECT_EQ(IAPCenter::ProcessPurchase(p), PurchaseProcessingResult::Complete);
  w->RunFor(1.0);
  EXPECT_EQ(rec->UserWealth, 12600);
  EXPECT_EQ(StoredWealth(), 12600);
  // The ledger never holds the purchase's secrets.
  EXPECT_EQ(Ledger().find("GPA.1"), std::string::npos);
  EXPECT_EQ(Ledger().find("receipt"), std::string::npos);
  // A different purchase of the same pack is a new one.
  IAPCenter::ProcessPurchase(Bought(IAPCenter::PRODUCT_12500_PACK, "GPA.2"));
  EXPECT_EQ(rec->UserWealth, 25100);
}

TEST_F(Store, AStopRightAfterAPurchasesCommitCreditsThePackOnceAtTheNextStart) {
  ReadyStore(100);
  IAPCenter::ProcessPurchase(Bought(IAPCenter::PRODUCT_12500_PACK, "GPA.9"));
  EXPECT_EQ(rec->UserWealth, 12600);
  // Frame by frame: the ledger names the save text before it goes, and the commit's answer
  // strikes the pack in the same frame.
  std::string sent;
  for (int frame = 0; frame < 90 && Commits() == 0; ++frame) {
    w->Frame();
    if (Ledger().find("owed citem2 ") != std::string::npos) sent = Ledger();
  }
  ASSERT_EQ(Lines("service", "saved-games commit KRL_Player1: Success"), 1);
  EXPECT_EQ(StoredWealth(), 12600);
  EXPECT_EQ(Ledger().find("owed"), std::string::npos) << "struck with the commit's answer";
  ASSERT_EQ(std::count(sent.begin(), sent.end(), ' '), 3) << "owed, pack, purchase, text: " << sent;

  // A stop between the cloud's answer and the strike reaching the device leaves the ledger as
  // it was when the text went: the next start reads that text back and credits nothing.
  ASSERT_TRUE(Files::WriteAtomic(DataFolder::File(IAPCenter::kLedgerFile), sent));
  auto fresh = std::make_unique<SimulatedGameServices>();
  sim_ = fresh.get();
  GameServices::Install(std::move(fresh));
  IAPCenter::Run() = {};
  Build();
  SignIn(*w);
  rec->OpenSave(false);
  w->RunFor(1.5);
  EXPECT_EQ(rec->UserWealth, 12600);
  EXPECT_EQ(StoredWealth(), 12600);
  EXPECT_EQ(Lines("log", "store: the cloud copy read holds the pack 'citem2' already"), 1);
  EXPECT_EQ(Ledger().find("owed"), std::string::npos);
  EXPECT_NE(Ledger().find("done "), std::string::npos) << "still known if handed over again";

  // The same ledger with a cloud copy that never got the text (the commit failed): credited.
  ASSERT_TRUE(Files::WriteAtomic(DataFolder::File(IAPCenter::kLedgerFile), sent));
  UserPref before;
  before.UserWealth = 100;
  // Newer than the commit.
  ASSERT_TRUE(test::StoreCloudCopy(*sim_, before, std::numeric_limits<int64_t>::max() / 2));
  auto again = std::make_unique<SimulatedGameServices>();
  sim_ = again.get();
  GameServices::Install(std::move(again));
  IAPCenter::Run() = {};
  Build();
  SignIn(*w);
  rec->OpenSave(false);
  w->RunFor(1.5);
  EXPECT_EQ(rec->UserWealth, 12600);
  EXPECT_EQ(StoredWealth(), 12600);
  EXPECT_EQ(Ledger().find("owed"), std::string::npos);
}

TEST_F(Store, APurchaseBeforeTheFirstCloudReadIsCreditedOnTopOfTheCloudCopy) {
  // An earlier run saved 777 credits; this run starts with the new record's 12,500.
  UserPref donor;
  donor.UserWealth = 777;
  donor.UserName = "Bo";
  ASSERT_TRUE(test::StoreCloudCopy(*sim_, donor));
  Build();
  SignIn(*w);
  ASSERT_FALSE(rec->cloudCopyRead());
  IAPCenter::ProcessPurchase(Bought(IAPCenter::PRODUCT_6500_PACK, "GPA.7"));
  EXPECT_EQ(rec->UserWealth, 12500);  // waits for the read
  EXPECT_NE(Ledger().find("owed citem1 "), std::string::npos);
  rec->OpenSave(false);
  w->RunFor(1.5);
  EXPECT_TRUE(rec->cloudCopyRead());
  EXPECT_EQ(rec->UserWealth, 777 + 6500);
  EXPECT_EQ(StoredWealth(), 777 + 6500);
  EXPECT_EQ(TextOf(mm->NotificationText), "Purchase successful, @6,500 have been received!");
  EXPECT_EQ(Ledger().find("owed"), std::string::npos);
}

TEST_F(Store, ASignInAfterAPurchaseMadeSignedOutKeepsTheCreditsOverTheCloudCopy) {
  UserPref donor;
  donor.UserWealth = 777;
  donor.UserName = "Bo";
  ASSERT_TRUE(test::StoreCloudCopy(*sim_, donor));
  Build({[](UserPref& r) { r.UserWealth = 100; }});
  IAPCenter::ProcessPurchase(Bought(IAPCenter::PRODUCT_6500_PACK, "GPA.5"));
  EXPECT_EQ(rec->UserWealth, 6600);
  Press(kSelect);  // the notice's OK
  SignIn(*w);
  rec->OpenSave(false);  // the cloud copy replaces the record
  w->RunFor(1.5);
  EXPECT_EQ(rec->UserWealth, 777 + 6500);
  EXPECT_EQ(StoredWealth(), 777 + 6500);
  EXPECT_EQ(ClipLines("MembershipQuestion NotificationPannelIn"), 1);  // told once
  EXPECT_EQ(Ledger().find("owed"), std::string::npos);
}

TEST_F(Store, SignedOutTheCreditsStayInTheLedgerForTheNextRun) {
  Build({[](UserPref& r) { r.UserWealth = 100; }});
  IAPCenter::ProcessPurchase(Bought(IAPCenter::PRODUCT_6500_PACK, "GPA.3"));
  EXPECT_EQ(rec->UserWealth, 6600);  // in memory only
  EXPECT_EQ(Commits(), 0);
  EXPECT_NE(Ledger().find("owed citem1 "), std::string::npos);

  // The next run: a fresh record, the ledger read from the device, and a damaged line skipped.
  const std::string ledger = DataFolder::File(IAPCenter::kLedgerFile);
  const std::string damaged = Ledger() + "owed citem9 x\ngarbage\n";
  ASSERT_TRUE(Files::WriteAtomic(ledger, damaged));
  IAPCenter::Run() = {};
  Build({[](UserPref& r) { r.UserWealth = 100; }});
  EXPECT_EQ(rec->UserWealth, 6600);
  EXPECT_EQ(TextOf(mm->NotificationText), "Purchase successful, @6,500 have been received!");
  // Written again without the damaged lines, they are kept beside it as they were.
  EXPECT_EQ(Lines("log", "store: 2 damaged line(s) of the ledger skipped; kept it as " + ledger +
                             ".damaged-1"),
            1);
  EXPECT_EQ(Files::ReadAll(ledger + ".damaged-1"), ToBytes(damaged));
}

TEST_F(Store, APurchaseTheLedgerNamesTwiceIsCreditedOnce) {
  Build({[](UserPref& r) { r.UserWealth = 100; }});
  IAPCenter::ProcessPurchase(Bought(IAPCenter::PRODUCT_6500_PACK, "GPA.4"));
  const std::string owed = Ledger();
  ASSERT_NE(owed.find("owed citem1 "), std::string::npos);
  const std::string key = owed.substr(owed.find(' ', 5) + 1, 16);
  struct Case {
    const char* what;
    std::string ledger;
    int wealth;
  };
  const Case cases[] = {
      {"the same line twice", owed + owed, 6600},
      {"again with other save texts", owed + "owed citem1 " + key + " 0123456789abcdef\n", 6600},
      {"already stored", owed + "done " + key + "\n", 100},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ASSERT_TRUE(Files::WriteAtomic(DataFolder::File(IAPCenter::kLedgerFile), k.ledger));
    IAPCenter::Run() = {};
    Build({[](UserPref& r) { r.UserWealth = 100; }});
    EXPECT_EQ(rec->UserWealth, k.wealth);
  }
}

}  // namespace
}  // namespace krl::menutest

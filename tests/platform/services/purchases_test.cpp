/*
 * Runs SimulatedPurchases against a listener that records what it is told, from initialisation
 * through buying to completion. Answers come after the configured latency, so the tests pump
 * frames between a call and its check. The listener's return value decides whether a paid purchase
 * completes or stays pending. Pending purchases and completed counts are kept in purchases.json,
 * and a new store object made in the same test reads them as a later run would.
 */
#include "platform/services/Purchases.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "platform/services/SimulatedPurchases.h"
#include "platform/store/Files.h"

namespace krl {
namespace {

// Records every answer; answers each purchase with `answer`.
class Recorder : public PurchaseListener {
 public:
  void OnInitialized(Purchases& controller) override {
    events.push_back("initialized");
    // The parameter hides the member of the same name, so this-> is needed for the assignment to
    // reach the member.
    this->controller = &controller;
  }
  void OnInitializeFailed(InitializationFailureReason reason) override {
    events.push_back(std::string("init failed ") + InitializationFailureReasonName(reason));
  }
  PurchaseProcessingResult ProcessPurchase(const Product& product) override {
    events.push_back("process " + product.id);
    receipts.push_back(product.receipt);
    transactions.push_back(product.transactionId);
    // An empty std::function tests false, and calling it would throw. The hook runs after the
    // events are recorded and before the answer is read, so it sees the current purchase and could
    // still change the answer.
    if (during) during();
    return answer;
  }
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
    // Failures are recorded under the store's own id while ProcessPurchase uses the game's id, so
    // citem2 appears as "store.citem2" here and as "citem2" there.
    events.push_back("failed " + product.storeSpecificId + " " + PurchaseFailureReasonName(reason));
  }

  std::vector<std::string> events;
  std::vector<std::string> receipts, transactions;
  // Does not own the store, so it is valid only while the store that reported "initialized" is
  // alive.
  Purchases* controller = nullptr;
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
  std::function<void()> during;  // runs inside ProcessPurchase
};

class PurchasesTest : public ServiceTest {
 protected:
  // An empty third field means that the store id is the same as the product id; citem2 has a
  // different one so that the tests can tell the two apart.
  static std::vector<ProductDefinition> Packs() {
    return {{"citem1", ProductType::Consumable, ""},
            {"citem2", ProductType::Consumable, "store.citem2"},
            {"citem3", ProductType::Consumable, ""}};
  }
  // A store initialised with the three packs.
  std::unique_ptr<SimulatedPurchases> Store() {
    // Initialisation has been answered by the time this returns, so the recorder already holds
    // "initialized", or the failure, before the caller does anything else.
    auto s = std::make_unique<SimulatedPurchases>();
    s->Initialise(Packs(), recorder);
    Pump(ServiceOutcomes::Get().latencyFrames);
    return s;
  }
  // Stores made in one test share this recorder, so its events add up across them until a test
  // clears the list.
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(PurchasesTest, InitialiseThenBuyAPack) {
  // With two frames of latency the test can look both before the answer and after it.
  ServiceOutcomes::Get().latencyFrames = 2;
  SimulatedPurchases store;
  store.Initialise(Packs(), recorder);
  EXPECT_TRUE(recorder->events.empty());
  EXPECT_FALSE(store.IsInitialised());
  Pump(2);
  EXPECT_EQ(recorder->events, std::vector<std::string>{"initialized"});
  EXPECT_EQ(recorder->controller, &store);
  ASSERT_NE(store.FindProduct("citem2"), nullptr);
  EXPECT_EQ(store.FindProduct("citem2")->storeSpecificId, "store.citem2");
  EXPECT_EQ(store.FindProduct("citem1")->storeSpecificId, "citem1");
  EXPECT_TRUE(store.FindProduct("citem3")->availableToPurchase);
  EXPECT_EQ(store.FindProduct("citem4"), nullptr);
  EXPECT_EQ(store.AllProducts().size(), 3u);

  store.Purchase("citem2");
  Pump(1);
  // One of the two frames has passed, so the list still holds only "initialized".
  EXPECT_EQ(recorder->events.size(), 1u) << "not inside the latency";
  Pump(1);
  EXPECT_EQ(recorder->events.back(), "process citem2");
  EXPECT_FALSE(recorder->receipts.back().empty());
  EXPECT_EQ(store.CompletedCount("citem2"), 1);
  EXPECT_TRUE(store.PendingIds().empty());
  EXPECT_TRUE(Transcript::Get().Has("service", "purchases buy citem2: complete"));
}

TEST_F(PurchasesTest, FailuresReachTheListenerWithTheirReason) {
  struct Case {
    const char* option;  // "" = none
    const char* product;
    const char* expected;
  };
  const Case cases[] = {
      {"purchase=cancel", "citem1", "failed citem1 UserCancelled"},
      {"purchase=fail", "citem2", "failed store.citem2 PaymentDeclined"},
      {"purchase=DuplicateTransaction", "citem3", "failed citem3 DuplicateTransaction"},
      {"", "citem9", "failed citem9 ProductUnavailable"},
  };
  for (const Case& c : cases) {
    // Takes back the option of the previous row before a new store is made; otherwise
    // "purchase=cancel" would still apply to the later rows.
    ServiceOutcomes::Reset();
    recorder->events.clear();
    auto store = Store();
    if (*c.option) Option(c.option);
    store->Purchase(c.product);
    Pump();
    // Exactly two events are expected: "initialized" from Store() and then the failure. An unknown
    // product such as citem9 is reported to the listener as well, not dropped.
    ASSERT_EQ(recorder->events.size(), 2u) << c.option;
    EXPECT_EQ(recorder->events[1], c.expected);
    EXPECT_EQ(store->CompletedCount(c.product), 0);
  }
}

TEST_F(PurchasesTest, InitialisationFailureAndPurchaseBeforeIt) {
  // The count of 1 makes the first initialisation fail and lets the second attempt below succeed.
  Option("purchase-init=fail:1");
  SimulatedPurchases store;
  // No listener has been given yet, but the failure is not lost: it reaches the recorder once
  // Initialise() has supplied it, ahead of the initialisation result.
  store.Purchase("citem1");
  store.Initialise(Packs(), recorder);
  Pump();
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"failed citem1 PurchasingUnavailable",
                                                        "init failed PurchasingUnavailable"}));
  EXPECT_FALSE(store.IsInitialised());
  EXPECT_EQ(store.FindProduct("citem1"), nullptr);

  store.Initialise(Packs(), recorder);  // the game tries again after a failure
  Pump();
  EXPECT_EQ(recorder->events.back(), "initialized");

  // A store with no products fails to initialise even though the failure set above is used up.
  SimulatedPurchases empty;
  empty.Initialise({}, recorder);
  Pump();
  EXPECT_EQ(recorder->events.back(), "init failed NoProductsAvailable");
}

TEST_F(PurchasesTest, OnePurchaseAtATime) {
  auto store = Store();
  store->Purchase("citem1");
  // The first purchase is still waiting for its answer, so this one is refused instead of queued.
  // The refusal arrives after the first purchase has been processed.
  store->Purchase("citem2");
  Pump();
  EXPECT_EQ(recorder->events,
            (std::vector<std::string>{"initialized", "process citem1",
                                      "failed store.citem2 ExistingPurchasePending"}));
  store->Purchase("citem2");  // the first has finished
  Pump();
  EXPECT_EQ(recorder->events.back(), "process citem2");
}

TEST_F(PurchasesTest, APaidPurchaseIsKeptWhileTheGameProcessesIt) {
  auto store = Store();
  std::vector<std::string> nextRunSees;
  // The second store is built inside ProcessPurchase and can learn of the purchase only from the
  // file. The record therefore has to be written before the listener is called, or a run ending at
  // this point would lose a paid purchase.
  recorder->during = [&] {
    // The run ends here, before the game has answered: the next run's store hands it over.
    SimulatedPurchases next;
    nextRunSees = next.PendingIds();
  };
  store->Purchase("citem1");
  Pump();
  EXPECT_EQ(nextRunSees, std::vector<std::string>{"citem1"});
  EXPECT_TRUE(store->PendingIds().empty()) << "completed once answered";
  // The hook refers to a local of this test, and the recorder outlives the test body, so it is
  // taken out here.
  recorder->during = nullptr;
  EXPECT_TRUE(SimulatedPurchases().PendingIds().empty());
}

TEST_F(PurchasesTest, PendingPurchaseIsHandedOverAgainNextRun) {
  {
    auto store = Store();
    // Answering Pending leaves the purchase recorded but not counted as completed, and blocks
    // buying the same product again.
    recorder->answer = PurchaseProcessingResult::Pending;
    store->Purchase("citem3");
    Pump();
    EXPECT_EQ(store->PendingIds(), std::vector<std::string>{"citem3"});
    EXPECT_EQ(store->CompletedCount("citem3"), 0);
    store->Purchase("citem3");
    Pump();
    EXPECT_EQ(recorder->events.back(), "failed citem3 ExistingPurchasePending");
  }
  // Clearing the events leaves the transactions in place, so this is the id of the first
  // hand-over, to be compared with the one in the next run.
  std::string firstTransaction = recorder->transactions.at(0);
  recorder->events.clear();
  // The handover happens during the pump in Store(), right after initialisation. The answer is
  // still Pending, so the purchase stays on the list.
  auto next = Store();  // a later run
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"initialized", "process citem3"}));
  EXPECT_EQ(recorder->transactions.back(), firstTransaction) << "the same purchase";
  EXPECT_EQ(next->PendingIds(), std::vector<std::string>{"citem3"}) << "still pending";
  // Confirming takes effect at once, with no frames pumped: the purchase leaves the pending list
  // and is counted.
  next->ConfirmPendingPurchase("citem3");
  EXPECT_TRUE(next->PendingIds().empty());
  EXPECT_EQ(next->CompletedCount("citem3"), 1);
  // A second confirmation finds nothing pending, so the count stays at 1 and only a transcript
  // line is added.
  next->ConfirmPendingPurchase("citem3");
  EXPECT_EQ(next->CompletedCount("citem3"), 1);
  EXPECT_TRUE(Transcript::Get().Has("service", "purchases confirm citem3: nothing pending"));

  recorder->events.clear();
  auto third = Store();
  EXPECT_EQ(recorder->events, std::vector<std::string>{"initialized"});
}

TEST_F(PurchasesTest, DamagedRecordsAreKeptAsideNeverWrittenOver) {
  {
    auto store = Store();
    recorder->answer = PurchaseProcessingResult::Pending;
    store->Purchase("citem3");
    Pump();
  }
  // Cut short: the record of a purchase paid for and not yet handed over is in the lost part.
  const std::string path = root_ + "/services/purchases.json";
  // Keeping the first 40 characters leaves text that no longer parses as JSON, which is a
  // different kind of damage from an empty file.
  const std::string cut = ToText(*Files::ReadAll(path)).substr(0, 40);
  ASSERT_TRUE(Files::WriteAtomic(path, cut));
  recorder->events.clear();
  // Without this the purchase of citem1 below would stay pending and its completed count would
  // remain 0.
  recorder->answer = PurchaseProcessingResult::Complete;
  auto next = Store();
  EXPECT_EQ(recorder->events, std::vector<std::string>{"initialized"});
  EXPECT_TRUE(Transcript::Get().Has("log", "purchases.json is damaged (not JSON); kept it as " +
                                               path + ".damaged-1; starting with no records"));
  EXPECT_TRUE(Transcript::Get().Has("service",
                                    "purchases state purchases.json damaged: kept as "
                                    "purchases.json.damaged-1; starting with no records"));
  next->Purchase("citem1");
  Pump();
  EXPECT_EQ(next->CompletedCount("citem1"), 1) << "the store works on";
  EXPECT_EQ(ToText(*Files::ReadAll(path + ".damaged-1")), cut) << "kept as it was";
  // A further store reads the count back from disk, so the replacement file was written and can be
  // parsed.
  EXPECT_EQ(Store()->CompletedCount("citem1"), 1) << "a good file again";
}

TEST_F(PurchasesTest, CompletedCountsFromTheFileStayInRange) {
  Files::MakeFolder(root_ + "/services");
  // The counts lie at and beyond the limits of an int: 99999999999 is read as 2147483647 and -4 as
  // 0. citem1 starts at the largest value, where adding one more purchase must not overflow.
  ASSERT_TRUE(Files::WriteAtomic(root_ + "/services/purchases.json", std::string_view(R"(
      {"format":"krl-simulated-store","pending":[],
       "completed":{"citem1":2147483647,"citem2":99999999999,"citem3":-4}})")));
  auto store = Store();
  EXPECT_EQ(store->CompletedCount("citem2"), 2147483647);
  EXPECT_EQ(store->CompletedCount("citem3"), 0);
  store->Purchase("citem1");
  Pump();
  EXPECT_EQ(store->CompletedCount("citem1"), 2147483647) << "stays at the largest count";
}

TEST_F(PurchasesTest, ReasonNamesRoundTrip) {
  for (auto r : {PurchaseFailureReason::PurchasingUnavailable,
                 PurchaseFailureReason::ExistingPurchasePending,
                 PurchaseFailureReason::ProductUnavailable, PurchaseFailureReason::SignatureInvalid,
                 PurchaseFailureReason::UserCancelled, PurchaseFailureReason::PaymentDeclined,
                 PurchaseFailureReason::DuplicateTransaction, PurchaseFailureReason::Unknown})
    EXPECT_EQ(ParsePurchaseFailureReason(PurchaseFailureReasonName(r)), r);
  for (auto r :
       {InitializationFailureReason::PurchasingUnavailable,
        InitializationFailureReason::NoProductsAvailable, InitializationFailureReason::AppNotKnown})
    EXPECT_EQ(ParseInitializationFailureReason(InitializationFailureReasonName(r)), r);
  // The round trips above would pass with any consistent spelling, so one name is fixed here as
  // text.
  EXPECT_STREQ(PurchaseFailureReasonName(PurchaseFailureReason::UserCancelled), "UserCancelled");
}

}  // namespace
}  // namespace krl

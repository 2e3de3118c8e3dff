// No account id, session token, transaction id or receipt may reach the debug log or the
// transcript, whatever the flow.
#include <memory>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "platform/services/SimulatedGameServices.h"
#include "platform/services/SimulatedPurchases.h"

namespace krl {
namespace {

// Answers every purchase according to `pending` and records its receipt and transaction id, so the
// test knows the exact strings to search for. One instance listens to both stores below, so
// `secrets` keeps growing across the two runs.
class Keeper : public PurchaseListener {
 public:
  void OnInitialized(Purchases&) override {}
  void OnInitializeFailed(InitializationFailureReason) override {}
  PurchaseProcessingResult ProcessPurchase(const Product& p) override {
    secrets.push_back(p.receipt);
    secrets.push_back(p.transactionId);
    return pending ? PurchaseProcessingResult::Pending : PurchaseProcessingResult::Complete;
  }
  void OnPurchaseFailed(const Product&, PurchaseFailureReason) override {}
  std::vector<std::string> secrets;
  bool pending = false;
};

using SecretsTest = ServiceTest;

TEST_F(SecretsTest, NoSecretInTheLogOrTranscript) {
  std::vector<std::string> secrets;
  {
    SimulatedGameServices c;
    c.Initialise({true});
    c.SetDebugLog(true);
    c.Authenticate(SignInMode::Silent, nullptr);
    c.Authenticate(SignInMode::Interactive, nullptr);
    Pump();
    ASSERT_TRUE(c.IsAuthenticated());
    secrets.push_back(c.AccountId());
    secrets.push_back(c.SessionToken());
    c.ReportProgress("ach", 100, nullptr);
    c.ReportScore(10, "board", nullptr);
    SavedGameMetadata meta;
    c.OpenWithAutomaticConflictResolution(
        "KRL_Player1", DataSource::ReadCacheOrNetwork, ConflictResolution::UseMostRecentlySaved,
        [&](RequestStatus, const SavedGameMetadata& m) { meta = m; });
    // Pumping lets the open callback fill `meta` before the read and the commit below use it.
    Pump();
    c.ReadBinaryData(meta, nullptr);
    c.CommitUpdate(meta, {"Saved Game", 1, std::nullopt}, ToBytes("x"), nullptr);
    Pump();
  }
  {
    SimulatedGameServices again;  // a silent sign-in of the next run
    again.Initialise({true});
    again.SetDebugLog(true);
    again.Authenticate(SignInMode::Silent, nullptr);
    Pump();
    secrets.push_back(again.SessionToken());
  }
  auto keeper = std::make_shared<Keeper>();
  {
    SimulatedPurchases store;
    store.Initialise({{"citem1", ProductType::Consumable, ""}}, keeper);
    Pump();
    store.Purchase("citem1");
    Pump();
    // From here purchases are left unfinished, which gives the next store something to hand over.
    keeper->pending = true;
    store.Purchase("citem1");
    Pump();
  }
  SimulatedPurchases nextRun;  // hands the pending purchase over again
  nextRun.Initialise({{"citem1", ProductType::Consumable, ""}}, keeper);
  Pump();
  nextRun.ConfirmPendingPurchase("citem1");
  secrets.insert(secrets.end(), keeper->secrets.begin(), keeper->secrets.end());

  // Three come from the game services: the account id and two session tokens. Six come from the
  // listener: two strings each for the completed purchase, the pending one and its second
  // delivery. A smaller total means that some flow never ran.
  ASSERT_EQ(secrets.size(), 3u + 6u);
  // The minimum length also keeps `s.size() - 12` below from wrapping around on a short string.
  for (const auto& s : secrets) ASSERT_GE(s.size(), 16u) << "a real secret to look for";
  // The search below passes trivially on an empty transcript, so prove first that the flows logged
  // something.
  ASSERT_GT(Transcript::Get().Count("log", "[game services]"), 0);
  ASSERT_GT(Transcript::Get().Count("service", ""), 20);
  for (const auto& e : Transcript::Get().Entries())
    for (const auto& s : secrets) {
      EXPECT_EQ(e.text.find(s), std::string::npos) << e.kind << ": " << e.text;
      // Nor a recognisable piece of one.
      EXPECT_EQ(e.text.find(s.substr(s.size() - 12)), std::string::npos) << e.text;
    }
}

}  // namespace
}  // namespace krl

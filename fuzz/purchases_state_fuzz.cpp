// Any bytes as the simulated store's state file: the store initialises (handing over purchases
// left unfinished), sells, confirms. Never a crash, and a file found damaged is kept exactly as
// it was.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "FuzzDataFolder.h"
#include "platform/services/SimulatedPurchases.h"

namespace {

using krl::fuzz::FuzzDataFolder;

// Leaves every other purchase pending.
class Listener : public krl::PurchaseListener {
 public:
  void OnInitialized(krl::Purchases&) override {}
  void OnInitializeFailed(krl::InitializationFailureReason) override {}
  krl::PurchaseProcessingResult ProcessPurchase(const krl::Product&) override {
    return (++count_ % 2) ? krl::PurchaseProcessingResult::Pending
                          : krl::PurchaseProcessingResult::Complete;
  }
  void OnPurchaseFailed(const krl::Product&, krl::PurchaseFailureReason) override {}

 private:
  int count_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& root = FuzzDataFolder::Fresh();
  const std::string state = root + "/services/" + krl::SimulatedPurchases::kStateFile;
  if (!krl::Files::MakeFolder(root + "/services")) std::abort();
  krl::Files::WriteAtomic(state, std::span<const std::uint8_t>(data, size));

  std::vector<std::string> pending;
  {
    krl::SimulatedPurchases store;
    store.Initialise({{"citem1", krl::ProductType::Consumable, ""},
                      {"citem2", krl::ProductType::Consumable, "store.citem2"}},
                     std::make_shared<Listener>());
    FuzzDataFolder::Pump();
    store.Purchase("citem1");
    FuzzDataFolder::Pump();
    store.Purchase("citem2");
    FuzzDataFolder::Pump();
    for (const std::string& id : store.PendingIds()) store.ConfirmPendingPurchase(id);
    (void)store.CompletedCount("citem1");
    pending = store.PendingIds();
  }
  FuzzDataFolder::CheckKeptAside(state, data, size);
  // Whatever was confirmed stays confirmed in the next run.
  krl::SimulatedPurchases next;
  if (next.PendingIds().size() > pending.size()) std::abort();
  return 0;
}

// Any bytes as the store's ledger of owed credits: read when a pack is bought, written with the
// new purchase, and read again as the next run reads it. Never a crash; a ledger with lines that
// cannot be read is kept exactly as it was; what was read is written back whole (every pack owed
// still owed, every purchase stored still known); a purchase answered complete is in the ledger.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "FuzzDataFolder.h"
#include "frontend/IAPCenter.h"
#include "platform/engine/RuntimeContext.h"

namespace {

struct Read {
  std::vector<std::string> owed;  // "product key holders..."
  std::vector<std::string> done;
  bool operator==(const Read&) const = default;
};

Read Taken() {
  Read r;
  for (const auto& o : krl::IAPCenter::Run().owed) {
    std::string line = o.product + " " + o.key;
    for (const auto& h : o.holders) line += " " + h;
    r.owed.push_back(line);
  }
  r.done = krl::IAPCenter::Run().done;
  return r;
}

bool Knows(const std::string& key) {
  const auto& s = krl::IAPCenter::Run();
  return std::find(s.done.begin(), s.done.end(), key) != s.done.end() ||
         std::any_of(s.owed.begin(), s.owed.end(),
                     [&](const krl::IAPCenter::RunState::Owed& o) { return o.key == key; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using krl::fuzz::FuzzDataFolder;
  krl::RuntimeContext::StartFresh();
  const std::string& root = FuzzDataFolder::Fresh();
  const std::string path = root + "/" + krl::IAPCenter::kLedgerFile;
  krl::Files::WriteAtomic(path, std::span<const std::uint8_t>(data, size));

  krl::Product bought;
  bought.id = krl::IAPCenter::PRODUCT_12500_PACK;
  bought.storeSpecificId = bought.id;
  bought.availableToPurchase = true;
  bought.transactionId = "T-fuzz";
  bought.receipt = "R-fuzz";
  const std::string key = krl::IAPCenter::PurchaseKey(bought);
  const krl::PurchaseProcessingResult answer = krl::IAPCenter::ProcessPurchase(bought);
  FuzzDataFolder::CheckKeptAside(path, data, size);
  const Read first = Taken();
  if (answer == krl::PurchaseProcessingResult::Complete && !Knows(key)) std::abort();

  // The next run reads what this one wrote.
  krl::RuntimeContext::StartFresh();
  krl::Transcript::Get().SetKeep(false);
  krl::DataFolder::Set(root);
  krl::IAPCenter::Settle();
  if (Taken() != first) std::abort();
  return 0;
}

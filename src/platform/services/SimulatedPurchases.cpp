/*
 * Plays the part of a store: it keeps a product list for the run, and a state file with unfinished
 * purchases and completed counts. Purchase checks the request at once and reports through Later,
 * either as a failure or by way of Deliver, which records the purchase before the listener sees
 * it. The listener's result either completes it there or leaves it pending until
 * ConfirmPendingPurchase. Initialise must succeed before anything can be bought, and it delivers
 * again whatever is still pending.
 */
#include "platform/services/SimulatedPurchases.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/Transcript.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/store/JsonFile.h"
#include "platform/store/KeptFiles.h"

namespace krl {

using nlohmann::json;

namespace {
constexpr std::string_view kFormat = "krl-simulated-store";
const KeptFiles::Declare kKept(KeptFiles::Kind::File, SimulatedBackend::kStateFolderName,
                               SimulatedPurchases::kStateFile);
constexpr int kMaxCount = std::numeric_limits<int>::max();
}  // namespace

SimulatedPurchases::SimulatedPurchases() = default;
SimulatedPurchases::~SimulatedPurchases() = default;

void SimulatedPurchases::EnsureLoaded() {
  std::string path = StateFolder() + "/" + kStateFile;
  // Records are read once per path. A changed state folder clears both lists first, so records of
  // two folders never mix.
  if (path == loadedFrom_) return;
  loadedFrom_ = path;
  pending_.clear();
  completed_.clear();
  // A damaged file may still name purchases paid for and not yet handed over: it is kept aside,
  // never written over.
  StateRead read = ReadState(path, kFormat);
  stateHeld_ = read.held;
  if (read.outcome == StateRead::Outcome::Damaged)
    ReportDamage("simulated store", "purchases", path, read, "starting with no records");
  if (read.outcome != StateRead::Outcome::Loaded) return;
  const json& doc = read.doc;
  if (const json* p = JsonFile::Member(doc, "pending"); p && p->is_array())
    for (const json& e : *p) {
      PendingPurchase pp{JsonFile::String(e, "product"), JsonFile::String(e, "transaction"),
                         JsonFile::String(e, "receipt")};
      // An entry without a product id could not be matched to a product or confirmed, so it is
      // dropped.
      if (!pp.productId.empty()) pending_.push_back(std::move(pp));
    }
  if (const json* c = JsonFile::Member(doc, "completed"); c && c->is_object())
    for (const auto& [id, n] : c->items()) {
      // A count from the file is outside input: a negative one means nothing, a huge one stops
      // at the largest count kept.
      long long count = JsonFile::Integer(*c, id, -1);
      // With a 32-bit int, 3000000000 in the file becomes 2147483647, -5 is dropped and 0 is kept.
      if (count >= 0) completed_[id] = static_cast<int>(std::min<long long>(count, kMaxCount));
    }
}

bool SimulatedPurchases::SaveState() {
  json pending = json::array();
  for (const auto& p : pending_)
    pending.push_back({{"product", JsonFile::EncodeText(p.productId)},
                       {"transaction", p.transactionId},
                       {"receipt", p.receipt}});
  json completed = json::object();
  for (const auto& [id, n] : completed_)
    if (JsonFile::IsValidUtf8(id)) completed[id] = n;
  json doc = {{"format", kFormat},
              {"version", 1},
              {"pending", std::move(pending)},
              {"completed", std::move(completed)}};
  return WriteState("simulated store", loadedFrom_, doc, stateHeld_);
}

void SimulatedPurchases::Count(const std::string& productId) {
  // A product not seen before starts at 0 here. The count stops at its maximum because overflowing
  // a signed int is undefined. Callers save afterwards.
  int& count = completed_[productId];
  if (count < kMaxCount) ++count;
}

int SimulatedPurchases::CompletedCount(const std::string& productId) {
  EnsureLoaded();
  auto it = completed_.find(productId);
  return it == completed_.end() ? 0 : it->second;
}

std::vector<std::string> SimulatedPurchases::PendingIds() {
  EnsureLoaded();
  std::vector<std::string> out;
  for (const auto& p : pending_) out.push_back(p.productId);
  return out;
}

// The pointer leads into products_, so it holds only until Initialise rebuilds that list. Null
// means the id is not on it.
const Product* SimulatedPurchases::FindProduct(std::string_view id) const {
  for (const Product& p : products_)
    if (p.id == id) return &p;
  return nullptr;
}

// Returns a copy, so Deliver can fill in a transaction and receipt without touching the list. An
// id not on the list, such as a pending purchase of a product since withdrawn, still gives the
// listener a product carrying that id.
Product SimulatedPurchases::Described(const std::string& productId) const {
  if (const Product* p = FindProduct(productId)) return *p;
  Product unknown;
  unknown.id = productId;
  unknown.storeSpecificId = productId;
  return unknown;
}

void SimulatedPurchases::Initialise(std::vector<ProductDefinition> products,
                                    std::shared_ptr<PurchaseListener> listener) {
  std::string ids;
  for (const auto& d : products) ids += (ids.empty() ? "" : ", ") + d.id;
  std::string what = "purchases initialise (" + ids + ")";
  ServiceLog::Note(what);
  listener_ = std::move(listener);
  Failures<InitializationFailureReason>& rule = ServiceOutcomes::Get().purchaseInit;
  std::optional<InitializationFailureReason> failure;
  // The scripted outcome is taken at the call, so outcomes follow the order of calls, and it wins
  // over the failure for an empty product list.
  if (rule.Take()) failure = rule.code;
  if (!failure && products.empty()) failure = InitializationFailureReason::NoProductsAvailable;
  Later([this, what, failure, products = std::move(products)] {
    std::shared_ptr<PurchaseListener> listener = listener_;  // kept alive through the calls
    if (failure) {
      ServiceLog::Note(what + ": failed " + InitializationFailureReasonName(*failure));
      if (listener) listener->OnInitializeFailed(*failure);
      return;
    }
    products_.clear();
    for (const auto& d : products) {
      // Empty ids are skipped, and of two definitions with the same id the first one stays.
      if (d.id.empty() || FindProduct(d.id)) continue;
      Product p;
      p.id = d.id;
      p.storeSpecificId = d.storeSpecificId.empty() ? d.id : d.storeSpecificId;
      p.type = d.type;
      p.availableToPurchase = true;
      products_.push_back(std::move(p));
    }
    // Set before the listener is told, so it can already buy from inside OnInitialized.
    initialised_ = true;
    ServiceLog::Note(what + ": ready");
    if (listener) listener->OnInitialized(*this);
    // Purchases an earlier run left unfinished are handed over again.
    EnsureLoaded();
    // Deliver and the listener both change pending_, so the loop runs over a copy.
    std::vector<PendingPurchase> again = pending_;
    for (const auto& p : again) Deliver(p, true);
  });
}

void SimulatedPurchases::Deliver(const PendingPurchase& purchase, bool again) {
  std::string what = "purchases buy " + purchase.productId;
  std::shared_ptr<PurchaseListener> listener = listener_;
  Product product = Described(purchase.productId);
  product.transactionId = purchase.transactionId;
  product.receipt = purchase.receipt;
  // Without a listener the result stays Pending, and the purchase waits for a later Initialise.
  PurchaseProcessingResult result = PurchaseProcessingResult::Pending;
  // Paid from here on: the store keeps the purchase until the game says it is processed, so a
  // run that ends inside ProcessPurchase has it handed over again at its next start.
  EnsureLoaded();
  // Matched by transaction, not product: a purchase handed over again is already in the list and
  // must not be added twice.
  auto known = [&](const PendingPurchase& p) { return p.transactionId == purchase.transactionId; };
  if (std::none_of(pending_.begin(), pending_.end(), known)) {
    pending_.push_back(purchase);
    SaveState();
  }
  if (listener) result = listener->ProcessPurchase(product);
  EnsureLoaded();
  // Searched for only after the call, because the listener may have confirmed or bought something
  // in between, which would make an earlier iterator invalid.
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const PendingPurchase& p) {
    return p.transactionId == purchase.transactionId;
  });
  if (result == PurchaseProcessingResult::Complete) {
    if (it != pending_.end()) pending_.erase(it);
    Count(purchase.productId);
  } else if (it == pending_.end()) {
    pending_.push_back(purchase);
  }
  SaveState();
  ServiceLog::Note(what + (again ? " (unfinished before)" : "") + ": " +
                   (result == PurchaseProcessingResult::Complete ? "complete" : "pending"));
}

void SimulatedPurchases::Purchase(const std::string& productId) {
  std::string what = "purchases buy " + productId;
  ServiceLog::Note(what);
  std::optional<PurchaseFailureReason> failure;
  EnsureLoaded();
  // Only a pending purchase of the same product blocks a new one; a different product can be
  // bought while this one waits.
  bool pendingSame = std::any_of(pending_.begin(), pending_.end(), [&](const PendingPurchase& p) {
    return p.productId == productId;
  });
  const Product* product = FindProduct(productId);
  Failures<PurchaseFailureReason>& rule = ServiceOutcomes::Get().purchase;
  // Only the purchase that set buying_ may clear it. Say A is on its way and B is refused: if A's
  // listener then starts C, B's callback must leave the flag set for C.
  bool ownsSlot = false;  // this purchase is the one on its way
  if (!initialised_) {
    failure = PurchaseFailureReason::PurchasingUnavailable;
  } else if (!product || !product->availableToPurchase) {
    failure = PurchaseFailureReason::ProductUnavailable;
  } else if (buying_ || pendingSame) {
    failure = PurchaseFailureReason::ExistingPurchasePending;
  } else {
    buying_ = ownsSlot = true;
    // Reached only when the checks above pass, so a refused purchase does not use up a scripted
    // failure.
    if (rule.Take()) failure = rule.code;
  }
  Later([this, what, productId, failure, ownsSlot] {
    // Cleared before the listener is called, so the game can start its next purchase from inside
    // the answer.
    if (ownsSlot) buying_ = false;
    if (failure) {
      ServiceLog::Note(what + ": failed " + PurchaseFailureReasonName(*failure));
      std::shared_ptr<PurchaseListener> listener = listener_;
      if (listener) listener->OnPurchaseFailed(Described(productId), *failure);
      return;
    }
    Deliver({productId, Secret("GPA.", 24), Secret("receipt-", 48)}, false);
  });
}

void SimulatedPurchases::ConfirmPendingPurchase(const std::string& productId) {
  EnsureLoaded();
  // Takes the first match, the oldest in the list, so each call finishes one purchase even if the
  // loaded file held several of the product.
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&](const PendingPurchase& p) { return p.productId == productId; });
  if (it == pending_.end()) {
    ServiceLog::Note("purchases confirm " + productId + ": nothing pending");
    return;
  }
  pending_.erase(it);
  Count(productId);
  // Removal and count go out in one write, so the file never shows the purchase as both pending
  // and counted.
  SaveState();
  ServiceLog::Note("purchases confirm " + productId + ": complete");
}

}  // namespace krl

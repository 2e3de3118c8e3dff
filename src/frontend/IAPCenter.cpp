#include "frontend/IAPCenter.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string_view>

#include "core/UserPref.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuParts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/RuntimeContext.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/services/Permissions.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/KeptFiles.h"

namespace krl {

KRL_REFS_DEFINE(IAPCenter)

namespace {

using RunState = IAPCenter::RunState;

struct Pack {
  std::string_view product;
  std::string_view id;  // the pack id the menu is told
  int credits;
};
constexpr Pack kPacks[] = {
    {IAPCenter::PRODUCT_6500_PACK, "6500", 6500},
    {IAPCenter::PRODUCT_12500_PACK, "12500", 12500},
    {IAPCenter::PRODUCT_27500_PACK, "27500", 27500},
};

const Pack* PackOf(std::string_view product) {
  for (const Pack& p : kPacks)
    if (p.product == product) return &p;
  return nullptr;
}

const KeptFiles::Declare kKeptLedger(KeptFiles::Kind::File, "", IAPCenter::kLedgerFile);

// How many stored purchases the ledger remembers, so that one handed over again is known.
constexpr size_t kDoneKept = 64;
// How many save texts an owed pack names: writes waiting on one another are few.
constexpr size_t kHoldersKept = 8;
// Frames between two looks at the cloud read and the commits while the ledger owes something.
constexpr int kSettleFrames = 10;

// The service's listener for the whole run: whichever store object made it, it answers for the
// menu loaded now.
class StoreListener : public PurchaseListener {
 public:
  void OnInitialized(Purchases& controller) override { IAPCenter::OnInitialized(controller); }
  void OnInitializeFailed(InitializationFailureReason reason) override {
    IAPCenter::OnInitializeFailed(reason);
  }
  PurchaseProcessingResult ProcessPurchase(const Product& product) override {
    return IAPCenter::ProcessPurchase(product);
  }
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
    IAPCenter::OnPurchaseFailed(product, reason);
  }
};

// The ledger file: "owed <product> <digest> [<text digest> ...]" for a pack bought and not yet
// known to be in the cloud save (with the save texts holding it that were sent), "done <digest>"
// for one already stored. Lines that are neither are skipped.
void ReadLedger(RunState& s) {
  const std::string path = DataFolder::File(IAPCenter::kLedgerFile);
  if (s.ledgerRead && s.ledgerPath == path) return;
  s.ledgerRead = true;
  s.ledgerPath = path;
  s.owed.clear();
  s.done.clear();
  s.ledgerHeld = false;
  if (!Files::Exists(path)) return;
  std::optional<Bytes> bytes = Files::ReadAll(path);
  if (!bytes) {
    // Moved aside before the next write replaces it: the credits it owes can still be had back.
    Debug::Log("store: the ledger ", path, " cannot be read; ",
               Files::SetAsideSaying(path, s.ledgerHeld), "; starting without it");
    return;
  }
  std::istringstream in(std::string(bytes->begin(), bytes->end()));
  std::string line;
  int skipped = 0, repeated = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, a, b;
    words >> kind >> a >> b;
    std::vector<std::string> more;
    for (std::string w; words >> w;) more.push_back(w);
    const bool digests = std::all_of(more.begin(), more.end(), [](const std::string& w) {
      return w.size() == 16 && w.find_first_not_of("0123456789abcdef") == std::string::npos;
    });
    if (kind == "owed" && PackOf(a) && !b.empty() && digests) {
      // One purchase is credited once, however many lines name it (a hand edit, an old run).
      const bool seen = std::any_of(s.owed.begin(), s.owed.end(),
                                    [&b](const RunState::Owed& o) { return o.key == b; });
      if (seen) {
        ++repeated;
        continue;
      }
      s.owed.push_back({a, b, {}, 0, 0, std::move(more)});
      if (s.owed.back().holders.size() > kHoldersKept)
        s.owed.back().holders.erase(s.owed.back().holders.begin(),
                                    s.owed.back().holders.end() - kHoldersKept);
    } else if (kind == "done" && !a.empty() && b.empty()) {
      s.done.push_back(a);
    } else if (!line.empty()) {
      ++skipped;
    }
  }
  if (skipped > 0) {
    // The next write leaves them out: the ledger as it was is kept beside it for a person.
    Debug::Log("store: ", skipped, " damaged line(s) of the ledger skipped; ",
               Files::KeepCopySaying(path, *bytes, s.ledgerHeld));
  }
  // A purchase already stored is owed nothing more.
  const auto before = s.owed.size();
  std::erase_if(s.owed, [&s](const RunState::Owed& o) {
    return std::find(s.done.begin(), s.done.end(), o.key) != s.done.end();
  });
  repeated += static_cast<int>(before - s.owed.size());
  if (repeated > 0)
    Debug::Log("store: ", repeated,
               " line(s) of the ledger named a purchase already named; "
               "it is credited once");
  if (s.done.size() > kDoneKept)
    s.done.erase(s.done.begin(), s.done.end() - static_cast<std::ptrdiff_t>(kDoneKept));
}

bool WriteLedger(const RunState& s) {
  if (s.ledgerHeld) {
    Debug::Log("store: the ledger ", s.ledgerPath,
               " is not written this run: it was damaged and could not be kept aside");
    return false;
  }
  std::string text;
  for (const auto& o : s.owed) {
    text += "owed " + o.product + " " + o.key;
    for (const auto& h : o.holders) text += " " + h;
    text += "\n";
  }
  for (const auto& d : s.done) text += "done " + d + "\n";
  if (Files::WriteAtomic(s.ledgerPath, text)) return true;
  Debug::Log("store: the ledger ", s.ledgerPath, " could not be written");
  return false;
}

// The record may take credits once this run's cloud copy has been read, or when no read will
// come (signed out).
bool RecordReady(const UserPref& rec) { return !rec.Authenticated() || rec.cloudCopyRead(); }

void Notify(RunState& s, const std::string& packId) {
  if (MainMenu* menu = s.receiver.get()) {
    if (packId.empty())
      menu->IAPFailed();
    else
      menu->IAPNotice(packId);
    return;
  }
  s.notices.push_back(packId);
}

// A save text is about to be sent: the packs it holds name it first, so that the ledger on the
// device never lags behind what the cloud may hold.
void TextTaken(uint64_t taken, const Bytes& data) {
  RunState& s = IAPCenter::Run();
  UserPref* rec = UserPref::control.get();
  if (!rec || s.owed.empty()) return;
  const std::string key = IAPCenter::TextKey(data);
  bool changed = false;
  for (RunState::Owed& o : s.owed) {
    if (o.creditedTo.get() != rec || o.reads != rec->readsApplied() || taken <= o.mark) continue;
    if (std::find(o.holders.begin(), o.holders.end(), key) != o.holders.end()) continue;
    o.holders.push_back(key);
    if (o.holders.size() > kHoldersKept) o.holders.erase(o.holders.begin());
    changed = true;
  }
  if (changed) WriteLedger(s);
}

// The record's cloud writes reach the ledger: a text taken, and a write stored (which strikes
// what it holds at once).
void Watch(UserPref& rec) {
  if (rec.saveWatch.textTaken) return;
  rec.saveWatch.textTaken = TextTaken;
  rec.saveWatch.committed = [](uint64_t) { IAPCenter::Settle(); };
}

void PostSettle(RunState& s) {
  if (s.settlePosted) return;
  s.settlePosted = true;
  MainThreadQueue::Get().Post(
      [] {
        IAPCenter::Run().settlePosted = false;
        IAPCenter::Settle();
      },
      kSettleFrames);
}

}  // namespace

IAPCenter::RunState& IAPCenter::Run() { return RuntimeContext::Current().Get<RunState>(); }

// ---------------------------------------------------------------------------- the store object

void IAPCenter::Start() {
  RunState& s = Run();
  if (!s.m_StoreController) InitializePurchasing();
  GameObject* menuObject = world().Find(MainMenu::kObjectName);
  mainMenu = menuObject ? menuObject->GetComponent<MainMenu>() : nullptr;
  s.receiver = mainMenu;
  // What was bought while no menu was loaded is told now.
  if (MainMenu* menu = mainMenu.get()) {
    std::vector<std::string> notices;
    notices.swap(s.notices);
    for (const std::string& id : notices) {
      if (id.empty())
        menu->IAPFailed();
      else
        menu->IAPNotice(id);
    }
  }
  Settle();
}

void IAPCenter::InitializePurchasing() {
  RunState& s = Run();
  if (IsInitialized() || s.initialising) return;
  s.initialising = true;
  if (!s.listener) s.listener = std::make_shared<StoreListener>();
  std::vector<ProductDefinition> products;
  for (const Pack& p : kPacks)
    products.push_back({std::string(p.product), ProductType::Consumable, {}});
  Purchases::Get().Initialise(std::move(products), s.listener);
}

bool IAPCenter::IsInitialized() {
  const RunState& s = Run();
  // A controller of a service since replaced is no controller at all.
  return s.m_StoreController && s.m_StoreExtensionProvider &&
         s.m_StoreController == &Purchases::Get();
}

void IAPCenter::Buy_6500_PACK() { BuyProductID(PRODUCT_6500_PACK); }
void IAPCenter::Buy_12500_PACK() { BuyProductID(PRODUCT_12500_PACK); }
void IAPCenter::Buy_27500_PACK() { BuyProductID(PRODUCT_27500_PACK); }

void IAPCenter::BuyProductID(std::string productId) {
  if (!IsInitialized()) {
    Debug::Log("BuyProductID FAIL. Not initialized.");
    return;
  }
  Purchases& controller = *Run().m_StoreController;
  const Product* product = controller.FindProduct(productId);
  if (!product || !product->availableToPurchase) {
    Debug::Log(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
        "purchase");
    return;
  }
  Debug::Log("Purchasing product asychronously: '", product->id, "'");
  controller.Purchase(product->id);
}

void IAPCenter::RestorePurchases() {
  if (!IsInitialized()) {
    Debug::Log("RestorePurchases FAIL. Not initialized.");
    return;
  }
  // Restoring is an Apple store's; this game runs on Android and the desktop.
  Debug::Log("RestorePurchases FAIL. Not supported on this platform. Current = ",
             PlatformName(Permissions::Get().Platform()));
}

// ---------------------------------------------------------------------------- the service's
// answers

void IAPCenter::OnInitialized(Purchases& controller) {
  Debug::Log("OnInitialized: PASS");
  RunState& s = Run();
  s.initialising = false;
  s.m_StoreController = &controller;
  s.m_StoreExtensionProvider = true;
}

void IAPCenter::OnInitializeFailed(InitializationFailureReason error) {
  Debug::Log("OnInitializeFailed InitializationFailureReason:",
             InitializationFailureReasonName(error));
  // The controller stays empty: the next store object to start initialises again.
  Run().initialising = false;
}

namespace {

// FNV-1a over the parts, each closed by 0xff, a byte UTF-8 never holds.
std::string Digest(std::initializer_list<std::string_view> parts) {
  uint64_t h = 1469598103934665603ull;
  for (std::string_view text : parts) {
    for (unsigned char c : text) {
      h ^= c;
      h *= 1099511628211ull;
    }
    h ^= 0xff;
    h *= 1099511628211ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

}  // namespace

std::string IAPCenter::PurchaseKey(const Product& product) {
  // The transaction and the receipt: enough to know a purchase again, and nothing that could be
  // used in its place.
  return Digest({product.transactionId, product.receipt});
}

std::string IAPCenter::TextKey(const Bytes& data) {
  return Digest({std::string_view(reinterpret_cast<const char*>(data.data()), data.size())});
}

PurchaseProcessingResult IAPCenter::ProcessPurchase(const Product& args) {
  RunState& s = Run();
  const Pack* pack = PackOf(args.id);
  if (!pack) {
    Debug::Log("ProcessPurchase: FAIL. Unrecognized product: '", args.id, "'");
    Notify(s, "");
    return PurchaseProcessingResult::Complete;
  }
  Debug::Log("ProcessPurchase: PASS. Product: '", args.id, "'");
  ReadLedger(s);
  const std::string key = PurchaseKey(args);
  const bool known = std::find(s.done.begin(), s.done.end(), key) != s.done.end() ||
                     std::any_of(s.owed.begin(), s.owed.end(),
                                 [&](const RunState::Owed& o) { return o.key == key; });
  if (known) {
    // Handed over again (the store did not hear the first answer): credited already.
    Debug::Log("ProcessPurchase: the purchase of '", args.id, "' was credited before");
    return PurchaseProcessingResult::Complete;
  }
  s.owed.push_back({std::string(args.id), key, {}, 0, 0, {}});
  if (!WriteLedger(s)) {
    // Not on the device yet: the store keeps the purchase and hands it over again later.
    s.owed.pop_back();
    return PurchaseProcessingResult::Pending;
  }
  Settle();
  return PurchaseProcessingResult::Complete;
}

void IAPCenter::OnPurchaseFailed(const Product& product, PurchaseFailureReason failureReason) {
  Debug::Log("OnPurchaseFailed: FAIL. Product: '", product.storeSpecificId,
             "', PurchaseFailureReason: ", PurchaseFailureReasonName(failureReason));
  Notify(Run(), "");
}

void IAPCenter::Settle() {
  RunState& s = Run();
  ReadLedger(s);
  // A pack credited now could not be struck or named in a ledger that is not written: it waits,
  // owed in the file as it is, for a run that can keep track of it.
  if (s.owed.empty() || s.ledgerHeld) return;
  UserPref* rec = UserPref::control.get();
  if (rec) Watch(*rec);
  if (rec && RecordReady(*rec)) {
    // Struck once a save that holds them has been stored in the cloud, or once the cloud copy
    // read into the record is a text that held them (the strike of an earlier run was lost).
    const size_t before = s.owed.size();
    const std::string read = rec->cloudData().empty() ? "" : TextKey(rec->cloudData());
    for (auto it = s.owed.begin(); it != s.owed.end();) {
      const bool credited = it->creditedTo.get() == rec && it->reads == rec->readsApplied();
      const bool readBack =
          !credited && !read.empty() &&
          std::find(it->holders.begin(), it->holders.end(), read) != it->holders.end();
      if (readBack)
        Debug::Log("store: the cloud copy read holds the pack '", it->product,
                   "' already: not credited again");
      if ((credited && rec->textCommitted() > it->mark) || readBack) {
        s.done.push_back(it->key);
        it = s.owed.erase(it);
      } else {
        ++it;
      }
    }
    if (s.done.size() > kDoneKept)
      s.done.erase(s.done.begin(), s.done.end() - static_cast<std::ptrdiff_t>(kDoneKept));
    if (s.owed.size() != before) WriteLedger(s);
    for (RunState::Owed& o : s.owed) {
      // Credited once to the live record. A record made since never had it, and a cloud copy
      // read into the record since (a sign-in after a purchase made signed out) replaced it.
      if (o.creditedTo.get() == rec && o.reads == rec->readsApplied()) continue;
      const Pack& pack = *PackOf(o.product);
      const bool told = o.creditedTo.get() == rec;
      o.creditedTo = rec;
      o.reads = rec->readsApplied();
      // Every save text taken from now on holds these credits.
      o.mark = rec->textsTaken();
      if (told) {
        // The player has had the notice: the credits are only put back.
        rec->UserWealth = menu::SaturatingAdd(rec->UserWealth, pack.credits);
        rec->OpenSave(true);
        if (MainMenu* menu = s.receiver.get()) menu->CheckPref();
      } else if (MainMenu* menu = s.receiver.get()) {
        menu->IAPSuccesed(std::string(pack.id));
      } else {
        rec->UserWealth = menu::SaturatingAdd(rec->UserWealth, pack.credits);
        rec->OpenSave(true);
        s.notices.emplace_back(pack.id);
      }
    }
  }
  // Signed out, nothing reaches the cloud: the ledger keeps the packs (a later run credits them
  // again to the record it reads), and a sign-in later in this run is still watched for.
  if (!s.owed.empty()) PostSettle(s);
}

}  // namespace krl

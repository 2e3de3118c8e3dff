#pragma once
// The store object of the main menu and the run's purchase listener. The first store object of a
// run initialises the purchase service (again only after a failed initialisation); the listener
// it registers lives for the run and hands each result to the main menu loaded when the result
// arrives. A bought pack is written to a small ledger on the device before the purchase is
// confirmed, credited to the record once the run's first cloud read has answered (so that read
// cannot overwrite it), and struck from the ledger as soon as a cloud save holding it has been
// stored. Each save text holding it is named in the ledger before it is sent, so a run stopped
// between the cloud's answer and the strike knows the pack again in the copy it reads; a
// purchase handed over again is recognised and never credited twice. A result that arrives
// while no menu is loaded (in an arena, in training) is credited and saved at once, and its
// notice waits for the next main menu.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneRefs.h"
#include "platform/services/Purchases.h"
#include "platform/store/Files.h"

namespace krl {

class MainMenu;
class UserPref;

class IAPCenter : public Component {
 public:
  static constexpr const char* PRODUCT_6500_PACK = "citem1";
  static constexpr const char* PRODUCT_12500_PACK = "citem2";
  static constexpr const char* PRODUCT_27500_PACK = "citem3";
  // The ledger of bought packs, in the data folder.
  static constexpr const char* kLedgerFile = "owed-credits.txt";

  // What the run keeps of the store, from the first store object to the end of the run.
  struct RunState {
    Purchases* m_StoreController = nullptr;  // set once the service reports it is initialised
    bool m_StoreExtensionProvider = false;   // held with the controller
    bool initialising = false;               // an initialisation is on its way
    std::shared_ptr<PurchaseListener> listener;
    Ref<MainMenu> receiver;  // the menu loaded now; empty in other scenes
    // A pack bought and not yet stored in the cloud save.
    struct Owed {
      std::string product;
      std::string key;           // a digest of the purchase's transaction, never the id itself
      Ref<UserPref> creditedTo;  // the record it was credited to in this run
      uint64_t mark = 0;         // that record's save texts taken when it was credited
      uint64_t reads = 0;        // and the cloud copies it had taken in by then
      // Digests of the save texts holding the pack that were sent to the cloud, newest last:
      // a later run that reads one of them back knows the cloud has the pack.
      std::vector<std::string> holders;
    };
    std::vector<Owed> owed;
    std::vector<std::string> done;  // digests of purchases already stored, newest last
    bool ledgerRead = false;
    std::string ledgerPath;
    // The ledger was damaged and could not be kept aside: it is not written this run, so a
    // purchase waits in the store until a later run can write it.
    bool ledgerHeld = false;
    bool settlePosted = false;
    // Notices for the next menu: a pack id ("6500", ...), or "" for a failure.
    std::vector<std::string> notices;
  };
  static RunState& Run();

  Ref<MainMenu> mainMenu;  // the menu found when this store object started

  void Start() override;

  void InitializePurchasing();
  static bool IsInitialized();
  void Buy_6500_PACK();
  void Buy_12500_PACK();
  void Buy_27500_PACK();
  void BuyProductID(std::string productId);
  void RestorePurchases();

  // The service's answers, through the run's listener.
  static void OnInitialized(Purchases& controller);
  static void OnInitializeFailed(InitializationFailureReason error);
  static PurchaseProcessingResult ProcessPurchase(const Product& args);
  static void OnPurchaseFailed(const Product& product, PurchaseFailureReason failureReason);

  // Credits what the ledger owes once the record may take it, and strikes what the cloud holds.
  static void Settle();
  // The digest the ledger keeps of a purchase.
  static std::string PurchaseKey(const Product& product);
  // The digest the ledger keeps of a save text.
  static std::string TextKey(const Bytes& data);

  KRL_OPS(IAPCenter, Component, KRL_OP(IAPCenter, InitializePurchasing),
          KRL_OP(IAPCenter, Buy_6500_PACK), KRL_OP(IAPCenter, Buy_12500_PACK),
          KRL_OP(IAPCenter, Buy_27500_PACK), KRL_OP(IAPCenter, BuyProductID),
          KRL_OP(IAPCenter, RestorePurchases))
  KRL_REFS(IAPCenter, Component, KRL_FINDS(mainMenu, "MainMenu"))
};

}  // namespace krl

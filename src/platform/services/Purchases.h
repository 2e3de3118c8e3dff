#pragma once
// In-app purchases of products by id. The service is initialised once with the product ids and a
// listener; it reports initialisation, each purchase to process, and failures to that listener,
// on a later frame, on the main thread.
//
// The service is local and trusted: this offline game takes a purchase it is handed as paid,
// with no receipt check against a store's server. The receipt and transaction id are carried
// only so that a caller can tell one purchase from another.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krl {

enum class ProductType { Consumable, NonConsumable };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
  std::string storeSpecificId;  // "" = the same as id
};

struct Product {
  std::string id;
  std::string storeSpecificId;
  ProductType type = ProductType::Consumable;
  bool availableToPurchase = false;
  // Set only on a product handed to ProcessPurchase. Secret: never log or show these.
  std::string transactionId;
  std::string receipt;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};

// What the listener answers for a purchase: Complete (credited; the service forgets it) or
// Pending (the service keeps it and hands it over again until ConfirmPendingPurchase).
enum class PurchaseProcessingResult { Complete, Pending };

const char* InitializationFailureReasonName(InitializationFailureReason reason);
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);
std::optional<InitializationFailureReason> ParseInitializationFailureReason(std::string_view name);
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view name);

class Purchases;

class PurchaseListener {
 public:
  virtual ~PurchaseListener() = default;
  virtual void OnInitialized(Purchases& controller) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class Purchases {
 public:
  virtual ~Purchases() = default;

  // The service holds the listener (shared) for the rest of the run, whoever made it.
  virtual void Initialise(std::vector<ProductDefinition> products,
                          std::shared_ptr<PurchaseListener> listener) = 0;
  virtual bool IsInitialised() const = 0;
  // The product list once initialised; nullptr for an unknown id.
  virtual const Product* FindProduct(std::string_view id) const = 0;
  virtual std::vector<Product> AllProducts() const = 0;
  virtual void Purchase(const std::string& productId) = 0;
  // Finishes a purchase the listener left pending.
  virtual void ConfirmPendingPurchase(const std::string& productId) = 0;

  static Purchases& Get();
  static void Install(std::unique_ptr<Purchases> service);
};

}  // namespace krl

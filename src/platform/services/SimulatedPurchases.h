#pragma once
// The simulated store. Its records (purchases left pending by the game, completed purchases)
// live in the data folder, so a purchase the game did not finish is handed over again after the
// next initialisation, as a real store does. Outcomes come from ServiceOutcomes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Purchases.h"
#include "platform/services/SimulatedBackend.h"

namespace krl {

class SimulatedPurchases : public Purchases, private SimulatedBackend {
 public:
  SimulatedPurchases();
  ~SimulatedPurchases() override;

  void Initialise(std::vector<ProductDefinition> products,
                  std::shared_ptr<PurchaseListener> listener) override;
  bool IsInitialised() const override { return initialised_; }
  const Product* FindProduct(std::string_view id) const override;
  std::vector<Product> AllProducts() const override { return products_; }
  void Purchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const std::string& productId) override;

  // The store's records, for tests.
  int CompletedCount(const std::string& productId);
  std::vector<std::string> PendingIds();

  static constexpr const char* kStateFile = "purchases.json";

 private:
  struct PendingPurchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;
  };

  void EnsureLoaded();
  bool SaveState();
  Product Described(const std::string& productId) const;
  // One more completed purchase of the product.
  void Count(const std::string& productId);
  // Hands a bought product to the listener and records what it answered.
  void Deliver(const PendingPurchase& purchase, bool again);

  std::vector<Product> products_;
  std::shared_ptr<PurchaseListener> listener_;
  bool initialised_ = false;
  bool buying_ = false;  // a purchase is on its way

  std::vector<PendingPurchase> pending_;
  std::map<std::string, int> completed_;
  std::string loadedFrom_;
  bool stateHeld_ = false;  // the state file is damaged and still in place: never written over
};

}  // namespace krl

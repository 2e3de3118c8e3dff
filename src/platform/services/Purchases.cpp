/*
 * Translates purchase failure codes to and from their names through two tables, and holds the
 * purchase service in a slot of the current runtime context. Both directions read the same table,
 * so a code and its name cannot drift apart. Get() fills an empty slot with the simulated service.
 */
#include "platform/services/Purchases.h"

#include <array>
#include <utility>

#include "platform/engine/RuntimeContext.h"
#include "platform/services/SimulatedPurchases.h"

namespace krl {

namespace {

constexpr std::array<std::pair<InitializationFailureReason, const char*>, 3> kInitNames = {{
    {InitializationFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {InitializationFailureReason::NoProductsAvailable, "NoProductsAvailable"},
    {InitializationFailureReason::AppNotKnown, "AppNotKnown"},
}};

// The array size is written out, so a new reason needs both a row here and a larger count. A
// reason without a row would print as "Unknown" and could not be parsed.
constexpr std::array<std::pair<PurchaseFailureReason, const char*>, 8> kPurchaseNames = {{
    {PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    {PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    {PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
    {PurchaseFailureReason::UserCancelled, "UserCancelled"},
    {PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    {PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
    {PurchaseFailureReason::Unknown, "Unknown"},
}};

template <class E, std::size_t N>
const char* NameOf(const std::array<std::pair<E, const char*>, N>& table, E value) {
  for (const auto& [v, name] : table)
    if (v == value) return name;
  // Reached for a value with no row. In the purchase table "Unknown" is also a real entry and
  // parses back; in the initialisation table it does not.
  return "Unknown";
}

template <class E, std::size_t N>
std::optional<E> Parse(const std::array<std::pair<E, const char*>, N>& table,
                       std::string_view name) {
  // Compares the characters, not the pointers, and letter case counts.
  for (const auto& [v, n] : table)
    if (name == n) return v;
  return std::nullopt;
}

std::unique_ptr<Purchases>& Slot() {
  return RuntimeContext::Current().Get<std::unique_ptr<Purchases>>();
}

}  // namespace

const char* InitializationFailureReasonName(InitializationFailureReason reason) {
  return NameOf(kInitNames, reason);
}
const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
  return NameOf(kPurchaseNames, reason);
}
std::optional<InitializationFailureReason> ParseInitializationFailureReason(std::string_view name) {
  return Parse(kInitNames, name);
}
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view name) {
  return Parse(kPurchaseNames, name);
}

Purchases& Purchases::Get() {
  auto& service = Slot();
  if (!service) service = std::make_unique<SimulatedPurchases>();
  return *service;
}

// The old service is destroyed here, so references from an earlier Get() end with it.
void Purchases::Install(std::unique_ptr<Purchases> service) { Slot() = std::move(service); }

}  // namespace krl

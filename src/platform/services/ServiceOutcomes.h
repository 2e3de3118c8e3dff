#pragma once
// What the simulated services answer: chosen by tests and by the runner's options. The defaults
// are a healthy device and network: sign-in works (silently once an account is known), saved
// games open, read and commit, purchases succeed, permissions are granted when asked.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/services/Permissions.h"
#include "platform/services/Purchases.h"
#include "platform/services/SavedGames.h"

namespace krl {

// The next `count` calls are refused; kEvery refuses all of them, 0 none.
struct Refusals {
  static constexpr int kEvery = -1;
  int count = 0;
  // True when this call is refused (and counts it).
  bool Take();
};

// Refusals that answer with a particular code.
template <class Code>
struct Failures : Refusals {
  Code code{};
};

struct ServiceOutcomes {
  int latencyFrames = 1;  // every answer arrives this many frames after its call (at least 1)
  PlatformKind platform = PlatformKind::Desktop;
  bool interactiveSession = false;  // a person at a real screen: the browser may really open

  // Game services.
  std::optional<bool> accountKnown;  // overrides what the data folder says about this device
  Refusals silentSignIn;
  Refusals interactiveSignIn;
  Refusals reports;  // achievement and score reports
  Failures<RequestStatus> open;
  Failures<RequestStatus> read;
  Failures<RequestStatus> commit;

  // Purchases.
  Failures<InitializationFailureReason> purchaseInit;
  Failures<PurchaseFailureReason> purchase;

  // Permissions and the activity bridge.
  Refusals permissionDenials;
  bool permissionGrantedBefore = false;  // granted before the game asks
  bool settingsGrant = false;            // the settings page switches the permissions on
  std::string intentFailStep;            // a bridge step that fails ("" = none)

  static ServiceOutcomes& Get();
  static void Reset() { Get() = ServiceOutcomes{}; }
};

// One "key=value" option, e.g. "signin=refuse", "open=TimeoutError:2", "latency=5". Returns ""
// when applied, otherwise a message naming what is wrong (and nothing is changed).
std::string ParseServiceOption(std::string_view text,
                               ServiceOutcomes& into = ServiceOutcomes::Get());

struct ServiceOptionHelp {
  const char* key;
  const char* values;
  const char* meaning;
};
// Every option, for --help.
std::span<const ServiceOptionHelp> ServiceOptionList();

}  // namespace krl

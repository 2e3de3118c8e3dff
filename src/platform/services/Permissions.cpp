/*
 * Converts platform kinds to and from text and keeps one permission service per runtime context.
 * Get() creates the simulated service when the slot is empty, and Install() destroys the one
 * before.
 */
#include "platform/services/Permissions.h"

#include "platform/engine/RuntimeContext.h"
#include "platform/services/SimulatedPermissions.h"

namespace krl {

namespace {
std::unique_ptr<Permissions>& Slot() {
  return RuntimeContext::Current().Get<std::unique_ptr<Permissions>>();
}
}  // namespace

const char* PlatformName(PlatformKind kind) {
  return kind == PlatformKind::Android ? "android" : "desktop";
}

// Matches whole lower-case words only: "Android" gives nothing, as does an empty name.
std::optional<PlatformKind> ParsePlatformKind(std::string_view name) {
  if (name == "desktop") return PlatformKind::Desktop;
  if (name == "android") return PlatformKind::Android;
  return std::nullopt;
}

Permissions& Permissions::Get() {
  auto& service = Slot();
  if (!service) service = std::make_unique<SimulatedPermissions>();
  return *service;
}

void Permissions::Install(std::unique_ptr<Permissions> service) { Slot() = std::move(service); }

}  // namespace krl

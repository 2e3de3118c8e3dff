/*
 * Keeps one game-services client in a slot of the current runtime context. Get() fills an empty
 * slot on demand; Install() destroys the previous client, so no reference from Get() may outlive
 * it.
 */
#include "platform/services/GameServices.h"

#include "platform/engine/RuntimeContext.h"
#include "platform/services/SimulatedGameServices.h"

namespace krl {

namespace {
std::unique_ptr<GameServices>& Slot() {
  return RuntimeContext::Current().Get<std::unique_ptr<GameServices>>();
}
}  // namespace

GameServices& GameServices::Get() {
  auto& client = Slot();
  if (!client) client = std::make_unique<SimulatedGameServices>();
  return *client;
}

void GameServices::Install(std::unique_ptr<GameServices> client) { Slot() = std::move(client); }

const char* SignInModeName(SignInMode mode) {
  return mode == SignInMode::Silent ? "silent" : "interactive";
}

}  // namespace krl

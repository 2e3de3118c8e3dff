#pragma once
// Simulated runtime permissions. The platform kind comes from ServiceOutcomes (desktop unless
// chosen). On Android, grants are remembered in the data folder, as a device remembers them.
#include <set>
#include <string>

#include "platform/services/Permissions.h"
#include "platform/services/SimulatedBackend.h"

namespace krl {

class SimulatedPermissions : public Permissions, private SimulatedBackend {
 public:
  SimulatedPermissions();
  ~SimulatedPermissions() override;

  PlatformKind Platform() const override;
  bool HasPermission(const std::string& permission) override;
  void RequestPermission(const std::string& permission, Callback granted, Callback denied) override;
  void OnAppSettingsShown() override;

  static constexpr const char* kStateFile = "permissions.json";

 private:
  void EnsureLoaded();
  bool Held(const std::string& permission);
  void SaveState();

  std::set<std::string> granted_;
  bool allGranted_ = false;  // switched on in the settings page
  std::string loadedFrom_;
  bool stateHeld_ = false;  // the state file is damaged and still in place: never written over
};

}  // namespace krl

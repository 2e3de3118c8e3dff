// Any bytes as the simulated permissions' state file on android: asked, requested, switched on
// in the settings page. Never a crash, and a file found damaged is kept exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "FuzzDataFolder.h"
#include "platform/services/SimulatedPermissions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using krl::fuzz::FuzzDataFolder;
  const std::string& root = FuzzDataFolder::Fresh();
  const std::string state = root + "/services/" + krl::SimulatedPermissions::kStateFile;
  if (!krl::Files::MakeFolder(root + "/services")) std::abort();
  krl::Files::WriteAtomic(state, std::span<const std::uint8_t>(data, size));
  krl::ServiceOutcomes::Get().platform = krl::PlatformKind::Android;
  krl::ServiceOutcomes::Get().settingsGrant = (size % 2) == 1;

  const std::string storage = "android.permission.READ_EXTERNAL_STORAGE";
  bool granted = false;
  {
    krl::SimulatedPermissions p;
    (void)p.HasPermission(storage);
    p.RequestPermission(
        storage, [&](const std::string&) { granted = true; }, [](const std::string&) {});
    FuzzDataFolder::Pump();
    p.OnAppSettingsShown();
    (void)p.HasPermission("android.permission.CAMERA");
  }
  FuzzDataFolder::CheckKeptAside(state, data, size);
  // A grant is remembered by the next run.
  if (granted && !krl::SimulatedPermissions().HasPermission(storage)) std::abort();
  return 0;
}

// Any bytes as the preference file: read, a value set, and the store read again as the next run
// reads it. Never a crash; a file that cannot be used whole is kept exactly as it was; the write
// keeps every value the file gave and the one set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzDataFolder.h"
#include "platform/store/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using krl::fuzz::FuzzDataFolder;
  const std::string& root = FuzzDataFolder::Fresh();
  const std::string path = root + "/" + std::string(krl::Preferences::kFileName);
  krl::Files::WriteAtomic(path, std::span<const std::uint8_t>(data, size));

  // Keys the seeds hold (a binding, a text, bytes that are not UTF-8), and the empty key.
  static const std::vector<std::string> keys = {"", "a", "Select", "KRL_Name", "\xff"};
  krl::Preferences& store = krl::Preferences::Get();
  store.Reload();
  std::vector<std::string> read;
  std::vector<bool> had;
  for (const std::string& k : keys) {
    had.push_back(store.HasKey(k));
    read.push_back(store.GetString(k));
  }
  const std::string_view set = "set\n\x01\xc0";
  if (!store.SetString("fuzz", set)) std::abort();
  FuzzDataFolder::CheckKeptAside(path, data, size);

  store.Reload();
  if (store.GetString("fuzz") != set) std::abort();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == "fuzz") continue;
    if (store.HasKey(keys[i]) != had[i] || store.GetString(keys[i]) != read[i]) std::abort();
  }
  return 0;
}

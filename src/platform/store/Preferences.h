#pragma once
// The preference store: text values by key, kept in one file of the data folder. Any bytes are
// allowed in keys and values. Every change is written to the file at once (atomically), so a
// value set is a value kept, even if the game never reaches Save().
#include <map>
#include <string>
#include <string_view>

namespace krl {

class Preferences {
 public:
  static constexpr std::string_view kFileName = "Preferences.json";

  // The one store of the process, backed by the current data folder. It follows the data folder:
  // when DataFolder::Set changes the folder, the next use reads the new folder's file.
  static Preferences& Get();

  bool HasKey(std::string_view key);
  std::string GetString(std::string_view key, std::string_view fallback = {});
  // Sets and writes the store. False when the file could not be written; the value is still
  // held for this run and the next Save() tries again. A file found damaged that could not be
  // kept aside is never written in the run.
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Writes what is not on disk yet; true when the file holds the store afterwards.
  bool Save();
  // Forgets the values in memory and reads the file again.
  void Reload();

  // The file's path in the current data folder.
  static std::string FilePath();

 private:
  void EnsureLoaded();
  bool Write();

  std::map<std::string, std::string, std::less<>> values_;
  std::string loadedFrom_;
  bool loaded_ = false;
  bool dirty_ = false;
  // The file was damaged and could not be kept aside: it is not written this run.
  bool held_ = false;
};

}  // namespace krl

/*
 * Keeps a map of text keys and values in step with one JSON file. The look-ups and changes first
 * call EnsureLoaded, which reads the file on first use and again when the data folder's path
 * differs. A change alters the map, then Write rewrites the whole file from it. dirty_ remembers
 * that the map is not on disk, so later calls try again, while held_ stops writes that would
 * replace a damaged file not kept aside.
 */
#include "platform/store/Preferences.h"

#include <nlohmann/json.hpp>

#include "platform/engine/RuntimeContext.h"
#include "platform/engine/Transcript.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/JsonFile.h"
#include "platform/store/KeptFiles.h"

namespace krl {

using nlohmann::json;

namespace {
constexpr std::string_view kFormat = "krl-preferences";
const KeptFiles::Declare kKept(KeptFiles::Kind::File, "", Preferences::kFileName);

}  // namespace

Preferences& Preferences::Get() { return RuntimeContext::Current().Get<Preferences>(); }

std::string Preferences::FilePath() { return DataFolder::File(kFileName); }

void Preferences::EnsureLoaded() {
  std::string path = FilePath();
  // A new path drops everything held for the earlier one, changes not yet written included.
  if (loaded_ && path == loadedFrom_) return;
  values_.clear();
  dirty_ = false;
  held_ = false;
  // Set before the read, so a missing or damaged file counts as loaded and is not read again on
  // every call.
  loaded_ = true;
  loadedFrom_ = path;
  // A preference file that cannot be used is moved out of the way before the next write replaces
  // it, so what it held (a rebinding, a choice) can still be had back by hand; one that cannot be
  // moved is not written this run.
  auto keptAside = [this, &path] { return Files::SetAsideSaying(path, held_) + "; "; };

  json doc;
  switch (JsonFile::Read(path, &doc)) {
    case JsonFile::ReadResult::Missing:
      return;
    case JsonFile::ReadResult::Damaged:
      Debug::Log("preferences: " + path + " is damaged; " + keptAside() +
                 "starting with an empty store");
      return;
    case JsonFile::ReadResult::Ok:
      break;
  }
  const json* entries = JsonFile::Member(doc, "entries");
  // The look-ups answer with a fallback or null when doc is not an object, so a bare number or
  // array ends here too.
  if (JsonFile::String(doc, "format") != kFormat || !entries || !entries->is_array()) {
    Debug::Log("preferences: " + path + " is not a preference file; " + keptAside() +
               "starting with an empty store");
    return;
  }
  int skipped = 0;
  for (const json& e : *entries) {
    if (!e.is_array() || e.size() != 2) {
      ++skipped;
      continue;
    }
    auto key = JsonFile::DecodeText(e[0]);
    auto value = JsonFile::DecodeText(e[1]);
    if (!key || !value) {
      ++skipped;
      continue;
    }
    // When a key appears twice in the file, the later entry wins.
    values_[*key] = *value;
  }
  if (skipped > 0) {
    // The next write keeps only the entries that read: the file as it was is kept beside it.
    std::string error, kept;
    // The bytes are read again because the parsed document no longer holds the file's exact text.
    if (auto bytes = Files::ReadAll(path))
      kept = Files::KeepCopy(path, *bytes, &error);
    else
      error = "it cannot be read again";
    held_ = kept.empty();
    Debug::Log("preferences: " + std::to_string(skipped) + " damaged entries in " + path +
               " were skipped; " +
               (held_ ? "the file could not be copied aside (" + error +
                            "); it is left as it is and not written this run"
                      : "the file is copied as " + kept));
  }
}

bool Preferences::Write() {
  if (held_) {
    // The values set are held for this run alone.
    dirty_ = true;
    Debug::Log("preferences: " + loadedFrom_ +
               " is not written this run: it was damaged and could not be kept aside");
    return false;
  }
  // Entries are pairs, not members of an object, because a key that is not UTF-8 encodes to an
  // object, which JSON does not allow as a member name.
  json entries = json::array();
  for (const auto& [k, v] : values_)
    entries.push_back(json::array({JsonFile::EncodeText(k), JsonFile::EncodeText(v)}));
  json doc = {{"format", kFormat}, {"version", 1}, {"entries", std::move(entries)}};
  dirty_ = !JsonFile::Write(loadedFrom_, doc);
  if (dirty_) Debug::Log("preferences: could not write " + loadedFrom_);
  return !dirty_;
}

bool Preferences::HasKey(std::string_view key) {
  EnsureLoaded();
  return values_.find(key) != values_.end();
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  EnsureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
  EnsureLoaded();
  auto it = values_.find(key);
  // An unchanged value costs no file write, unless an earlier write failed and is still owed.
  if (it != values_.end() && it->second == value && !dirty_) return true;
  values_.insert_or_assign(std::string(key), std::string(value));
  return Write();
}

bool Preferences::DeleteKey(std::string_view key) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return dirty_ ? Write() : true;
  values_.erase(it);
  return Write();
}

bool Preferences::DeleteAll() {
  EnsureLoaded();
  values_.clear();
  return Write();
}

bool Preferences::Save() {
  EnsureLoaded();
  return dirty_ ? Write() : true;
}

void Preferences::Reload() {
  // Loading afresh also clears dirty_ and held_, so a file barred from writing is judged again.
  loaded_ = false;
  EnsureLoaded();
}

}  // namespace krl

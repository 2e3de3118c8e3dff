/*
 * Answers sign-in, achievement, score and saved-game calls from one JSON state file plus numbered
 * data and cover files. The asynchronous calls take any scripted failure at once, then change
 * state in an answer run through Later. A saved game is opened for a session number, which read
 * and commit must present; a successful commit ends the session. A save writes its version files
 * first, then the state naming them, and removes the replaced files last. Loading relies on that
 * order: it compares the state with the folder, clears leftovers and rebuilds slots whose data the
 * state has lost.
 */
#include "platform/services/SimulatedGameServices.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "platform/engine/Transcript.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/store/JsonFile.h"

namespace krl {

using nlohmann::json;

namespace {

// Written by SaveState and required by ReadState. Changing the text makes each existing state file
// count as damaged, and the rebuild that follows does not bring back achievements or scores.
constexpr std::string_view kFormat = "krl-simulated-game-services";

// Looks at the eight signature bytes only; the picture behind them is not decoded. The size test
// comes first so that the loop stays inside a short buffer.
bool IsPng(const Bytes& b) {
  static constexpr std::uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() < 8) return false;
  for (int i = 0; i < 8; ++i)
    if (b[i] != kSig[i]) return false;
  return true;
}

// A text the state file and the transcript can hold: valid UTF-8 of a sane length.
bool IsGoodId(const std::string& id) {
  // The length is counted in bytes, so text outside ASCII reaches 256 with fewer characters.
  return !id.empty() && id.size() <= 256 && JsonFile::IsValidUtf8(id);
}

std::string Sized(std::size_t n) { return std::to_string(n) + " bytes"; }

// Version numbers are file names of at most 18 digits.
constexpr std::uint64_t kMaxFileNumber = 999'999'999'999'999'999ull;

// What is wrong with a version entry of the state file, "" when nothing.
std::string CheckVersion(const json& v) {
  // Only the file number is required. The other fields may be absent, and Load then gives them
  // defaults, but one that is present with the wrong type makes the entry wrong.
  if (!v.is_object()) return "not an object";
  const json* file = JsonFile::Member(v, "file");
  if (!file) return "no file number";
  // The JSON library keeps unsigned and signed integers apart, so each is compared in its own
  // type; reading -1 as unsigned would turn it into a huge number. A value such as 5.0 is a float
  // and is refused.
  const bool number =
      file->is_number_unsigned()
          ? file->get<std::uint64_t>() >= 1 && file->get<std::uint64_t>() <= kMaxFileNumber
          : file->is_number_integer() && file->get<std::int64_t>() >= 1 &&
                file->get<std::int64_t>() <= static_cast<std::int64_t>(kMaxFileNumber);
  if (!number) {
    // The replace handler keeps dump from throwing on invalid UTF-8, and the cut at 40 bytes keeps
    // a large wrong value from flooding the log.
    std::string shown = file->dump(-1, ' ', false, json::error_handler_t::replace);
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    return "file " + shown + " is not a file number";
  }
  // True only for a member that is present and fails its test. The tests capture nothing, which
  // lets them convert to plain function pointers.
  auto wrong = [&v](const char* key, bool (*ok)(const json&)) {
    const json* m = JsonFile::Member(v, key);
    return m && !ok(*m);
  };
  if (wrong("description", [](const json& m) { return JsonFile::DecodeText(m).has_value(); }))
    return "its description is not a text";
  // A negative time passes here: Load raises -5 to 0 rather than calling the whole file damaged.
  if (wrong("playedSeconds",
            [](const json& m) { return m.is_number() && std::isfinite(m.get<double>()); }))
    return "its played time is not a number";
  if (wrong("lastModifiedMs", [](const json& m) { return m.is_number_integer(); }))
    return "its time is not a whole number";
  if (wrong("dataSize", [](const json& m) {
        return m.is_number_unsigned() || (m.is_number_integer() && m.get<std::int64_t>() >= 0);
      }))
    return "its size is not a size";
  if (wrong("hasCover", [](const json& m) { return m.is_boolean(); }))
    return "its cover flag is not true or false";
  return "";
}

// What is wrong with the saved games of a state file, "" when nothing. A wrong entry is never
// read as an empty slot: that would look like a new player, and the next save would leave the
// career's file with nothing pointing to it.
std::string CheckSavedGames(const json& doc) {
  // The first fault ends the check, and ReadState then sets the whole file aside. The "replaced"
  // lists are not looked at here because Load drops their bad entries one by one.
  const json* saves = JsonFile::Member(doc, "savedGames");
  if (!saves) return "no saved games";
  if (!saves->is_object()) return "the saved games are not an object";
  for (const auto& [name, slot] : saves->items()) {
    if (!SavedGames::IsValidName(name)) continue;  // never one of ours: ignored
    const std::string where = "saved game " + name;
    if (!slot.is_object()) return where + " is not an object";
    // A slot without a current version is accepted: opening a new name creates one, and the next
    // SaveState writes it.
    if (const json* cur = JsonFile::Member(slot, "current")) {
      if (std::string why = CheckVersion(*cur); !why.empty())
        return where + ": current version: " + why;
    }
    if (const json* con = JsonFile::Member(slot, "conflicts")) {
      if (!con->is_array()) return where + ": the conflicts are not a list";
      for (const json& c : *con)
        if (std::string why = CheckVersion(c); !why.empty()) return where + ": conflict: " + why;
    }
  }
  return "";
}

}  // namespace

SimulatedGameServices::SimulatedGameServices() = default;
SimulatedGameServices::~SimulatedGameServices() = default;

// ---- state ---------------------------------------------------------------------------------

void SimulatedGameServices::EnsureLoaded() {
  // The path is worked out on each call, so a change of data folder drops everything held in
  // memory and loads again. `loadedFrom_` must be set before Load, because Load and Reconcile may
  // call SaveState, which writes to that path. The sign-in itself is not reset, and neither is the
  // session counter, so a handle from the earlier folder does not match a session opened later.
  std::string path = StateFolder() + "/" + kStateFile;
  if (path == loadedFrom_) return;
  loadedFrom_ = path;
  accountKnown_ = false;
  accountId_.clear();
  achievements_.clear();
  scores_.clear();
  slots_.clear();
  nextFile_ = 1;
  stateHeld_ = false;
  sessions_.clear();  // openings of another folder's slots mean nothing here
  Load(path);
}

void SimulatedGameServices::Load(const std::string& path) {
  // ReadState sweeps only the folder of the state file, so the saves folder below it needs its own
  // sweep.
  RemoveStaleTemporaries(SavesFolder());
  StateRead read = ReadState(path, kFormat, CheckSavedGames);
  stateHeld_ = read.held;
  // A missing file takes this path too. On a first run there are no data files either, so nothing
  // is rebuilt, reported or written.
  if (read.outcome != StateRead::Outcome::Loaded) {
    // The saved games are the player's career: their data files are on disk whatever became of
    // the index, so the index is made again from them.
    int rebuilt = Rebuild();
    std::string outcome = "rebuilt " + std::to_string(rebuilt) +
                          (rebuilt == 1 ? " saved game" : " saved games") +
                          " from the data files (achievements, scores and the account id are not "
                          "rebuilt)";
    if (read.outcome == StateRead::Outcome::Damaged) {
      ReportDamage("simulated game services", "game-services", path, read, outcome);
    } else if (rebuilt > 0) {
      Debug::Log("simulated game services: " + path + " is missing; " + outcome);
      ServiceLog::Note("game-services state " + std::string(kStateFile) + " missing; " + outcome);
    }
    // A held state still has the damaged file under its name, so the rebuilt index then lives in
    // memory for this run only.
    if (rebuilt > 0 && !stateHeld_) SaveState();
    return;
  }
  const json& doc = read.doc;
  if (const json* acc = JsonFile::Member(doc, "account")) {
    accountKnown_ = JsonFile::Flag(*acc, "known");
    accountId_ = JsonFile::String(*acc, "id");
  }
  // Achievements and scores are taken entry by entry: one of the wrong type is skipped and the
  // others still load, unlike a wrong saved game, which fails the whole file.
  if (const json* ach = JsonFile::Member(doc, "achievements"); ach && ach->is_object())
    for (const auto& [id, v] : ach->items())
      if (v.is_number() && std::isfinite(v.get<double>())) achievements_[id] = v.get<double>();
  if (const json* sc = JsonFile::Member(doc, "scores"); sc && sc->is_object())
    for (const auto& [id, v] : sc->items())
      if (v.is_number_integer()) scores_[id] = v.get<std::int64_t>();
  // Beyond the numbers a file name may carry, numbering starts again (names on disk are skipped).
  const long long next = JsonFile::Integer(doc, "nextFile", 1);
  // Must be set before the versions are read, because they raise it further. A stored 42 stays 42,
  // while 0, a negative number or 10^18 gives 1.
  nextFile_ = next >= 1 && static_cast<std::uint64_t>(next) <= kMaxFileNumber
                  ? static_cast<std::uint64_t>(next)
                  : 1;

  // Turns one entry into a Version, with defaults for absent fields. The file number is tested
  // again here, and an entry without a usable one gives nothing.
  auto readVersion = [this](const json& j) -> std::optional<Version> {
    long long file = JsonFile::Integer(j, "file", 0);
    if (!j.is_object() || file <= 0) return std::nullopt;
    Version v;
    if (const json* d = JsonFile::Member(j, "description"))
      v.description = JsonFile::DecodeText(*d).value_or("");
    v.playedSeconds = std::max(0.0, JsonFile::Number(j, "playedSeconds"));
    v.lastModifiedMs = JsonFile::Integer(j, "lastModifiedMs");
    v.file = static_cast<std::uint64_t>(file);
    v.dataSize = static_cast<std::size_t>(std::max<long long>(0, JsonFile::Integer(j, "dataSize")));
    v.hasCover = JsonFile::Flag(j, "hasCover");
    // Raised past each number the state names, even one whose files are gone: a stored next number
    // of 3 with a version 7 becomes 8. Numbers found only on disk are handled by the folder scan.
    if (v.file >= nextFile_) nextFile_ = v.file + 1;
    return v;
  };
  if (const json* saves = JsonFile::Member(doc, "savedGames"); saves && saves->is_object()) {
    for (const auto& [name, s] : saves->items()) {
      // Names become file names: anything else in the file is ignored.
      if (!SavedGames::IsValidName(name)) continue;
      Slot slot;
      if (const json* cur = JsonFile::Member(s, "current")) slot.current = readVersion(*cur);
      if (const json* con = JsonFile::Member(s, "conflicts"); con && con->is_array())
        for (const json& c : *con)
          if (auto v = readVersion(c)) slot.conflicts.push_back(*v);
      // Only a permission to remove: an entry that is not a file number is dropped, which keeps
      // its files.
      if (const json* rep = JsonFile::Member(s, "replaced"); rep && rep->is_array())
        for (const json& r : *rep)
          if (r.is_number_unsigned() && r.get<std::uint64_t>() >= 1 &&
              r.get<std::uint64_t>() <= kMaxFileNumber)
            slot.replaced.push_back(r.get<std::uint64_t>());
      slots_[name] = std::move(slot);
    }
  }
  // Comes after the slots are filled, since Reconcile takes a readable data file of an unknown
  // slot for a lost career.
  Reconcile(path);
}

namespace {

// "<slot>.<file>.bin" (data) or "<slot>.<file>.png" (cover): the slot, the file number and
// whether it is the data; nothing for any other name.
struct VersionFile {
  std::string slot;
  std::uint64_t file = 0;
  bool data = false;
};

// The exact reverse of DataPath and CoverPath: "career.12.bin" gives slot "career", file 12, data.
// Splitting at the last dot leaves earlier dots to the slot name, which IsValidName then judges. A
// leading zero is refused because the paths are built with std::to_string, so "career.012.bin"
// would not lead back to the same file.
std::optional<VersionFile> ParseVersionFile(std::string_view name) {
  VersionFile out;
  if (name.ends_with(".bin"))
    out.data = true;
  else if (!name.ends_with(".png"))
    return std::nullopt;
  // Both endings are four characters long.
  name.remove_suffix(4);
  auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string_view number = name.substr(dot + 1);
  // At most 18 digits, so one more than the number still fits.
  if (number.empty() || number.size() > 18 || number.front() == '0') return std::nullopt;
  for (char c : number)
    if (c < '0' || c > '9') return std::nullopt;
  // The result needs no check: the text is 1 to 18 digits by now, which fits in 64 bits.
  std::from_chars(number.data(), number.data() + number.size(), out.file);
  out.slot = std::string(name.substr(0, dot));
  if (!SavedGames::IsValidName(out.slot)) return std::nullopt;
  return out;
}

// The version files in the saves folder `folder`, in the order it lists them. Whatever is on disk
// keeps its name: `nextFile` is raised past every number found, so a new version never takes a
// number at or below one on disk ("numbered before" then always means "written before").
std::vector<VersionFile> ScanVersionFiles(const std::string& folder, std::uint64_t& nextFile) {
  std::vector<VersionFile> found;
  std::error_code ec;
  // The error_code forms keep the scan from throwing. A folder that does not exist yet gives an
  // empty list.
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    auto file = ParseVersionFile(it->path().filename().string());
    if (!file) continue;
    // With a next number of 5, finding file 9 makes it 10 and finding file 3 leaves it. The
    // largest allowed number pushes it over the limit, and WriteVersion then starts again at 1.
    nextFile = std::max(nextFile, file->file + 1);
    found.push_back(std::move(*file));
  }
  return found;
}

// File time in milliseconds since the epoch: 12 s and 345,678,901 ns give 12345. A file that
// cannot be examined gives 0, which ranks it as the oldest.
std::int64_t ModifiedMs(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return 0;
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

}  // namespace

// Goes through StateFolder, so each call also makes sure that the parent folder exists. The saves
// folder itself is created by WriteVersion.
std::string SimulatedGameServices::SavesFolder() const {
  return StateFolder() + "/" + kSavesFolderName;
}

// Makes an index from file names alone, for a state that is missing or damaged, and relies on
// EnsureLoaded having emptied the slots. Each slot gets its highest-numbered data file that reads,
// because higher normally means written later. Description and played time are not in the files
// and stay at their defaults. Returns how many slots were made; a slot with only covers gives
// none.
int SimulatedGameServices::Rebuild() {
  std::map<std::string, std::vector<std::uint64_t>> dataFiles;
  for (const VersionFile& found : ScanVersionFiles(SavesFolder(), nextFile_))
    if (found.data) dataFiles[found.slot].push_back(found.file);
  int rebuilt = 0;
  for (auto& [name, files] : dataFiles) {
    // Sorting through reverse iterators puts the largest number first: 3, 7, 5 becomes 7, 5, 3.
    std::sort(files.rbegin(), files.rend());
    for (std::uint64_t file : files) {
      auto data = Files::ReadAll(DataPath(name, file), kMaxDataBytes);
      // An unreadable or oversized file is passed over in favour of the next older one. The files
      // not chosen stay on disk, and a later Reconcile decides about them.
      if (!data) continue;
      Version v;
      v.file = file;
      v.dataSize = data->size();
      v.lastModifiedMs = ModifiedMs(DataPath(name, file));
      v.hasCover = Files::Exists(CoverPath(name, file));
      slots_[name].current = v;
      ++rebuilt;
      break;
    }
  }
  // Saved games on this device's server mean an account signed in here.
  if (rebuilt > 0) accountKnown_ = true;
  return rebuilt;
}

// Removes data and cover of one replaced version and returns true when neither name is left. The
// caller must have saved a state that no longer names the version. Otherwise a stop after the
// removal would leave the state pointing at nothing.
bool SimulatedGameServices::RemoveReplaced(const std::string& name, Slot& slot,
                                           std::uint64_t file) {
  bool gone = true;
  for (const std::string& path : {DataPath(name, file), CoverPath(name, file)}) {
    std::error_code ec;
    // Looks at the name itself without following a link. A name that is already absent counts as
    // removed, so a clean-up cut short can be repeated.
    const auto kind = std::filesystem::symlink_status(path, ec).type();
    if (kind == std::filesystem::file_type::not_found) continue;
    // Anything but a plain file (a folder, a link) is not ours to remove.
    if (kind != std::filesystem::file_type::regular || !Files::Remove(path)) gone = false;
  }
  // After a failure the number stays listed, so a later load may try again. The change is in
  // memory only; if it never reaches the disk, the next Reconcile drops the record because its
  // files are gone.
  if (gone) std::erase(slot.replaced, file);
  return gone;
}

// Brings the loaded slots and the saves folder into agreement. The first pass sorts the version
// files that no slot names into leftovers, newer files and lost slots. Leftovers are then removed
// and records of vanished files dropped. Slots counted as lost get a new current version from
// their data files, and only in that case is the state copied aside, reported and written again.
void SimulatedGameServices::Reconcile(const std::string& path) {
  // The version files on disk, by slot: data and cover numbers.
  struct OnDisk {
    std::set<std::uint64_t> data, covers;
  };
  std::map<std::string, OnDisk> disk;
  for (const VersionFile& found : ScanVersionFiles(SavesFolder(), nextFile_))
    (found.data ? disk[found.slot].data : disk[found.slot].covers).insert(found.file);
  // Reads the whole file instead of asking whether it exists, because the choices below depend on
  // data that can really be had.
  auto reads = [this](const std::string& name, std::uint64_t file) {
    return Files::ReadAll(DataPath(name, file), kMaxDataBytes).has_value();
  };
  std::string lostWhy;
  std::vector<std::string> lost;
  std::vector<std::pair<std::string, std::uint64_t>> leftovers;
  int newer = 0;
  for (const auto& [name, files] : disk) {
    auto at = slots_.find(name);
    Slot* slot = at == slots_.end() ? nullptr : &at->second;
    // The conditional makes a temporary optional that the reference keeps alive, so this is a copy
    // of the current version, empty when the slot is unknown.
    const std::optional<Version>& cur = slot ? slot->current : std::nullopt;
    // Files of a slot are removed only when its named version has just been read. Without that, an
    // older file might be the last good copy.
    const bool sure = cur && reads(name, cur->file);
    auto named = [&](std::uint64_t file) {
      if (!slot) return false;
      if (cur && cur->file == file) return true;
      return std::any_of(slot->conflicts.begin(), slot->conflicts.end(),
                         [file](const Version& v) { return v.file == file; });
    };
    // Data and cover numbers are joined so that a cover standing alone is looked at as well.
    std::set<std::uint64_t> numbers = files.data;
    numbers.insert(files.covers.begin(), files.covers.end());
    for (std::uint64_t file : numbers) {
      if (named(file)) continue;
      const bool hasData = files.data.count(file) > 0;
      const bool dataReads = hasData && reads(name, file);
      // With current version 7, a readable file 5 is a leftover, and so is a cover without data. A
      // readable file 9 is kept and counted as newer, unless the state lists it as replaced, which
      // happens when a lower number won a conflict. A data file that cannot be read is kept in
      // each of these cases.
      if (sure) {
        const bool replaced =
            std::find(slot->replaced.begin(), slot->replaced.end(), file) != slot->replaced.end();
        // A cover without its data is no version; a data file that is there but cannot be read
        // stays for a person to look at.
        if ((replaced || file < cur->file || !hasData) && (!hasData || dataReads))
          leftovers.emplace_back(name, file);
        else if (dataReads)
          ++newer;  // a save stopped before its state was written, or a state put back by hand
        continue;
      }
      // One readable data file is enough to call the slot lost. Comparing with the last entry
      // avoids duplicates because the map visits each slot name once.
      if (!dataReads || (!lost.empty() && lost.back() == name)) continue;
      lost.push_back(name);
      if (lostWhy.empty())
        lostWhy =
            "saved game " + name +
            (!slot  ? " is not named"
             : !cur ? " has no current version"
                    : " names file " + std::to_string(cur->file) + ", whose data is " +
                          (Files::IsTaken(DataPath(name, cur->file)) ? "unreadable" : "missing")) +
            ", while its data file " + std::to_string(file) + " is on disk";
    }
  }

  int removed = 0;
  for (const auto& [name, file] : leftovers) {
    std::error_code sec;
    // Counted before the removal, while the files can still be seen.
    for (const std::string& p : {DataPath(name, file), CoverPath(name, file)})
      if (std::filesystem::is_regular_file(std::filesystem::symlink_status(p, sec))) ++removed;
    // Leftovers come only from slots that have a current version, so the lookup adds no new slot.
    RemoveReplaced(name, slots_[name], file);
  }
  if (removed > 0)
    Debug::Log("simulated game services: removed " + std::to_string(removed) +
               (removed == 1 ? " saved-game file" : " saved-game files") +
               " of versions a finished save replaced");
  if (newer > 0)
    Debug::Log("simulated game services: kept " + std::to_string(newer) +
               (newer == 1 ? " data file" : " data files") +
               " newer than the version the state names (a save cut short before the state was "
               "written); the next save replaces them");
  // Versions already gone need no record.
  for (auto& [name, slot] : slots_) {
    auto& numbers = slot.replaced;
    // A record goes only when both the data name and the cover name are free; while one remains,
    // it is still needed as the permission to remove it.
    std::erase_if(numbers, [&, &name = name](std::uint64_t file) {
      return !Files::IsTaken(DataPath(name, file)) && !Files::IsTaken(CoverPath(name, file));
    });
  }
  // The usual end. Records dropped above are not written here; the next SaveState carries them.
  if (lost.empty()) return;

  // The state no longer names a career whose data is on disk: it is damaged. It is kept as it
  // was, and the slots it lost are made again from their files; the rest of it holds.
  StateRead read;
  read.outcome = StateRead::Outcome::Damaged;
  // The reason describes the first lost slot in full and only counts the others: three lost slots
  // give "(and 2 more saved games)".
  if (lost.size() > 1)
    lostWhy += " (and " + std::to_string(lost.size() - 1) + " more saved game" +
               (lost.size() == 2 ? "" : "s") + ")";
  read.why = lostWhy;
  if (auto bytes = Files::ReadAll(path))
    read.keptAs = Files::KeepCopy(path, *bytes, &read.moveError);
  else
    read.moveError = "it cannot be read again";
  // As in ReadState, no copy means held: the file may then not be rewritten, because it would be
  // the last record of what the state said.
  read.held = read.keptAs.empty();
  stateHeld_ = stateHeld_ || read.held;
  int rebuilt = 0;
  for (const std::string& name : lost) {
    Slot& slot = slots_[name];
    // A file already named by a conflict belongs to another version of the slot. Taking it as
    // current too would give two versions the same files.
    auto inConflict = [&slot](std::uint64_t file) {
      return std::any_of(slot.conflicts.begin(), slot.conflicts.end(),
                         [file](const Version& v) { return v.file == file; });
    };
    // The newest data file that reads; one a finished save replaced only when nothing else does.
    std::optional<std::uint64_t> chosen, fallback;
    const auto& numbers = disk[name].data;
    // Walks from the highest number down. With files 3, 5 and 8, all readable, and 8 listed as
    // replaced, 5 is chosen; 8 is used only if neither 3 nor 5 reads.
    for (auto n = numbers.rbegin(); n != numbers.rend(); ++n) {
      if (inConflict(*n) || !reads(name, *n)) continue;
      const bool replaced =
          std::find(slot.replaced.begin(), slot.replaced.end(), *n) != slot.replaced.end();
      if (!replaced) {
        chosen = *n;
        break;
      }
      if (!fallback) fallback = *n;
    }
    if (!chosen) chosen = fallback;
    // Happens only when a file that could be read in the first pass no longer can; the slot is
    // then left as it was.
    if (!chosen) continue;
    Version v;
    v.file = *chosen;
    v.dataSize = Files::ReadAll(DataPath(name, v.file), kMaxDataBytes)->size();
    v.lastModifiedMs = ModifiedMs(DataPath(name, v.file));
    v.hasCover = Files::Exists(CoverPath(name, v.file));
    slot.current = v;
    // A number must not be current and listed for removal at the same time.
    std::erase(slot.replaced, v.file);
    ++rebuilt;
  }
  // The same conclusion as in Rebuild: saved games here mean that an account signed in on this
  // device.
  accountKnown_ = true;
  ReportDamage("simulated game services", "game-services", path, read,
               "rebuilt " + std::to_string(rebuilt) +
                   (rebuilt == 1 ? " saved game" : " saved games") +
                   " from the data files (the rest of the state is kept)");
  if (!stateHeld_) SaveState();
}

// Writes the complete state from memory to the path it was loaded from, so EnsureLoaded must have
// run first. Returns false when the write fails or the state is held; it undoes nothing in memory,
// which is left to the caller.
bool SimulatedGameServices::SaveState() {
  // These keys are read back by CheckVersion and by Load, so a change here needs the same change
  // there. The description passes through EncodeText and must be read with DecodeText.
  auto writeVersion = [](const Version& v) {
    return json{{"description", JsonFile::EncodeText(v.description)},
                {"playedSeconds", v.playedSeconds},
                {"lastModifiedMs", v.lastModifiedMs},
                {"file", v.file},
                {"dataSize", v.dataSize},
                {"hasCover", v.hasCover}};
  };
  json saves = json::object();
  for (const auto& [name, slot] : slots_) {
    json s = json::object();
    if (slot.current) s["current"] = writeVersion(*slot.current);
    json con = json::array();
    for (const Version& v : slot.conflicts) con.push_back(writeVersion(v));
    s["conflicts"] = std::move(con);
    // Left out when empty; Load takes a missing list as nothing to remove.
    if (!slot.replaced.empty()) s["replaced"] = slot.replaced;
    saves[name] = std::move(s);
  }
  json doc = {{"format", kFormat},
              {"version", 1},
              {"account", {{"known", accountKnown_}, {"id", accountId_}}},
              {"achievements", achievements_},
              {"scores", scores_},
              {"savedGames", std::move(saves)},
              {"nextFile", nextFile_}};
  return WriteState("simulated game services", loadedFrom_, doc, stateHeld_);
}

bool SimulatedGameServices::AccountKnown() {
  EnsureLoaded();
  const auto& forced = ServiceOutcomes::Get().accountKnown;
  // The scripted answer wins in both directions, but it is not copied into the state and so is not
  // saved.
  return forced ? *forced : accountKnown_;
}

// Empty until a sign-in has created an id, and empty again after the state had to be rebuilt from
// data files.
std::string SimulatedGameServices::AccountId() {
  EnsureLoaded();
  return accountId_;
}

// ParseVersionFile must be able to take this name apart again: slot "career" and file 12 give
// "career.12.bin".
std::string SimulatedGameServices::DataPath(const std::string& slot, std::uint64_t file) const {
  return SavesFolder() + "/" + slot + "." + std::to_string(file) + ".bin";
}

std::string SimulatedGameServices::CoverPath(const std::string& slot, std::uint64_t file) const {
  return SavesFolder() + "/" + slot + "." + std::to_string(file) + ".png";
}

// Undoes a write whose version no saved state names. It ignores the results and leaves the slot's
// replaced list alone, unlike RemoveReplaced.
void SimulatedGameServices::RemoveFiles(const std::string& slot, const Version& v) {
  Files::Remove(DataPath(slot, v.file));
  Files::Remove(CoverPath(slot, v.file));
}

// Writes the files of a new version and fills in its number, size and cover flag; the other fields
// are the caller's. It does not make the version current: the caller names it in the slot and then
// saves the state. `coverOf` is the number of an earlier version with the same picture, tried as a
// link before any bytes are written. On failure the files are removed, but the number stays used
// up.
bool SimulatedGameServices::WriteVersion(const std::string& slot, Version* v, const Bytes& data,
                                         const std::optional<Bytes>& cover,
                                         std::optional<std::uint64_t> coverOf) {
  Files::MakeFolder(SavesFolder());
  // Never a name already on disk: a file the index lost track of may be the only copy of a save.
  // Never a number of more than 18 digits either, which no later run would take for a version.
  for (;; ++nextFile_) {
    // Zero and numbers past the limit both wrap to 1, from where the loop looks for a free number.
    // If 12 is next but a cover 12 exists, 13 is tried.
    if (nextFile_ < 1 || nextFile_ > kMaxFileNumber) nextFile_ = 1;
    if (!Files::IsTaken(DataPath(slot, nextFile_)) && !Files::IsTaken(CoverPath(slot, nextFile_)))
      break;
  }
  v->file = nextFile_++;
  // The number now belongs to new files. An old permission to remove it, possible once numbering
  // has started again, would otherwise apply to them. The lookup also creates the slot if there
  // was none.
  std::erase(slots_[slot].replaced, v->file);
  v->dataSize = data.size();
  if (!Files::WriteAtomicUnflushed(DataPath(slot, v->file), data)) {
    RemoveFiles(slot, *v);
    return false;
  }
  // An unchanged cover is the earlier version's file under a second name: nothing to write or
  // flush, and removing the earlier version later leaves this name whole.
  const std::string coverPath = CoverPath(slot, v->file);
  bool linked = false;
  std::optional<Bytes> kept;
  if (coverOf) {
    const std::string from = CoverPath(slot, *coverOf);
    // The same limit a copy read back would keep to.
    std::error_code ec;
    // Only a regular file within the limit is linked; a symbolic link or an oversized cover is not
    // carried on this way.
    const bool fits =
        std::filesystem::symlink_status(from, ec).type() == std::filesystem::file_type::regular &&
        std::filesystem::file_size(from, ec) <= kMaxCoverBytes && !ec;
    linked = fits && Files::LinkNew(from, coverPath);
    // If linking failed, a cover passed in is written from memory. The earlier file is read only
    // when there is no such cover.
    if (!linked && !cover) kept = Files::ReadAll(from, kMaxCoverBytes);
  }
  const std::optional<Bytes>& bytes = cover ? cover : kept;
  // An earlier cover that can be neither linked nor read does not fail the save; the new version
  // simply has no cover.
  v->hasCover = linked || bytes.has_value();
  // A version is stored whole or not at all, so a cover that cannot be written takes the data file
  // with it.
  if (!linked && bytes && !Files::WriteAtomicUnflushed(coverPath, *bytes)) {
    RemoveFiles(slot, *v);
    return false;
  }
  // Both names durable before any index names them.
  Files::SyncFolder(SavesFolder());
  return true;
}

// Gives nothing only for a slot without a current version. If the version exists but its files
// cannot be read, the data comes back empty and the cover absent.
std::optional<SimulatedGameServices::StoredVersion> SimulatedGameServices::Stored(
    const std::string& name) {
  EnsureLoaded();
  auto it = slots_.find(name);
  if (it == slots_.end() || !it->second.current) return std::nullopt;
  const Version& v = *it->second.current;
  StoredVersion out{v.description, v.playedSeconds, v.lastModifiedMs, {}, std::nullopt};
  if (auto data = Files::ReadAll(DataPath(name, v.file), kMaxDataBytes))
    out.data = std::move(*data);
  if (v.hasCover) out.cover = Files::ReadAll(CoverPath(name, v.file), kMaxCoverBytes);
  return out;
}

// Stores a version as if another device had saved it. It goes on the conflict list and leaves the
// current version alone until the next successful open resolves the two. The times are taken as
// given, so a caller can decide which version should win.
bool SimulatedGameServices::AddConflictingVersion(const std::string& name,
                                                  const StoredVersion& version) {
  EnsureLoaded();
  if (!SavedGames::IsValidName(name)) return false;
  Version v;
  v.description = version.description;
  v.playedSeconds = version.playedSeconds;
  v.lastModifiedMs = version.lastModifiedMs;
  if (!WriteVersion(name, &v, version.data, version.cover, std::nullopt)) return false;
  slots_[name].conflicts.push_back(v);
  return SaveState();
}

double SimulatedGameServices::Progress(const std::string& achievementId) {
  EnsureLoaded();
  auto it = achievements_.find(achievementId);
  return it == achievements_.end() ? 0.0 : it->second;
}

// A board without a score gives nothing instead of 0, because 0 and negative scores are valid
// results.
std::optional<std::int64_t> SimulatedGameServices::BestScore(const std::string& boardId) {
  EnsureLoaded();
  auto it = scores_.find(boardId);
  if (it == scores_.end()) return std::nullopt;
  return it->second;
}

// Milliseconds since the epoch, from the replacement clock when one is set. The system clock can
// be set back, which is why a commit does not rely on it alone for order.
std::int64_t SimulatedGameServices::Now() const {
  if (clock_) return clock_();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void SimulatedGameServices::DebugNote(const std::string& text) const {
  if (debugLog_) Debug::Log("[game services] " + text);
}

// ---- set-up and sign-in --------------------------------------------------------------------

void SimulatedGameServices::Initialise(const GameServicesConfig& config) {
  // Until this has run, sign-in is refused. The stored configuration also decides whether saved
  // games may be opened.
  config_ = config;
  initialised_ = true;
  ServiceLog::Note(std::string("game-services initialise (saved games ") +
                   (config.savedGames ? "on" : "off") + ")");
}

void SimulatedGameServices::Activate() {
  active_ = true;
  ServiceLog::Note("game-services activate");
}

void SimulatedGameServices::SetDebugLog(bool on) {
  debugLog_ = on;
  ServiceLog::Note(std::string("game-services debug log ") + (on ? "on" : "off"));
}

void SimulatedGameServices::SetDefaultLeaderboard(const std::string& boardId) {
  defaultBoard_ = boardId;
  ServiceLog::Note("game-services default leaderboard " + boardId);
}

void SimulatedGameServices::Authenticate(SignInMode mode, ResultCallback done) {
  std::string what = std::string("game-services sign-in ") + SignInModeName(mode);
  ServiceLog::Note(what);
  ServiceOutcomes& o = ServiceOutcomes::Get();
  // Decided now, so "the first N tries" counts calls in the order they were made.
  const char* refusal = nullptr;
  // Someone already signed in passes without using up a scripted refusal. A silent try looks for a
  // known account first, so a device without one does not use up a refusal either. An interactive
  // try needs no known account.
  if (!initialised_) {
    refusal = "not initialised";
  } else if (!authenticated_) {
    if (mode == SignInMode::Silent) {
      if (!AccountKnown())
        refusal = "no account known on this device";
      else if (o.silentSignIn.Take())
        refusal = "refused";
    } else if (o.interactiveSignIn.Take()) {
      refusal = "refused";
    }
  }
  Later([this, what, refusal, done = std::move(done)] {
    if (refusal) {
      ServiceLog::Note(what + ": " + refusal);
      DebugNote(std::string("sign-in failed: ") + refusal);
      if (done) done(false);
      return;
    }
    // An interactive try has not loaded the state yet, and the data folder may have changed since
    // the call.
    EnsureLoaded();
    // Two tries can be waiting at once. Both succeed, and the second keeps the token made by the
    // first.
    if (!authenticated_) {
      authenticated_ = true;
      token_ = Secret("tok-", 32);
      // Tests the stored flag, not the scripted override. The id is created once and saved, then
      // reused by later runs; the token is not part of the saved state.
      if (!accountKnown_ || accountId_.empty()) {
        accountKnown_ = true;
        if (accountId_.empty()) accountId_ = Secret("player-", 20);
        SaveState();
      }
    }
    ServiceLog::Note(what + ": signed in");
    DebugNote("signed in the local player");
    if (done) done(true);
  });
}

// ---- achievements and leaderboard ----------------------------------------------------------

void SimulatedGameServices::ReportProgress(const std::string& achievementId, double progress,
                                           ResultCallback done) {
  std::string what = "game-services achievement " + achievementId + " progress " + Number(progress);
  ServiceLog::Note(what);
  // Judged at call time, with the scripted failure last, so a call that is refused anyway does not
  // use one up.
  const char* failure = nullptr;
  if (!initialised_ || !authenticated_)
    failure = "not signed in";
  else if (!IsGoodId(achievementId) || !std::isfinite(progress) || progress < 0)
    failure = "bad input";
  else if (ServiceOutcomes::Get().reports.Take())
    failure = "failed";
  // Mutable because a state that cannot be written still turns the result into a failure.
  Later([this, what, failure, achievementId, progress, done = std::move(done)]() mutable {
    if (!failure) {
      EnsureLoaded();
      // A new achievement starts at 0. Progress only grows and stops at 100: with 40 stored, a
      // report of 30 leaves 40 and one of 250 gives 100.
      double& stored = achievements_[achievementId];
      stored = std::max(stored, std::min(progress, 100.0));
      if (!SaveState()) failure = "failed";
    }
    ServiceLog::Note(what + ": " + (failure ? failure : "ok"));
    DebugNote(std::string("achievement report ") + (failure ? failure : "ok"));
    if (done) done(!failure);
  });
}

void SimulatedGameServices::ReportScore(std::int64_t score, const std::string& boardId,
                                        ResultCallback done) {
  std::string what = "game-services score " + std::to_string(score) + " to " + boardId;
  ServiceLog::Note(what);
  const char* failure = nullptr;
  if (!initialised_ || !authenticated_)
    failure = "not signed in";
  else if (!IsGoodId(boardId))
    failure = "bad input";
  else if (ServiceOutcomes::Get().reports.Take())
    failure = "failed";
  Later([this, what, failure, score, boardId, done = std::move(done)]() mutable {
    if (!failure) {
      EnsureLoaded();
      auto it = scores_.find(boardId);
      // The first score is stored whatever its value, so a board can start at -5; after that only
      // a higher one replaces it.
      if (it == scores_.end() || score > it->second) scores_[boardId] = score;
      if (!SaveState()) failure = "failed";
    }
    ServiceLog::Note(what + ": " + (failure ? failure : "ok"));
    DebugNote(std::string("score report ") + (failure ? failure : "ok"));
    if (done) done(!failure);
  });
}

void SimulatedGameServices::ShowAchievementsUI() {
  ServiceLog::Note(std::string("game-services show achievements") +
                   (authenticated_ ? "" : ": not signed in"));
}

void SimulatedGameServices::ShowLeaderboardUI(const std::string& boardId) {
  // An empty id means the default board, and if that is empty as well, "(none)" is noted.
  const std::string& board = boardId.empty() ? defaultBoard_ : boardId;
  ServiceLog::Note("game-services show leaderboard " + (board.empty() ? "(none)" : board) +
                   (authenticated_ ? "" : ": not signed in"));
}

// ---- saved games ---------------------------------------------------------------------------

SavedGameMetadata SimulatedGameServices::Metadata(const std::string& slot, std::uint64_t session,
                                                  bool open) const {
  SavedGameMetadata m;
  m.name = slot;
  m.isOpen = open;
  m.session = session;
  // Uses find so that asking about an unknown slot does not create it. Without a current version
  // the remaining fields keep their defaults, which is how a new slot looks to the caller.
  auto it = slots_.find(slot);
  if (it != slots_.end() && it->second.current) {
    const Version& v = *it->second.current;
    m.description = v.description;
    m.playedSeconds = v.playedSeconds;
    m.lastModifiedMs = v.lastModifiedMs;
    m.hasCover = v.hasCover;
    m.dataSize = v.dataSize;
  }
  return m;
}

// A handle counts only if it is marked open, its session is still listed and that session was
// opened for the same name. The pointer leads into `sessions_` and ends with that entry, so copy
// the name before erasing the session.
const std::string* SimulatedGameServices::OpenSlot(const SavedGameMetadata& meta) const {
  if (!meta.isOpen) return nullptr;
  auto it = sessions_.find(meta.session);
  if (it == sessions_.end() || it->second != meta.name) return nullptr;
  return &it->second;
}

void SimulatedGameServices::OpenWithAutomaticConflictResolution(const std::string& name,
                                                                DataSource source,
                                                                ConflictResolution strategy,
                                                                OpenCallback done) {
  std::string what = "saved-games open " + name;
  ServiceLog::Note(what + " (" + DataSourceName(source) + ", " + ConflictResolutionName(strategy) +
                   ")");
  Failures<RequestStatus>& rule = ServiceOutcomes::Get().open;
  // Taken when the call is made, even if another check decides the answer later. With one scripted
  // failure, a badly named open uses it up and answers BadInputError.
  std::optional<RequestStatus> scripted;
  if (rule.Take()) scripted = rule.code;
  Later([this, what, name, strategy, scripted, done = std::move(done)] {
    EnsureLoaded();
    RequestStatus status = RequestStatus::Success;
    if (!initialised_ || !config_.savedGames) {
      status = RequestStatus::InternalError;
      Debug::Log("simulated game services: saved games used without being enabled");
    } else if (!authenticated_) {
      status = RequestStatus::AuthenticationError;
    } else if (!SavedGames::IsValidName(name)) {
      status = RequestStatus::BadInputError;
    } else if (scripted) {
      status = *scripted;
    }
    SavedGameMetadata meta;
    meta.name = name;
    if (status == RequestStatus::Success) {
      // Opening creates the slot if needed, so a new name opens successfully with no saved version
      // behind it.
      Slot& slot = slots_[name];
      // Must come before Metadata, which describes whichever version is current.
      if (!slot.conflicts.empty()) ResolveConflicts(name, slot, strategy);
      // Each open has its own number, so the same slot can be open several times; a commit ends
      // only the session it was given.
      std::uint64_t session = nextSession_++;
      sessions_[session] = name;
      meta = Metadata(name, session, true);
    }
    ServiceLog::Note(what + ": " + StatusName(status));
    DebugNote(std::string("saved game open: ") + StatusName(status));
    if (done) done(status, meta);
  });
}

void SimulatedGameServices::ResolveConflicts(const std::string& name, Slot& slot,
                                             ConflictResolution strategy) {
  // Versions from other devices: keep the one the strategy picks, forget the others.
  std::vector<Version> all = slot.conflicts;
  // The current version goes first so that the stable sort below prefers it in a complete tie.
  if (slot.current) all.insert(all.begin(), *slot.current);
  // Take version A, 100 s played and saved at 5000, and version B, 80 s played and saved at 9000.
  // UseLongestPlaytime picks A; another strategy picks B by its later time. With equal play times,
  // UseLongestPlaytime goes by the later save as well.
  auto better = [strategy](const Version& a, const Version& b) {
    if (strategy == ConflictResolution::UseLongestPlaytime && a.playedSeconds != b.playedSeconds)
      return a.playedSeconds > b.playedSeconds;
    if (a.lastModifiedMs != b.lastModifiedMs) return a.lastModifiedMs > b.lastModifiedMs;
    return a.playedSeconds > b.playedSeconds;
  };
  std::vector<std::size_t> order(all.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return better(all[a], all[b]); });
  // The metadata ranks them, but only a version whose data reads now can win: one whose data
  // is lost must never push out the good copy.
  std::optional<std::size_t> chosen;
  std::vector<bool> skipped(all.size(), false);
  // Stops at the first version that reads, so the ones ranked below it are neither opened nor
  // marked as skipped.
  for (std::size_t i : order) {
    Files::ReadFailure failure = Files::ReadFailure::None;
    if (Files::ReadAll(DataPath(name, all[i].file), kMaxDataBytes, &failure)) {
      chosen = i;
      break;
    }
    skipped[i] = true;
    Debug::Log("simulated game services: a version of saved game " + name +
               " cannot win its conflict: its data " + Files::FailureClause(failure));
  }
  // Nothing has been changed yet, so the current version and the conflicts stay as they are and
  // the open itself still succeeds.
  if (!chosen) {
    Debug::Log("simulated game services: no version of saved game " + name +
               " can be read; its conflict is left for a later open");
    return;
  }
  // Only once the state no longer names them. A data file that is there but could not be read
  // stays for a person to look at.
  std::vector<std::uint64_t> losers;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Two entries may name the same file. Removing the loser's file would then take the winner's
    // data.
    if (i == *chosen || all[i].file == all[*chosen].file) continue;
    if (skipped[i] && Files::IsTaken(DataPath(name, all[i].file))) continue;
    losers.push_back(all[i].file);
  }
  const std::vector<std::uint64_t> replacedBefore = slot.replaced;
  slot.current = all[*chosen];
  slot.conflicts.clear();
  slot.replaced.insert(slot.replaced.end(), losers.begin(), losers.end());
  bool saved = SaveState();
  DebugNote("resolved a saved-game conflict");
  // The state on disk still names the losers, so their files must stay and must not be listed for
  // removal. The version chosen remains current in memory.
  if (!saved) {
    slot.replaced = replacedBefore;
    return;
  }
  // Goes through the separate list because RemoveReplaced erases from the slot's own while this
  // runs.
  for (std::uint64_t file : losers) RemoveReplaced(name, slot, file);
}

void SimulatedGameServices::ReadBinaryData(const SavedGameMetadata& open, ReadCallback done) {
  std::string what = "saved-games read " + open.name;
  ServiceLog::Note(what);
  Failures<RequestStatus>& rule = ServiceOutcomes::Get().read;
  std::optional<RequestStatus> scripted;
  if (rule.Take()) scripted = rule.code;
  Later([this, what, open, scripted, done = std::move(done)] {
    EnsureLoaded();
    RequestStatus status = RequestStatus::Success;
    // Stays empty for a slot that has no saved version; such a read succeeds with 0 bytes.
    Bytes data;
    const std::string* slot = OpenSlot(open);
    if (!authenticated_) {
      status = RequestStatus::AuthenticationError;
    } else if (!slot) {
      status = RequestStatus::BadInputError;
    } else if (scripted) {
      status = *scripted;
    } else if (const Slot& s = slots_[*slot]; s.current) {
      // The same limit as a commit: a file grown past it is refused before it is read.
      Files::ReadFailure failure = Files::ReadFailure::None;
      // Reads the version that is current now, which is a newer one if another session has
      // committed since this slot was opened. The session stays open for further reads or a
      // commit.
      auto bytes = Files::ReadAll(DataPath(*slot, s.current->file), kMaxDataBytes, &failure);
      if (bytes) {
        data = std::move(*bytes);
      } else {
        status = RequestStatus::InternalError;
        Debug::Log("simulated game services: the data of saved game " + *slot + " " +
                   Files::FailureClause(failure) +
                   (failure == Files::ReadFailure::TooLarge
                        ? " (more than " + Sized(kMaxDataBytes) + ")"
                        : std::string()));
      }
    }
    ServiceLog::Note(what + ": " + StatusName(status) +
                     (status == RequestStatus::Success ? ", " + Sized(data.size()) : ""));
    DebugNote(std::string("saved game read: ") + StatusName(status));
    if (done) done(status, data);
  });
}

// With version 7 current, a commit writes the files of 8, saves a state with 8 current and 7
// replaced, then removes the files of 7. Stopped after the first step, the next load still uses 7
// and keeps 8 as a newer file. Stopped after the second, it uses 8 and removes 7. Changing the
// order would open a moment in which the state names files that are not there.
void SimulatedGameServices::CommitUpdate(const SavedGameMetadata& open,
                                         const SavedGameUpdate& update, const Bytes& data,
                                         CommitCallback done) {
  std::string what = "saved-games commit " + open.name;
  ServiceLog::Note(what + " (" + Sized(data.size()) + ", played " + Number(update.playedSeconds) +
                   " s, " +
                   (update.coverPng ? "cover " + Sized(update.coverPng->size()) : "no cover") +
                   ", " + ServiceLog::Quoted(update.description) + ")");
  Failures<RequestStatus>& rule = ServiceOutcomes::Get().commit;
  std::optional<RequestStatus> scripted;
  if (rule.Take()) scripted = rule.code;
  Later([this, what, open, update, data, scripted, done = std::move(done)] {
    EnsureLoaded();
    RequestStatus status = RequestStatus::Success;
    const std::string* found = OpenSlot(open);
    // No cover is fine; one that is given must have the PNG signature and keep to the size limit.
    bool coverOk =
        !update.coverPng || (IsPng(*update.coverPng) && update.coverPng->size() <= kMaxCoverBytes);
    if (!authenticated_) {
      status = RequestStatus::AuthenticationError;
    } else if (!found || data.size() > kMaxDataBytes || !coverOk ||
               !std::isfinite(update.playedSeconds) || update.playedSeconds < 0 ||
               !JsonFile::IsValidUtf8(update.description)) {
      status = RequestStatus::BadInputError;
    } else if (scripted) {
      status = *scripted;
    }
    // A failed commit leaves the session listed, so the handle the caller passed in can be used
    // for another try; only the returned copy is marked closed.
    SavedGameMetadata meta = open;
    meta.isOpen = false;
    if (status == RequestStatus::Success) {
      // Copied because `found` points into the session entry that is erased after success.
      std::string name = *found;
      Slot& slot = slots_[name];
      // If the slot was last saved at 5000 and the clock now reads 4000, the new version gets
      // 5001.
      Version v;
      v.description = update.description;
      v.playedSeconds = update.playedSeconds;
      // Later than anything this slot had, so "most recently saved" always sees the order.
      v.lastModifiedMs = std::max(Now(), slot.current ? slot.current->lastModifiedMs + 1 : 0);
      // Without a new cover, or with the same picture again, the slot keeps the one it had.
      std::optional<std::uint64_t> sameCover;
      // Set when the update has no cover or its bytes equal the stored ones; WriteVersion can then
      // link the old file. A different picture leaves it empty and is written out.
      if (slot.current && slot.current->hasCover &&
          (!update.coverPng ||
           Files::SameBytes(CoverPath(name, slot.current->file), *update.coverPng)))
        sameCover = slot.current->file;
      // Kept as a copy, both for going back if the state cannot be saved and for knowing which
      // files to remove.
      std::optional<Version> old = slot.current;
      if (!WriteVersion(name, &v, data, update.coverPng, sameCover)) {
        status = RequestStatus::InternalError;
      } else {
        slot.current = v;
        // Named in the same write as its successor, so a run stopped before the removal below
        // leaves files the next start knows it may remove.
        if (old) slot.replaced.push_back(old->file);
        // The state on disk still names the old version, so memory returns to it, the entry just
        // added to the list is taken off and the new files are removed.
        if (!SaveState()) {
          slot.current = old;
          if (old) slot.replaced.pop_back();
          RemoveFiles(name, v);
          status = RequestStatus::InternalError;
        } else if (old) {
          RemoveReplaced(name, slot, old->file);
        }
      }
      // A second commit with the same handle finds no session and gets BadInputError; the slot has
      // to be opened again first.
      if (status == RequestStatus::Success) {
        sessions_.erase(open.session);
        meta = Metadata(name, open.session, false);
      }
    }
    ServiceLog::Note(what + ": " + StatusName(status));
    DebugNote(std::string("saved game commit: ") + StatusName(status));
    if (done) done(status, meta);
  });
}

}  // namespace krl

#include "platform/services/SimulatedGameServices.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/Transcript.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/store/JsonFile.h"

namespace krl {

using nlohmann::json;

namespace {

constexpr std::string_view kFormat = "krl-simulated-game-services";

bool IsPng(const Bytes& b) {
  static constexpr std::uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() < 8) return false;
  for (int i = 0; i < 8; ++i)
    if (b[i] != kSig[i]) return false;
  return true;
}

// A text the state file and the transcript can hold: valid UTF-8 of a sane length.
bool IsGoodId(const std::string& id) {
  return !id.empty() && id.size() <= 256 && JsonFile::IsValidUtf8(id);
}

std::string Sized(std::size_t n) { return std::to_string(n) + " bytes"; }

}  // namespace

SimulatedGameServices::SimulatedGameServices() = default;
SimulatedGameServices::~SimulatedGameServices() = default;

// ---- state ---------------------------------------------------------------------------------

void SimulatedGameServices::EnsureLoaded() {
  std::string path = StateFolder() + "/" + kStateFile;
  if (path == loadedFrom_) return;
  loadedFrom_ = path;
  accountKnown_ = false;
  accountId_.clear();
  achievements_.clear();
  scores_.clear();
  slots_.clear();
  nextFile_ = 1;
  sessions_.clear();  // openings of another folder's slots mean nothing here
  Load(path);
}

void SimulatedGameServices::Load(const std::string& path) {
  json doc;
  auto result = JsonFile::Read(path, &doc);
  if (result == JsonFile::ReadResult::Missing) return;
  if (result == JsonFile::ReadResult::Damaged || JsonFile::String(doc, "format") != kFormat) {
    Debug::Log("simulated game services: " + path + " is damaged; starting with an empty server");
    return;
  }
  if (const json* acc = JsonFile::Member(doc, "account")) {
    accountKnown_ = JsonFile::Flag(*acc, "known");
    accountId_ = JsonFile::String(*acc, "id");
  }
  if (const json* ach = JsonFile::Member(doc, "achievements"); ach && ach->is_object())
    for (const auto& [id, v] : ach->items())
      if (v.is_number() && std::isfinite(v.get<double>())) achievements_[id] = v.get<double>();
  if (const json* sc = JsonFile::Member(doc, "scores"); sc && sc->is_object())
    for (const auto& [id, v] : sc->items())
      if (v.is_number_integer()) scores_[id] = v.get<std::int64_t>();
  nextFile_ =
      static_cast<std::uint64_t>(std::max<long long>(1, JsonFile::Integer(doc, "nextFile", 1)));

  auto readVersion = [this](const json& j) -> std::optional<Version> {
    long long file = JsonFile::Integer(j, "file", 0);
    if (!j.is_object() || file <= 0) return std::nullopt;
    Version v;
    v.description = JsonFile::String(j, "description");
    v.playedSeconds = std::max(0.0, JsonFile::Number(j, "playedSeconds"));
    v.lastModifiedMs = JsonFile::Integer(j, "lastModifiedMs");
    v.file = static_cast<std::uint64_t>(file);
    v.dataSize = static_cast<std::size_t>(std::max<long long>(0, JsonFile::Integer(j, "dataSize")));
    v.hasCover = JsonFile::Flag(j, "hasCover");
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
      slots_[name] = std::move(slot);
    }
  }
}

bool SimulatedGameServices::SaveState() {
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
    saves[name] = std::move(s);
  }
  json doc = {{"format", kFormat},
              {"version", 1},
              {"account", {{"known", accountKnown_}, {"id", accountId_}}},
              {"achievements", achievements_},
              {"scores", scores_},
              {"savedGames", std::move(saves)},
              {"nextFile", nextFile_}};
  bool ok = JsonFile::Write(loadedFrom_, doc);
  if (!ok) Debug::Log("simulated game services: could not write " + loadedFrom_);
  return ok;
}

bool SimulatedGameServices::AccountKnown() {
  EnsureLoaded();
  const auto& forced = ServiceOutcomes::Get().accountKnown;
  return forced ? *forced : accountKnown_;
}

std::string SimulatedGameServices::AccountId() {
  EnsureLoaded();
  return accountId_;
}

std::string SimulatedGameServices::DataPath(const std::string& slot, std::uint64_t file) const {
  return StateFolder() + "/saves/" + slot + "." + std::to_string(file) + ".bin";
}

std::string SimulatedGameServices::CoverPath(const std::string& slot, std::uint64_t file) const {
  return StateFolder() + "/saves/" + slot + "." + std::to_string(file) + ".png";
}

void SimulatedGameServices::RemoveFiles(const std::string& slot, const Version& v) {
  Files::Remove(DataPath(slot, v.file));
  Files::Remove(CoverPath(slot, v.file));
}

bool SimulatedGameServices::WriteVersion(const std::string& slot, Version* v, const Bytes& data,
                                         const std::optional<Bytes>& cover) {
  Files::MakeFolder(StateFolder() + "/saves");
  v->file = nextFile_++;
  v->dataSize = data.size();
  v->hasCover = cover.has_value();
  if (!Files::WriteAtomic(DataPath(slot, v->file), data) ||
      (cover && !Files::WriteAtomic(CoverPath(slot, v->file), *cover))) {
    RemoveFiles(slot, *v);
    return false;
  }
  return true;
}

std::optional<SimulatedGameServices::StoredVersion> SimulatedGameServices::Stored(
    const std::string& name) {
  EnsureLoaded();
  auto it = slots_.find(name);
  if (it == slots_.end() || !it->second.current) return std::nullopt;
  const Version& v = *it->second.current;
  StoredVersion out{v.description, v.playedSeconds, v.lastModifiedMs, {}, std::nullopt};
  if (auto data = Files::ReadAll(DataPath(name, v.file))) out.data = std::move(*data);
  if (v.hasCover) out.cover = Files::ReadAll(CoverPath(name, v.file));
  return out;
}

bool SimulatedGameServices::AddConflictingVersion(const std::string& name,
                                                  const StoredVersion& version) {
  EnsureLoaded();
  if (!SavedGames::IsValidName(name)) return false;
  Version v;
  v.description = version.description;
  v.playedSeconds = version.playedSeconds;
  v.lastModifiedMs = version.lastModifiedMs;
  if (!WriteVersion(name, &v, version.data, version.cover)) return false;
  slots_[name].conflicts.push_back(v);
  return SaveState();
}

double SimulatedGameServices::Progress(const std::string& achievementId) {
  EnsureLoaded();
  auto it = achievements_.find(achievementId);
  return it == achievements_.end() ? 0.0 : it->second;
}

std::optional<std::int64_t> SimulatedGameServices::BestScore(const std::string& boardId) {
  EnsureLoaded();
  auto it = scores_.find(boardId);
  if (it == scores_.end()) return std::nullopt;
  return it->second;
}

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
    EnsureLoaded();
    if (!authenticated_) {
      authenticated_ = true;
      token_ = Secret("tok-", 32);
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
  const char* failure = nullptr;
  if (!initialised_ || !authenticated_)
    failure = "not signed in";
  else if (!IsGoodId(achievementId) || !std::isfinite(progress) || progress < 0)
    failure = "bad input";
  else if (ServiceOutcomes::Get().reports.Take())
    failure = "failed";
  Later([this, what, failure, achievementId, progress, done = std::move(done)]() mutable {
    if (!failure) {
      EnsureLoaded();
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
      Slot& slot = slots_[name];
      if (!slot.conflicts.empty()) {
        // Versions from other devices: keep the one the strategy picks, forget the others.
        std::vector<Version> all = std::move(slot.conflicts);
        slot.conflicts.clear();
        if (slot.current) all.insert(all.begin(), *slot.current);
        auto better = [strategy](const Version& a, const Version& b) {
          if (strategy == ConflictResolution::UseLongestPlaytime &&
              a.playedSeconds != b.playedSeconds)
            return a.playedSeconds > b.playedSeconds;
          if (a.lastModifiedMs != b.lastModifiedMs) return a.lastModifiedMs > b.lastModifiedMs;
          return a.playedSeconds > b.playedSeconds;
        };
        std::size_t best = 0;
        for (std::size_t i = 1; i < all.size(); ++i)
          if (better(all[i], all[best])) best = i;
        for (std::size_t i = 0; i < all.size(); ++i)
          if (i != best) RemoveFiles(name, all[i]);
        slot.current = all[best];
        SaveState();
        DebugNote("resolved a saved-game conflict");
      }
      std::uint64_t session = nextSession_++;
      sessions_[session] = name;
      meta = Metadata(name, session, true);
    }
    ServiceLog::Note(what + ": " + StatusName(status));
    DebugNote(std::string("saved game open: ") + StatusName(status));
    if (done) done(status, meta);
  });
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
    Bytes data;
    const std::string* slot = OpenSlot(open);
    if (!authenticated_) {
      status = RequestStatus::AuthenticationError;
    } else if (!slot) {
      status = RequestStatus::BadInputError;
    } else if (scripted) {
      status = *scripted;
    } else if (const Slot& s = slots_[*slot]; s.current) {
      auto bytes = Files::ReadAll(DataPath(*slot, s.current->file));
      if (bytes) {
        data = std::move(*bytes);
      } else {
        status = RequestStatus::InternalError;
        Debug::Log("simulated game services: the data of saved game " + *slot + " is missing");
      }
    }
    ServiceLog::Note(what + ": " + StatusName(status) +
                     (status == RequestStatus::Success ? ", " + Sized(data.size()) : ""));
    DebugNote(std::string("saved game read: ") + StatusName(status));
    if (done) done(status, data);
  });
}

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
    SavedGameMetadata meta = open;
    meta.isOpen = false;
    if (status == RequestStatus::Success) {
      std::string name = *found;
      Slot& slot = slots_[name];
      Version v;
      v.description = update.description;
      v.playedSeconds = update.playedSeconds;
      // Later than anything this slot had, so "most recently saved" always sees the order.
      v.lastModifiedMs = std::max(Now(), slot.current ? slot.current->lastModifiedMs + 1 : 0);
      std::optional<Bytes> cover = update.coverPng;
      if (!cover && slot.current && slot.current->hasCover)
        cover = Files::ReadAll(CoverPath(name, slot.current->file));  // keeps its cover
      std::optional<Version> old = slot.current;
      if (!WriteVersion(name, &v, data, cover)) {
        status = RequestStatus::InternalError;
      } else {
        slot.current = v;
        if (!SaveState()) {
          slot.current = old;
          RemoveFiles(name, v);
          status = RequestStatus::InternalError;
        } else if (old) {
          RemoveFiles(name, *old);
        }
      }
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

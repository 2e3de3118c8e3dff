#pragma once
// The simulated game-services client. Its "server" is a folder in the data folder: the account
// this device knows, achievements, best scores and saved games (JSON metadata beside one data
// file and one cover file per version), so a later run sees what an earlier run saved.
// Outcomes (refused sign-in, failing saved-game requests, latency) come from ServiceOutcomes.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/GameServices.h"
#include "platform/services/SimulatedBackend.h"

namespace krl {

class SimulatedGameServices : public GameServices, public SavedGames, private SimulatedBackend {
 public:
  using Clock = std::function<std::int64_t()>;  // milliseconds since 1970

  SimulatedGameServices();
  ~SimulatedGameServices() override;

  void Initialise(const GameServicesConfig& config) override;
  void Activate() override;
  void SetDebugLog(bool on) override;
  void SetDefaultLeaderboard(const std::string& boardId) override;
  void Authenticate(SignInMode mode, ResultCallback done) override;
  bool IsAuthenticated() const override { return authenticated_; }
  void ReportProgress(const std::string& achievementId, double progress,
                      ResultCallback done) override;
  void ReportScore(std::int64_t score, const std::string& boardId, ResultCallback done) override;
  void ShowAchievementsUI() override;
  void ShowLeaderboardUI(const std::string& boardId = {}) override;
  SavedGames& SavedGame() override { return *this; }

  void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                           ConflictResolution strategy, OpenCallback done) override;
  void ReadBinaryData(const SavedGameMetadata& open, ReadCallback done) override;
  void CommitUpdate(const SavedGameMetadata& open, const SavedGameUpdate& update, const Bytes& data,
                    CommitCallback done) override;
  std::optional<Bytes> LocalCopy(const std::string& name) override {
    std::optional<StoredVersion> v = Stored(name);
    if (!v) return std::nullopt;
    return std::move(v->data);
  }

  // What the server holds, for tests and tools.
  struct StoredVersion {
    std::string description;
    double playedSeconds = 0;
    std::int64_t lastModifiedMs = 0;
    Bytes data;
    std::optional<Bytes> cover;
  };
  std::optional<StoredVersion> Stored(const std::string& name);
  // A version written by another device, resolved at the next open of the slot.
  bool AddConflictingVersion(const std::string& name, const StoredVersion& version);
  double Progress(const std::string& achievementId);  // 0 when never reported
  bool IsUnlocked(const std::string& achievementId) { return Progress(achievementId) >= 100.0; }
  std::optional<std::int64_t> BestScore(const std::string& boardId);
  const std::string& DefaultLeaderboard() const { return defaultBoard_; }
  bool DebugLogOn() const { return debugLog_; }
  // Secrets of the account and session: tests check that they never reach a log.
  std::string AccountId();
  const std::string& SessionToken() const { return token_; }
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  static constexpr const char* kStateFile = "game-services.json";
  // The saved games' data and cover files, inside the backends' state folder.
  static constexpr const char* kSavesFolderName = "saves";

 private:
  struct Version {
    std::string description;
    double playedSeconds = 0;
    std::int64_t lastModifiedMs = 0;
    std::uint64_t file = 0;  // data "<slot>.<file>.bin", cover "<slot>.<file>.png"
    std::size_t dataSize = 0;
    bool hasCover = false;
  };
  struct Slot {
    std::optional<Version> current;  // none: never written
    std::vector<Version> conflicts;
    // Versions a commit or a conflict replaced once the state named their successor: their files
    // may still be on disk if the run stopped before removing them, and only these (or versions
    // numbered before the current one) are ever removed as left over.
    std::vector<std::uint64_t> replaced;
  };

  void EnsureLoaded();
  void Load(const std::string& path);
  // Rebuilds the saved games from the data files on disk, for a state file that is gone: each
  // slot gets its newest data file that can be read. The number of slots rebuilt.
  int Rebuild();
  // Compares a state that loaded with the saved-game files on disk. A slot the state lost track
  // of (no entry, no current version, or a current version whose data is gone) while a data file
  // of it reads is rebuilt from its files, the state kept aside first. Files of versions a
  // finished commit replaced are removed; nothing else is.
  void Reconcile(const std::string& path);
  // Removes a replaced version's files; true when both are gone.
  bool RemoveReplaced(const std::string& name, Slot& slot, std::uint64_t file);
  // Keeps one of the versions of a slot written on different devices.
  void ResolveConflicts(const std::string& name, Slot& slot, ConflictResolution strategy);
  bool SaveState();
  std::string SavesFolder() const;
  bool AccountKnown();
  std::string DataPath(const std::string& slot, std::uint64_t file) const;
  std::string CoverPath(const std::string& slot, std::uint64_t file) const;
  void RemoveFiles(const std::string& slot, const Version& v);
  // Writes a new version's files under a fresh number. `coverOf`, when given, is a version whose
  // cover this one shares (`cover` is then that picture or nothing).
  bool WriteVersion(const std::string& slot, Version* v, const Bytes& data,
                    const std::optional<Bytes>& cover, std::optional<std::uint64_t> coverOf);
  SavedGameMetadata Metadata(const std::string& slot, std::uint64_t session, bool open) const;
  // Checks that `meta` is an opening of this run still open; the slot's name when it is.
  const std::string* OpenSlot(const SavedGameMetadata& meta) const;
  void DebugNote(const std::string& text) const;
  std::int64_t Now() const;

  // Server state (persisted).
  bool accountKnown_ = false;
  std::string accountId_;
  std::map<std::string, double> achievements_;
  std::map<std::string, std::int64_t> scores_;
  std::map<std::string, Slot> slots_;
  std::uint64_t nextFile_ = 1;
  std::string loadedFrom_;
  bool stateHeld_ = false;  // the state file is damaged and still in place: never written over

  // Client state (this run only).
  bool initialised_ = false;
  bool active_ = false;
  bool debugLog_ = false;
  GameServicesConfig config_;
  std::string defaultBoard_;
  bool authenticated_ = false;
  std::string token_;
  std::map<std::uint64_t, std::string> sessions_;  // open slots by session
  std::uint64_t nextSession_ = 1;
  Clock clock_;
};

}  // namespace krl

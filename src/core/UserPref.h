#pragma once
// The player record: the one live copy of the player's career, training, fight offers, upcoming
// fight, credits, level, reputation, robot condition, unlocks, settings and the match hand-over
// flags. The first record created lives for the whole run and is reached through `control`;
// other components read and write its fields directly.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/media/RenderImage.h"
#include "platform/services/SavedGames.h"

namespace krl {

class UserPref : public Component {
 public:
  // The live record; empty until the first record is created.
  static Ref<UserPref> control;

  // The cloud slot that holds the save text.
  static constexpr const char* kSaveSlot = "KRL_Player1";

  // --- training sessions 1-36 passed (save 0-35)
  bool BasicTC1Done = false;
  bool BasicTC2Done = false;
  bool BasicTC3Done = false;
  bool BasicTC4Done = false;
  bool BasicTC5Done = false;
  bool BasicTC6Done = false;
  bool BasicTC7Done = false;
  bool BasicTC8Done = false;
  bool BasicTC9Done = false;
  bool BasicTC10Done = false;
  bool BasicTC11Done = false;
  bool BasicTC12Done = false;
  bool AdvancedTC1Done = false;
  bool AdvancedTC2Done = false;
  bool AdvancedTC3Done = false;
  bool AdvancedTC4Done = false;
  bool AdvancedTC5Done = false;
  bool AdvancedTC6Done = false;
  bool AdvancedTC7Done = false;
  bool AdvancedTC8Done = false;
  bool AdvancedTC9Done = false;
  bool AdvancedTC10Done = false;
  bool AdvancedTC11Done = false;
  bool AdvancedTC12Done = false;
  bool ProTC1Done = false;
  bool ProTC2Done = false;
  bool ProTC3Done = false;
  bool ProTC4Done = false;
  bool ProTC5Done = false;
  bool ProTC6Done = false;
  bool ProTC7Done = false;
  bool ProTC8Done = false;
  bool ProTC9Done = false;
  bool ProTC10Done = false;
  bool ProTC11Done = false;
  bool ProTC12Done = false;

  // --- standing (save 36-40)
  int32_t UserWealth = 12500;  // credits
  std::string UserName;        // the nickname
  float UserLevel = 0;         // fighting level
  float UserXP = 0;            // reputation
  float UserCurrentPH = 0;     // robot condition, 0 to 100

  // --- unlocks (save 41-54)
  bool PurpleUnlocked = false;
  bool RhynoUnlocked = false;
  bool SomanUnlocked = false;
  bool SonicUnlocked = false;
  bool ShawoUnlocked = false;
  bool BlueUnlocked = false;
  bool BusterUnlocked = false;
  bool WhiteUnlocked = false;
  bool RebelUnlocked = false;
  bool PiretUnlocked = false;
  bool ExhibitionUnlocked = false;
  bool CalgaryUnlocked = false;
  bool VancouverUnlocked = false;
  bool MontrealUnlocked = false;

  // --- training desk (save 55-63)
  bool BasicScadual = false;
  bool AdvancedScadual = false;
  bool ProScadual = false;
  bool BasicTrainingDone = false;
  bool advancedTrainingDone = false;
  bool ProTrainingDone = false;
  bool BasicMembership = false;
  bool SilverMembership = false;
  bool PremiumMembership = false;

  // --- fight offers I-IV and the upcoming fight (save 64-88); opponents are display names
  std::string FOIOpponent;
  std::string FOIIOpponent;
  std::string FOIIIOpponent;
  std::string FOIVOpponent;
  std::string UpcomingFighter;
  int32_t FOIEntryFee = 0;
  std::string FOICityName;
  std::string FOIDifficaulty;
  int32_t FOIRequiredLevel = 0;
  int32_t FOIIEntryFee = 0;
  std::string FOIICityName;
  std::string FOIIDifficaulty;
  int32_t FOIIRequiredLevel = 0;
  int32_t FOIIIEntryFee = 0;
  std::string FOIIICityName;
  std::string FOIIIDifficaulty;
  int32_t FOIIIRequiredLevel = 0;
  int32_t FOIVEntryFee = 0;
  std::string FOIVCityName;
  std::string FOIVDifficaulty;
  int32_t FOIVRequiredLevel = 0;
  int32_t UCFEntryFee = 0;
  std::string UCFCityName;
  std::string UCFDifficaulty;
  int32_t UCFRequiredLevel = 0;

  // --- training session, difficulty and contract (save 89-93)
  int32_t TCnum = 0;
  std::string OverallDifficalty = "Normal";
  std::string ContractName = "No signed Contract";
  int32_t ContractGoal = 0;
  int32_t ContractGoalDone = 0;

  // --- this run only: menus and the match hand-over
  bool AtContract = false;
  bool AtTCMyCareer = false;
  bool AtTCMainMenu = false;
  bool AtMyCareer = false;
  std::string IRPlayer;  // robot key of the player's robot in the next match
  std::string IRCPU;     // robot key of the opponent's robot
  bool MCWin = false;
  bool MatchIsDone = false;

  bool EntryFeeVoided = false;  // save 94
  bool ShowEndingNotification = false;

 private:
  bool isSaving = false;                    // kind of the latest OpenSave
  std::optional<RenderImage> mScreenImage;  // the cloud saves' cover, taken once per run
  // mScreenImage as a PNG, encoded at its first save and reused by every later one: the image
  // does not change until the next capture, and encoding a full screen costs a tenth of a second.
  std::vector<uint8_t> coverPng_;

 public:
  std::string ResSelected = "Normal";  // graphics key, kept in the local settings file
  bool Loaned = false;                 // save 95
  int32_t RTAA = 2;                    // render-target anti-aliasing, local settings file
  bool WeeklyCostPayed = false;        // save 96

  // --- operations
  // Unlocks the upcoming fight's robot and city and clears the upcoming fight.
  void CheckUnlockables();
  // The flag that opens the robot of `key` in the exhibition; null for one always open.
  static bool UserPref::*UnlockFlag(std::string_view key);
  // Reported only while signed in; otherwise dropped.
  void UnlockAchievement(const std::string& achievementID);
  void ReportScore(int score, const std::string& Leaderboard);
  bool Authenticated() const;

  // Cloud save: a write (true) or a read (false) of the slot "KRL_Player1". Nothing happens
  // while signed out. A write asked for before this run's cloud copy has been read waits for
  // that read, so that it never replaces the cloud career with start values. Until a read has
  // answered, a failed read is tried again by itself, on a growing real-time delay; when the
  // cloud copy arrives it is applied, and the debug log lists the changes of this run it
  // replaced.
  void OpenSave(bool saving);
  void CaptureScreenshot();

  // Local settings file.
  void LocalLoad();
  void LocalSave();

  // The engine-wide settings of the game: 30 frames a second, no vertical sync, no screen
  // anti-aliasing, the screen never sleeps.
  static void ApplyEngineSettings();
  // Initialises the game-services client with saved games on and makes it the social platform.
  static void StartGameServicesClient();

  // Watches this record's cloud writes (the store's ledger of bought packs keeps by them): the
  // bytes of a save text taken for a write, before the write is sent, and a write stored.
  struct SaveWatch {
    std::function<void(uint64_t taken, const Bytes& data)> textTaken;
    std::function<void(uint64_t taken)> committed;
  };
  SaveWatch saveWatch;

  // --- state of the cloud requests, for the flows that watch them
  bool isSavingRequest() const { return isSaving; }
  const RenderImage* screenImage() const { return mScreenImage ? &*mScreenImage : nullptr; }
  // This run's cloud copy has been read (or the slot was found never written).
  bool cloudCopyRead() const { return cloudRead_; }
  // A write waits for the first cloud read.
  bool writeHeld() const { return writeHeld_; }
  // Save texts taken for a cloud write so far, and the newest of them that a commit has stored:
  // a change made while textsTaken() was n is in the cloud once textCommitted() exceeds n.
  uint64_t textsTaken() const { return textsTaken_; }
  uint64_t textCommitted() const { return textCommitted_; }
  // Cloud copies applied to the record so far; each one replaces the saved fields it holds.
  uint64_t readsApplied() const { return readsApplied_; }
  // Whether a cloud copy was applied since `seen` was taken from readsApplied(); `seen` moves on
  // to the count now, so each copy is answered once.
  bool CopyAppliedSince(uint64_t& seen) const {
    if (readsApplied_ == seen) return false;
    seen = readsApplied_;
    return true;
  }
  // The bytes of the last cloud copy read (empty before the first, and for a slot never written).
  const Bytes& cloudData() const { return cloudData_; }
  // This run's first cloud read has answered, with the copy or with a failure (a failed read is
  // then tried again by itself, and every write waits for one that succeeds).
  bool firstReadAnswered() const { return firstReadAnswered_; }
  // Real seconds before a failed first read is tried again: the first delay, doubled after
  // every further failure up to the last.
  static constexpr double kFirstReadRetrySeconds = 2.0;
  static constexpr double kLastReadRetrySeconds = 60.0;

  void Awake() override;
  void Start() override;

 private:
  void StartRequest(bool saving);
  void SaveGameOpened(RequestStatus status, const SavedGameMetadata& meta, bool saving);
  void SaveRead(RequestStatus status, const Bytes& data);
  void SaveUpdate(RequestStatus status, const SavedGameMetadata& meta);
  void ReadFailed(RequestStatus status);
  Routine RetryRead(double delay);
  void FirstReadApplied(const std::vector<std::string>& before);
  std::string GetSaveString() const;
  void LoadSaveString(const std::string& save);
  // Keeps a copy of a cloud copy that stopped before its last field, and says so; when no copy
  // can be kept, the cloud copy is not written this run.
  void KeepDamagedText(const Bytes& data, const std::string& text);

  bool duplicate_ = false;
  uint64_t textsTaken_ = 0;
  uint64_t textCommitted_ = 0;
  uint64_t readsApplied_ = 0;
  int fieldsApplied_ = 0;  // by the last save text applied
  Bytes cloudData_;
  bool cloudRead_ = false;
  bool firstReadAnswered_ = false;
  bool writeHeld_ = false;
  // A damaged file or cloud copy that could not be kept aside: nothing replaces it this run.
  bool cloudHeld_ = false;
  bool localHeld_ = false;
  int readsPending_ = 0;
  bool retryWaiting_ = false;
  bool retried_ = false;  // a failed first read was announced as tried again
  double retryDelay_ = kFirstReadRetrySeconds;
  // The saved fields as this run started them, to tell what a late first read replaces.
  std::vector<std::string> startFields_;
};

}  // namespace krl

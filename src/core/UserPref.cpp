#include "core/UserPref.h"

#include <algorithm>
#include <utility>

#include "core/KRLIds.h"
#include "core/KeepFirst.h"
#include "core/PlayerLocalData.h"
#include "core/RobotNames.h"
#include "core/SaveText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/media/QualitySettings.h"
#include "platform/media/ScreenCapture.h"
#include "platform/media/ScreenSettings.h"
#include "platform/media/SystemInfo.h"
#include "platform/services/GameServices.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/text/DateFormat.h"
#include "platform/text/Utf8.h"

namespace krl {

Ref<UserPref> UserPref::control;

namespace {

// Each robot's unlock, won by beating it (the upcoming fight's opponent, by display name); the
// player's own robot has none.
struct RobotUnlock {
  std::string_view key;
  bool UserPref::*flag;
  bool UserPref::*alsoFlag;  // set in the same step, or null
};
constexpr RobotUnlock kRobotUnlocks[] = {
    {"Purple", &UserPref::PurpleUnlocked, nullptr},
    {"White", &UserPref::WhiteUnlocked, nullptr},
    {"Blue", &UserPref::BlueUnlocked, nullptr},
    {"Buster", &UserPref::BusterUnlocked, nullptr},
    {"Sonic", &UserPref::SonicUnlocked, nullptr},
    {"Rebel", &UserPref::RebelUnlocked, nullptr},
    {"Shawo", &UserPref::ShawoUnlocked, nullptr},
    {"Piret", &UserPref::PiretUnlocked, nullptr},
    {"Rhyno", &UserPref::RhynoUnlocked, nullptr},
    {"Soman", &UserPref::SomanUnlocked, &UserPref::ExhibitionUnlocked},
};
// Every robot but the player's own has its unlock, once, under its key.
static_assert(RobotNames::ListsEachOpponentOnce(
    kRobotUnlocks,
    [](const RobotUnlock& row) consteval->const RobotName& { return RobotNames::OfKey(row.key); }));

struct CityUnlock {
  std::string_view city;
  bool UserPref::*flag;
};
constexpr CityUnlock kCityUnlocks[] = {
    {"Calgary", &UserPref::CalgaryUnlocked},
    {"Montreal", &UserPref::MontrealUnlocked},
    {"Vancouver", &UserPref::VancouverUnlocked},
};

// Memory rule for a device without a settings file.
struct MemoryDefault {
  int maxMegabytes;  // this row applies up to and including this size
  int rtaa;
  const char* resolution;
};
constexpr MemoryDefault kMemoryDefaults[] = {
    {3200, 0, "Low"},
    {4200, 2, "Low"},
    {INT32_MAX, 2, "Normal"},
};

// The record's saved fields in save-index order, each in its save-text form.
std::vector<std::string> SavedFields(const UserPref& r) {
  const std::string text = SaveText::Write(r);
  std::vector<std::string> out;
  out.reserve(SaveText::kFieldCount);
  size_t pos = 0;
  for (;;) {
    size_t end = text.find(SaveText::kSeparator, pos);
    out.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return out;
}

std::string ShownValue(const SaveText::Field& f, const std::string& v) {
  return f.codec() == SaveText::Codec::Text ? "\"" + v + "\"" : v;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void UserPref::ApplyEngineSettings() {
  Application::SetTargetFrameRate(30);
  QualitySettings::SetVSyncCount(0);
  QualitySettings::SetAntiAliasing(0);
  ScreenSettings::SetSleepTimeout(ScreenSettings::NeverSleep);
}

void UserPref::StartGameServicesClient() {
  GameServices& gs = GameServices::Get();
  GameServicesConfig config;
  config.savedGames = true;
  gs.Initialise(config);
  gs.Activate();
}

void UserPref::Awake() {
  ApplyEngineSettings();
  duplicate_ = !KeepFirst(*this, control);
}

void UserPref::Start() {
  if (duplicate_) return;
  StartGameServicesClient();
  GameServices::Get().SetDefaultLeaderboard(KRLIds::leaderboard_krl_rankings);
  if (OverallDifficalty.empty()) OverallDifficalty = "Normal";
  if (ResSelected.empty()) ResSelected = "Normal";
  LocalLoad();
  startFields_ = SavedFields(*this);
}

// ---------------------------------------------------------------- unlocks and reports

bool UserPref::*UserPref::UnlockFlag(std::string_view key) {
  for (const RobotUnlock& r : kRobotUnlocks)
    if (r.key == key) return r.flag;
  return nullptr;
}

void UserPref::CheckUnlockables() {
  for (const RobotUnlock& r : kRobotUnlocks) {
    if (UpcomingFighter == RobotNames::DisplayName(r.key) && !(this->*r.flag)) {
      this->*r.flag = true;
      if (r.alsoFlag) this->*r.alsoFlag = true;
    }
  }
  for (const CityUnlock& c : kCityUnlocks)
    if (UCFCityName == c.city && !(this->*c.flag)) this->*c.flag = true;
  UCFRequiredLevel = 0;
  UCFEntryFee = 0;
  UpcomingFighter.clear();
  UCFCityName.clear();
  UCFDifficaulty.clear();
}

bool UserPref::Authenticated() const { return GameServices::Get().IsAuthenticated(); }

void UserPref::UnlockAchievement(const std::string& achievementID) {
  if (!Authenticated()) return;
  GameServices::Get().ReportProgress(achievementID, 100.0, nullptr);
}

void UserPref::ReportScore(int score, const std::string& Leaderboard) {
  if (!Authenticated()) return;
  GameServices::Get().ReportScore(static_cast<std::int64_t>(score), Leaderboard, nullptr);
}

// ---------------------------------------------------------------- cloud save

std::string UserPref::GetSaveString() const { return SaveText::Write(*this); }

void UserPref::LoadSaveString(const std::string& save) {
  fieldsApplied_ = SaveText::Apply(*this, save);
  if (fieldsApplied_ > 0) ++readsApplied_;
}

void UserPref::KeepDamagedText(const Bytes& data, const std::string& text) {
  // Applied up to its first bad field, the text is replaced at the next save: what followed
  // that field (the name, the level, the contract) would be lost for good. A copy is kept
  // beside the data folder's files for a person to restore by hand.
  const size_t fields =
      static_cast<size_t>(std::count(text.begin(), text.end(), SaveText::kSeparator)) + 1;
  const auto table = SaveText::Fields();
  const size_t at = static_cast<size_t>(fieldsApplied_);
  const std::string why = fields <= at ? "it ends after " + std::to_string(fields) + " of " +
                                             std::to_string(SaveText::kFieldCount) + " fields"
                                       : "field " + std::to_string(at) + " (" +
                                             std::string(table[at].name) + ") cannot be read";
  std::string error;
  const std::string kept = Files::KeepCopy(DataFolder::File(kSaveSlot), data, &error);
  if (kept.empty()) cloudHeld_ = true;
  Debug::Log("cloud save: the cloud copy is damaged: " + why + "; " +
             (at > 0 ? "fields 0 to " + std::to_string(at - 1) + " were applied"
                     : std::string("nothing was applied")) +
             "; " +
             (kept.empty() ? "it could not be kept aside (" + error +
                                 "); the cloud copy is left as it is and not written this run"
                           : "kept the text as " + kept + " before the next save replaces it"));
}

void UserPref::OpenSave(bool saving) {
  if (!Authenticated()) return;
  isSaving = saving;
  if (saving && !cloudRead_) {
    // Until this run has read the cloud copy, the record may still hold start values: writing
    // them would wipe the career. The write waits for a read to answer; if none is on its way
    // (the start-up read failed or never ran), one is started now.
    writeHeld_ = true;
    if (readsPending_ == 0) StartRequest(false);
    return;
  }
  StartRequest(saving);
}

void UserPref::StartRequest(bool saving) {
  if (!saving) ++readsPending_;
  Ref<UserPref> self(this);
  // Each request carries its own kind: overlapping reads and writes never take each other's.
  GameServices::Get().SavedGame().OpenWithAutomaticConflictResolution(
      kSaveSlot, DataSource::ReadCacheOrNetwork, ConflictResolution::UseMostRecentlySaved,
      [self, saving](RequestStatus status, const SavedGameMetadata& meta) {
        if (UserPref* r = self.get()) r->SaveGameOpened(status, meta, saving);
      });
}

void UserPref::SaveGameOpened(RequestStatus status, const SavedGameMetadata& meta, bool saving) {
  if (status != RequestStatus::Success) {
    if (!saving) ReadFailed(status);
    return;
  }
  if (saving && cloudHeld_) {
    Debug::Log(std::string("cloud save: ") + kSaveSlot +
               " is not written this run: its damaged cloud copy could not be kept aside");
    return;
  }
  if (saving) {
    // The text is taken now, from the values the record holds as the slot opens.
    std::vector<uint8_t> bytes = text::EncodeUtf8(GetSaveString());
    const uint64_t taken = ++textsTaken_;
    if (saveWatch.textTaken) saveWatch.textTaken(taken, bytes);
    if (!mScreenImage) CaptureScreenshot();
    SavedGameUpdate update;
    // The played time is the seconds since the scene was loaded, counted as minutes.
    update.playedSeconds = static_cast<double>(Time::timeSinceLevelLoad()) * 60.0;
    update.description = "Saved Game at " + text::FormatGeneralDateTime(text::Now());
    if (mScreenImage) {
      if (coverPng_.empty()) coverPng_ = EncodeToPNG(*mScreenImage);
      if (!coverPng_.empty()) update.coverPng = coverPng_;
    }
    Ref<UserPref> self(this);
    GameServices::Get().SavedGame().CommitUpdate(
        meta, update, bytes, [self, taken](RequestStatus s, const SavedGameMetadata& m) {
          UserPref* r = self.get();
          if (!r) return;
          if (s == RequestStatus::Success && taken > r->textCommitted_) r->textCommitted_ = taken;
          r->SaveUpdate(s, m);
          if (s == RequestStatus::Success && r->saveWatch.committed) r->saveWatch.committed(taken);
        });
    return;
  }
  Ref<UserPref> self(this);
  GameServices::Get().SavedGame().ReadBinaryData(meta, [self](RequestStatus s, const Bytes& data) {
    if (UserPref* r = self.get()) r->SaveRead(s, data);
  });
}

void UserPref::SaveRead(RequestStatus status, const Bytes& data) {
  if (status != RequestStatus::Success) {
    ReadFailed(status);
    return;
  }
  if (readsPending_ > 0) --readsPending_;
  firstReadAnswered_ = true;
  const bool first = !cloudRead_;
  std::vector<std::string> before;
  if (first) before = SavedFields(*this);
  // A slot never written reads as empty data: nothing to apply, and nothing to lose by writing.
  const std::string text = text::DecodeUtf8(data);
  cloudData_ = data;
  LoadSaveString(text);
  if (!data.empty() && fieldsApplied_ < SaveText::kFieldCount) KeepDamagedText(data, text);
  cloudRead_ = true;
  if (first) FirstReadApplied(before);
  if (writeHeld_) {
    writeHeld_ = false;
    if (Authenticated()) StartRequest(true);
  }
}

void UserPref::ReadFailed(RequestStatus status) {
  // The record is left as it was. Later reads fail silently: the record already holds the
  // cloud career. Until then a held write, and the career itself, wait for this read, so it is
  // tried again without waiting for the next save to ask.
  firstReadAnswered_ = true;
  if (readsPending_ > 0) --readsPending_;
  if (cloudRead_ || readsPending_ > 0) return;
  if (retryWaiting_ && RunningRoutines("RetryRead") > 0) return;
  Debug::Log(std::string("cloud save: the cloud copy could not be read (") + StatusName(status) +
             "); trying again in " + std::to_string(static_cast<int>(retryDelay_)) + " s" +
             (writeHeld_ ? "; the held save waits for it" : ""));
  retried_ = true;
  retryWaiting_ = true;
  StartRoutine(RetryRead(retryDelay_), "RetryRead");
  retryDelay_ = std::min(retryDelay_ * 2.0, kLastReadRetrySeconds);
}

Routine UserPref::RetryRead(double delay) {
  co_await RealSeconds(delay);
  // Signed out, nothing can be asked: the read goes as soon as the player is signed in again.
  Until signedIn([this] { return Authenticated(); });
  co_await signedIn;
  retryWaiting_ = false;
  if (cloudRead_ || readsPending_ > 0) co_return;
  StartRequest(false);
}

void UserPref::FirstReadApplied(const std::vector<std::string>& before) {
  retryDelay_ = kFirstReadRetrySeconds;
  StopRoutines("RetryRead");
  retryWaiting_ = false;
  // What the run had changed since it started and the cloud copy has now replaced: it is lost
  // to the record, so the log keeps it.
  std::string lost;
  if (startFields_.size() == before.size()) {
    const std::vector<std::string> after = SavedFields(*this);
    for (const SaveText::Field& f : SaveText::Fields()) {
      const size_t i = static_cast<size_t>(f.index);
      if (i >= after.size() || before[i] == startFields_[i] || before[i] == after[i]) continue;
      lost += (lost.empty() ? "" : ", ") + std::string(f.name) + " " + ShownValue(f, before[i]) +
              " -> " + ShownValue(f, after[i]);
    }
  }
  if (lost.empty() && !retried_) return;
  retried_ = false;
  Debug::Log("cloud save: the cloud copy has been read and applied; " +
             (lost.empty() ? std::string("this run had no unsaved changes")
                           : "it replaced this run's unsaved changes: " + lost));
}

void UserPref::SaveUpdate(RequestStatus status, const SavedGameMetadata& meta) {
  (void)meta;
  Debug::Log(StatusName(status));
}

void UserPref::CaptureScreenshot() {
  mScreenImage = ScreenCapture::Capture();
  coverPng_.clear();
}

// ---------------------------------------------------------------- local settings

void UserPref::LocalLoad() {
  const std::string path = PlayerLocalData::FilePath();
  if (Files::Exists(path)) {
    std::optional<Bytes> bytes = Files::ReadAll(path);
    std::optional<PlayerLocalData> data =
        bytes ? PlayerLocalData::Read(*bytes) : std::optional<PlayerLocalData>();
    if (data) {
      ResSelected = data->ResSelected;
      RTAA = data->RTAA;
      return;
    }
    // A damaged file (an interrupted write, another program) must not pin the device to
    // whatever the record held: it gets the defaults a first start gets. The file is moved
    // aside first, so the next write does not replace what a person may still read from it;
    // one that cannot be moved is not written this run.
    Debug::Log("local settings: " + path + " cannot be read; " +
               Files::SetAsideSaying(path, localHeld_) + "; using the defaults for this device");
  }
  const int mb = SystemInfo::systemMemorySize();
  for (const MemoryDefault& d : kMemoryDefaults) {
    if (mb <= d.maxMegabytes) {
      RTAA = d.rtaa;
      ResSelected = d.resolution;
      return;
    }
  }
}

void UserPref::LocalSave() {
  PlayerLocalData data;
  data.ResSelected = ResSelected;
  data.RTAA = RTAA;
  const std::string path = PlayerLocalData::FilePath();
  if (localHeld_) {
    Debug::Log("local settings: " + path +
               " is not written this run: it was damaged and could not be kept aside");
    return;
  }
  if (!Files::WriteAtomic(path, data.Write()))
    Debug::Log("local settings: " + path + " could not be written");
}

}  // namespace krl

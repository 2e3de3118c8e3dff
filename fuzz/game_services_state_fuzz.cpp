// Any bytes as the simulated game services' state file: the server opens it, signs in and
// opens, reads and commits saved games. Never a crash; a file found damaged is kept exactly as
// it was; a commit that succeeds reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "FuzzDataFolder.h"
#include "platform/services/SimulatedGameServices.h"

namespace {

using krl::Bytes;
using krl::RequestStatus;
using krl::SavedGameMetadata;
using krl::fuzz::FuzzDataFolder;

// Opens a slot, reads it and commits `data` to it; true when the commit was taken, and then
// the slot reads back what was committed.
bool Use(krl::SimulatedGameServices& c, const std::string& slot, krl::ConflictResolution how,
         const Bytes& data) {
  krl::SavedGames& s = c.SavedGame();
  SavedGameMetadata open;
  bool opened = false;
  s.OpenWithAutomaticConflictResolution(slot, krl::DataSource::ReadCacheOrNetwork, how,
                                        [&](RequestStatus st, const SavedGameMetadata& m) {
                                          opened = st == RequestStatus::Success;
                                          open = m;
                                        });
  FuzzDataFolder::Pump();
  if (!opened) return false;
  s.ReadBinaryData(open, [](RequestStatus, const Bytes&) {});
  FuzzDataFolder::Pump();
  bool committed = false;
  s.CommitUpdate(open, {"fuzz", 12.5, std::nullopt}, data,
                 [&](RequestStatus st, const SavedGameMetadata&) {
                   committed = st == RequestStatus::Success;
                 });
  FuzzDataFolder::Pump();
  if (committed) {
    auto stored = c.Stored(slot);
    if (!stored || stored->data != data) std::abort();
  }
  return committed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& root = FuzzDataFolder::Fresh();
  const std::string services = root + "/services";
  const std::string state = services + "/" + krl::SimulatedGameServices::kStateFile;
  // Data files the state may name, so that reads, conflicts and the rebuild have work to do.
  if (!krl::Files::MakeFolder(services + "/saves")) std::abort();
  krl::Files::WriteAtomic(services + "/saves/KRL_Player1.1.bin", std::string_view("career"));
  krl::Files::WriteAtomic(services + "/saves/KRL_Player1.2.bin", std::string_view("other"));
  krl::Files::WriteAtomic(services + "/saves/slot.3.png", std::string_view("\x89PNG\r\n\x1a\n"));
  krl::Files::WriteAtomic(state, std::span<const std::uint8_t>(data, size));

  bool saved = false;
  {
    krl::SimulatedGameServices c;
    c.Initialise({true});
    c.Activate();
    c.Authenticate(krl::SignInMode::Silent, nullptr);
    FuzzDataFolder::Pump();
    if (!c.IsAuthenticated()) c.Authenticate(krl::SignInMode::Interactive, nullptr);
    FuzzDataFolder::Pump();
    (void)c.Progress("ach_game_on");
    (void)c.BestScore("leaderboard_krl_rankings");
    c.ReportScore(1200, "leaderboard_krl_rankings", nullptr);
    FuzzDataFolder::Pump();
    saved =
        Use(c, "KRL_Player1", krl::ConflictResolution::UseMostRecentlySaved, krl::ToBytes("saved"));
    Use(c, "slot", krl::ConflictResolution::UseLongestPlaytime, krl::Bytes{});
  }
  FuzzDataFolder::CheckKeptAside(state, data, size);
  // The next run on the same folder reads what this one left.
  if (saved) {
    auto stored = krl::SimulatedGameServices().Stored("KRL_Player1");
    if (!stored || stored->data != krl::ToBytes("saved")) std::abort();
  }
  return 0;
}

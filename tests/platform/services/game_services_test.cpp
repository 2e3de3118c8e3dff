/*
 * Exercises a simulated game-services client: sign-in, achievements and scores, saved games, and
 * the recovery of its files after damage. Requests answer through callbacks on the main-thread
 * queue, and the fixture's helpers pump that queue so a test can treat a request as a plain call.
 * The client keeps a JSON state file and numbered data and cover files per slot in the data
 * folder, so a new client on the same folder plays the part of the next run. The recovery tests
 * save a career, alter the files between two clients, and check what the second one reads, keeps,
 * removes and logs.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "ServiceFixture.h"
#include "platform/services/GameServices.h"
#include "platform/services/SimulatedGameServices.h"
#include "platform/store/Files.h"
#include "platform/store/JsonFile.h"

namespace krl {
namespace {

// Tests that loop over cases point DataFolder at a subfolder for each one, so files from one case
// cannot help or harm the next. Those that look for log lines in every case also clear the
// transcript, which would otherwise still hold the lines of the case before.
class GameServicesTest : public ServiceTest {
 protected:
  // A client set up the way the game sets it up at start.
  static std::unique_ptr<SimulatedGameServices> Client(bool savedGames = true) {
    // Initialise comes before anything else, since a client without it refuses to sign in. The
    // client is returned signed out, so a test that needs an account has to call SignIn itself.
    auto c = std::make_unique<SimulatedGameServices>();
    c->Initialise({savedGames});
    c->Activate();
    return c;
  }
  // Gives no value when the answer did not come within the latency, so a comparison with false
  // fails for a missing answer as well as for a wrong one. The callback writes to a local, so the
  // answer has to arrive during the frames pumped here, before the function returns.
  static std::optional<bool> SignIn(GameServices& c, SignInMode mode) {
    std::optional<bool> result;
    c.Authenticate(mode, [&](bool ok) { result = ok; });
    Pump(ServiceOutcomes::Get().latencyFrames);
    return result;
  }

  // Starts out as an error, so an answer that never came cannot be taken for a success.
  struct Opened {
    RequestStatus status = RequestStatus::InternalError;
    SavedGameMetadata meta;
  };
  // The metadata in the answer is the ticket for Read and Commit: it names the slot and the
  // session it was opened in. The callback fills a local, so as in SignIn the answer must come
  // within the frames pumped.
  static Opened Open(SavedGames& s, const std::string& name = "KRL_Player1",
                     ConflictResolution how = ConflictResolution::UseMostRecentlySaved) {
    std::optional<Opened> out;
    s.OpenWithAutomaticConflictResolution(name, DataSource::ReadCacheOrNetwork, how,
                                          [&](RequestStatus st, const SavedGameMetadata& m) {
                                            out = Opened{st, m};
                                          });
    Pump(ServiceOutcomes::Get().latencyFrames);
    EXPECT_TRUE(out.has_value());
    return out.value_or(Opened{});
  }
  static std::pair<RequestStatus, Bytes> Read(SavedGames& s, const SavedGameMetadata& m) {
    std::optional<std::pair<RequestStatus, Bytes>> out;
    s.ReadBinaryData(m, [&](RequestStatus st, const Bytes& b) { out = {st, b}; });
    Pump(ServiceOutcomes::Get().latencyFrames);
    EXPECT_TRUE(out.has_value());
    return out.value_or(std::pair{RequestStatus::InternalError, Bytes{}});
  }
  // A commit that succeeds closes the slot, so each further save needs a new Open first. One that
  // fails leaves it open, and the same metadata can be used again.
  static Opened Commit(SavedGames& s, const SavedGameMetadata& m, const SavedGameUpdate& u,
                       const Bytes& data) {
    std::optional<Opened> out;
    s.CommitUpdate(m, u, data, [&](RequestStatus st, const SavedGameMetadata& meta) {
      out = Opened{st, meta};
    });
    Pump(ServiceOutcomes::Get().latencyFrames);
    EXPECT_TRUE(out.has_value());
    return out.value_or(Opened{});
  }
  // Starts with the eight-byte PNG signature, which is enough to be accepted as a cover although
  // no picture follows. The tag makes covers differ, so a test can tell which one was kept.
  static Bytes Png(std::uint8_t tag) {
    return Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', tag, 1, 2, 3};
  }

  // The three paths are worked out from the current data folder on every call, so they follow
  // DataFolder::Set, while root_ stays where the test began.
  std::string Services() const { return DataFolder::Path() + "/services"; }
  std::string StatePath() const { return Services() + "/game-services.json"; }
  std::string Saves() const { return Services() + "/saves"; }
  // A returning player: signed in on this device once, a career saved in KRL_Player1 (data file
  // 1, with a cover) and an achievement.
  void SaveCareer(const Bytes& career) {
    // This client lives only as long as the helper, so whatever a later client knows came from the
    // disk. An ASSERT that fails in here ends the helper but not the test that called it.
    auto c = Client();
    ASSERT_EQ(SignIn(*c, SignInMode::Interactive), true);
    c->ReportProgress("ach_game_on", 100.0, nullptr);
    Pump();
    Opened o = Open(c->SavedGame());
    ASSERT_EQ(Commit(c->SavedGame(), o.meta, {"career", 600, Png(1)}, career).status,
              RequestStatus::Success);
    // The first save in an empty folder takes number 1. Later tests build on this when they name
    // files 1, 2 and so on.
    ASSERT_TRUE(Files::Exists(Saves() + "/KRL_Player1.1.bin"));
  }
  nlohmann::json State() const {
    nlohmann::json doc;
    EXPECT_EQ(JsonFile::Read(StatePath(), &doc), JsonFile::ReadResult::Ok);
    return doc;
  }
  // Replaces the whole state file. Tests do this before they create the client that is meant to
  // read it, as if the file had changed between two runs.
  void SetState(const nlohmann::json& doc) const {
    ASSERT_TRUE(Files::WriteAtomic(StatePath(), doc.dump()));
  }
  // Asks about the name itself without following a link, so a folder or a dangling link counts as
  // taken too. An error while asking counts as not taken.
  static bool Taken(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
  }
  // An empty slot gives a text that no test saves, so a lost save shows up as a failed comparison
  // instead of a read from an empty optional.
  static Bytes StoredData(SimulatedGameServices& c) {
    auto stored = c.Stored("KRL_Player1");
    return stored ? stored->data : ToBytes("(nothing stored)");
  }
  // Entries of a folder, by name.
  static std::vector<std::string> Names(const std::string& folder) {
    // A folder is listed in no particular order, so the names are sorted before they are compared
    // with a list. A missing folder gives an empty list, as its error goes to ec.
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(folder, ec))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(GameServicesTest, AnswersArriveAfterTheLatencyNeverInsideTheCall) {
  // With a latency of 1, Pump(latency - 1) runs no frame at all and the next one brings all three
  // answers; with 4, three frames stay silent and the fourth delivers. The callbacks count answers
  // whatever their result, since the score and the open are asked for before anyone is signed in.
  for (int latency : {1, 4}) {
    ServiceOutcomes::Get().latencyFrames = latency;
    auto c = Client();
    int answers = 0;
    c->Authenticate(SignInMode::Interactive, [&](bool) { ++answers; });
    c->ReportScore(5, "board", [&](bool) { ++answers; });
    c->SavedGame().OpenWithAutomaticConflictResolution(
        "slot", DataSource::ReadNetworkOnly, ConflictResolution::UseLongestPlaytime,
        [&](RequestStatus, const SavedGameMetadata&) { ++answers; });
    EXPECT_EQ(answers, 0) << "nothing inside the call";
    // Being signed in changes with the answer, not with the request, so the client still counts as
    // signed out here.
    EXPECT_FALSE(c->IsAuthenticated());
    Pump(latency - 1);
    EXPECT_EQ(answers, 0);
    Pump();
    EXPECT_EQ(answers, 3) << "latency " << latency;
    EXPECT_TRUE(c->IsAuthenticated());
    Pump(5);
    EXPECT_EQ(answers, 3) << "each answer once";
  }
}

TEST_F(GameServicesTest, SilentSignInNeedsAnAccountThisDeviceKnows) {
  auto first = Client();
  EXPECT_EQ(SignIn(*first, SignInMode::Silent), false);
  EXPECT_TRUE(Transcript::Get().Has("service", "sign-in silent: no account known"));
  EXPECT_EQ(SignIn(*first, SignInMode::Interactive), true);
  EXPECT_EQ(SignIn(*first, SignInMode::Silent), true) << "already signed in";

  // The next run on this data folder remembers the account.
  auto second = Client();
  EXPECT_FALSE(second->IsAuthenticated());
  EXPECT_EQ(SignIn(*second, SignInMode::Silent), true);
  EXPECT_EQ(second->AccountId(), first->AccountId());
  // The account id is remembered in the data folder, while the session token is made anew by each
  // client.
  EXPECT_NE(second->SessionToken(), first->SessionToken());

  // This outcome overrides what the folder remembers: the account is stored there, yet the silent
  // sign-in fails. Further down the opposite setting lets it succeed in a folder that holds
  // nothing.
  ServiceOutcomes::Get().accountKnown = false;
  EXPECT_EQ(SignIn(*Client(), SignInMode::Silent), false);
  ServiceOutcomes::Reset();
  DataFolder::Set(root_ + "/fresh");
  ServiceOutcomes::Get().accountKnown = true;
  EXPECT_EQ(SignIn(*Client(), SignInMode::Silent), true);
}

TEST_F(GameServicesTest, SignInRefusalsActInOrder) {
  // A count after the colon uses itself up: two refusals, then the third try goes through. Without
  // a count, as in the options below, the refusal stays in force.
  Option("signin-interactive=refuse:2");
  auto c = Client();
  EXPECT_EQ(SignIn(*c, SignInMode::Interactive), false);
  EXPECT_EQ(SignIn(*c, SignInMode::Interactive), false);
  EXPECT_FALSE(c->IsAuthenticated());
  EXPECT_EQ(SignIn(*c, SignInMode::Interactive), true);
  EXPECT_EQ(ServiceLines("sign-in interactive: refused"), 2);

  // The account is already known on this folder from the sign-in above, so only the option can
  // make the silent try fail. The option without a mode then refuses the interactive one as well.
  auto next = Client();
  Option("signin-silent=refuse");
  EXPECT_EQ(SignIn(*next, SignInMode::Silent), false) << "refused though the account is known";
  Option("signin=refuse");
  EXPECT_EQ(SignIn(*next, SignInMode::Interactive), false);

  // Built directly, so Initialise never ran. The outcomes are reset first, otherwise the refusal
  // scripted above could be what fails this sign-in.
  SimulatedGameServices uninitialised;
  ServiceOutcomes::Reset();
  EXPECT_EQ(SignIn(uninitialised, SignInMode::Interactive), false);
  EXPECT_TRUE(Transcript::Get().Has("service", "sign-in interactive: not initialised"));
}

TEST_F(GameServicesTest, ReportsCountOnlyWhileSignedIn) {
  auto c = Client();
  std::vector<bool> results;
  auto note = [&](bool ok) { results.push_back(ok); };
  // Both calls are answered with false while signed out, and neither leaves a trace: nothing is
  // unlocked and the board has no score.
  c->ReportProgress("ach_game_on", 100.0, note);
  c->ReportScore(1200, "leaderboard_krl_rankings", note);
  Pump();
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_FALSE(c->IsUnlocked("ach_game_on"));
  EXPECT_FALSE(c->BestScore("leaderboard_krl_rankings").has_value());

  SignIn(*c, SignInMode::Interactive);
  Option("report=fail:1");
  results.clear();
  c->ReportProgress("ach_game_on", 100.0, note);  // the scripted failure
  c->ReportProgress("ach_game_on", 100.0, note);
  c->ReportProgress("ach_half", 40.0, note);
  c->ReportProgress("", 100.0, note);
  c->ReportProgress("ach_nan", std::nan(""), note);
  c->ReportScore(1200, "leaderboard_krl_rankings", note);
  c->ReportScore(900, "leaderboard_krl_rankings", note);
  Pump();
  // In call order: the scripted failure, the same report accepted, 40 percent accepted, an empty
  // id and a NaN refused, then both scores accepted. The lower score of 900 is answered with true
  // although it does not replace 1200.
  EXPECT_EQ(results, (std::vector<bool>{false, true, true, false, false, true, true}));

  auto later = Client();  // the server keeps them
  EXPECT_TRUE(later->IsUnlocked("ach_game_on"));
  EXPECT_FALSE(later->IsUnlocked("ach_half"));
  EXPECT_DOUBLE_EQ(later->Progress("ach_half"), 40.0);
  EXPECT_EQ(later->BestScore("leaderboard_krl_rankings"), 1200) << "the best score stays";
}

TEST_F(GameServicesTest, ScreensAndSetUpAreRecorded) {
  auto c = Client();
  c->SetDebugLog(true);
  c->SetDefaultLeaderboard("leaderboard_krl_rankings");
  // Without an argument the default board set just above is used. Nobody is signed in yet, so the
  // recorded line says so, unlike those of the two screens shown after the sign-in.
  c->ShowLeaderboardUI();
  SignIn(*c, SignInMode::Interactive);
  c->ShowAchievementsUI();
  c->ShowLeaderboardUI("other_board");
  for (const char* line :
       {"game-services initialise (saved games on)", "game-services activate",
        "game-services debug log on", "game-services default leaderboard leaderboard_krl_rankings",
        "game-services show leaderboard leaderboard_krl_rankings: not signed in",
        "game-services show achievements", "game-services show leaderboard other_board"})
    EXPECT_TRUE(Transcript::Get().Has("service", line)) << line;
  EXPECT_TRUE(Transcript::Get().Has("log", "[game services] signed in"));
}

TEST_F(GameServicesTest, SavedGamePersistsAcrossRuns) {
  const Bytes data = ToBytes("False|False|12500|Robo");
  {
    auto c = Client();
    SignIn(*c, SignInMode::Interactive);
    // Opening a slot that was never written succeeds with a modification time of 0, and reading it
    // gives success with no bytes, so a new player is not mistaken for a failure.
    Opened fresh = Open(c->SavedGame());
    ASSERT_EQ(fresh.status, RequestStatus::Success);
    EXPECT_TRUE(fresh.meta.isOpen);
    EXPECT_EQ(fresh.meta.lastModifiedMs, 0);
    auto [st, empty] = Read(c->SavedGame(), fresh.meta);
    EXPECT_EQ(st, RequestStatus::Success);
    EXPECT_TRUE(empty.empty()) << "a slot never written has no data";

    // A fixed clock makes the time of the save predictable. It belongs to this client only; the
    // next run uses its own clock, which is why the second save is merely checked to be later.
    c->SetClock([] { return std::int64_t{1700000000000}; });
    Opened done = Commit(c->SavedGame(), fresh.meta,
                         {"Saved Game at 1/2/2024 3:04:05 PM", 30.5, Png(7)}, data);
    ASSERT_EQ(done.status, RequestStatus::Success);
    EXPECT_FALSE(done.meta.isOpen) << "a commit closes the slot";
    EXPECT_EQ(done.meta.description, "Saved Game at 1/2/2024 3:04:05 PM");
    EXPECT_EQ(done.meta.lastModifiedMs, 1700000000000);
  }
  // Next run, same data folder.
  auto c = Client();
  SignIn(*c, SignInMode::Silent);
  Opened again = Open(c->SavedGame());
  ASSERT_EQ(again.status, RequestStatus::Success);
  EXPECT_EQ(again.meta.description, "Saved Game at 1/2/2024 3:04:05 PM");
  EXPECT_DOUBLE_EQ(again.meta.playedSeconds, 30.5);
  EXPECT_TRUE(again.meta.hasCover);
  EXPECT_EQ(again.meta.dataSize, data.size());
  EXPECT_EQ(Read(c->SavedGame(), again.meta), std::pair(RequestStatus::Success, data));
  auto stored = c->Stored("KRL_Player1");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->cover, Png(7));
  EXPECT_EQ(stored->lastModifiedMs, 1700000000000);

  // A commit without a cover keeps the old one; old version files are cleaned up.
  Opened second = Commit(c->SavedGame(), again.meta, {"second", 45, std::nullopt}, ToBytes("v2"));
  ASSERT_EQ(second.status, RequestStatus::Success);
  EXPECT_GT(second.meta.lastModifiedMs, 1700000000000) << "later than the last save";
  stored = c->Stored("KRL_Player1");
  EXPECT_EQ(stored->data, ToBytes("v2"));
  EXPECT_EQ(stored->cover, Png(7));
  // Two saves have been made by now, and the second brought no cover of its own. Two files on disk
  // mean that the old data file went and that just one cover is left.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(root_ + "/services/saves")) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 2) << "one data file and one cover";
}

TEST_F(GameServicesTest, ALaterSaveWritesOnlyWhatChanged) {
  SaveCareer(ToBytes("career"));
  auto c = Client();
  ASSERT_EQ(SignIn(*c, SignInMode::Silent), true);
  // The inode number tells whether two names stand for the same file on disk: an unchanged number
  // after a save means the cover was given a new name instead of being written again. A missing
  // file gives 0.
  auto inode = [this](int file) {
    struct stat st {};
    return ::lstat((Saves() + "/KRL_Player1." + std::to_string(file) + ".png").c_str(), &st) == 0
               ? st.st_ino
               : ino_t{0};
  };
  // Flushes: the data file, the saves folder once for both names, the state file and its folder;
  // a cover written anew adds its own.
  struct Step {
    const char* what;
    std::optional<Bytes> cover;
    bool sameFile;  // the cover file of the version before, under the new name
    Bytes expected;
    std::uint64_t syncs;
  };
  // The steps build on each other, as each starts from the cover the one before left. Repeating
  // Png(2) at the end shows that a picture is compared with the latest cover, not with the first.
  const Step steps[] = {
      {"the same picture again", Png(1), true, Png(1), 4},
      {"no picture", std::nullopt, true, Png(1), 4},
      {"a new picture", Png(2), false, Png(2), 5},
      {"the new one again", Png(2), true, Png(2), 4},
  };
  int file = 1;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Taken before the commit, because the old version's name is gone afterwards.
    const ino_t before = inode(file);
    // The counter is a running total, so the difference is what counts. The Open below falls
    // inside the measured span and therefore must not flush anything.
    const std::uint64_t syncs = Files::Syncs();
    Opened o = Open(c->SavedGame());
    ASSERT_EQ(Commit(c->SavedGame(), o.meta, {"next", 1, step.cover}, ToBytes(step.what)).status,
              RequestStatus::Success);
    EXPECT_EQ(Files::Syncs() - syncs, step.syncs);
    ++file;
    EXPECT_EQ(inode(file) == before, step.sameFile);
    EXPECT_EQ(Names(Saves()),
              (std::vector<std::string>{"KRL_Player1." + std::to_string(file) + ".bin",
                                        "KRL_Player1." + std::to_string(file) + ".png"}));
    // Asks a new client, so cover and data have to come from the files and not from the memory of
    // the client that wrote them.
    auto stored = Client()->Stored("KRL_Player1");
    ASSERT_TRUE(stored && stored->cover);
    EXPECT_EQ(*stored->cover, step.expected);
    EXPECT_EQ(stored->data, ToBytes(step.what));
  }

  // Stopped after the state named the new version, before the old one's files went: removing
  // them at the next start leaves the shared cover whole.
  namespace fs = std::filesystem;
  // Four saves have moved the version from 1 to 5. The link gives the cover a second name, 4.png,
  // and the state below lists version 4 as replaced; deleting one name of a hard link leaves the
  // contents reachable through the other.
  fs::create_hard_link(Saves() + "/KRL_Player1.5.png", Saves() + "/KRL_Player1.4.png");
  ASSERT_TRUE(Files::WriteAtomic(Saves() + "/KRL_Player1.4.bin", std::string_view("old")));
  nlohmann::json doc = State();
  doc["savedGames"]["KRL_Player1"]["replaced"] = nlohmann::json::array({4});
  SetState(doc);
  auto next = Client();
  ASSERT_EQ(SignIn(*next, SignInMode::Silent), true);
  EXPECT_EQ(Names(Saves()), (std::vector<std::string>{"KRL_Player1.5.bin", "KRL_Player1.5.png"}));
  EXPECT_EQ(next->Stored("KRL_Player1")->cover, Png(2));
}

TEST_F(GameServicesTest, SavedGameRequestsCheckTheirInput) {
  auto c = Client();
  SavedGames& s = c->SavedGame();
  EXPECT_EQ(Open(s).status, RequestStatus::AuthenticationError) << "signed out";
  SignIn(*c, SignInMode::Interactive);
  // None of these may reach a file name: the slot name becomes part of the names in the saves
  // folder, so slashes and dots that climb out of it are refused. The longest name accepted has
  // 100 characters.
  for (const char* bad : {"", "has space", "../up", "slash/inside", "ü"})
    EXPECT_EQ(Open(s, bad).status, RequestStatus::BadInputError) << bad;
  EXPECT_EQ(Open(s, std::string(101, 'a')).status, RequestStatus::BadInputError);
  EXPECT_EQ(Open(s, std::string(100, 'a')).status, RequestStatus::Success);

  Opened o = Open(s);
  SavedGameUpdate good{"d", 1, std::nullopt};
  struct Case {
    const char* what;
    SavedGameUpdate update;
    Bytes data;
  };
  const Case bad[] = {
      {"cover not a PNG", {"d", 1, ToBytes("GIF89a")}, {}},
      {"cover too large", {"d", 1, Bytes(SavedGames::kMaxCoverBytes + 1, 0)}, {}},
      {"data too large", good, Bytes(SavedGames::kMaxDataBytes + 1, 'x')},
      {"negative played time", {"d", -1, std::nullopt}, {}},
      {"played time not a number", {"d", std::nan(""), std::nullopt}, {}},
      {"description not UTF-8", {"\xff", 1, std::nullopt}, {}},
  };
  // All the refused commits use the same metadata, and the valid commit further down uses it once
  // more, so a refusal must not close the slot.
  for (const Case& c2 : bad)
    EXPECT_EQ(Commit(s, o.meta, c2.update, c2.data).status, RequestStatus::BadInputError)
        << c2.what;
  EXPECT_FALSE(c->Stored("KRL_Player1").has_value()) << "nothing written";

  // Metadata that is not an open slot of this run.
  SavedGameMetadata closed = o.meta;
  // Each copy changes one field of metadata that was good: the open flag, the session or the name.
  // All three have to match an open slot for a request to go through.
  closed.isOpen = false;
  EXPECT_EQ(Read(s, closed).first, RequestStatus::BadInputError);
  SavedGameMetadata forged = o.meta;
  forged.session += 100;
  EXPECT_EQ(Commit(s, forged, good, {}).status, RequestStatus::BadInputError);
  SavedGameMetadata renamed = o.meta;
  renamed.name = "Other";
  EXPECT_EQ(Read(s, renamed).first, RequestStatus::BadInputError);

  ASSERT_EQ(Commit(s, o.meta, good, ToBytes("x")).status, RequestStatus::Success);
  // The test's copy still says it is open, as a commit cannot change it. The refusal therefore has
  // to come from what the client itself knows about its open slots.
  EXPECT_EQ(Commit(s, o.meta, good, ToBytes("y")).status, RequestStatus::BadInputError)
      << "the commit closed the slot";
  EXPECT_EQ(Read(s, o.meta).first, RequestStatus::BadInputError);

  // Saved games left out of the configuration.
  auto plain = Client(/*savedGames=*/false);
  SignIn(*plain, SignInMode::Interactive);
  // This client is signed in, so the error is about the missing configuration and differs from the
  // AuthenticationError given to a signed-out one.
  EXPECT_EQ(Open(plain->SavedGame()).status, RequestStatus::InternalError);
}

TEST_F(GameServicesTest, ScriptedFailuresActAndLeaveTheSaveAlone) {
  auto c = Client();
  SavedGames& s = c->SavedGame();
  SignIn(*c, SignInMode::Interactive);
  Opened o = Open(s);
  ASSERT_EQ(Commit(s, o.meta, {"first", 10, Png(1)}, ToBytes("first")).status,
            RequestStatus::Success);

  // The count of 1 spends itself on the next open. The read and commit options below have no count
  // and last until they are set back to ok.
  Option("open=TimeoutError:1");
  Opened failed = Open(s);
  EXPECT_EQ(failed.status, RequestStatus::TimeoutError);
  EXPECT_FALSE(failed.meta.isOpen);
  EXPECT_TRUE(Transcript::Get().Has("service", "saved-games open KRL_Player1: TimeoutError"));
  o = Open(s);
  ASSERT_EQ(o.status, RequestStatus::Success) << "only the first open failed";

  Option("read=fail");
  EXPECT_EQ(Read(s, o.meta), std::pair(RequestStatus::InternalError, Bytes{}));
  EXPECT_EQ(Read(s, o.meta).first, RequestStatus::InternalError);
  Option("read=ok");
  EXPECT_EQ(Read(s, o.meta), std::pair(RequestStatus::Success, ToBytes("first")));

  Option("commit=fail");
  EXPECT_EQ(Commit(s, o.meta, {"second", 20, Png(2)}, ToBytes("second")).status,
            RequestStatus::InternalError);
  // The failed commit carried a new text, description and cover, and none of them may show. The
  // stored version is still the first one in every part.
  auto stored = c->Stored("KRL_Player1");
  EXPECT_EQ(stored->data, ToBytes("first"));
  EXPECT_EQ(stored->description, "first");
  EXPECT_EQ(stored->cover, Png(1));
  Option("commit=ok");
  EXPECT_EQ(Commit(s, o.meta, {"second", 20, Png(2)}, ToBytes("second")).status,
            RequestStatus::Success)
      << "a failed commit leaves the slot open for another try";
}

TEST_F(GameServicesTest, ConflictsAreResolvedByTheChosenStrategy) {
  struct Case {
    ConflictResolution how;
    const char* kept;
  };
  // Here: played 100 s, saved at 2000. Other device: played 300 s, saved at 1000.
  for (const Case& k : {Case{ConflictResolution::UseLongestPlaytime, "other device"},
                        Case{ConflictResolution::UseMostRecentlySaved, "here"}}) {
    // A folder for each strategy, because settling the conflict removes the losing version and
    // would leave the second strategy nothing to decide.
    DataFolder::Set(root_ + "/" + ConflictResolutionName(k.how));
    auto c = Client();
    c->SetClock([] { return std::int64_t{2000}; });
    SignIn(*c, SignInMode::Interactive);
    Opened o = Open(c->SavedGame());
    ASSERT_EQ(Commit(c->SavedGame(), o.meta, {"here", 100, std::nullopt}, ToBytes("here")).status,
              RequestStatus::Success);
    // The two versions are built so that the strategies disagree: the other device leads in played
    // time, 300 against 100, and this one in date, 2000 against 1000.
    ASSERT_TRUE(c->AddConflictingVersion("KRL_Player1",
                                         {"other device", 300, 1000, ToBytes("other"), Png(3)}));
    Opened resolved = Open(c->SavedGame(), "KRL_Player1", k.how);
    ASSERT_EQ(resolved.status, RequestStatus::Success);
    EXPECT_EQ(resolved.meta.description, k.kept);
    auto [st, data] = Read(c->SavedGame(), resolved.meta);
    EXPECT_EQ(ToText(data), std::string(k.kept) == "here" ? "here" : "other");
    // Settled: the other strategy now finds only the kept version.
    ConflictResolution other = k.how == ConflictResolution::UseLongestPlaytime
                                   ? ConflictResolution::UseMostRecentlySaved
                                   : ConflictResolution::UseLongestPlaytime;
    // The opposite strategy would choose the loser if it were still there, so getting the same
    // version again shows that the conflict is gone.
    EXPECT_EQ(Open(c->SavedGame(), "KRL_Player1", other).meta.description, k.kept);
    EXPECT_EQ(c->Stored("KRL_Player1")->description, k.kept);
  }
}

TEST_F(GameServicesTest, StatusNamesRoundTrip) {
  const std::pair<RequestStatus, const char*> names[] = {
      {RequestStatus::Success, "Success"},
      {RequestStatus::TimeoutError, "TimeoutError"},
      {RequestStatus::InternalError, "InternalError"},
      {RequestStatus::AuthenticationError, "AuthenticationError"},
      {RequestStatus::BadInputError, "BadInputError"},
  };
  for (auto [status, name] : names) {
    EXPECT_STREQ(StatusName(status), name);
    EXPECT_EQ(ParseRequestStatus(name), status);
  }
  // Parsing is case sensitive, so a name has to be spelled just as StatusName writes it.
  EXPECT_FALSE(ParseRequestStatus("success").has_value());
}

TEST_F(GameServicesTest, DamagedServerStateStartsEmptyWithoutACrash) {
  Files::MakeFolder(root_ + "/services");
  // The second text is valid JSON with the right format name but has wrong types nearly
  // everywhere. Its entry "b" of 50 looks usable, and it is still not taken over, since the file
  // is set aside as a whole.
  const char* damaged[] = {
      "garbage",
      R"({"format":"krl-simulated-game-services","account":{"known":"yes","id":5},
          "achievements":{"a":"x","b":50},"scores":[1],"nextFile":-4,
          "savedGames":{"../../escape":{"current":{"file":1}},"ok":{"current":{"file":"x"}},
                        "KRL_Player1":{"current":{"file":9,"dataSize":-5,"playedSeconds":"long"}}}})",
  };
  for (const char* content : damaged) {
    ASSERT_TRUE(
        Files::WriteAtomic(root_ + "/services/game-services.json", std::string_view(content)));
    auto c = Client();
    // There are no data files in this folder, so nothing can be rebuilt and no account is known.
    // With a career on disk, as in the tests that follow, the silent sign-in succeeds after the
    // same kind of damage.
    EXPECT_EQ(SignIn(*c, SignInMode::Silent), false) << "no usable account";
    // Wrong saved-game entries make the whole file a damaged one, set aside like garbage.
    EXPECT_DOUBLE_EQ(c->Progress("b"), 0.0);
    SignIn(*c, SignInMode::Interactive);
    EXPECT_EQ(Open(c->SavedGame(), "ok").meta.dataSize, 0u);
  }
  EXPECT_TRUE(Transcript::Get().Has("log", "is damaged"));
  // A slot whose data file has gone reads as an internal error, not as empty data.
  nlohmann::json doc = State();
  // The nested braces build an object that names file 9 and nothing more. No such file is on disk,
  // so a read has to report an error; empty data would look like a slot that was never written.
  doc["savedGames"]["KRL_Player1"] = {{"current", {{"file", 9}}}};
  SetState(doc);
  auto c = Client();
  SignIn(*c, SignInMode::Interactive);
  Opened o = Open(c->SavedGame());
  EXPECT_EQ(Read(c->SavedGame(), o.meta).first, RequestStatus::InternalError);
}

TEST_F(GameServicesTest, DamagedStateIsKeptAsideAndTheCareerRebuiltFromItsDataFile) {
  namespace fs = std::filesystem;
  const Bytes career = ToBytes("False|False|777|Kat");
  struct Case {
    const char* what;
    std::function<void(const std::string& state)> damage;
    const char* why;
  };
  // Each damage has its own reason in the log. Growing the file to 512 MB checks that its size is
  // looked at, and the folder case that something which is not a file at all is moved aside like
  // the rest.
  const Case cases[] = {
      {"cut short", [](const std::string& p) { fs::resize_file(p, 100); }, "not JSON"},
      {"empty", [](const std::string& p) { fs::resize_file(p, 0); }, "empty"},
      {"random bytes",
       [](const std::string& p) {
         ASSERT_TRUE(Files::WriteAtomic(p, std::string("\x93\x07{\xff", 4)));
       },
       "not JSON"},
      {"another format",
       [](const std::string& p) {
         ASSERT_TRUE(Files::WriteAtomic(p, std::string_view("{\"format\":\"x\"}")));
       },
       "not a state file"},
      {"grown huge", [](const std::string& p) { fs::resize_file(p, 512ull << 20); }, "too large"},
      {"a folder",
       [](const std::string& p) {
         fs::remove(p);
         fs::create_directories(p + "/inside");
       },
       "not a file"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DataFolder::Set(root_ + "/" + k.what);
    Transcript::Get().Clear();
    SaveCareer(career);
    k.damage(StatePath());
    std::error_code ec;
    // Measured before the next client starts, because that client renames the file. A folder has
    // no meaningful file size, so 0 stands in and the comparison further down is skipped for it.
    const auto damagedSize = fs::is_directory(StatePath()) ? 0 : fs::file_size(StatePath(), ec);

    // The next run: the player is known, signs in without being asked and gets the career back.
    auto c = Client();
    // The state that held the account is unreadable, so the client must take the data files on
    // disk as a sign that a player was here before.
    EXPECT_EQ(SignIn(*c, SignInMode::Silent), true);
    EXPECT_TRUE(
        Transcript::Get().Has("log", "game-services.json is damaged (" + std::string(k.why)));
    EXPECT_TRUE(Transcript::Get().Has("log", "kept it as " + StatePath() + ".damaged-1"));
    EXPECT_TRUE(Transcript::Get().Has(
        "service",
        "game-services state game-services.json damaged: kept as "
        "game-services.json.damaged-1; rebuilt 1 saved game from the data files"));
    Opened o = Open(c->SavedGame());
    ASSERT_EQ(o.status, RequestStatus::Success);
    EXPECT_EQ(o.meta.dataSize, career.size());
    EXPECT_TRUE(o.meta.hasCover);
    EXPECT_EQ(Read(c->SavedGame(), o.meta), std::pair(RequestStatus::Success, career));
    EXPECT_FALSE(c->IsUnlocked("ach_game_on")) << "achievements cannot be rebuilt";

    // The damaged file is kept as it was; the next save takes a new name and replaces the old one.
    const std::string kept = StatePath() + ".damaged-1";
    EXPECT_TRUE(Taken(kept));
    // Equal sizes show that the copy was moved aside whole. Even the file grown to 512 MB has to
    // keep its full length.
    if (!fs::is_directory(kept)) {
      EXPECT_EQ(fs::file_size(kept, ec), damagedSize);
    }
    ASSERT_EQ(Commit(c->SavedGame(), o.meta, {"next", 700, std::nullopt}, ToBytes("v2")).status,
              RequestStatus::Success);
    // The rebuilt state goes on counting from the files on disk, so after version 1 comes 2. The
    // commit brought no cover, and the old one moves along to the new number.
    EXPECT_EQ(Names(Saves()), (std::vector<std::string>{"KRL_Player1.2.bin", "KRL_Player1.2.png"}));
    EXPECT_EQ(StoredData(*Client()), ToBytes("v2")) << "the state is whole again";

    // A second damage keeps both copies.
    ASSERT_TRUE(Files::WriteAtomic(StatePath(), std::string_view("{")));
    // The name ending in 1 is taken by the first copy, so this one gets 2 and neither overwrites
    // the other.
    EXPECT_EQ(SignIn(*Client(), SignInMode::Silent), true);
    EXPECT_TRUE(Taken(kept));
    EXPECT_EQ(ToText(*Files::ReadAll(StatePath() + ".damaged-2")), "{");
  }
}

TEST_F(GameServicesTest, AStateWhoseSavedGameEntryHasAWrongTypeIsDamagedAndTheCareerKept) {
  const Bytes career = ToBytes("False|False|777|Kat");
  using nlohmann::json;
  struct Case {
    const char* what;
    std::function<void(json& slot)> damage;  // on savedGames.KRL_Player1
    const char* why;
  };
  // The file is still valid JSON in all of these; a single value has the wrong type or range. File
  // numbers have to be whole and positive and have an upper bound, so 0 and 2^64-1 are refused
  // like a text. The last column is a piece of the reason expected in the log.
  const Case cases[] = {
      {"file as a text", [](json& e) { e["current"]["file"] = "1"; }, "file \"1\" is not a file"},
      {"file 1.5", [](json& e) { e["current"]["file"] = 1.5; }, "file 1.5 is not a file number"},
      {"file -1", [](json& e) { e["current"]["file"] = -1; }, "file -1 is not a file number"},
      {"file 0", [](json& e) { e["current"]["file"] = 0; }, "file 0 is not a file number"},
      {"file 2^64-1", [](json& e) { e["current"]["file"] = 18446744073709551615ull; },
       "file 18446744073709551615 is not a file number"},
      {"no file", [](json& e) { e["current"].erase("file"); }, "no file number"},
      {"current null", [](json& e) { e["current"] = nullptr; }, "current version: not an object"},
      {"size negative", [](json& e) { e["current"]["dataSize"] = -5; }, "its size is not a size"},
      {"cover flag a text", [](json& e) { e["current"]["hasCover"] = "yes"; }, "cover flag"},
      {"slot a text", [](json& e) { e = "x"; }, "saved game KRL_Player1 is not an object"},
      {"conflicts an object", [](json& e) { e["conflicts"] = json::object(); },
       "conflicts are not a list"},
      {"a bad conflict",
       [](json& e) {
         e["conflicts"] = json::array({json{{"file", "2"}}});
       },
       "conflict: file \"2\""},
  };
  // Expects a damaged state already in the current folder, with career as its only save, and uses
  // up the case: it commits a new version at the end. An ASSERT that fails inside ends this
  // lambda, not the test.
  auto check = [&](const std::string& what, const std::string& why) {
    SCOPED_TRACE(what);
    auto c = Client();
    EXPECT_EQ(SignIn(*c, SignInMode::Silent), true) << "the player is known again";
    EXPECT_TRUE(Transcript::Get().Has("log", "game-services.json is damaged ("));
    EXPECT_TRUE(Transcript::Get().Has("log", why));
    EXPECT_TRUE(Transcript::Get().Has("log", "kept it as " + StatePath() + ".damaged-1"));
    Opened o = Open(c->SavedGame());
    EXPECT_EQ(Read(c->SavedGame(), o.meta), std::pair(RequestStatus::Success, career));
    // The next save replaces the career, and the state names it.
    ASSERT_EQ(Commit(c->SavedGame(), o.meta, {"next", 1, std::nullopt}, ToBytes("v2")).status,
              RequestStatus::Success);
    EXPECT_EQ(StoredData(*Client()), ToBytes("v2"));
    EXPECT_TRUE(Taken(StatePath() + ".damaged-1"));
  };
  for (const Case& k : cases) {
    DataFolder::Set(root_ + "/" + k.what);
    Transcript::Get().Clear();
    SaveCareer(career);
    json doc = State();
    // Works on the parsed document through a reference into it, so the change is in doc when
    // SetState writes it back.
    k.damage(doc["savedGames"]["KRL_Player1"]);
    SetState(doc);
    check(k.what, k.why);
  }
  // The saved games as a whole of the wrong kind, or gone.
  for (json games : {json::array(), json(nullptr), json("x")}) {
    DataFolder::Set(root_ + "/games " + games.dump());
    Transcript::Get().Clear();
    SaveCareer(career);
    json doc = State();
    doc["savedGames"] = games;
    SetState(doc);
    check(games.dump(), "the saved games are not an object");
  }
  DataFolder::Set(root_ + "/no games");
  Transcript::Get().Clear();
  SaveCareer(career);
  json doc = State();
  doc.erase("savedGames");
  SetState(doc);
  // A missing key is reported in other words than a value of the wrong kind, so it does not fit
  // into the loop above.
  check("no saved games", "no saved games");
}

TEST_F(GameServicesTest, AnIndexThatLostTrackOfTheCareerIsRebuiltFromItsDataFile) {
  using nlohmann::json;
  const Bytes career = ToBytes("False|False|777|Kat");
  struct Case {
    const char* what;
    std::function<void(json& games)> edit;  // on savedGames
    const char* why;
  };
  // The types are right in these, and only a look at the folder shows that something is wrong: the
  // state no longer leads to a data file that is there. In the last case it names file 99 while
  // file 1 holds the career.
  const Case cases[] = {
      {"no current", [](json& g) { g["KRL_Player1"].erase("current"); },
       "saved game KRL_Player1 has no current version, while its data file 1 is on disk"},
      {"no saved games", [](json& g) { g = json::object(); },
       "saved game KRL_Player1 is not named, while its data file 1 is on disk"},
      {"slot renamed",
       [](json& g) {
         g["KRL_Player7"] = g["KRL_Player1"];
         g.erase("KRL_Player1");
       },
       "saved game KRL_Player1 is not named"},
      {"current data missing", [](json& g) { g["KRL_Player1"]["current"]["file"] = 99; },
       "saved game KRL_Player1 names file 99, whose data is missing, while its data file 1 is on "
       "disk"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DataFolder::Set(root_ + "/" + k.what);
    Transcript::Get().Clear();
    SaveCareer(career);
    json doc = State();
    k.edit(doc["savedGames"]);
    SetState(doc);
    // Read back as raw bytes before the next client runs, so that the copy set aside can be
    // compared with exactly what stood on disk.
    const Bytes edited = *Files::ReadAll(StatePath());

    auto c = Client();
    ASSERT_EQ(SignIn(*c, SignInMode::Silent), true);
    EXPECT_TRUE(Transcript::Get().Has("log", k.why));
    EXPECT_TRUE(Transcript::Get().Has(
        "service",
        "game-services state game-services.json damaged: kept as "
        "game-services.json.damaged-1; rebuilt 1 saved game from the data files"));
    EXPECT_EQ(*Files::ReadAll(StatePath() + ".damaged-1"), edited) << "the old index is kept";
    // Here the state itself could be read, so only the saved game is made again and the
    // achievement stays. When the whole file is unreadable, as in the damage test above, it is
    // lost.
    EXPECT_TRUE(c->IsUnlocked("ach_game_on")) << "the rest of the index holds";
    Opened o = Open(c->SavedGame());
    ASSERT_EQ(o.status, RequestStatus::Success);
    EXPECT_TRUE(o.meta.hasCover);
    EXPECT_EQ(Read(c->SavedGame(), o.meta), std::pair(RequestStatus::Success, career));

    // The game saves the name it was given; the next start reads that save, and nothing asks
    // for a rebuild again.
    const Bytes named = ToBytes("False|False|777|Kat2");
    ASSERT_EQ(Commit(c->SavedGame(), o.meta, {"named", 700, std::nullopt}, named).status,
              RequestStatus::Success);
    // The first client ends before the transcript is cleared and the next one starts, so each line
    // found below belongs to the new run. A second rebuild would show as a damage line or as a
    // copy with the number 2.
    c.reset();
    Transcript::Get().Clear();
    auto again = Client();
    ASSERT_EQ(SignIn(*again, SignInMode::Silent), true);
    Opened reopened = Open(again->SavedGame());
    EXPECT_EQ(Read(again->SavedGame(), reopened.meta), std::pair(RequestStatus::Success, named));
    EXPECT_EQ(reopened.meta.description, "named");
    EXPECT_TRUE(reopened.meta.hasCover) << "the cover came along";
    EXPECT_TRUE(again->IsUnlocked("ach_game_on"));
    EXPECT_FALSE(Transcript::Get().Has("log", "is damaged"));
    EXPECT_FALSE(Taken(StatePath() + ".damaged-2"));
  }
}

TEST_F(GameServicesTest, VersionNumbersStayNumbersAFileNameCanCarry) {
  // A state whose next number is past 18 digits (written by hand): the save made now is still
  // one the next run finds.
  for (unsigned long long next : {999'999'999'999'999'999ull, 9'223'372'036'854'775'807ull}) {
    SCOPED_TRACE(next);
    DataFolder::Set(root_ + "/" + std::to_string(next));
    SaveCareer(ToBytes("career"));
    nlohmann::json doc = State();
    // The first value is the largest number with 18 digits, the second is 2^63 - 1 with 19.
    // Counting on from either would give a number too long for the names, so the client has to
    // find another one for the save.
    doc["nextFile"] = next;
    SetState(doc);
    auto c = Client();
    SignIn(*c, SignInMode::Silent);
    Opened o = Open(c->SavedGame());
    ASSERT_EQ(Commit(c->SavedGame(), o.meta, {"next", 1, std::nullopt}, ToBytes("v2")).status,
              RequestStatus::Success);
    // A new client finds the save, and no damage is logged, so it got there through the state and
    // not by way of a rebuild.
    EXPECT_EQ(StoredData(*Client()), ToBytes("v2"));
    EXPECT_FALSE(Transcript::Get().Has("log", "is damaged"));
  }
}

TEST_F(GameServicesTest, OnlyVersionsAFinishedSaveReplacedAreRemoved) {
  namespace fs = std::filesystem;
  SaveCareer(ToBytes("career"));
  // The career as version 6, after a few saves; version 8 was replaced by a conflict's winner.
  fs::rename(Saves() + "/KRL_Player1.1.bin", Saves() + "/KRL_Player1.6.bin");
  fs::rename(Saves() + "/KRL_Player1.1.png", Saves() + "/KRL_Player1.6.png");
  nlohmann::json doc = State();
  doc["savedGames"]["KRL_Player1"]["current"]["file"] = 6;
  // Only 8 is a usable version number here. The text "9" and -1 have to be passed over without the
  // state being taken for damaged, which the check on the log below confirms.
  doc["savedGames"]["KRL_Player1"]["replaced"] = nlohmann::json::array({8, "9", -1});
  SetState(doc);
  // What stopped saves leave: an older version whose removal never came, the replaced one, a
  // cover alone; and what must stay: a newer version whose state was never written, "0" (no
  // version number), an older data file that cannot be read, and a file of someone else.
  for (const char* name : {"KRL_Player1.2.bin", "KRL_Player1.2.png", "KRL_Player1.8.bin",
                           "KRL_Player1.7.bin", "KRL_Player1.7.png", "KRL_Player1.0.bin"})
    ASSERT_TRUE(Files::WriteAtomic(Saves() + "/" + name, std::string_view("stray")));
  ASSERT_TRUE(Files::WriteAtomic(Saves() + "/KRL_Player1.3.png", Png(3)));
  // A folder in the place of version 4's data file makes that version unreadable. It is older than
  // version 6, but its cover must stay along with it.
  fs::create_directories(Saves() + "/KRL_Player1.4.bin");
  ASSERT_TRUE(Files::WriteAtomic(Saves() + "/KRL_Player1.4.png", Png(4)));
  ASSERT_TRUE(Files::WriteAtomic(Saves() + "/notes.txt", std::string_view("mine")));
  auto c = Client();
  EXPECT_EQ(SignIn(*c, SignInMode::Silent), true);
  EXPECT_EQ(Names(Saves()),
            (std::vector<std::string>{"KRL_Player1.0.bin", "KRL_Player1.4.bin", "KRL_Player1.4.png",
                                      "KRL_Player1.6.bin", "KRL_Player1.6.png", "KRL_Player1.7.bin",
                                      "KRL_Player1.7.png", "notes.txt"}));
  // The four are 2.bin, 2.png, the lone cover 3.png, and 8.bin, which goes because the state lists
  // it as replaced although its number is higher than 6. The one newer data file kept is 7.bin.
  EXPECT_TRUE(Transcript::Get().Has(
      "log", "removed 4 saved-game files of versions a finished save replaced"));
  EXPECT_TRUE(Transcript::Get().Has("log", "kept 1 data file newer than the version"));
  EXPECT_FALSE(Transcript::Get().Has("log", "is damaged"));
  Opened o = Open(c->SavedGame());
  EXPECT_EQ(Read(c->SavedGame(), o.meta).second, ToBytes("career"));

  // The next save is numbered after everything on disk, so the version it replaces and the
  // newer leftover are both older than it at the next start.
  ASSERT_EQ(Commit(c->SavedGame(), o.meta, {"next", 1, std::nullopt}, ToBytes("v2")).status,
            RequestStatus::Success);
  EXPECT_EQ(StoredData(*Client()), ToBytes("v2"));
  // The new save is number 9, as 8 had been used before. Versions 6 and 7 are now older than the
  // current one and are removed at the next start, while the unreadable 4, the 0 and the foreign
  // file remain.
  EXPECT_EQ(Names(Saves()),
            (std::vector<std::string>{"KRL_Player1.0.bin", "KRL_Player1.4.bin", "KRL_Player1.4.png",
                                      "KRL_Player1.9.bin", "KRL_Player1.9.png", "notes.txt"}));

  // A state whose current version cannot be read is not sure: nothing of that slot goes, and
  // the slot is made again from the data file that reads.
  DataFolder::Set(root_ + "/unsure");
  SaveCareer(ToBytes("career"));
  ASSERT_TRUE(Files::WriteAtomic(Saves() + "/KRL_Player1.2.bin", std::string_view("newer")));
  // The state now names version 1, whose data is gone, while version 2 can be read. The slot is
  // made again from 2, and the cover of 1 stays because nothing is removed from a slot in doubt.
  ASSERT_TRUE(Files::Remove(Saves() + "/KRL_Player1.1.bin"));
  EXPECT_EQ(SignIn(*Client(), SignInMode::Silent), true);
  EXPECT_EQ(Names(Saves()), (std::vector<std::string>{"KRL_Player1.1.png", "KRL_Player1.2.bin"}));
  EXPECT_EQ(StoredData(*Client()), ToBytes("newer"));
  // Nor does a rebuilt one: the files are all there is.
  DataFolder::Set(root_ + "/rebuilt");
  SaveCareer(ToBytes("career"));
  ASSERT_TRUE(Files::WriteAtomic(Saves() + "/KRL_Player1.2.bin", std::string_view("newer")));
  ASSERT_TRUE(Files::WriteAtomic(StatePath(), std::string_view("{")));
  EXPECT_EQ(SignIn(*Client(), SignInMode::Silent), true);
  // Version 1 would count as replaced if the state had named version 2. After a rebuild there is
  // no such record, so both data files are left.
  EXPECT_EQ(Names(Saves()), (std::vector<std::string>{"KRL_Player1.1.bin", "KRL_Player1.1.png",
                                                      "KRL_Player1.2.bin"}));
}

TEST_F(GameServicesTest, MissingStateWithDataFilesOnDiskIsRebuilt) {
  SaveCareer(ToBytes("career"));
  ASSERT_TRUE(Files::Remove(StatePath()));
  auto c = Client();
  EXPECT_EQ(SignIn(*c, SignInMode::Silent), true);
  // A state that is gone is reported as missing rather than damaged, as there is no file to set
  // aside.
  EXPECT_TRUE(Transcript::Get().Has("log", "game-services.json is missing; rebuilt 1 saved game"));
  EXPECT_EQ(Read(c->SavedGame(), Open(c->SavedGame()).meta).second, ToBytes("career"));

  // A file in the services folder's place is named; nothing is kept, nothing crashes.
  DataFolder::Set(root_ + "/blocked");
  ASSERT_TRUE(Files::WriteAtomic(Services(), std::string_view("not a folder")));
  EXPECT_EQ(SignIn(*Client(), SignInMode::Silent), false);
  EXPECT_TRUE(Transcript::Get().Has("log", "/blocked/services is not a folder"));

  // A fresh folder stays a fresh folder.
  DataFolder::Set(root_ + "/fresh");
  EXPECT_EQ(SignIn(*Client(), SignInMode::Silent), false);
  // Trying to sign in silently must not create a state file where there was none.
  EXPECT_FALSE(Taken(StatePath()));
}

TEST_F(GameServicesTest, DamagedStateThatCannotBeMovedAsideIsNeverWritten) {
  SaveCareer(ToBytes("career"));
  ASSERT_TRUE(Files::WriteAtomic(StatePath(), std::string_view("damaged")));
  // Each temporary stream closes at the end of its statement, so all 1000 files exist, with one
  // byte each, before the client starts.
  for (int n = 1; n <= 1000; ++n)  // every name it could be kept under is taken
    std::ofstream(StatePath() + ".damaged-" + std::to_string(n)).put('x');
  auto c = Client();
  EXPECT_EQ(SignIn(*c, SignInMode::Silent), true) << "rebuilt for this run";
  EXPECT_TRUE(Transcript::Get().Has("log", "could not be moved aside"));
  EXPECT_TRUE(Transcript::Get().Has("service", "game-services.json damaged: left in place"));
  Opened o = Open(c->SavedGame());
  EXPECT_EQ(Read(c->SavedGame(), o.meta).second, ToBytes("career"));
  // The career can be read from the state rebuilt in memory, but a save would have to overwrite
  // the damaged file that could not be moved. The commit is therefore refused, and the checks
  // below find that file, version 1 and the list of files unchanged.
  EXPECT_EQ(Commit(c->SavedGame(), o.meta, {"next", 1, std::nullopt}, ToBytes("v2")).status,
            RequestStatus::InternalError);
  EXPECT_EQ(ToText(*Files::ReadAll(StatePath())), "damaged");
  EXPECT_EQ(ToText(*Files::ReadAll(Saves() + "/KRL_Player1.1.bin")), "career");
  EXPECT_EQ(Names(Saves()), (std::vector<std::string>{"KRL_Player1.1.bin", "KRL_Player1.1.png"}));
}

TEST_F(GameServicesTest, NewVersionsNeverTakeTheNameOfAFileOnDisk) {
  SaveCareer(ToBytes("career"));
  // A state whose next number is behind the files (written by hand, or by an older run), and a
  // file that appears while the game runs.
  nlohmann::json doc = State();
  doc["nextFile"] = 1;
  SetState(doc);
  auto c = Client();
  SignIn(*c, SignInMode::Silent);
  Opened o = Open(c->SavedGame());
  // Written after the slot was opened, so the client cannot have seen it at its start. A cover
  // alone is enough to block number 2: the new version goes to 3 with both its files, and the
  // foreign cover keeps its contents.
  ASSERT_TRUE(Files::WriteAtomic(Saves() + "/KRL_Player1.2.png", Png(9)));
  ASSERT_EQ(Commit(c->SavedGame(), o.meta, {"new", 1, Png(2)}, ToBytes("new")).status,
            RequestStatus::Success);
  EXPECT_EQ(*Files::ReadAll(Saves() + "/KRL_Player1.2.png"), Png(9));
  EXPECT_EQ(*Files::ReadAll(Saves() + "/KRL_Player1.3.png"), Png(2));
  EXPECT_EQ(StoredData(*c), ToBytes("new"));
}

TEST_F(GameServicesTest, AVersionWhoseDataCannotBeReadNeverWinsAConflict) {
  namespace fs = std::filesystem;
  constexpr auto kLongest = ConflictResolution::UseLongestPlaytime;
  constexpr auto kRecent = ConflictResolution::UseMostRecentlySaved;
  struct Case {
    const char* what;
    bool currentBroken;  // else the other device's version is the broken one
    ConflictResolution how;
    std::function<void(const std::string& data)> breakIt;
  };
  const Case cases[] = {
      {"other's data missing", false, kRecent, [](const std::string&) {}},
      {"other's data missing", false, kLongest, [](const std::string&) {}},
      {"other's data a folder", false, kRecent,
       [](const std::string& p) { fs::create_directories(p); }},
      {"other's data too large", false, kLongest,
       [](const std::string& p) {
         ASSERT_TRUE(Files::WriteAtomic(p, std::string_view("x")));
         fs::resize_file(p, SavedGames::kMaxDataBytes + 1);
       }},
      {"this device's data missing", true, kRecent, [](const std::string& p) { fs::remove(p); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.what) + ", " + ConflictResolutionName(k.how));
    // The position in the table names the folder, as two cases share the same text. This needs k
    // to be a reference into the array, not a copy.
    DataFolder::Set(root_ + "/" + std::to_string(&k - cases));
    SaveCareer(ToBytes("career"));
    // The broken version looks better on every count.
    nlohmann::json doc = State();
    nlohmann::json other = doc["savedGames"]["KRL_Player1"]["current"];
    // The career was saved with 600 s played. If the other version is the broken one, it gets 1100
    // s and a later date; if the current one is broken, the other gets 100 s and an earlier date.
    // Either strategy would pick the broken version by its numbers alone.
    const int sign = k.currentBroken ? -1 : 1;
    other["file"] = 5;
    other["playedSeconds"] = 600 + sign * 500;
    other["lastModifiedMs"] = other["lastModifiedMs"].get<std::int64_t>() + sign * 1000;
    doc["savedGames"]["KRL_Player1"]["conflicts"] = nlohmann::json::array({other});
    SetState(doc);
    std::string good = Saves() + "/KRL_Player1.1.bin", bad = Saves() + "/KRL_Player1.5.bin";
    if (k.currentBroken) {
      ASSERT_TRUE(Files::WriteAtomic(bad, std::string_view("other")));
      // Here good still means version 1, which is the one to break. The swap after it makes good
      // point at version 5, so the checks below need not know which side was broken.
      k.breakIt(good);
      std::swap(good, bad);
    } else {
      // Version 5 has never been written, so for the missing case an empty function is all the
      // breaking it needs.
      k.breakIt(bad);
    }
    const Bytes kept = *Files::ReadAll(good);

    auto c = Client();
    SignIn(*c, SignInMode::Silent);
    Opened o = Open(c->SavedGame(), "KRL_Player1", k.how);
    ASSERT_EQ(o.status, RequestStatus::Success);
    EXPECT_EQ(Read(c->SavedGame(), o.meta), std::pair(RequestStatus::Success, kept));
    EXPECT_TRUE(Transcript::Get().Has("log", "cannot win its conflict"));
    EXPECT_EQ(Files::ReadAll(good), kept) << "the winner is never deleted";
    // A new client finds the same data, so the outcome was written to disk and not just decided in
    // memory.
    EXPECT_EQ(StoredData(*Client()), kept) << "settled for the next run";
  }

  // When no version can be read, nothing is deleted and the conflict waits.
  DataFolder::Set(root_ + "/none");
  SaveCareer(ToBytes("career"));
  nlohmann::json doc = State();
  nlohmann::json other = doc["savedGames"]["KRL_Player1"]["current"];
  other["file"] = 5;
  doc["savedGames"]["KRL_Player1"]["conflicts"] = nlohmann::json::array({other});
  SetState(doc);
  // With this, neither version has data: file 5 was never written and file 1 is removed. The cover
  // and the entry in the conflict list must survive, since nothing has been settled.
  ASSERT_TRUE(Files::Remove(Saves() + "/KRL_Player1.1.bin"));
  auto c = Client();
  SignIn(*c, SignInMode::Silent);
  Opened o = Open(c->SavedGame());
  EXPECT_EQ(Read(c->SavedGame(), o.meta).first, RequestStatus::InternalError);
  EXPECT_TRUE(Files::Exists(Saves() + "/KRL_Player1.1.png"));
  EXPECT_EQ(State()["savedGames"]["KRL_Player1"]["conflicts"].size(), 1u);
}

TEST_F(GameServicesTest, ReadsRefuseDataLargerThanACommitMayWrite) {
  namespace fs = std::filesystem;
  struct Case {
    std::uintmax_t size;
    RequestStatus status;
  };
  // A save text followed by half a gigabyte is refused at once, not read for minutes.
  for (Case k : {Case{SavedGames::kMaxDataBytes, RequestStatus::Success},
                 Case{SavedGames::kMaxDataBytes + 1, RequestStatus::InternalError},
                 Case{512ull << 20, RequestStatus::InternalError}}) {
    SCOPED_TRACE(k.size);
    DataFolder::Set(root_ + "/" + std::to_string(k.size));
    Transcript::Get().Clear();
    SaveCareer(ToBytes("False|False|777|Kat"));
    // Resizing pads the file with zero bytes while the state was written for a 19-byte text. At
    // exactly the limit of 3145728 bytes the whole file is returned; a single byte more is refused
    // with no data at all.
    fs::resize_file(Saves() + "/KRL_Player1.1.bin", k.size);
    auto c = Client();
    SignIn(*c, SignInMode::Silent);
    auto [status, bytes] = Read(c->SavedGame(), Open(c->SavedGame()).meta);
    EXPECT_EQ(status, k.status);
    EXPECT_EQ(bytes.size(), k.status == RequestStatus::Success ? k.size : 0u);
    // Compares two truths, so the log line must be there for the refused sizes and absent for the
    // accepted one.
    EXPECT_EQ(Transcript::Get().Has("log", "KRL_Player1 is too large (more than 3145728 bytes)"),
              k.status != RequestStatus::Success);
  }
}

TEST_F(GameServicesTest, TemporaryFilesOfKilledWritesAreRemovedWhenTheServerOpens) {
  SaveCareer(ToBytes("career"));
  pid_t gone = fork();  // a process id that is surely not running any more
  // The child leaves through _exit, which runs no exit handlers and flushes no buffers it shares
  // with the test program. Waiting for it below also clears its entry from the process table, so
  // its id no longer belongs to a process.
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone);
  const std::string mine = std::to_string(getpid());
  // The first two follow the pattern of a leading dot and a dead process id, one in each folder,
  // and have to go. The third carries the id of this running process, and the last lacks the
  // leading dot, so both stay.
  for (const std::string& name :
       {"/.game-services.json.tmp-" + dead + "-0", "/saves/.KRL_Player1.2.bin.tmp-" + dead + "-4",
        "/.game-services.json.tmp-" + mine + "-9", "/saves/notes.tmp-" + dead + "-1"})
    ASSERT_TRUE(Files::WriteAtomic(Services() + name, std::string_view("partial")));
  auto c = Client();
  EXPECT_EQ(SignIn(*c, SignInMode::Silent), true);
  EXPECT_EQ(Names(Services()), (std::vector<std::string>{".game-services.json.tmp-" + mine + "-9",
                                                         "game-services.json", "saves"}));
  EXPECT_EQ(Names(Saves()), (std::vector<std::string>{"KRL_Player1.1.bin", "KRL_Player1.1.png",
                                                      "notes.tmp-" + dead + "-1"}));
  // Each folder is cleaned and reported separately, which gives two lines with a count of 1
  // instead of one line with 2.
  EXPECT_EQ(Transcript::Get().Count("log", "1 temporary files left by an interrupted run"), 2);
}

TEST_F(GameServicesTest, AnswersOfAClientThatIsGoneAreDropped) {
  int answers = 0;
  {
    auto c = Client();
    c->Authenticate(SignInMode::Interactive, [&](bool) { ++answers; });
  }
  // The client is destroyed with its request still waiting in the queue. An answer that was not
  // dropped would run during these frames and be counted.
  Pump(3);
  EXPECT_EQ(answers, 0);
}

TEST_F(GameServicesTest, GlobalClientCanBeReplaced) {
  GameServices& a = GameServices::Get();
  EXPECT_NE(dynamic_cast<SimulatedGameServices*>(&a), nullptr);
  // Installing null discards the current client, and the next Get supplies another. Neither a nor
  // b is used after the Install that follows it, and the last call keeps the client set up here
  // from reaching other tests.
  GameServices::Install(nullptr);
  GameServices& b = GameServices::Get();
  b.Initialise({true});
  EXPECT_FALSE(b.IsAuthenticated());
  GameServices::Install(nullptr);
}

}  // namespace
}  // namespace krl

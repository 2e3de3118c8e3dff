/*
 * Exercises the storage layer on a real temporary folder: choosing the data folder, replacing
 * files atomically, reading JSON and keeping preferences. The fixture points the process-wide
 * DataFolder at a new place and clears the shared Transcript, so the log lines a test looks for
 * come from that test. Failures are provoked through the operating system, with a file size limit,
 * child processes, a pipe and links. A later run of the program is played by a new Preferences
 * object or a reload of the shared one.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/Transcript.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/JsonFile.h"
#include "platform/store/Preferences.h"
#include "support/TempFolder.h"

namespace krl {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A fresh folder per test, used as the data folder; the environment is put back afterwards.
class StoreTest : public ::testing::Test {
 protected:
  // The folder is set before any test body runs, so nothing is written to the user's real data
  // folder. The environment is only recorded here; tests may then change it freely.
  void SetUp() override {
    ASSERT_TRUE(temp_.Create("krl-store"));
    root_ = temp_.path();
    DataFolder::Set(root_ + "/data");
    Transcript::Get().Clear();
    for (const char* v : {"XDG_DATA_HOME", "HOME"}) {
      const char* old = getenv(v);
      // The value is copied into a string because a later setenv or unsetenv may invalidate the
      // pointer getenv returned. A variable that was not set is stored as nullopt, which is
      // different from one set to an empty text.
      saved_env_.push_back({v, old ? std::optional<std::string>(old) : std::nullopt});
    }
  }
  void TearDown() override {
    for (auto& [name, value] : saved_env_) {
      // An unset variable has to be removed again: setting it to "" would leave the process in a
      // different state from before.
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
    DataFolder::Set("");
  }
  // Entries in a folder: temporary files must never be left behind.
  static int CountFiles(const std::string& folder) {
    int n = 0;
    // With the error code a folder that does not exist counts as 0 instead of throwing. Subfolders
    // count as one entry each and their contents are not counted.
    std::error_code ec;
    for (auto& e : fs::directory_iterator(folder, ec)) {
      (void)e;
      ++n;
    }
    return n;
  }

  test::TempFolder temp_;  // removed after TearDown
  std::string root_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_env_;
};

TEST_F(StoreTest, DataFolderChoosesExplicitThenXdgThenHome) {
  struct Case {
    const char* chosen;  // nullptr: not set
    const char* xdg;     // nullptr: unset; a leading "@" stands for the test's folder
    const char* home;
    std::string expected;  // below the test's folder
  };
  const Case cases[] = {
      {"explicit", "@/xdg", "home", "/explicit"},
      {"explicit/", nullptr, "home", "/explicit"},
      {nullptr, "@/xdg", "home", "/xdg/krl"},
      {nullptr, nullptr, "home", "/home/.local/share/krl"},
      {nullptr, "", "home", "/home/.local/share/krl"},
      // A relative XDG_DATA_HOME is to be ignored.
      {nullptr, "relative/xdg", "home", "/home/.local/share/krl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // The three branches keep unset, below the test's folder and literal apart. "@/xdg" loses its
    // first character and becomes root_ + "/xdg", while "" reaches the last branch and is set as
    // an empty value, which must fall through to HOME just like an unset one.
    if (c.xdg == nullptr)
      unsetenv("XDG_DATA_HOME");
    else if (c.xdg[0] == '@')
      setenv("XDG_DATA_HOME", (root_ + (c.xdg + 1)).c_str(), 1);
    else
      setenv("XDG_DATA_HOME", c.xdg, 1);
    setenv("HOME", (root_ + "/" + c.home).c_str(), 1);
    // An empty path means that no folder was chosen, so the environment decides.
    DataFolder::Set(c.chosen ? root_ + "/" + c.chosen : "");
    EXPECT_EQ(DataFolder::Path(), root_ + c.expected);
    EXPECT_TRUE(fs::is_directory(root_ + c.expected)) << "created on demand";
    // The leading slash of the name must not double the separator.
    EXPECT_EQ(DataFolder::File("/KRLLocalData.dat"), root_ + c.expected + "/KRLLocalData.dat");
  }
}

TEST_F(StoreTest, DataFolderThatCannotBeCreatedIsLoggedOnceAndWritesFail) {
  ASSERT_TRUE(Files::WriteAtomic(root_ + "/plainfile", std::string_view("x")));
  // A folder cannot be made below a plain file, whatever rights the process has, so this fails for
  // root too.
  DataFolder::Set(root_ + "/plainfile/data");
  EXPECT_EQ(DataFolder::Path(), root_ + "/plainfile/data");
  // The second call is there for the count below: asking again must not log the failure again.
  DataFolder::Path();
  EXPECT_EQ(Transcript::Get().Count("log", "cannot be created"), 1);
  EXPECT_FALSE(Files::WriteAtomic(DataFolder::File("a.dat"), std::string_view("x")));
}

// Why a read gave nothing, as a sentence says it of a file ("the data of X is missing").
TEST(FilesTest, AFailureReadsAsWhatIsSaidOfTheFile) {
  using F = Files::ReadFailure;
  const std::pair<F, const char*> rows[] = {{F::Missing, "is missing"},
                                            {F::NotAFile, "is not a file"},
                                            {F::Unreadable, "cannot be read"},
                                            {F::TooLarge, "is too large"}};
  for (const auto& [failure, said] : rows) EXPECT_EQ(Files::FailureClause(failure), said);
}

TEST_F(StoreTest, WriteThenReadGivesTheSameBytes) {
  std::string path = DataFolder::File("blob.bin");
  EXPECT_FALSE(Files::Exists(path));
  EXPECT_FALSE(Files::ReadAll(path).has_value());

  Bytes blob;
  // Multiplying by 7 and cutting to a byte runs through all 256 values, since 7 and 256 share no
  // factor. Line ends, zeros and bytes above 127 are therefore all covered.
  for (int i = 0; i < 200000; ++i) blob.push_back(static_cast<std::uint8_t>(i * 7));
  blob[10] = 0;
  // The order matters: the long content is followed by an empty one and then a short one, so
  // leftovers of the previous file would show up in the comparison.
  for (const Bytes& content : {blob, Bytes{}, ToBytes("replaced")}) {
    ASSERT_TRUE(Files::WriteAtomic(path, content));
    EXPECT_TRUE(Files::Exists(path));
    auto back = Files::ReadAll(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, content);
  }
  EXPECT_EQ(CountFiles(DataFolder::Path()), 1) << "no temporary file left";
  EXPECT_FALSE(Files::Exists(DataFolder::Path())) << "a folder is not a file";
  EXPECT_FALSE(Files::ReadAll(DataFolder::Path()).has_value());
}

TEST_F(StoreTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  std::string path = DataFolder::File("settings.dat");
  ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("old contents")));

  // A write that runs out of room part-way: the file size limit stands in for a full disk.
  struct sigaction ignore {
  }, previous{};
  // Exceeding the limit raises SIGXFSZ, whose default action ends the process. Ignored, it lets
  // the write return an error instead, which is the case to be tested.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  // Only the soft limit is lowered, so it can be raised again without privileges. The first 16 of
  // the 4096 bytes fit and the rest do not, which makes the write fail half-way.
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
  bool written = Files::WriteAtomic(path, std::string(4096, 'n'));
  // Put the limit back before any expectation runs: it holds for the whole process, so test output
  // sent to a file would be cut off as well.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_FALSE(written);
  EXPECT_EQ(ToText(*Files::ReadAll(path)), "old contents");
  EXPECT_EQ(CountFiles(DataFolder::Path()), 1);
  EXPECT_TRUE(Transcript::Get().Has("log", "settings.dat failed"));

  // Targets that cannot be written at all.
  EXPECT_FALSE(Files::WriteAtomic(root_ + "/missing/folder/x.dat", std::string_view("x")));
  ASSERT_TRUE(Files::MakeFolder(DataFolder::File("sub/inner")));
  // The target is a folder that is not empty, so it cannot be replaced by a file, and its contents
  // must survive the attempt.
  EXPECT_FALSE(Files::WriteAtomic(DataFolder::File("sub"), std::string_view("x")));
  EXPECT_TRUE(fs::is_directory(DataFolder::File("sub/inner")));
  // A path that ends in a slash has no file name to write to.
  EXPECT_FALSE(Files::WriteAtomic(DataFolder::Path() + "/", std::string_view("x")));
  // The two entries are settings.dat and sub; a temporary file left by one of the failed writes
  // would make it three.
  EXPECT_EQ(CountFiles(DataFolder::Path()), 2);
}

TEST_F(StoreTest, StaleTemporariesAreRemovedWhenTheDataFolderOpens) {
  pid_t gone = fork();  // a process id that is surely not running any more
  // _exit ends the child without running exit handlers or flushing output buffers copied from the
  // parent, which could print test output twice.
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  // Reaping the child frees its entry in the process table, so `dead` names no process, not even a
  // zombie.
  waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone), mine = std::to_string(getpid());
  const std::string folder = root_ + "/reopened";
  ASSERT_TRUE(Files::MakeFolder(folder));
  const std::vector<std::string> kept = {
      ".KRLData.tmp-" + mine + "-1",     // this process's own
      ".KRLData.tmp-1-1",                // a process that is running
      "KRLData.dat.tmp-" + dead + "-0",  // not hidden: not one of ours
      ".tmp-" + dead + "-0",             // no name before the mark
      ".x.tmp-" + dead + "-",            // no count
      ".x.tmp-" + dead + "-1a",
      ".x.tmp-0-1",
      ".x.tmp-99999999999999999999-1",  // no such process id
      "notes.txt",
  };
  const std::vector<std::string> stale = {".KRLData.Agreement.dat.tmp-" + dead + "-0",
                                          ".Preferences.json.tmp-" + dead + "-12"};
  for (const auto& list : {kept, stale})
    for (const std::string& name : list) std::ofstream(folder + "/" + name) << "partial";
  ASSERT_TRUE(Files::MakeFolder(folder + "/.sub.tmp-" + dead + "-1"));  // a folder stays too
  // A link with a matching name is kept as well, although its target is a regular file.
  fs::create_symlink(folder + "/notes.txt", folder + "/.link.tmp-" + dead + "-1");

  // A writer that ended with its parent and was never reaped, and a running process that only
  // got the id of a writer long gone: neither writes any more.
  pid_t zombie = fork();
  if (zombie == 0) _exit(0);
  ASSERT_GT(zombie, 0);
  pid_t later = fork();
  if (later == 0) {
    // Keeps the child alive, with its id in use, until the kill below.
    pause();
    _exit(0);
  }
  ASSERT_GT(later, 0);
  const std::string zombieFile = ".Preferences.json.tmp-" + std::to_string(zombie) + "-0";
  const std::string reusedFile = ".Preferences.json.tmp-" + std::to_string(later) + "-0";
  const std::string liveFile = ".KRLLocalData.dat.tmp-" + std::to_string(later) + "-1";
  for (const std::string& name : {zombieFile, reusedFile, liveFile})
    std::ofstream(folder + "/" + name) << "partial";
  // The file is now an hour old while the process was started a moment ago, so that process cannot
  // have written it. liveFile bears the same process id but was written after the start, and that
  // difference in time is all that separates the two cases.
  fs::last_write_time(folder + "/" + reusedFile,
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  // The child may take a moment to end. Its state follows the name in brackets in the stat file,
  // so ") Z " marks a zombie. The wait is bounded at 1000 rounds of about a millisecond, so a
  // child that never gets there cannot hang the test.
  for (int i = 0; i < 1000 && fs::exists("/proc/" + std::to_string(zombie) + "/stat"); ++i) {
    std::ifstream stat("/proc/" + std::to_string(zombie) + "/stat");
    std::string line;
    std::getline(stat, line);
    if (line.find(") Z ") != std::string::npos) break;
    usleep(1000);
  }

  DataFolder::Set(folder);
  // Asking for the path opens the folder, and the clean-up must be done by the time it returns.
  // Both children are ended only afterwards, since their states are what it has to judge.
  EXPECT_EQ(DataFolder::Path(), folder);
  kill(later, SIGKILL);
  waitpid(later, nullptr, 0);
  waitpid(zombie, nullptr, 0);
  EXPECT_FALSE(fs::exists(folder + "/" + zombieFile));
  EXPECT_FALSE(fs::exists(folder + "/" + reusedFile));
  // Removing the file proves that it was there and also takes it out of the listing compared
  // below.
  EXPECT_TRUE(fs::remove(folder + "/" + liveFile)) << "a writer still running keeps its file";
  std::vector<std::string> left;
  for (auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
  std::vector<std::string> expected = kept;
  expected.push_back(".sub.tmp-" + dead + "-1");
  expected.push_back(".link.tmp-" + dead + "-1");
  // Directory iteration has no fixed order, so both lists are sorted before they are compared.
  std::sort(left.begin(), left.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
  // The four are the two names in `stale`, the zombie's file and the one with the reused id.
  EXPECT_TRUE(Transcript::Get().Has("log", "removed 4 temporary files left by an interrupted run"));
}

TEST_F(StoreTest, JsonFileInAFilesPlaceThatIsNoFileIsDamagedNotMissing) {
  const std::string path = DataFolder::File("state.json");
  json doc;
  // Missing is reserved for a path where nothing stands at all. Each later step puts something
  // there that is not a regular file, and that must read as Damaged.
  EXPECT_EQ(JsonFile::Read(path, &doc), JsonFile::ReadResult::Missing);
  ASSERT_TRUE(Files::MakeFolder(path));
  EXPECT_EQ(JsonFile::Read(path, &doc), JsonFile::ReadResult::Damaged) << "a folder";
  fs::remove(path);
  // Opening a pipe for reading normally blocks until a writer comes, so a reader that opens the
  // path without care would never return here.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(JsonFile::Read(path, &doc), JsonFile::ReadResult::Damaged) << "a pipe, without a hang";
  fs::remove(path);
  // Following the link finds nothing, so a plain existence check would wrongly call this Missing.
  fs::create_symlink(root_ + "/nowhere", path);
  EXPECT_EQ(JsonFile::Read(path, &doc), JsonFile::ReadResult::Damaged) << "a broken link";
}

TEST_F(StoreTest, TextOfAnyBytesSurvivesJson) {
  const std::string samples[] = {"",
                                 "plain",
                                 "ünï©ødé",
                                 std::string("nul\0inside", 10),
                                 "\xff\xfe bad",
                                 "\xc0\x80 overlong",
                                 "\xed\xa0\x80 surrogate",
                                 "\xf4\x90\x80\x80 too high",
                                 "cut \xe2\x82"};
  for (const std::string& s : samples) {
    // JSON strings must be valid UTF-8, so text of other bytes needs another form; the "hex"
    // objects below show which. The text goes through a full dump and parse, not just through
    // encode and decode, so escaping is covered too.
    nlohmann::json back =
        nlohmann::json::parse(JsonFile::Dump(nlohmann::json::array({JsonFile::EncodeText(s)})));
    EXPECT_EQ(JsonFile::DecodeText(back[0]), s);
  }
  EXPECT_TRUE(JsonFile::IsValidUtf8("€𝄞"));
  EXPECT_FALSE(JsonFile::IsValidUtf8("\xf0\x82\x82\xac"));  // overlong four-byte form
  // Hex needs two digits per byte, so three digits are refused, as are letters beyond f and values
  // that are neither text nor such an object.
  EXPECT_FALSE(JsonFile::DecodeText(nlohmann::json{{"hex", "abc"}}).has_value());
  EXPECT_FALSE(JsonFile::DecodeText(nlohmann::json{{"hex", "zz"}}).has_value());
  EXPECT_FALSE(JsonFile::DecodeText(nlohmann::json(5)).has_value());
}

TEST_F(StoreTest, PreferencesKeepValuesAcrossRuns) {
  Preferences& prefs = Preferences::Get();
  // The shared object outlives each test and may still hold what an earlier one stored; reloading
  // makes it read the new, empty folder.
  prefs.Reload();
  EXPECT_FALSE(prefs.HasKey("selectKey"));
  EXPECT_EQ(prefs.GetString("selectKey", "JoystickButton0"), "JoystickButton0");
  EXPECT_EQ(prefs.GetString("selectKey"), "");

  const std::pair<std::string, std::string> odd[] = {
      {"backKey", "JoystickButton3"},
      {"", "empty key"},
      {"quotes\"and\\slashes", "line\nbreak|pipe\ttab"},
      {std::string("nul\0key", 7), std::string("v\0v", 3)},
      {"\xff\xfe", "\x80 not utf-8"},
      {"empty value", ""},
  };
  for (auto& [k, v] : odd) EXPECT_TRUE(prefs.SetString(k, v));
  EXPECT_TRUE(prefs.SetString("gone", "soon"));
  EXPECT_TRUE(prefs.DeleteKey("gone"));
  // Deleting a key that does not exist counts as success.
  EXPECT_TRUE(prefs.DeleteKey("never there"));

  // A second run: a fresh store reading the same folder.
  Preferences next;
  for (auto& [k, v] : odd) {
    EXPECT_TRUE(next.HasKey(k)) << k;
    // The default differs from all stored values, so a key stored with an empty value is told
    // apart from a lost one.
    EXPECT_EQ(next.GetString(k, "default"), v) << k;
  }
  EXPECT_FALSE(next.HasKey("gone"));
  EXPECT_EQ(CountFiles(DataFolder::Path()), 1);

  EXPECT_TRUE(next.DeleteAll());
  // The entries were deleted through the other object, so the shared one has to read the file
  // again.
  prefs.Reload();
  EXPECT_FALSE(prefs.HasKey("backKey"));
}

TEST_F(StoreTest, PreferencesFollowTheDataFolder) {
  Preferences& prefs = Preferences::Get();
  prefs.SetString("k", "first folder");
  DataFolder::Set(root_ + "/other");
  // There is no Reload here: the store must notice by itself that the folder changed, and must
  // neither show old values nor carry them into the new folder.
  EXPECT_FALSE(prefs.HasKey("k"));
  prefs.SetString("k", "second folder");
  DataFolder::Set(root_ + "/data");
  EXPECT_EQ(prefs.GetString("k"), "first folder");
}

TEST_F(StoreTest, DamagedPreferenceFileReadsAsEmptyAndIsLogged) {
  const std::string damaged[] = {
      "",
      "not json at all",
      "{\"format\":\"krl-preferences\",\"entries\":[[\"a\",\"b\"]",  // cut short
      "[1,2,3]",
      "{\"format\":\"something else\",\"entries\":[]}",
      "{\"format\":\"krl-preferences\",\"entries\":{\"a\":\"b\"}}",
      std::string("\x00\x01\x02", 3),
  };
  int n = 0;
  // The numbering runs on through the loop because all rounds share one folder. The first damaged
  // file is kept as .damaged-1, the second as .damaged-2, and no copy may overwrite an earlier
  // one.
  for (const std::string& content : damaged) {
    SCOPED_TRACE(content);
    Transcript::Get().Clear();
    ASSERT_TRUE(Files::WriteAtomic(Preferences::FilePath(), content));
    Preferences prefs;
    // Some samples do contain an entry for "a", yet nothing may be picked out of a file whose
    // overall form is wrong.
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetString("a", "default"), "default");
    // Kept as it was before anything replaces it: what it held can be had back by hand.
    const std::string kept = Preferences::FilePath() + ".damaged-" + std::to_string(++n);
    EXPECT_TRUE(Transcript::Get().Has("log", "kept it as " + kept));
    // The first sample is empty, so an empty fallback would hide a missing copy; '?' matches none
    // of the samples.
    EXPECT_EQ(ToText(Files::ReadAll(kept).value_or(Bytes{'?'})), content);
    // The store is usable and the next write replaces the damaged file with a good one.
    EXPECT_TRUE(prefs.SetString("a", "fresh"));
    EXPECT_EQ(Preferences().GetString("a"), "fresh");
  }
}

TEST_F(StoreTest, DamagedEntriesAreSkippedAndTheRestKept) {
  ASSERT_TRUE(Files::WriteAtomic(Preferences::FilePath(),
                                 std::string_view(R"({"format":"krl-preferences","version":1,
      "entries":[["good","yes"],["short"],[1,2],["hex",{"hex":"4"}],"x",["also","fine"]]})")));
  Preferences prefs;
  EXPECT_EQ(prefs.GetString("good"), "yes");
  EXPECT_EQ(prefs.GetString("also"), "fine");
  EXPECT_FALSE(prefs.HasKey("short"));
  EXPECT_FALSE(prefs.HasKey("hex"));
  // Damaged are the pair with one element, the pair of numbers, the value with a single hex digit
  // and the bare text. The two good entries around them must still load.
  EXPECT_TRUE(Transcript::Get().Has("log", "4 damaged entries"));
  // The next write drops them: the file as it was is copied aside first, once.
  const Bytes before = *Files::ReadAll(Preferences::FilePath());
  // The copy already exists after loading, before any write could lose the skipped entries.
  EXPECT_EQ(Files::ReadAll(Preferences::FilePath() + ".damaged-1"), before);
  ASSERT_TRUE(prefs.SetString("good", "still"));
  EXPECT_EQ(Files::ReadAll(Preferences::FilePath() + ".damaged-1"), before);
  prefs.Reload();
  // The rewritten file holds only good entries, so reading it again gives no reason for a second
  // copy.
  EXPECT_FALSE(Files::IsTaken(Preferences::FilePath() + ".damaged-2"));
}

TEST_F(StoreTest, PreferenceWriteFailureIsReportedAndRetriedBySave) {
  // The data folder's place is taken by a file: nothing can be written there.
  ASSERT_TRUE(Files::WriteAtomic(root_ + "/blocked", std::string_view("x")));
  DataFolder::Set(root_ + "/blocked");
  Preferences prefs;
  // False tells the caller that the value did not reach the disk; it is still held in memory, and
  // Save tries the write again and reports the same failure.
  EXPECT_FALSE(prefs.SetString("k", "v"));
  EXPECT_EQ(prefs.GetString("k"), "v") << "kept for this run";
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(Transcript::Get().Has("log", "preferences: could not write"));
}

}  // namespace
}  // namespace krl

#include "app/Runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Options.h"
#include "support/KrlProgram.h"

namespace krl::app {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() /
           ("krl-runner-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  std::string File(const std::string& name, const std::string& text = "") const {
    std::ofstream(path / name) << text;
    return (path / name).string();
  }
};

std::string ReadAll(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

int Parse(std::vector<const char*> args, RunOptions& o, std::string* errText = nullptr) {
  args.insert(args.begin(), "krl");
  std::ostringstream out, err;
  auto s = ParseCommandLine(static_cast<int>(args.size()), args.data(), o, out, err);
  if (errText) *errText = err.str();
  return s ? *s : -1;
}

TEST(Runner, BadOptionsStopBeforeTheRunWithStatusTwo) {
  struct Case {
    std::vector<const char*> args;
    std::string message;
  } cases[] = {
      {{"run", "--until", "sometime"}, "expected scene=NAME or time=SECONDS"},
      {{"run", "--until", "time=-1"}, "positive number"},
      {{"run", "--scene", "Atlantis"}, "no such scene"},
      {{"run", "--platform", "ios"}, "platform"},
      {{"run", "--service", "signin=perhaps"}, "--service signin=perhaps"},
      {{"run", "--bogus"}, "bogus"},
      {{"run", "--date", "yesterday"}, "YYYY-MM-DD"},
      {{}, "krl: a command is required; the commands are run and play (krl --help says more)\n"},
      {{"fly"},
       "krl: \"fly\" is not a command; the commands are run and play (krl --help says more)\n"},
  };
  for (auto& c : cases) {
    RunOptions o;
    std::string err;
    EXPECT_EQ(Parse(c.args, o, &err), 2) << c.message;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
  RunOptions o;
  EXPECT_EQ(Parse({"run", "--until", "time=3", "--seed", "7"}, o), -1);
  EXPECT_EQ(o.untilTime, 3.0);
  EXPECT_EQ(o.seed, 7u);
}

TEST(Runner, ValuesOutsideWhatTheGameTakesStopBeforeTheRun) {
  struct Case {
    std::vector<const char*> args;
    std::string message;
  } cases[] = {
      {{"--seed", "-1"}, "--seed -1: expected a whole number from 0 to 18446744073709551615"},
      {{"--seed", "18446744073709551616"}, "--seed 18446744073709551616: expected a whole"},
      {{"--seed", "+3"}, "--seed +3: expected a whole"},
      {{"--seed", "7x"}, "--seed 7x: expected a whole"},
      {{"--after", "-5"}, "--after -5: expected seconds, 0 or more"},
      {{"--after", "nan"}, "--after nan: expected seconds, 0 or more"},
      {{"--after", "inf"}, "--after inf: expected seconds, 0 or more"},
      {{"--player", "Robo"}, "--player Robo: not a robot key"},
      {{"--opponent", "irobot"}, "--opponent irobot: not a robot key"},
      {{"--player", "Buster", "--opponent", "Buster"}, "--opponent Buster: the player's robot"},
      {{"--difficulty", "Insane"}, "--difficulty Insane: expected Easy, Normal or Hard"},
      {{"--screen-height", "0"}, "--screen-height 0: expected pixels from 1 to 3840"},
      {{"--screen-width", "3841"}, "--screen-width 3841: expected pixels from 1 to 3840"},
      {{"--screen-width", "-1920"}, "--screen-width -1920: expected pixels from 1 to 3840"},
      {{"--memory", "0"}, "--memory 0: expected megabytes from 1 to 2147483647"},
      {{"--max-time", "0"}, "--max-time 0: expected seconds above 0"},
      {{"--max-time", "nan"}, "--max-time nan: expected seconds above 0"},
      {{"--until", "time=5", "--max-time", "9"}, "--max-time caps a run that waits for a scene"},
      {{"--date", "2026-02-30 10:00:00"}, "--date 2026-02-30 10:00:00: expected a date"},
      {{"--date", "2025-02-29 10:00:00"}, "--date 2025-02-29 10:00:00: expected a date"},
      {{"--date", "2026-04-31 10:00:00"}, "--date 2026-04-31 10:00:00: expected a date"},
      {{"--seed", ""}, "--seed: expected a value, not an empty text"},
      {{"--until", ""}, "--until: expected a value, not an empty text"},
      {{"--scene", ""}, "--scene: expected a value, not an empty text"},
      {{"--session", ""}, "--session: expected a value, not an empty text"},
      {{"--transcript", ""}, "--transcript: expected a value, not an empty text"},
      {{"--script", ""}, "--script: expected a value, not an empty text"},
      {{"--data-dir", ""}, "--data-dir: expected a value, not an empty text"},
      {{"--player", ""}, "--player: expected a value, not an empty text"},
      {{"--script", "same.krs", "--transcript", "./same.krs"},
       "--transcript ./same.krs: the same file as --script: it would be lost"},
  };
  for (auto& c : cases) {
    c.args.insert(c.args.begin(), "run");
    RunOptions o;
    std::string err;
    EXPECT_EQ(Parse(c.args, o, &err), 2) << c.message;
    EXPECT_NE(err.find("krl: " + c.message), std::string::npos) << err;
  }
  RunOptions o;
  EXPECT_EQ(
      Parse({"run", "--seed", "18446744073709551615", "--until", "scene=MainMenu", "--max-time",
             "600", "--after", "0", "--screen-width", "3840", "--player", "Rhyno", "--opponent",
             "Piret", "--difficulty", "Hard", "--date", "2024-02-29 23:59:59"},
            o),
      -1);
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.untilScene, "MainMenu");
  EXPECT_EQ(o.untilTime, 600.0);
  // Run itself refuses the same values from a caller that skips the command line.
  TempDir d;
  RunOptions bad;
  bad.after = -1;
  bad.dataDir = d.path.string();
  std::ostringstream out, err;
  EXPECT_EQ(app::Run(bad, out, err), 2);
  EXPECT_EQ(err.str(), "krl: --after -1: expected seconds, 0 or more\n");
  EXPECT_EQ(out.str(), "");
}

// Every option that takes a number says what it takes, whatever the value outside it: too large
// (for its type too), too small, not a number, a form the options do not read. Seconds have no
// top but what a double holds.
TEST(Runner, EveryNumericOptionSaysItsRangeForAnyValueOutsideIt) {
  // Past 32 and 64 bits, and a whole number written as a decimal one.
  const std::vector<const char*> wholeRefuses = {
      "99999999999", "-99999999999", "18446744073709551616", "1e9", "1.5", "1e3"};
  const std::vector<const char*> secondsRefuse = {"-99999999999", "-1e-9", "-1e400"};
  // A number that is part of a value (a side of WIDTHxHEIGHT, a service's count) is written
  // between `before` and `after`; "%v" in the message stands for the value after the key's '='.
  const std::string service =
      "service option signin-interactive: unknown value '%v' (expected ok, refuse or refuse:N, N "
      "from 1 to 1000000)";
  const std::string serviceCount =
      "service option signin-interactive: the count of '%v' is out of its range (expected N from "
      "1 to 1000000)";
  struct Option {
    const char* command;
    const char* name;
    std::string expected;
    std::vector<const char*> refused;
    std::vector<const char*> taken;
    std::string before = "", after = "";
    // The message for a whole number outside the range, where it differs from `expected`.
    std::string numberExpected = "";
  } options[] = {
      {"run",
       "--screen-width",
       "expected pixels from 1 to 3840",
       {"0", "3841", "-1"},
       {"1", "3840"}},
      {"run", "--screen-height", "expected pixels from 1 to 3840", {"0", "3841"}, {"1", "3840"}},
      {"run",
       "--memory",
       "expected megabytes from 1 to 2147483647",
       {"0", "2147483648", "-4096"},
       {"1", "2147483647"}},
      {"run", "--session", "expected a training session, 1 to 36", {"0", "37", "-1"}, {"1", "36"}},
      {"run", "--after", "expected seconds, 0 or more", {"-1"}, {"0", "2.5", "1e9", "99999999999"}},
      {"run", "--max-time", "expected seconds above 0", {"0", "-0", "-1"}, {"0.001", "1e9"}},
      {"play", "--max-time", "expected seconds above 0", {"0", "-1"}, {"0.5"}},
      {"play", "--skip-to", "expected seconds, 0 or more", {"-2"}, {"0", "15.5", "1e300"}},
      {"play",
       "--window",
       "expected WIDTHxHEIGHT, each from 1 to 7680 pixels (an 8K display's width)",
       {"0", "7681", "2147483648", "-1"},
       {"1", "7680"},
       "",
       "x1"},
      {"play",
       "--window",
       "expected WIDTHxHEIGHT, each from 1 to 7680 pixels (an 8K display's width)",
       {"0", "7681", "2147483648"},
       {"1", "7680"},
       "1x"},
      {"run",
       "--service",
       service,
       {"0", "1000001", "2147483648", "-1"},
       {"1", "1000000"},
       "signin-interactive=refuse:",
       "",
       serviceCount},
  };
  // Past a double, not numbers, and the forms that are left unread (hexadecimal, blanks, a plus).
  const std::vector<const char*> everyOneRefuses = {"1e999", "abc", "5x", "nan", "inf",
                                                    "0x10",  " 5",  "5 ", "+5"};
  for (const Option& opt : options) {
    const bool seconds = opt.expected.find("seconds") != std::string::npos;
    std::vector<const char*> refused = opt.refused;
    for (const auto* more : {&everyOneRefuses, seconds ? &secondsRefuse : &wholeRefuses})
      refused.insert(refused.end(), more->begin(), more->end());
    // --max-time on a headless run caps a wait for a scene, and --after goes on past it;
    // --session books the training center's session.
    const std::string_view name = opt.name;
    const bool scene =
        std::string_view(opt.command) == "run" && (name == "--max-time" || name == "--after");
    const bool training = name == "--session";
    std::string written;
    auto args = [&](const char* value) {
      written = opt.before + value + opt.after;
      std::vector<const char*> a = {opt.command, opt.name, written.c_str()};
      if (scene) a.insert(a.end(), {"--until", "scene=MainMenu"});
      if (training) a.insert(a.end(), {"--scene", "TrainingCenter"});
      return a;
    };
    for (const char* value : refused) {
      RunOptions o;
      std::string err;
      EXPECT_EQ(Parse(args(value), o, &err), 2) << opt.name << " " << written;
      const std::string_view v = value;
      const bool whole = !v.empty() && v.find_first_not_of("-0123456789") == std::string_view::npos;
      std::string expected =
          whole && !opt.numberExpected.empty() ? opt.numberExpected : opt.expected;
      if (auto at = expected.find("%v"); at != std::string::npos)
        expected.replace(at, 2, written.substr(written.find('=') + 1));
      EXPECT_EQ(err, std::string("krl: ") + opt.name + " " + written + ": " + expected + "\n");
    }
    for (const char* value : opt.taken) {
      RunOptions o;
      std::string err;
      EXPECT_EQ(Parse(args(value), o, &err), -1) << opt.name << " " << written << ": " << err;
    }
  }
  // A numeric option added to the options' table is added here too.
  for (const NumericOption& n : NumericOptions()) {
    bool listed = false;
    for (const Option& opt : options) listed = listed || n.name == opt.name;
    EXPECT_TRUE(listed) << n.name;
  }
  RunOptions o;
  ASSERT_EQ(Parse({"run", "--screen-width", "3840", "--screen-height", "1", "--memory",
                   "2147483647", "--session", "36", "--scene", "TrainingCenter", "--after", "2.5",
                   "--until", "scene=MainMenu", "--max-time", "0.25"},
                  o),
            -1);
  EXPECT_EQ(o.screenWidth, 3840);
  EXPECT_EQ(o.screenHeight, 1);
  EXPECT_EQ(o.memoryMB, 2147483647);
  EXPECT_EQ(o.session, 36);
  EXPECT_EQ(o.after, 2.5);
  EXPECT_EQ(o.untilTime, 0.25);
}

TEST(Runner, MaxTimeIsInTheHelp) {
  RunOptions o;
  std::vector<const char*> args = {"krl", "run", "--help"};
  std::ostringstream out, err;
  EXPECT_EQ(ParseCommandLine(3, args.data(), o, out, err), 0);
  EXPECT_NE(out.str().find("--max-time"), std::string::npos) << out.str();
}

// What the run cannot do, it says on standard error, and the exit status is not 0.
TEST(Runner, FailuresOfTheRunAreSaidAndEndInAFailingStatus) {
  TempDir d;
  const std::string file = d.File("a-file", "x");
  struct Folder {
    std::string path;
    std::string message;
  } folders[] = {
      {file, "krl: data folder " + file + ": cannot be created: "},
      {file + "/below", "krl: data folder " + file + "/below: cannot be created: "},
      {(d.path / std::string(300, 'n')).string(), ": cannot be created: File name too long"},
  };
  for (const auto& f : folders) {
    RunOptions o;
    o.untilTime = 1;
    o.dataDir = f.path;
    std::ostringstream out, err;
    EXPECT_EQ(app::Run(o, out, err), 2) << f.path;
    EXPECT_NE(err.str().find(f.message), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
  }
  if (geteuid() != 0) {  // permissions do not hold back the superuser
    fs::path locked = d.path / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    RunOptions o;
    o.dataDir = locked.string();
    std::ostringstream out, err;
    EXPECT_EQ(app::Run(o, out, err), 2);
    EXPECT_NE(err.str().find("cannot be written: Permission denied"), std::string::npos)
        << err.str();
    fs::permissions(locked, fs::perms::owner_all);
  }

  // A scene that never loads within the cap.
  {
    RunOptions o;
    o.untilScene = "MainMenu";
    o.untilTime = 2;
    o.dataDir = (d.path / "data").string();
    std::ostringstream out, err;
    EXPECT_EQ(app::Run(o, out, err), 1);
    EXPECT_EQ(err.str(),
              "krl: --until scene=MainMenu: not reached in 2.000 s of real time (--max-time "
              "SECONDS waits longer)\n");
  }
  // A transcript that cannot be written, on standard output or in its file.
  {
    RunOptions o;
    o.untilTime = 1;
    o.dataDir = (d.path / "data").string();
    std::ostream broken(nullptr);  // every write fails
    std::ostringstream err;
    EXPECT_EQ(app::Run(o, broken, err), 1);
    EXPECT_EQ(err.str(), "krl: the transcript cannot be written to standard output\n");
  }
  if (fs::exists("/dev/full")) {
    RunOptions o;
    o.untilTime = 1;
    o.quiet = true;
    o.dataDir = (d.path / "data").string();
    o.transcriptFile = "/dev/full";
    std::ostringstream out, err;
    EXPECT_EQ(app::Run(o, out, err), 1);
    EXPECT_EQ(err.str(),
              "krl: --transcript /dev/full: cannot be written: No space left on device\n");
  }
}

TEST(Runner, BadScriptLineNamesFileLineAndReason) {
  TempDir d;
  RunOptions o;
  o.script = d.File("bad.krs", "# fine\n0.5 press select\n1.0 jump high\n");
  o.dataDir = d.path.string();
  std::ostringstream out, err;
  EXPECT_EQ(app::Run(o, out, err), 2);
  EXPECT_NE(err.str().find("bad.krs:3:"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");  // nothing ran
}

TEST(Runner, AFileOfBadLinesIsShownByItsFirstTwentyAndACount) {
  TempDir d;
  std::string text;
  for (int i = 0; i < 25000; ++i) text += "what is this\n";
  RunOptions o;
  o.script = d.File("long.krs", text);
  o.dataDir = d.path.string();
  std::ostringstream out, err;
  EXPECT_EQ(app::Run(o, out, err), 2);
  const std::string shown = err.str();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 21);
  EXPECT_NE(shown.find("long.krs:20: bad time 'what'"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("long.krs:21:"), std::string::npos);
  EXPECT_NE(shown.find("krl: " + o.script + ": 24980 more bad lines not shown\n"),
            std::string::npos)
      << shown;
}

TEST(Runner, TextTypedByAScriptReachesTheReadableTranscriptWithItsControlsEscaped) {
  TempDir d;
  RunOptions o;
  o.script = d.File("typed.krs",
                    "0.5 type a\x01"
                    "b\x1b[31m\x07\xc2\x9b\xff\x7f\xc3\xa9!\n");
  o.dataDir = (d.path / "data").string();
  o.untilTime = 1;
  std::ostringstream out, err;
  EXPECT_EQ(app::Run(o, out, err), 0) << err.str();
  const std::string shown = out.str();
  EXPECT_NE(shown.find("input: type a\\x01b\\x1b[31m\\x07\\xc2\\x9b\\xff\\x7f\xc3\xa9!\n"),
            std::string::npos)
      << shown;
  for (char c : shown)
    EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n') << static_cast<int>(c);
}

// A script's wait ends at the frame that writes its line (the portal's panel comes in at frame
// 61), and one that runs out says so; the actions after each follow at once.
TEST(Runner, AScriptWaitsForATranscriptLine) {
  TempDir d;
  RunOptions o;
  o.script = d.File("wait.krs",
                    "0.5 wait \"clip: Portal PortalIn\" 10\n0.5 type x\n"
                    "0.5 wait \"clip: Nothing\" 1\n0.5 type y\n");
  o.dataDir = (d.path / "data").string();
  o.untilTime = 4;
  std::ostringstream out, err;
  EXPECT_EQ(app::Run(o, out, err), 0) << err.str();
  const std::string shown = out.str();
  for (const char* line :
       {"[61 2.033s 2.033s] clip: Portal PortalIn\n", "[62 2.067s 2.067s] input: type x\n",
        "[62 2.067s 2.067s] input: wait \"clip: Nothing\" 1\n",
        "[91 3.033s 3.033s] problem: ", "[91 3.033s 3.033s] input: type y\n"})
    EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
}

TEST(Runner, AnEndlessScriptIsABadScript) {
  if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
  TempDir d;
  RunOptions o;
  o.script = "/dev/zero";
  o.dataDir = d.path.string();
  std::ostringstream out, err;
  EXPECT_EQ(app::Run(o, out, err), 2);
  EXPECT_EQ(err.str(), "krl: /dev/zero: is larger than 32 MiB: not an input script\n");
  EXPECT_EQ(out.str(), "");
}

std::string KrlProgram() { return test::KrlProgramPath(); }

// Both transcripts reach their files line by line as the run goes: a run killed part way keeps
// every line written before the kill.
TEST(Runner, TranscriptLinesReachTheirFilesAsTheRunGoes) {
  const std::string krl = KrlProgram();
  ASSERT_TRUE(fs::exists(krl)) << krl;
  TempDir d;
  const std::string printed = (d.path / "out.txt").string();
  const std::string json = (d.path / "run.jsonl").string();
  const std::string data = (d.path / "data").string();
  // Long enough that it never ends by itself while the test looks.
  std::vector<std::string> args = {krl,          "run", "--until",      "time=10000000",
                                   "--data-dir", data,  "--transcript", json};
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int fd = open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, 1) < 0) _exit(127);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The first lines are written before the first frame; wait for them, then kill the run.
  auto has = [](const std::string& file, const std::string& text) {
    return ReadAll(file).find(text) != std::string::npos;
  };
  bool seen = false;
  for (int i = 0; i < 300 && !seen; ++i) {
    seen = has(printed, "scene: loaded StartUp") && has(json, "\"loaded StartUp\"");
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the run ended by itself, status " << status;
  EXPECT_TRUE(seen) << "printed:\n" << ReadAll(printed) << "\njson:\n" << ReadAll(json);
  const std::string text = ReadAll(printed);
  EXPECT_EQ(text.rfind("[0 0.000s 0.000s] run: seed 1, platform desktop", 0), 0u) << text;
  EXPECT_EQ(ReadAll(json).rfind("{\"frame\":0,", 0), 0u);
}

// A repeat whose pass is shorter than a frame would play millions of passes a frame, so that
// not even --max-time ends the run: the script is refused before anything runs. The run is a
// program of its own, so that a run that hangs fails this test instead of hanging the suite.
TEST(Runner, AScriptWhosePassIsShorterThanAFrameIsRefusedNotPlayed) {
  ASSERT_TRUE(fs::exists(KrlProgram())) << KrlProgram();
  TempDir d;
  const std::string script =
      d.File("pico.krs", "1.0 repeat \"never\" 5\n1.0 tap select\n1.000000000001 end\n");
  const test::ProgramRun run =
      test::RunProgram(KrlProgram(),
                       {"run", "--quiet", "--data-dir", (d.path / "data").string(), "--max-time",
                        "3", "--script", script},
                       d.path.string(), {}, std::chrono::seconds(30));
  ASSERT_TRUE(run.status.has_value()) << "still running after 30 s";
  EXPECT_EQ(*run.status, 2);
  EXPECT_EQ(run.err, "krl: " + script +
                         ":3: an end less than a frame (1/30 s) after its repeat: a pass "
                         "must last a frame or more\n");
  EXPECT_EQ(run.out, "");
}

// Outputs never land on the data folder's files, and a link (symbolic or hard) or a read-only
// file is refused for both kinds alike: the run stops before it starts and the file is as it was.
TEST(Runner, OutputsOntoTheGamesFilesALinkOrAReadOnlyFileAreRefused) {
  TempDir d;
  const fs::path data = d.path / "data";
  const std::vector<std::string> own = {"services/saves/KRL_Player1.1.bin",
                                        "services/game-services.json",
                                        "Preferences.json",
                                        "KRLLocalData.dat",
                                        "owed-credits.txt",
                                        "services/saves/KRL_Player1.2.bin"};  // not there yet
  fs::create_directories(data / "services/saves");
  for (std::size_t i = 0; i + 1 < own.size(); ++i) std::ofstream(data / own[i]) << "keep " << i;
  const std::string readOnly = d.File("read-only.txt", "keep ro");
  fs::permissions(readOnly, fs::perms::owner_read);
  const std::string target = d.File("target.txt", "keep target");
  const std::string link = (d.path / "link.txt").string();
  fs::create_symlink(target, link);
  const std::string linkIn = (d.path / "into-data.txt").string();
  fs::create_symlink(data / own[0], linkIn);
  const std::string hardIn = (d.path / "hard-into-data.txt").string();
  fs::create_hard_link(data / own[0], hardIn);

  struct Row {
    std::string file;
    std::string why;
  };
  std::vector<Row> rows;
  const std::string inside = "inside the data folder " + data.string();
  for (const std::string& f : own) rows.push_back({(data / f).string(), inside});
  rows.push_back({(data / "services/../Preferences.json").string(), inside});
  rows.push_back({linkIn, inside});
  rows.push_back({link, "is a symbolic link, not a file"});
  rows.push_back({readOnly, "is read-only"});  // for the superuser too
  rows.push_back({hardIn, "has more than one name (a hard link), not a file of its own"});
  for (const Row& r : rows) {
    const std::string before = ReadAll(r.file);
    for (const char* option : {"--transcript", "--screenshot"}) {
      SCOPED_TRACE(std::string(option) + " " + r.file);
      std::vector<const char*> args = {"run", "--until", "time=1", "--data-dir", data.c_str()};
      if (std::string(option) == "--screenshot") args.push_back("--screenshot");
      if (std::string(option) == "--screenshot") args.push_back("0.5");
      if (std::string(option) == "--transcript") args.push_back("--transcript");
      args.push_back(r.file.c_str());
      RunOptions o;
      std::string err;
      EXPECT_EQ(Parse(args, o, &err), 2);
      EXPECT_EQ(err.rfind("krl: " + std::string(option) + " " + r.file + ": " + r.why, 0), 0u)
          << err;
      EXPECT_EQ(ReadAll(r.file), before);
    }
  }
  EXPECT_FALSE(fs::exists(data / own.back()));
  EXPECT_EQ(ReadAll(target), "keep target");

  // A transcript may still go to a terminal or a pipe, named directly or through a link.
  for (const char* stream : {"/dev/null", "/dev/stdout"}) {
    SCOPED_TRACE(stream);
    RunOptions o;
    o.untilTime = 0.1;
    o.dataDir = data.string();
    o.transcriptFile = stream;
    o.quiet = true;
    std::ostringstream out, err;
    EXPECT_EQ(app::Run(o, out, err), 0) << err.str();
  }
}

// Past a file-size limit a write fails and the run says so; the limit's signal never ends it.
TEST(Runner, AWritePastTheFileSizeLimitIsReportedNotFatal) {
  const std::string krl = KrlProgram();
  ASSERT_TRUE(fs::exists(krl)) << krl;
  TempDir d;
  const std::string json = (d.path / "run.jsonl").string();
  const std::string errors = (d.path / "err.txt").string();
  // A first start: its transcript passes the limit at about 8 s, and its saves meet it too.
  const std::string script = std::string(KRL_SOURCE_DIR) + "/scripts/default.krs";
  const std::string data = (d.path / "data").string();
  std::vector<std::string> args = {krl,       "run",          "--script", script,
                                   "--until", "time=14",      "--quiet",  "--data-dir",
                                   data,      "--transcript", json};
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, 2) < 0) _exit(127);
    signal(SIGXFSZ, SIG_DFL);
    struct rlimit small = {4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(127);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(ReadAll(errors).find("--transcript " + json + ": cannot be written: File too large"),
            std::string::npos)
      << ReadAll(errors);
}

// Two runs on one data folder would each write over the other's saves: the second is refused
// before it touches anything, and what the first saved stays whole.
TEST(Runner, ASecondRunOnTheSameDataFolderIsRefused) {
  const std::string krl = KrlProgram();
  ASSERT_TRUE(fs::exists(krl)) << krl;
  TempDir d;
  const std::string data = (d.path / "data").string();
  const std::string printed = (d.path / "first.txt").string();
  const std::string script = std::string(KRL_SOURCE_DIR) + "/scripts/default.krs";
  // A first start that saves its career, then stays in the main menu until it is stopped.
  std::vector<std::string> args = {krl,       "run",          "--script",   script,
                                   "--until", "time=1000000", "--data-dir", data};
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int fd = open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, 1) < 0) _exit(127);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  bool saved = false;
  for (int i = 0; i < 600 && !saved; ++i) {
    saved = ReadAll(printed).find("saved-games commit KRL_Player1: Success") != std::string::npos;
    if (!saved) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(saved) << ReadAll(printed);
  RunOptions o;
  o.untilTime = 30;
  o.dataDir = data;
  // The refused run leaves the transcript of the run before it as it was.
  o.transcriptFile = (d.path / "earlier.jsonl").string();
  std::ofstream(o.transcriptFile) << "an earlier run\n";
  std::ostringstream out, err;
  EXPECT_EQ(app::Run(o, out, err), 2);
  EXPECT_EQ(ReadAll(o.transcriptFile), "an earlier run\n");
  EXPECT_EQ(err.str(), "krl: data folder " + data +
                           ": is in use by another run of the game (one run at a time may use "
                           "it; --data-dir DIR chooses another)\n");
  EXPECT_EQ(out.str(), "");
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the first run ended by itself, status " << status;

  // The lock went with the process: the next run may use the folder and reads the career whole.
  RunOptions next;
  next.untilTime = 12;
  next.dataDir = data;
  std::ostringstream out2, err2;
  EXPECT_EQ(app::Run(next, out2, err2), 0) << err2.str();
  const std::string text = out2.str();
  EXPECT_NE(text.find("saved-games read KRL_Player1: Success, "), std::string::npos) << text;
  EXPECT_EQ(text.find("saved-games read KRL_Player1: Success, 0 bytes"), std::string::npos) << text;
  EXPECT_EQ(text.find("damaged"), std::string::npos) << text;
}

// A data folder whose own folders cannot take the saves stops the run before it starts, as one
// that cannot be written does: said, exit status 2, and nothing in it touched. Run as the
// program, so that what reaches the terminal is what is checked.
TEST(Runner, ADataFolderWhosePartsCannotBeWrittenStopsTheRun) {
  ASSERT_TRUE(fs::exists(KrlProgram())) << KrlProgram();
  TempDir d;
  const std::string script = std::string(KRL_SOURCE_DIR) + "/scripts/default.krs";
  struct Case {
    const char* what;
    const char* part;  // what stands in a folder's or a file's place
    const char* why;
    void (*make)(const fs::path& data);
  } cases[] = {
      {"services a plain file", "services", " is not a folder",
       [](const fs::path& data) { std::ofstream(data / "services") << "keep"; }},
      {"the saves a plain file", "services/saves", " is not a folder",
       [](const fs::path& data) {
         fs::create_directories(data / "services");
         std::ofstream(data / "services/saves") << "keep";
       }},
      {"services a link to nothing", "services", " is not a folder",
       [](const fs::path& data) { fs::create_symlink(data / "gone", data / "services"); }},
  };
  // Every file the game keeps, each with a folder standing in its place.
  const char* const files[] = {
      "Preferences.json",
      "KRLLocalData.dat",
      "KRLData.Agreement.dat",
      "owed-credits.txt",
      "services/game-services.json",
      "services/purchases.json",
      "services/permissions.json",
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (const char* f : files)
    all.push_back({f, f, " is a folder where the game keeps a file", nullptr});
  for (const Case& c : all) {
    SCOPED_TRACE(c.what);
    const fs::path data = d.path / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    if (c.make) {
      c.make(data);
    } else {
      fs::create_directories(data / c.part);
    }
    std::vector<fs::path> before;
    for (const auto& e : fs::recursive_directory_iterator(data)) before.push_back(e.path());
    // The transcript of the run before stays as it was: the refused run never starts.
    const std::string earlier = (d.path / "earlier.jsonl").string();
    std::ofstream(earlier) << "an earlier run\n";
    const test::ProgramRun run =
        test::RunProgram(KrlProgram(),
                         {"run", "--script", script, "--until", "time=20", "--data-dir",
                          data.string(), "--transcript", earlier},
                         d.path.string(), {}, std::chrono::seconds(60));
    ASSERT_TRUE(run.status.has_value()) << "still running after 60 s";
    EXPECT_EQ(*run.status, 2);
    EXPECT_EQ(ReadAll(earlier), "an earlier run\n");
    EXPECT_EQ(run.err,
              "krl: data folder " + data.string() + ": " + (data / c.part).string() + c.why + "\n");
    EXPECT_EQ(run.out, "");
    std::vector<fs::path> after;
    for (const auto& e : fs::recursive_directory_iterator(data)) after.push_back(e.path());
    EXPECT_EQ(after, before);
    if (fs::is_regular_file(data / c.part)) {
      EXPECT_EQ(ReadAll((data / c.part).string()), "keep");
    }
  }
  // Folders that are missing are made when first written to: the run goes on and saves.
  const fs::path data = d.path / "fresh";
  fs::create_directories(data);
  const test::ProgramRun run = test::RunProgram(
      KrlProgram(), {"run", "--script", script, "--until", "time=20", "--data-dir", data.string()},
      d.path.string(), {}, std::chrono::seconds(60));
  ASSERT_TRUE(run.status.has_value()) << "still running after 60 s";
  EXPECT_EQ(*run.status, 0) << run.err;
  EXPECT_NE(run.out.find("saved-games commit KRL_Player1: Success"), std::string::npos);
}

// A word that is not a command is named, and so are the commands there are.
TEST(Runner, AnUnknownCommandIsNamedWithTheCommandsThereAre) {
  ASSERT_TRUE(fs::exists(KrlProgram())) << KrlProgram();
  TempDir d;
  const std::string tail = "; the commands are run and play (krl --help says more)\n";
  struct Case {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{"fly"}, "krl: \"fly\" is not a command" + tail},
      {{"Run", "--until", "time=1"}, "krl: \"Run\" is not a command" + tail},
      {{}, "krl: a command is required" + tail},
      {{"--seed", "3", "run"}, "krl: --seed: the command comes before its options" + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    const test::ProgramRun run =
        test::RunProgram(KrlProgram(), c.args, d.path.string(), {}, std::chrono::seconds(30));
    ASSERT_TRUE(run.status.has_value()) << "still running after 30 s";
    EXPECT_EQ(*run.status, 2);
    EXPECT_EQ(run.err, c.said);
    EXPECT_EQ(run.out, "");
  }
}

// A first start on a folder whose consent file is damaged asks again, and the agreement it
// writes replaces nothing: the damaged file is kept beside it as it was.
TEST(Runner, ADamagedConsentFileIsKeptAsideWhenTheAgreementIsWritten) {
  TempDir d;
  const fs::path data = d.path / "data";
  fs::create_directories(data);
  std::string noise;
  for (int i = 0; i < 138; ++i) noise += static_cast<char>((i * 89 + 7) % 256);
  std::ofstream(data / "KRLData.Agreement.dat", std::ios::binary) << noise;
  RunOptions o;
  o.script = std::string(KRL_SOURCE_DIR) + "/scripts/default.krs";
  o.untilTime = 6;
  o.dataDir = data.string();
  std::ostringstream out, err;
  ASSERT_EQ(app::Run(o, out, err), 0) << err.str();
  const std::string consent = (data / "KRLData.Agreement.dat").string();
  EXPECT_NE(out.str().find("log: consent: " + consent + " cannot be read; kept it as " + consent +
                           ".damaged-1; asking again"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("save: consent FVAbVGf9"), std::string::npos) << out.str();
  EXPECT_EQ(ReadAll(consent + ".damaged-1"), noise);
  EXPECT_NE(ReadAll(consent).find("FVAbVGf9"), std::string::npos);
}

TEST(Runner, SameSeedScriptAndDataGiveTheSameTranscript) {
  TempDir d;
  std::string script =
      d.File("s.krs", "0.1 press select\n0.5 release select\n1.0 axis Horizontal 1\n");
  auto runOnce = [&](const std::string& name) {
    fs::remove_all(d.path / "data");
    RunOptions o;
    o.script = script;
    o.untilTime = 3;
    o.seed = 42;
    o.date = "2026-12-18 14:05:09";
    o.dataDir = (d.path / "data").string();
    o.transcriptFile = (d.path / name).string();
    std::ostringstream out, err;
    EXPECT_EQ(app::Run(o, out, err), 0) << err.str();
    return std::make_pair(out.str(), ReadAll(o.transcriptFile));
  };
  auto a = runOnce("a.jsonl");
  auto b = runOnce("b.jsonl");
  EXPECT_FALSE(a.second.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a.first.find("stop: reached time 3.000 s after 90 frames"), std::string::npos)
      << a.first;
}

}  // namespace
}  // namespace krl::app

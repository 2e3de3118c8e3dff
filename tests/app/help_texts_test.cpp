// What a person at a terminal reads of `krl`: its help and its messages for options it refuses,
// each from the real program in a child process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/KrlProgram.h"
#include "support/TempFolder.h"

namespace krl::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRobotKeys =
    "Purple, White, iRobot, Blue, Buster, Sonic, Soman, Shawo, Piret, Rebel, Rhyno";
// What every display variable names: with none of them the window has nothing to open on.
const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                                             "SDL_VIDEODRIVER"};

// "{tmp}" in an argument or an expected text stands for the test's own folder.
std::string Filled(std::string text, const std::string& tmp) {
  for (std::size_t at; (at = text.find("{tmp}")) != std::string::npos;) text.replace(at, 5, tmp);
  return text;
}

// Each help shows the script format, and the window's help the window's keys, as the options
// that name them say ("format below").
TEST(HelpTexts, EachHelpShowsWhatItsOptionsPointTo) {
  TempFolder tmp;
  ASSERT_TRUE(tmp.Create("krl-help"));
  const std::vector<std::string> script = {
      "Input scripts (--script FILE): one action a line",
      "  press NAME | release NAME | hold NAME SECONDS | tap NAME | tap OBJECT",
      "  wait \"LINE\" SECONDS",
      "A bad line stops the run before it starts (exit status 2).",
  };
  const std::vector<std::string> keys = {
      "Keys in the window:",
      "  Z       JoystickButton0  select: punch, confirm\n",
      "  X       JoystickButton1  back: grab\n",
      "  C       JoystickButton2  reverse: block, reversal, get-up\n",
      "  Escape  JoystickButton7  pause: the pause menu\n",
      "The main menu also takes Return for select and Tab for back.",
      "Tab, Shift+Tab and the\narrows move the focus",
  };
  const std::vector<std::string> robots = {
      std::string("next match (") + kRobotKeys + ")",
      std::string("opponent's robot (") + kRobotKeys + ")",
  };
  struct Row {
    std::vector<std::string> args;
    bool script, keys;
    std::vector<std::string> more;
  } rows[] = {
      {{"--help"}, true, true, {"--after", "--skip-to", "--window"}},
      {{"run", "--help"},
       true,
       false,
       {"loaded (only with it)", "books for --scene TrainingCenter (only with it)",
        "each side 1 to 3840"}},
      {{"play", "--help"},
       true,
       true,
       {"each side 1 to 7680 (an 8K display's width; default 1280x720)"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args[0] + (row.args.size() > 1 ? " " + row.args[1] : ""));
    const ProgramRun r = RunProgram(KrlProgramPath(), row.args, tmp.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> wanted = robots;
    if (row.script) wanted.insert(wanted.end(), script.begin(), script.end());
    if (row.keys) wanted.insert(wanted.end(), keys.begin(), keys.end());
    wanted.insert(wanted.end(), row.more.begin(), row.more.end());
    for (const std::string& w : wanted) EXPECT_NE(r.out.find(w), std::string::npos) << w;
    if (!row.keys) {
      EXPECT_EQ(r.out.find("Keys in the window"), std::string::npos);
    }
  }
}

// Every refused option stops the program with status 2 and one line that says what it takes,
// before anything is run.
TEST(HelpTexts, RefusedOptionsSayWhatTheyTake) {
  TempFolder tmp;
  ASSERT_TRUE(tmp.Create("krl-refused"));
  fs::create_symlink(tmp.path() + "/nowhere", tmp.path() + "/dangling");
  struct Row {
    std::vector<std::string> args;
    std::string err;  // the whole of what the program says
  } rows[] = {
      {{"run", "--player", "Nope"},
       std::string("krl: --player Nope: not a robot key (") + kRobotKeys +
           "; letter case counts)\n"},
      {{"play", "--opponent", "buster"},
       std::string("krl: --opponent buster: not a robot key (") + kRobotKeys +
           "; letter case counts)\n"},
      {{"run", "--after", "5"},
       "krl: --after 5: --after keeps a run going past the scene of --until scene=NAME, and "
       "needs one\n"},
      {{"run", "--after", "0", "--until", "time=3"},
       "krl: --after 0: --after keeps a run going past the scene of --until scene=NAME, and "
       "needs one\n"},
      {{"run", "--session", "5"},
       "krl: --session 5: --session books the session that --scene TrainingCenter starts, and "
       "needs it\n"},
      {{"play", "--session", "5", "--scene", "TorontoStage"},
       "krl: --session 5: --session books the session that --scene TrainingCenter starts, and "
       "needs it\n"},
      {{"run", "--screenshot", "1", "{tmp}/a.png", "--screenshot-size", "4000x100"},
       "krl: --screenshot-size 4000x100: expected WIDTHxHEIGHT, each from 1 to 3840 pixels (the "
       "largest screen the game is drawn for)\n"},
      {{"play", "--window", "9000x10"},
       "krl: --window 9000x10: expected WIDTHxHEIGHT, each from 1 to 7680 pixels (an 8K "
       "display's width)\n"},
      {{"run", "--service", "latency=0"},
       "krl: --service latency=0: service option latency: 0 is out of its range (expected a "
       "whole number of frames from 1 to 100000)\n"},
      {{"run", "--service", "latency=soon"},
       "krl: --service latency=soon: service option latency: unknown value 'soon' (expected a "
       "whole number of frames from 1 to 100000)\n"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args;
    for (const std::string& a : row.args) args.push_back(Filled(a, tmp.path()));
    args.insert(args.end(), {"--data-dir", tmp.path() + "/data"});
    SCOPED_TRACE(args[1] + " " + args[2]);
    const ProgramRun r = RunProgram(KrlProgramPath(), args, tmp.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, Filled(row.err, tmp.path()));
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(fs::exists(tmp.path() + "/data")) << "nothing ran";

  // A data folder that is a link to nothing is named as such.
  const ProgramRun r =
      RunProgram(KrlProgramPath(),
                 {"run", "--until", "time=1", "--data-dir", tmp.path() + "/dangling"}, tmp.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "krl: data folder " + tmp.path() + "/dangling: is a symbolic link to " +
                       tmp.path() + "/nowhere, which does not exist\n");
  EXPECT_FALSE(fs::exists(tmp.path() + "/nowhere"));
}

// The run's first line names the platform the run plays, whichever option chose it.
TEST(HelpTexts, TheFirstLineNamesThePlatformPlayed) {
  TempFolder tmp;
  ASSERT_TRUE(tmp.Create("krl-platform"));
  struct Row {
    std::vector<std::string> args;
    const char* platform;
  } rows[] = {
      {{}, "desktop"},
      {{"--platform", "android"}, "android"},
      {{"--service", "platform=android"}, "android"},
      {{"--platform", "android", "--service", "platform=desktop"}, "desktop"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args = {"run", "--until", "time=0.1", "--data-dir",
                                     tmp.path() + "/data"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    SCOPED_TRACE(row.platform);
    const ProgramRun r = RunProgram(KrlProgramPath(), args, tmp.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind(std::string("[0 0.000s 0.000s] run: seed 1, platform ") + row.platform +
                              ", screen 1920x1080\n",
                          0),
              0u)
        << r.out;
  }
}

// Without a display the window's program says so in its own words alone, and a run refused
// for it leaves the transcript of the run before it as it was. The headless program without
// the window's program beside it says how to build it.
TEST(HelpTexts, AWindowThatCannotBeHadIsSaidAndChangesNothing) {
  TempFolder tmp;
  ASSERT_TRUE(tmp.Create("krl-no-window"));
  const fs::path krl = KrlProgramPath();
  if (!fs::exists(krl.parent_path() / "krl-play"))
    GTEST_SKIP() << "this build has no window program (no SDL2)";
  const std::string transcript = tmp.path() + "/earlier.jsonl";
  std::ofstream(transcript) << "an earlier run\n";
  const ProgramRun r = RunProgram(
      krl,
      {"play", "--max-time", "1", "--data-dir", tmp.path() + "/data", "--transcript", transcript},
      tmp.path(), kNoDisplay);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "krl: no display found (is DISPLAY or WAYLAND_DISPLAY set?)\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadAll(transcript), "an earlier run\n");

  // The headless program alone, in a folder without the window's.
  const fs::path alone = fs::path(tmp.path()) / "alone";
  fs::create_directories(alone);
  fs::copy_file(krl, alone / "krl");
  const ProgramRun a =
      RunProgram((alone / "krl").string(),
                 {"play", "--max-time", "1", "--data-dir", tmp.path() + "/data"}, tmp.path());
  EXPECT_EQ(a.status, 2);
  EXPECT_EQ(a.err, "krl: " + (alone / "krl-play").string() +
                       " cannot be started: No such file or directory (it holds the window: make "
                       "play builds it)\n");
}

}  // namespace
}  // namespace krl::test

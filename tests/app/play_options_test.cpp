// `krl play`'s own options, read without opening a window.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"

namespace krl::app {
namespace {

// Puts the program name in front, so `args` starts at the command itself. ParseCommandLine yields
// an exit status only when the program should stop there; -1 stands for no status, meaning the
// options were taken, and cannot be confused with 0 or 2. `errText` may be null; what goes to
// `out` is dropped.
int Parse(std::vector<const char*> args, RunOptions& o, std::string* errText = nullptr) {
  args.insert(args.begin(), "krl");
  std::ostringstream out, err;
  auto s = ParseCommandLine(static_cast<int>(args.size()), args.data(), o, out, err);
  if (errText) *errText = err.str();
  return s ? *s : -1;
}

TEST(PlayOptions, AWindowPlaysUntilClosedUnlessGivenATime) {
  RunOptions o;
  ASSERT_EQ(Parse({"play", "--scene", "TorontoStage", "--seed", "9", "--script", "x.krs"}, o), -1);
  EXPECT_TRUE(o.play);
  // Infinity equals itself, so a plain comparison is enough to show that no time limit was set.
  EXPECT_EQ(o.untilTime, INFINITY);
  EXPECT_EQ(o.windowWidth, 1280);
  EXPECT_EQ(o.windowHeight, 720);
  EXPECT_TRUE(o.windowShots.empty());
  EXPECT_EQ(o.scene, "TorontoStage");
  EXPECT_EQ(o.seed, 9u);

  // A new RunOptions for each command line, so that nothing left by the parse before can pass for
  // a default, such as the `skipTo` of 0 checked below.
  RunOptions t;
  ASSERT_EQ(Parse({"play", "--max-time", "9", "--window", "800x450", "--screenshot", "8.5",
                   "shot.png", "--screenshot", "2", "early.png"},
                  t),
            -1);
  EXPECT_EQ(t.untilTime, 9.0);
  EXPECT_EQ(t.windowWidth, 800);
  EXPECT_EQ(t.windowHeight, 450);
  ASSERT_EQ(t.windowShots.size(), 2u);
  // The shots keep the order of the command line, not of their times: 8.5 s stays ahead of 2 s.
  EXPECT_EQ(t.windowShots[0].at, 8.5);
  EXPECT_EQ(t.windowShots[0].file, "shot.png");
  EXPECT_EQ(t.windowShots[1].at, 2.0);
  EXPECT_EQ(t.windowShots[1].file, "early.png");
  EXPECT_EQ(t.skipTo, 0.0);
  RunOptions k;
  ASSERT_EQ(Parse({"play", "--skip-to", "15.5"}, k), -1);
  EXPECT_EQ(k.skipTo, 15.5);

  // The headless run keeps its own limit.
  RunOptions r;
  ASSERT_EQ(Parse({"run"}, r), -1);
  EXPECT_FALSE(r.play);
  EXPECT_EQ(r.untilTime, 60.0);
}

TEST(PlayOptions, BadValuesStopBeforeAnyWindowOpens) {
  // Each `message` is searched for inside the error text, so it may be cut short: the 1280x9000
  // row stops at "each from 1", and a row with just an option's name leaves the wording open.
  struct Case {
    std::vector<const char*> args;
    std::string message;
  } cases[] = {
      {{"--window", "1280"}, "krl: --window 1280: expected WIDTHxHEIGHT"},
      {{"--window", "1280x"}, "krl: --window 1280x: expected WIDTHxHEIGHT"},
      {{"--window", "-1x720"}, "krl: --window -1x720: expected WIDTHxHEIGHT"},
      {{"--window", "0x720"}, "krl: --window 0x720: expected WIDTHxHEIGHT, each from 1 to 7680"},
      {{"--window", "1280x9000"}, "krl: --window 1280x9000: expected WIDTHxHEIGHT, each from 1"},
      {{"--screenshot", "soon", "a.png"}, "krl: --screenshot soon: expected seconds, 0 or more"},
      {{"--screenshot", "-1", "a.png"}, "krl: --screenshot -1: expected seconds"},
      {{"--screenshot", "inf", "a.png"}, "krl: --screenshot inf: expected seconds"},
      {{"--screenshot", "3"}, "--screenshot"},
      {{"--max-time", "0"}, "krl: --max-time 0: expected seconds above 0"},
      {{"--skip-to", "-2"}, "krl: --skip-to -2: expected seconds, 0 or more"},
      {{"--skip-to", "inf"}, "krl: --skip-to inf: expected seconds, 0 or more"},
      {{"--until", "time=3"}, "--until"},  // the window stops when it is closed, or at --max-time
      {{"--scene", "Atlantis"}, "no such scene"},
  };
  // Taken by reference and not const, because "play" is inserted into the row's own arguments;
  // Parse then adds "krl" before it, giving for example `krl play --window 1280`.
  for (auto& c : cases) {
    c.args.insert(c.args.begin(), "play");
    RunOptions o;
    std::string err;
    EXPECT_EQ(Parse(c.args, o, &err), 2) << c.message;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

TEST(PlayOptions, AProgramWithoutADisplaySaysWhatToInstall) {
  std::vector<const char*> args = {"krl", "play", "--max-time", "1"};
  // Main is given no streams here, unlike ParseCommandLine, so its message has to be caught from
  // the process's standard error.
  testing::internal::CaptureStderr();
  const int status = Main(static_cast<int>(args.size()), args.data(), nullptr);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  EXPECT_EQ(err, "krl: this build has no display: install libsdl2-dev and rebuild\n");
}

// The headless program hands `krl play` to the program with the window beside it; one that is
// missing is named, and nothing runs.
TEST(PlayOptions, AMissingWindowProgramIsNamed) {
  std::vector<const char*> args = {"krl", "play", "--max-time", "1"};
  testing::internal::CaptureStderr();
  const int status =
      Main(static_cast<int>(args.size()), args.data(), nullptr, "krl-no-such-program");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  // The folder before the slash depends on where the test program lies, so only the end of the
  // path and the system's reason are matched.
  EXPECT_NE(err.find("/krl-no-such-program cannot be started: No such file or directory"),
            std::string::npos)
      << err;
}

}  // namespace
}  // namespace krl::app

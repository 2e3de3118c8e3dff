// Grab presses made while a hold is still being taken (its first second, before a grapple can be
// chosen) never keep the hold on: in the arena and in the training center, with none, one or
// three such presses, the hold ends within 4 s by a reversal, a slam or a release.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/KrlRun.h"
#include "support/TempFolder.h"
#include "support/TranscriptLines.h"

namespace krl::app {
namespace {

using Line = test::TranscriptLine;
using test::ReadTranscript;

struct Scene {
  const char* name;
  const char* holds;              // the transcript's line for the player's hold
  std::vector<std::string> args;  // `krl run` arguments before the script
  const char* approach;           // the script's walk in and the press that takes the hold
  double pressesFrom;             // the first of the extra presses, just after the hold took
};

TEST(HoldPressesScript, AHoldAlwaysEndsWhateverIsPressedWhileItIsTaken) {
  const Scene scenes[] = {
      {"arena",
       "iRobot holds Rhyno",
       {"--scene", "MontrealStage", "--player", "iRobot", "--opponent", "Rhyno", "--difficulty",
        "Normal", "--seed", "2"},
       "5.5 tap select\n14.6 axis Horizontal 1\n15.1 tap back\n15.2 axis Horizontal 0\n",
       15.3},
      {"training",
       "Player holds Oponent",
       {"--scene", "TrainingCenter", "--session", "11", "--seed", "1"},
       "4.6 axis Horizontal 1\n5.0 tap back\n5.3 tap back\n5.6 tap back\n5.9 tap back\n"
       "6.2 tap back\n6.5 tap back\n6.8 tap back\n7.1 tap back\n7.4 tap back\n"
       "7.45 axis Horizontal 0\n",
       7.6},
  };
  for (const Scene& scene : scenes) {
    for (const int presses : {0, 1, 3}) {
      SCOPED_TRACE(std::string(scene.name) + ", " + std::to_string(presses) + " presses");
      test::TempFolder dir;
      ASSERT_TRUE(dir.Create("krl-hold-presses"));
      std::ostringstream script;
      script << scene.approach;
      for (int i = 0; i < presses; ++i) script << scene.pressesFrom + 0.2 * i << " tap back\n";
      const std::string scriptPath = dir.path() + "/presses.krs";
      std::ofstream(scriptPath) << script.str();
      const std::string transcript = dir.path() + "/run.jsonl";
      std::vector<std::string> args = scene.args;
      for (const char* a : {"--until", "time=30", "--quiet"}) args.push_back(a);
      for (const std::string& a : {std::string("--script"), scriptPath, std::string("--data-dir"),
                                   dir.path() + "/data", std::string("--transcript"), transcript})
        args.push_back(a);
      ASSERT_EQ(test::RunKrl(args).status, 0);

      const std::vector<Line> lines = ReadTranscript(transcript);
      double held = -1;
      for (const Line& l : lines)
        if (held < 0 && l.kind == "hold" && l.text == scene.holds) held = l.real;
      ASSERT_GE(held, 0) << "the player took a hold";
      int early = 0;
      for (const Line& l : lines)
        if (l.kind == "input" && l.text == "tap back" && l.real > held && l.real < held + 1.0)
          ++early;
      EXPECT_EQ(early, presses) << "the extra presses fall in the hold's first second";
      double ended = -1;
      for (const Line& l : lines) {
        if (ended >= 0 || l.real <= held) continue;
        const bool release = l.kind == "clip" && l.text.find("GrabRelease") != std::string::npos;
        if (l.kind == "reversal" || l.kind == "slam" || release) ended = l.real;
      }
      ASSERT_GE(ended, 0) << "the hold never ended";
      EXPECT_LE(ended - held, 4.0);
    }
  }
}

}  // namespace
}  // namespace krl::app

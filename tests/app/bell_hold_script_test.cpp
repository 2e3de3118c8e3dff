// A hold or a slam still running when a round's bell rings, on the real arena driven by the
// scripts made for them: the hold is let go before the robots leave the stage (1.5 s after the
// bell), and a slam that the bell cut short of the director's end still releases the held robot,
// which falls. After the hold, the next round starts from both robots' end-of-round idles.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/KrlRun.h"
#include "support/TempFolder.h"
#include "support/TranscriptLines.h"

namespace krl::app {
namespace {

const std::string kSource = KRL_SOURCE_DIR;

using Line = test::TranscriptLine;
using test::ReadTranscript;

std::vector<Line> RunScript(const std::string& script, const std::string& until,
                            const std::string& seed) {
  test::TempFolder dir;
  if (!dir.Create("krl-bell-hold")) return {};
  const std::string transcript = dir.path() + "/run.jsonl";
  const std::vector<std::string> args = {"--scene",
                                         "CalgaryStage",
                                         "--player",
                                         "iRobot",
                                         "--opponent",
                                         "Rhyno",
                                         "--difficulty",
                                         "Normal",
                                         "--seed",
                                         seed,
                                         "--script",
                                         kSource + "/scripts/" + script,
                                         "--until",
                                         until,
                                         "--quiet",
                                         "--data-dir",
                                         dir.path() + "/data",
                                         "--transcript",
                                         transcript};
  if (test::RunKrl(args).status != 0) return {};
  return ReadTranscript(transcript);
}

// The game time of the first line of that kind and text at or after `from`; -1 when none.
double FirstAt(const std::vector<Line>& lines, const std::string& kind, const std::string& text,
               double from = 0) {
  for (const Line& l : lines)
    if (l.game >= from && l.kind == kind && l.text == text) return l.game;
  return -1;
}

// Who holds at the bell, and the idle each robot ends the round in.
struct BellHold {
  const char* script;
  const char* seed;  // the seed its run in scripts/reach.list plays
  const char* holder;
  const char* held;
  const char* holderIdle;
  const char* heldIdle;
};

// Wound down, let go, and both robots in their end-of-round idles before leaving the stage.
void ExpectLetGoAtTheBell(const std::vector<Line>& lines, const BellHold& c) {
  const double bell = FirstAt(lines, "sound", "SingleHorn SingleHorn");
  ASSERT_GT(bell, 0);

  // The holder's last hold of the round is still on when the bell rings.
  const std::string holds = std::string(c.holder) + " holds " + c.held;
  double held = -1;
  for (const Line& l : lines)
    if (l.game < bell && l.kind == "hold" && l.text == holds) held = l.game;
  EXPECT_GT(held, 0);
  for (const Line& l : lines) {
    if (l.game > held && l.game < bell) {
      EXPECT_TRUE(l.kind != "slam" && l.kind != "reversal") << l.kind << ": " << l.text;
    }
  }

  const std::string holder(c.holder), other(c.held);
  const double wound = FirstAt(lines, "clip", holder + " ERGrabLoop", bell);
  const double let = FirstAt(lines, "clip", holder + " GrabRelease", bell);
  const double freed = FirstAt(lines, "clip", other + " GrabReleaseNew", bell);
  const double holderIdle = FirstAt(lines, "clip", holder + " " + c.holderIdle, bell);
  const double heldIdle = FirstAt(lines, "clip", other + " " + c.heldIdle, bell);
  EXPECT_GE(wound, bell);
  EXPECT_GT(let, wound);
  EXPECT_EQ(freed, let);
  EXPECT_GT(holderIdle, let);
  EXPECT_GT(heldIdle, freed);
  EXPECT_LT(heldIdle, bell + 1.5);
  EXPECT_LT(holderIdle, bell + 1.5);
}

TEST(BellHoldScript, AHoldOnAtTheBellIsLetGoBeforeTheRobotsLeaveTheStage) {
  // The computer's hold, and the player's own (whose grapple choice goes with the bell).
  const BellHold cases[] = {
      {"match-bell-hold.krs", "29", "Rhyno", "iRobot", "ERIdleLoop1", "ERIdleLoop"},
      {"match-bell-player-hold.krs", "63", "iRobot", "Rhyno", "ERIdleLoop", "ERIdleLoop1"},
  };
  for (const BellHold& c : cases) {
    SCOPED_TRACE(c.script);
    const std::vector<Line> lines = RunScript(c.script, "time=124", c.seed);
    ASSERT_FALSE(lines.empty());
    ExpectLetGoAtTheBell(lines, c);
  }
}

TEST(BellHoldScript, TheRoundAfterAHoldLetGoAtTheBellStartsClean) {
  const std::vector<Line> lines = RunScript("match-bell-hold.krs", "time=140", "29");
  ASSERT_FALSE(lines.empty());
  const double bell = FirstAt(lines, "sound", "SingleHorn SingleHorn");
  ASSERT_GT(bell, 0);
  const double freed = FirstAt(lines, "clip", "iRobot GrabReleaseNew", bell);
  ASSERT_GT(freed, bell);

  // The next round starts clean: both robots from their idles, no release clip again, and the
  // computer's punches land on the player, which a body still parented to the other would not
  // allow.
  const double nextRound = FirstAt(lines, "clip", "CamInside StartNextRound2", bell);
  ASSERT_GT(nextRound, 0);
  EXPECT_EQ(FirstAt(lines, "clip", "iRobot ERIdleLoop", nextRound), nextRound);
  EXPECT_EQ(FirstAt(lines, "clip", "Rhyno ERIdleLoop1", nextRound), nextRound);
  EXPECT_GT(FirstAt(lines, "clip", "iRobot Idle", nextRound), nextRound);
  EXPECT_GT(FirstAt(lines, "clip", "Rhyno Idle", nextRound), nextRound);
  bool landed = false;
  for (const Line& l : lines) {
    if (l.game > freed + 1.0 && l.kind == "clip") {
      EXPECT_EQ(l.text.find("GrabRelease"), std::string::npos) << l.text;
    }
    if (l.game > nextRound && l.kind == "hit" &&
        l.text.find("lands on iRobot") != std::string::npos)
      landed = true;
  }
  EXPECT_TRUE(landed);
}

TEST(BellHoldScript, ASlamTheBellCutsShortStillReleasesTheHeldRobot) {
  const std::vector<Line> lines = RunScript("match-bell-slam.krs", "time=124", "1469");
  ASSERT_FALSE(lines.empty());
  const double bell = FirstAt(lines, "sound", "SingleHorn SingleHorn");
  ASSERT_GT(bell, 0);
  double slam = -1;
  for (const Line& l : lines)
    if (l.game < bell && l.kind == "slam" && l.text == "Rhyno AiSlam1") slam = l.game;
  ASSERT_GT(slam, 0);
  // Late enough that the director's end of the slam (1.5 s in) finds the round over.
  EXPECT_LT(bell - slam, 1.5);
  // The slam's own release, 0.4 s after its end, lets the held robot fall before the stage is
  // left; no get-up and no count follow.
  const double fell = FirstAt(lines, "clip", "iRobot KDStage1", bell);
  EXPECT_GT(fell, bell);
  EXPECT_LT(fell, bell + 1.5);
  for (const Line& l : lines) {
    if (l.game > slam) {
      EXPECT_NE(l.kind, "knockdown") << l.text;
      EXPECT_NE(l.text, "iRobot GetUp1");
    }
  }
}

}  // namespace
}  // namespace krl::app

// Touches anywhere on an arena's screen once fighting has started: on a button, on a robot, on
// nothing at all. The fight goes on and the run ends at its time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/Runner.h"
#include "support/TempFolder.h"
#include "support/TouchGrid.h"

namespace krl::app {
namespace {

TEST(ArenaTouches, AGridOfTouchesOverTheWholeScreenNeverStopsTheFight) {
  test::TempFolder temp;
  ASSERT_TRUE(temp.Create("krl-arena-touches"));
  // Fighting starts about 35 s in, after the entrance show. A 9 x 5 grid from corner to corner,
  // one finger held for a few frames at each point, and a second finger held across the first.
  std::ostringstream script;
  double t = 40.0;
  const int touches = test::WriteTouchGrid(script, t, 0.25);
  RunOptions o;
  o.scene = "TorontoStage";
  o.player = "iRobot";
  o.opponent = "Buster";
  o.difficulty = "Normal";
  o.script = temp.path() + "/grid.krs";
  o.untilTime = t + 2;
  o.dataDir = temp.path() + "/data";
  { std::ofstream(o.script) << script.str(); }
  std::ostringstream out, err;
  ASSERT_EQ(app::Run(o, out, err), 0) << err.str();
  const std::string text = out.str();
  int began = 0;
  for (std::size_t at = text.find("input: touch 0 began"); at != std::string::npos;
       at = text.find("input: touch 0 began", at + 1))
    ++began;
  EXPECT_EQ(began, touches);
  EXPECT_EQ(text.find("problem:"), std::string::npos) << text;
  EXPECT_NE(text.find("stop: reached time"), std::string::npos);
  EXPECT_NE(text.find("scene TorontoStage"), std::string::npos);
}

}  // namespace
}  // namespace krl::app

// The logo screen's panel leaves the screen as its out-clip begins, on a first start and on a
// returning player's: its own camera is off from then, and the main menu's cameras do not film
// its shrinking panel among the menu's tiles and buttons. Until the main menu removes the logo
// screen, the picture is the main menu's alone and does not change.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/Runner.h"
#include "support/TempFolder.h"

namespace krl::app {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Runs a start-up script on `data` with pictures at the given times; the pictures' bytes.
std::vector<std::string> Pictures(test::TempFolder& temp, const std::string& script,
                                  const std::string& data, std::initializer_list<double> at) {
  RunOptions o;
  o.script = std::string(KRL_SOURCE_DIR) + "/scripts/" + script;
  o.dataDir = data;
  o.untilScene = "MainMenu";
  o.after = 4;
  o.untilTime = 60;
  int n = 0;
  for (double t : at)
    o.screenshots.shots.push_back({t, temp.path() + "/" + script + std::to_string(n++) + ".png"});
  std::ostringstream out, err;
  EXPECT_EQ(app::Run(o, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("clip: LogoScreen LogoScreenOut"), std::string::npos);
  std::vector<std::string> pictures;
  for (const ScreenshotRequest& s : o.screenshots.shots) pictures.push_back(ReadAll(s.file));
  return pictures;
}

TEST(LogoScreen, ThePanelIsGoneOnceItsOutClipBegins) {
  test::TempFolder temp;
  ASSERT_TRUE(temp.Create("krl-logo-screen"));
  const std::string data = temp.path() + "/data";
  // A first start: "LogoScreenOut" plays from 10.2 s to 11.2 s; the logo screen goes at 13.2 s.
  // The name entry comes in at 11.2 s and stands still from 11.6 s (before its keyboard opens).
  std::vector<std::string> first =
      Pictures(temp, "default.krs", data, {10.3, 10.6, 11.1, 11.6, 11.7});
  ASSERT_EQ(first.size(), 5u);
  EXPECT_FALSE(first[0].empty());
  EXPECT_EQ(first[0], first[1]) << "the panel shrinking over the menu";
  EXPECT_EQ(first[0], first[2]) << "the panel shrinking over the menu";
  EXPECT_NE(first[2], first[3]) << "the name entry";
  EXPECT_EQ(first[3], first[4]);
  // A returning player: the out-clip from 6.6 s to 7.6 s, the logo screen removed at 9.6 s (the
  // focused tile has grown by 7.0 s).
  std::vector<std::string> back = Pictures(temp, "returning.krs", data, {7.0, 7.3, 7.7, 8.5, 9.8});
  ASSERT_EQ(back.size(), 5u);
  for (std::size_t i = 1; i < back.size(); ++i) EXPECT_EQ(back[0], back[i]) << i;
}

}  // namespace
}  // namespace krl::app

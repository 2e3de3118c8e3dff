// The training desk's script as a player would run it: a first start buys the Basic membership at
// the desk, books session 1, passes it and comes back to the main menu, with the pass in the cloud
// slot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "core/SaveText.h"
#include "core/UserPref.h"
#include "platform/text/Utf8.h"
#include "support/TempFolder.h"

namespace krl::app {
namespace {

namespace fs = std::filesystem;

using test::ReadAll;

TEST(TrainingDeskScript, AMembershipBoughtASessionPassedAndTheMenuAgain) {
  test::TempFolder dir;
  ASSERT_TRUE(dir.Create("krl-desk-script"));
  const std::string transcript = dir.path() + "/run.jsonl";
  const std::string data = dir.path() + "/data";
  const std::string script = std::string(KRL_SOURCE_DIR) + "/scripts/training-desk.krs";
  std::vector<const char*> argv = {
      "krl",     "run",        "--script",   script.c_str(), "--until",
      "time=60", "--seed",     "1",          "--date",       "2026-01-01 00:00:00",
      "--quiet", "--data-dir", data.c_str(), "--transcript", transcript.c_str()};
  RunOptions o;
  std::ostringstream out, err;
  ASSERT_FALSE(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o, out, err))
      << err.str();
  ASSERT_EQ(app::Run(o, out, err), 0) << err.str();

  // In order: the session's result panel, the pass committed to the cloud, the main menu again.
  const std::string lines = ReadAll(transcript);
  const size_t panel = lines.find("ResultPannelNew TCResultPannel");
  ASSERT_NE(panel, std::string::npos);
  const size_t commit = lines.find("saved-games commit KRL_Player1: Success", panel);
  ASSERT_NE(commit, std::string::npos);
  EXPECT_NE(lines.find("loaded MainMenu", commit), std::string::npos);

  // The saved game's one kept version ("KRL_Player1.N.bin") holds the membership, its price paid
  // and the session passed.
  std::vector<fs::path> versions;
  for (const auto& e : fs::directory_iterator(fs::path(data) / "services" / "saves"))
    if (e.path().extension() == ".bin") versions.push_back(e.path());
  ASSERT_EQ(versions.size(), 1u);
  const fs::path newest = versions.front();
  UserPref saved;
  SaveText::Apply(saved, text::DecodeUtf8(ReadAll(newest)));
  EXPECT_TRUE(saved.BasicMembership);
  EXPECT_TRUE(saved.BasicTC1Done);
  EXPECT_FALSE(saved.BasicTC2Done);
  EXPECT_EQ(saved.UserWealth, 12500 - 2000);
  EXPECT_EQ(saved.UserName, "Robo");
}

}  // namespace
}  // namespace krl::app

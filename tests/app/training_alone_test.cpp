// The training center or an arena started on its own (`--scene NAME`): no portal signs the player
// in, yet the HUD, the panels and the first contract's letter greet the player by a name.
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
#include "support/KrlRun.h"
#include "support/TempFolder.h"

namespace krl::app {
namespace {

namespace fs = std::filesystem;

using test::ReadAll;

// One run of `krl run` with these arguments and the data folder; its JSON transcript.
std::string RunKrl(std::vector<std::string> args, const std::string& data,
                   const std::string& transcript) {
  for (const char* a : {"--quiet", "--data-dir"}) args.push_back(a);
  args.push_back(data);
  args.push_back("--transcript");
  args.push_back(transcript);
  const test::KrlRunResult run = test::RunKrl(args);
  EXPECT_EQ(run.status, 0) << run.errors;
  return ReadAll(transcript);
}

// Session 9 passed on the rise, the level notice closed: the contract's letter comes up.
std::vector<std::string> SessionNineToTheLetter(const std::string& scriptFile) {
  return {"--scene",  "TrainingCenter", "--session", "9",      "--script",
          scriptFile, "--until",        "time=28",   "--seed", "1"};
}

TEST(TrainingAlone, TheLetterGreetsTheStoredNicknameElseTheExample) {
  test::TempFolder dir;
  ASSERT_TRUE(dir.Create("krl-training-alone"));
  // The rise of scripts/training-09-rise.krs, then select on the level notice.
  std::string script;
  {
    std::istringstream rise(ReadAll(std::string(KRL_SOURCE_DIR) + "/scripts/training-09-rise.krs"));
    for (std::string line; std::getline(rise, line);)
      if (!line.empty() && line[0] != '#' && std::stod(line) < 17) script += line + "\n";
  }
  ASSERT_FALSE(script.empty());
  script += "23.0 tap select\n";
  const std::string scriptFile = dir.path() + "/to-letter.krs";
  { std::ofstream(scriptFile) << script; }

  // A data folder with no career: the nickname entry's example.
  const std::string fresh =
      RunKrl(SessionNineToTheLetter(scriptFile), dir.path() + "/fresh", dir.path() + "/a.jsonl");
  EXPECT_NE(fresh.find("UserName2: Robo"), std::string::npos);
  EXPECT_NE(fresh.find("NotificationText: Dear Robo,"), std::string::npos);
  EXPECT_EQ(fresh.find("Dear ,"), std::string::npos);

  // A folder whose stored career is Kat's (a first start named "Robo", then the save renamed).
  const std::string data = dir.path() + "/career";
  RunKrl({"--script", std::string(KRL_SOURCE_DIR) + "/scripts/default.krs", "--until",
          "scene=MainMenu", "--after", "8", "--seed", "1", "--date", "2026-01-01 00:00:00"},
         data, dir.path() + "/b.jsonl");
  std::vector<fs::path> versions;
  for (const auto& e : fs::directory_iterator(fs::path(data) / "services" / "saves"))
    if (e.path().extension() == ".bin") versions.push_back(e.path());
  ASSERT_EQ(versions.size(), 1u);
  UserPref saved;
  ASSERT_EQ(SaveText::Apply(saved, text::DecodeUtf8(ReadAll(versions[0]))), SaveText::kFieldCount);
  ASSERT_EQ(saved.UserName, "Robo");
  saved.UserName = "Kat";
  { std::ofstream(versions[0], std::ios::binary | std::ios::trunc) << SaveText::Write(saved); }
  const std::string named =
      RunKrl(SessionNineToTheLetter(scriptFile), data, dir.path() + "/c.jsonl");
  EXPECT_NE(named.find("UserName2: Kat"), std::string::npos);
  EXPECT_NE(named.find("NotificationText: Dear Kat,"), std::string::npos);

  // An arena started alone names the player on its HUD the same way.
  const std::vector<std::string> arena = {"--scene",    "TorontoStage", "--player", "iRobot",
                                          "--opponent", "Buster",       "--until",  "time=2"};
  EXPECT_NE(RunKrl(arena, data, dir.path() + "/d.jsonl").find("UserName1: Kat"), std::string::npos);
  EXPECT_NE(RunKrl(arena, dir.path() + "/fresh2", dir.path() + "/e.jsonl").find("UserName1: Robo"),
            std::string::npos);
}

}  // namespace
}  // namespace krl::app

// A difficulty chosen in the settings survives a restart: one run chooses Hard, a second run on
// the same data folder opens the picker on Hard and applies it, and the cloud save holds Hard
// after each.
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

// The newest version of the cloud slot, read as the game reads it.
std::string StoredDifficulty(const std::string& data) {
  const fs::path newest = test::NewestSave(data);
  if (newest.empty()) return "";
  UserPref saved;
  SaveText::Apply(saved, text::DecodeUtf8(ReadAll(newest)));
  return saved.OverallDifficalty;
}

int RunScript(const std::string& script, const char* until, const std::string& data,
              const std::string& transcript) {
  return test::RunKrl({"--script", std::string(KRL_SOURCE_DIR) + "/scripts/" + script, "--until",
                       until, "--seed", "1", "--quiet", "--data-dir", data, "--transcript",
                       transcript})
      .status;
}

TEST(MenuDifficultyScript, HardChosenIsStillHardAfterARestart) {
  test::TempFolder dir;
  ASSERT_TRUE(dir.Create("krl-difficulty"));
  const std::string data = dir.path() + "/data";
  ASSERT_EQ(RunScript("menu-difficulty.krs", "time=19", data, dir.path() + "/1.jsonl"), 0);
  EXPECT_EQ(StoredDifficulty(data), "Hard");
  const std::string first = ReadAll(dir.path() + "/1.jsonl");
  EXPECT_NE(first.find("saved-games commit KRL_Player1: Success"), std::string::npos);

  ASSERT_EQ(RunScript("menu-difficulty-again.krs", "time=12", data, dir.path() + "/2.jsonl"), 0);
  const std::string second = ReadAll(dir.path() + "/2.jsonl");
  ASSERT_NE(second.find("loaded MainMenu"), std::string::npos);
  // The picker opened on the stored Hard, and select applied that: the cloud save says Hard.
  EXPECT_NE(second.find("saved-games commit KRL_Player1: Success", second.find("loaded MainMenu")),
            std::string::npos);
  EXPECT_EQ(StoredDifficulty(data), "Hard");
}

}  // namespace
}  // namespace krl::app

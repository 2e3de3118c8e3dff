#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "support/TempFolder.h"

// Whole runs compared line for line with transcripts recorded from the game as it was meant to
// play. Work on speed or structure must leave them byte for byte as they are; when the game's
// behaviour changes on purpose, tests/app/golden/regenerate.sh records them again.

namespace krl::app {
namespace {

const std::string kSource = KRL_SOURCE_DIR;

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string l; std::getline(f, l);) lines.push_back(l);
  return lines;
}

void RunAndCompare(std::vector<std::string> args, const std::string& golden) {
  test::TempFolder dir;
  ASSERT_TRUE(dir.Create("krl-golden"));
  const std::string transcript = dir.path() + "/run.jsonl";
  args.insert(args.begin(), {"krl", "run"});
  for (const char* a : {"--seed", "1", "--date", "2026-01-01 00:00:00", "--quiet"})
    args.push_back(a);
  args.insert(args.end(), {"--data-dir", dir.path() + "/data", "--transcript", transcript});
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());

  RunOptions o;
  std::ostringstream out, err;
  ASSERT_FALSE(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o, out, err))
      << err.str();
  ASSERT_EQ(Run(o, out, err), 0) << err.str();

  std::vector<std::string> want = Lines(kSource + "/tests/app/golden/" + golden);
  std::vector<std::string> got = Lines(transcript);
  ASSERT_FALSE(want.empty()) << "missing golden file " << golden;
  for (size_t i = 0; i < want.size() && i < got.size(); ++i)
    ASSERT_EQ(got[i], want[i]) << golden << " differs first at line " << i + 1;
  EXPECT_EQ(got.size(), want.size()) << golden;
}

TEST(GoldenTranscript, ArenaRoundAgainstTheComputer) {
  RunAndCompare(
      {"--scene", "TorontoStage", "--player", "iRobot", "--opponent", "Buster", "--difficulty",
       "Normal", "--script", kSource + "/scripts/arena.krs", "--until", "time=123"},
      "arena.jsonl");
}

TEST(GoldenTranscript, StartUpPortalToTheMainMenu) {
  RunAndCompare(
      {"--script", kSource + "/scripts/default.krs", "--until", "scene=MainMenu", "--after", "8"},
      "portal.jsonl");
}

}  // namespace
}  // namespace krl::app

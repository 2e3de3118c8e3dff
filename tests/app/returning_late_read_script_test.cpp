// A returning player whose first cloud reads fail (scripts/returning-late-read.krs on a seeded
// career): the main menu has drawn the start values, and the cloud copy that arrives later must
// replace every figure it shows. With three failed reads the copy comes with the save that the
// typed name asks for; with two it comes while the name entry is still open, which then gives way
// to the cloud's name without the typed one ever reaching the record.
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

// `krl run` with these arguments: its exit status.
int RunKrl(const std::vector<std::string>& args) { return test::RunKrl(args).status; }

using test::NewestSave;

// A first start ("Robo"), then the cloud copy moved on to a career that differs from a new
// record in every header figure and in the contract.
void SeedCareer(const std::string& data, const char* name = "Robo") {
  const std::string script = std::string(KRL_SOURCE_DIR) + "/scripts/default.krs";
  ASSERT_EQ(
      RunKrl({"--script", script.c_str(), "--until", "scene=MainMenu", "--after", "8", "--seed",
              "1", "--date", "2026-01-01 00:00:00", "--quiet", "--data-dir", data.c_str()}),
      0);
  const fs::path save = NewestSave(data);
  ASSERT_FALSE(save.empty());
  UserPref r;
  SaveText::Apply(r, text::DecodeUtf8(ReadAll(save)));
  ASSERT_EQ(r.UserName, "Robo");
  r.UserName = name;
  r.UserWealth = 8800;
  r.UserLevel = 3;
  r.ContractName = "Rookie Contract";
  r.ContractGoal = 6;
  r.ContractGoalDone = 0;
  r.Loaned = true;
  const std::vector<uint8_t> bytes = text::EncodeUtf8(SaveText::Write(r));
  std::ofstream(save, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The last text that the label `label` was given at or after `from` in the transcript; "?" when
// it was given none there.
std::string LastText(const std::string& lines, size_t from, const std::string& label) {
  const std::string key = "\"kind\":\"text\"";
  const std::string head = "\"text\":\"" + label + ": ";
  std::string last = "?";
  for (size_t at = lines.find(head, from); at != std::string::npos; at = lines.find(head, at + 1)) {
    const size_t line = lines.rfind('\n', at);
    if (lines.find(key, line == std::string::npos ? 0 : line) > at) continue;
    const size_t start = at + head.size();
    last = lines.substr(start, lines.find("\"}", start) - start);
  }
  return last;
}

struct LateRead {
  const char* failures;  // the --service setting
  const char* readLine;  // the log line of the cloud copy applied
  bool typedNameShown;   // the header showed the typed name before the copy came
};

class ReturningLateRead : public ::testing::TestWithParam<LateRead> {};

TEST_P(ReturningLateRead, TheMenuShowsTheCloudCareerOnceItIsRead) {
  const LateRead& c = GetParam();
  test::TempFolder dir;
  ASSERT_TRUE(dir.Create("krl-late-read"));
  const std::string data = dir.path() + "/data";
  const std::string transcript = dir.path() + "/run.jsonl";
  SeedCareer(data);
  if (HasFatalFailure()) return;
  const std::string script = std::string(KRL_SOURCE_DIR) + "/scripts/returning-late-read.krs";
  ASSERT_EQ(
      RunKrl({"--script", script.c_str(), "--service", c.failures, "--until", "time=14", "--seed",
              "1", "--quiet", "--data-dir", data.c_str(), "--transcript", transcript.c_str()}),
      0);

  const std::string lines = ReadAll(transcript);
  const size_t menu = lines.find("loaded MainMenu");
  ASSERT_NE(menu, std::string::npos);
  const size_t read = lines.find(c.readLine, menu);
  ASSERT_NE(read, std::string::npos) << lines;
  // Before the copy: the start values of a new record, and perhaps the typed name.
  EXPECT_EQ(LastText(lines.substr(0, read), menu, "LvLNum"), "0");
  EXPECT_EQ(LastText(lines.substr(0, read), menu, "UserWealth"), "@12,500");
  EXPECT_EQ(LastText(lines.substr(0, read), menu, "UserName"), c.typedNameShown ? "Zander" : "?");
  // After it, to the end of the run: the cloud career, in the header and in the career's label.
  EXPECT_EQ(LastText(lines, read, "UserName"), "Robo");
  EXPECT_EQ(LastText(lines, read, "LvLNum"), "3");
  EXPECT_EQ(LastText(lines, read, "UserWealth"), "@8,800");
  EXPECT_EQ(LastText(lines, read, "ContractName"), "Rookie Contract");
  EXPECT_EQ(LastText(lines, read, "ContractGoal"), "0 / 6");

  UserPref saved;
  SaveText::Apply(saved, text::DecodeUtf8(ReadAll(NewestSave(data))));
  EXPECT_EQ(saved.UserName, "Robo");
  EXPECT_EQ(saved.UserWealth, 8800);
  EXPECT_EQ(saved.ContractName, "Rookie Contract");
}

// A cloud career without a name (a first start left at the name entry), read after a name was
// typed: the copy takes the typed name away, so the entry asks again at once, with no swipe hint
// over it, and the career stays nameless until a name is kept.
TEST(ReturningLateReadNameless, TheEntryComesBackAloneWhenTheCopyHasNoName) {
  test::TempFolder dir;
  ASSERT_TRUE(dir.Create("krl-late-read-nameless"));
  const std::string data = dir.path() + "/data";
  const std::string transcript = dir.path() + "/run.jsonl";
  SeedCareer(data, "");
  if (HasFatalFailure()) return;
  const std::string script = std::string(KRL_SOURCE_DIR) + "/scripts/returning-late-read.krs";
  ASSERT_EQ(RunKrl({"--script", script.c_str(), "--service", "read=fail:3", "--until", "time=14",
                    "--seed", "1", "--quiet", "--data-dir", data.c_str(), "--transcript",
                    transcript.c_str()}),
            0);
  const std::string lines = ReadAll(transcript);
  const size_t read = lines.find("UserName \\\"Zander\\\" -> \\\"\\\"");
  ASSERT_NE(read, std::string::npos) << lines;
  EXPECT_EQ(LastText(lines, read, "UserName"), "");
  EXPECT_NE(lines.find("\"NickNameEntry NickName\"", read), std::string::npos)
      << "the entry comes back";
  EXPECT_EQ(lines.find("SwipeLeftRightIn", read), std::string::npos) << "no hint over the entry";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturningLateRead,
    ::testing::Values(
        // The copy comes with the save the confirmed name asks for.
        LateRead{"read=fail:3", "UserName \\\"Zander\\\" -> \\\"Robo\\\"", true},
        // The copy comes while the name entry is open: the entry goes, nothing typed is kept.
        LateRead{"read=fail:2", "this run had no unsaved changes", false}),
    [](const auto& info) {
      return info.index == 0 ? std::string("WithTheNameSave") : std::string("WhileTheNameIsAsked");
    });

}  // namespace
}  // namespace krl::app

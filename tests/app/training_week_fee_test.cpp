// A week's fee that the player cannot pay at the training center, by keys only and by touches
// only (scripts/training-week-short-*.krs on the folder of scripts/career-state.sh's
// week-short): the result panel's Continue asks for the fee, YES finds too few credits, the
// notice says so, OK goes back to the entries and MAIN MENU leaves; nothing is paid.
#include <gtest/gtest.h>

#include <algorithm>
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

void RunKrl(std::vector<std::string> args, const std::string& data, const std::string& transcript) {
  for (std::string a : {"--seed", "1", "--date", "2026-01-01 00:00:00", "--quiet", "--data-dir"})
    args.push_back(a);
  args.push_back(data);
  args.push_back("--transcript");
  args.push_back(transcript);
  const test::KrlRunResult run = test::RunKrl(args);
  ASSERT_EQ(run.status, 0) << run.errors;
}

using test::NewestSave;

void ReadSave(const fs::path& save, UserPref& r) {
  SaveText::Apply(r, text::DecodeUtf8(ReadAll(save.string())));
}

// The transcript line holding `at`.
std::string LineAt(const std::string& lines, size_t at) {
  const size_t begin = lines.rfind('\n', at);
  const size_t from = begin == std::string::npos ? 0 : begin + 1;
  return lines.substr(from, lines.find('\n', at) - from);
}

class WeekFee : public ::testing::TestWithParam<const char*> {};

TEST_P(WeekFee, TooFewCreditsBringTheNoticeAndNothingIsPaid) {
  test::TempFolder dir;
  ASSERT_TRUE(dir.Create("krl-week-fee"));
  const std::string data = dir.path() + "/data";
  // The folder of career-state.sh week-short: a first start, then the save moved on to a basic
  // member with the first week passed and unpaid, the first contract signed, 100 credits.
  RunKrl({"--script", std::string(KRL_SOURCE_DIR) + "/scripts/default.krs", "--until",
          "scene=MainMenu", "--after", "8"},
         data, dir.path() + "/first.jsonl");
  const fs::path first = NewestSave(data);
  ASSERT_FALSE(first.empty());
  UserPref r;
  ReadSave(first, r);
  ASSERT_EQ(r.UserName, "Robo");
  r.UserLevel = 3;
  r.ContractName = "Rookie Contract";
  r.ContractGoal = 6;
  r.ContractGoalDone = 0;
  r.Loaned = true;  // the first letter read
  r.BasicTC1Done = r.BasicTC2Done = r.BasicTC3Done = true;
  r.BasicMembership = true;
  r.WeeklyCostPayed = false;
  r.UserWealth = 100;
  { std::ofstream(first, std::ios::binary | std::ios::trunc) << SaveText::Write(r); }

  const std::string transcript = dir.path() + "/run.jsonl";
  RunKrl({"--script", std::string(KRL_SOURCE_DIR) + "/scripts/" + GetParam(), "--until", "time=44"},
         data, transcript);
  const std::string lines = ReadAll(transcript);
  const size_t asked = lines.find("Weekly payment: @600");
  ASSERT_NE(asked, std::string::npos);
  const size_t notice = lines.find("NotText: Sorry, you do not have enough credits", asked);
  ASSERT_NE(notice, std::string::npos) << "the notice after YES";
  // The first choice on the notice closes it; the next leaves for the main menu.
  const size_t closed = lines.find("MembershipQuestion NotificationPannelOut", notice);
  ASSERT_NE(closed, std::string::npos);
  EXPECT_NE(LineAt(lines, closed).find("{\"frame\":1050,"), std::string::npos)
      << "closed by the script's first choice, at 35 s: " << LineAt(lines, closed);
  EXPECT_NE(lines.find("loaded MainMenu", closed), std::string::npos);
  EXPECT_EQ(lines.find("PayMoney PayAnim"), std::string::npos);

  UserPref after;
  ReadSave(NewestSave(data), after);
  EXPECT_EQ(after.UserWealth, 100) << "nothing paid";
  EXPECT_FALSE(after.WeeklyCostPayed);
  EXPECT_FALSE(after.BasicTC4Done);
}

INSTANTIATE_TEST_SUITE_P(Training, WeekFee,
                         ::testing::Values("training-week-short-keys.krs",
                                           "training-week-short-touch.krs"),
                         [](const auto& info) {
                           return std::string(info.param).find("keys") != std::string::npos
                                      ? std::string("Keys")
                                      : std::string("Touches");
                         });

}  // namespace
}  // namespace krl::app

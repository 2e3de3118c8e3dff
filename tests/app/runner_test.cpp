#include "app/Runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace krl::app {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() /
           ("krl-runner-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  std::string File(const std::string& name, const std::string& text = "") const {
    std::ofstream(path / name) << text;
    return (path / name).string();
  }
};

std::string ReadAll(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

int Parse(std::vector<const char*> args, RunOptions& o, std::string* errText = nullptr) {
  args.insert(args.begin(), "krl");
  std::ostringstream out, err;
  auto s = ParseCommandLine(static_cast<int>(args.size()), args.data(), o, out, err);
  if (errText) *errText = err.str();
  return s ? *s : -1;
}

TEST(Runner, BadOptionsStopBeforeTheRunWithStatusTwo) {
  struct Case {
    std::vector<const char*> args;
    std::string message;
  } cases[] = {
      {{"run", "--until", "sometime"}, "expected scene=NAME or time=SECONDS"},
      {{"run", "--until", "time=-1"}, "positive number"},
      {{"run", "--scene", "Atlantis"}, "no such scene"},
      {{"run", "--platform", "ios"}, "platform"},
      {{"run", "--service", "signin=perhaps"}, "--service signin=perhaps"},
      {{"run", "--bogus"}, "bogus"},
      {{"run", "--date", "yesterday"}, "YYYY-MM-DD"},
      {{}, "subcommand"},
  };
  for (auto& c : cases) {
    RunOptions o;
    std::string err;
    EXPECT_EQ(Parse(c.args, o, &err), 2) << c.message;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
  RunOptions o;
  EXPECT_EQ(Parse({"run", "--until", "time=3", "--seed", "7"}, o), -1);
  EXPECT_EQ(o.untilTime, 3.0);
  EXPECT_EQ(o.seed, 7u);
}

TEST(Runner, BadScriptLineNamesFileLineAndReason) {
  TempDir d;
  RunOptions o;
  o.script = d.File("bad.krs", "# fine\n0.5 press select\n1.0 jump high\n");
  o.dataDir = d.path.string();
  std::ostringstream out, err;
  EXPECT_EQ(app::Run(o, out, err), 2);
  EXPECT_NE(err.str().find("bad.krs:3:"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");  // nothing ran
}

TEST(Runner, AnEndlessScriptIsABadScript) {
  if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
  TempDir d;
  RunOptions o;
  o.script = "/dev/zero";
  o.dataDir = d.path.string();
  std::ostringstream out, err;
  EXPECT_EQ(app::Run(o, out, err), 2);
  EXPECT_EQ(err.str(), "krl: /dev/zero: is larger than 32 MiB: not an input script\n");
  EXPECT_EQ(out.str(), "");
}

TEST(Runner, SameSeedScriptAndDataGiveTheSameTranscript) {
  TempDir d;
  std::string script =
      d.File("s.krs", "0.1 press select\n0.5 release select\n1.0 axis Horizontal 1\n");
  auto runOnce = [&](const std::string& name) {
    fs::remove_all(d.path / "data");
    RunOptions o;
    o.script = script;
    o.untilTime = 3;
    o.seed = 42;
    o.date = "2026-12-18 14:05:09";
    o.dataDir = (d.path / "data").string();
    o.transcriptFile = (d.path / name).string();
    std::ostringstream out, err;
    EXPECT_EQ(app::Run(o, out, err), 0) << err.str();
    return std::make_pair(out.str(), ReadAll(o.transcriptFile));
  };
  auto a = runOnce("a.jsonl");
  auto b = runOnce("b.jsonl");
  EXPECT_FALSE(a.second.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a.first.find("stop: reached time 3.000 s after 90 frames"), std::string::npos)
      << a.first;
}

}  // namespace
}  // namespace krl::app

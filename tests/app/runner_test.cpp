#include "app/Runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// The krl program this suite was built with.
std::string KrlProgram() {
  const char* env = std::getenv("KRL_KRL_BIN");
  return env && *env ? std::string(env) : std::string(KRL_BINARY_DIR) + "/krl";
}

// Both transcripts reach their files line by line as the run goes: a run killed part way keeps
// every line written before the kill.
TEST(Runner, TranscriptLinesReachTheirFilesAsTheRunGoes) {
  const std::string krl = KrlProgram();
  ASSERT_TRUE(fs::exists(krl)) << krl;
  TempDir d;
  const std::string printed = (d.path / "out.txt").string();
  const std::string json = (d.path / "run.jsonl").string();
  const std::string data = (d.path / "data").string();
  // Long enough that it never ends by itself while the test looks.
  std::vector<std::string> args = {krl,          "run", "--until",      "time=10000000",
                                   "--data-dir", data,  "--transcript", json};
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int fd = open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, 1) < 0) _exit(127);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The first lines are written before the first frame; wait for them, then kill the run.
  auto has = [](const std::string& file, const std::string& text) {
    return ReadAll(file).find(text) != std::string::npos;
  };
  bool seen = false;
  for (int i = 0; i < 300 && !seen; ++i) {
    seen = has(printed, "scene: loaded StartUp") && has(json, "\"loaded StartUp\"");
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the run ended by itself, status " << status;
  EXPECT_TRUE(seen) << "printed:\n" << ReadAll(printed) << "\njson:\n" << ReadAll(json);
  const std::string text = ReadAll(printed);
  EXPECT_EQ(text.rfind("[0 0.000s 0.000s] run: seed 1, platform desktop", 0), 0u) << text;
  EXPECT_EQ(ReadAll(json).rfind("{\"frame\":0,", 0), 0u);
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

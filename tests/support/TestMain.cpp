// The main of every test program. Each test starts from a fresh run state (input, generator,
// transcript, services, preference store, scenes, clips, queues) with the game's scenes
// registered, and a test that leaves behind what a fresh run state would not put right fails,
// naming what it left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/engine/RuntimeContext.h"
#include "platform/store/DataFolder.h"
#include "scenes/Scenes.h"
#include "support/RunState.h"
#include "support/TempFolder.h"

namespace krl::test {
namespace {

// The folder $XDG_DATA_HOME and $HOME name while the tests run: made empty for this program, so
// that the data folder's default path ($XDG_DATA_HOME/krl), and every `krl` a test starts, lead
// there and never to a person's own saves. Each test uses a data folder of its own (the one the
// listener below gives it, or its own fixture's), so this one stays empty: a test that leaves
// anything in it fails, naming what it left.
class DefaultHome {
 public:
  bool Make() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "krl-test-home-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return false;
    path_ = tmpl;
    return setenv("XDG_DATA_HOME", path_.c_str(), 1) == 0 && setenv("HOME", path_.c_str(), 1) == 0;
  }
  ~DefaultHome() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // What stands in the folder (each name under it), emptied again for the next test.
  std::string TakeLeftovers() {
    std::string left;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
      left += "\n  " + e.path().string();
    for (const auto& e : std::filesystem::directory_iterator(path_, ec))
      std::filesystem::remove_all(e.path(), ec);
    return left;
  }

 private:
  std::string path_;
};

class RunStateListener : public ::testing::EmptyTestEventListener {
 public:
  explicit RunStateListener(DefaultHome& home) : home_(home) {}

  void OnTestStart(const ::testing::TestInfo&) override {
    RuntimeContext::StartFresh();
    scenes::RegisterAll();
    scenesAtStart_ = Scenes();
    // A data folder of the test's own, empty, until the test chooses another.
    dataFolder_ = std::make_unique<TempFolder>();
    if (dataFolder_->Create("krl-test-data")) DataFolder::Set(dataFolder_->path());
  }
  // Called before the result is printed (end events go to the listeners in reverse order), so a
  // failure added here is the test's own.
  void OnTestEnd(const ::testing::TestInfo& info) override {
    FailASkipOnCi(info);
    auto left = Leftovers(scenesAtStart_);
    RuntimeContext::StartFresh();
    dataFolder_.reset();
    if (const std::string files = home_.TakeLeftovers(); !files.empty())
      ADD_FAILURE_AT(info.file() ? info.file() : "", info.line())
          << "the test wrote into the default data folder's home, where a person's own saves "
             "would be (a test uses a data folder of its own):"
          << files;
    if (left.empty()) return;
    std::string text = "the test left run state behind:";
    for (const auto& l : left) text += "\n  " + l;
    ADD_FAILURE_AT(info.file() ? info.file() : "", info.line()) << text;
  }

 private:
  // On CI (CI=true), where `make deps` installs everything every test needs, a test that skips
  // (no Xvfb, a window that cannot open) has not shown what it is for: it fails, with its reason.
  // Elsewhere a skip stays a skip.
  static void FailASkipOnCi(const ::testing::TestInfo& info) {
    const char* ci = std::getenv("CI");
    if (!ci || std::string_view(ci) != "true" || !info.result()->Skipped()) return;
    std::string why;
    for (int i = 0; i < info.result()->total_part_count(); ++i)
      if (info.result()->GetTestPartResult(i).skipped())
        why += info.result()->GetTestPartResult(i).message();
    ADD_FAILURE_AT(info.file() ? info.file() : "", info.line())
        << "skipped on CI (CI=true), where every test must run: " << why;
  }

  DefaultHome& home_;
  std::unique_ptr<TempFolder> dataFolder_;
  SceneTable scenesAtStart_;
};

}  // namespace
}  // namespace krl::test

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  krl::test::DefaultHome home;
  if (!home.Make()) {
    std::fprintf(stderr, "cannot make a home folder for the tests under %s\n",
                 std::filesystem::temp_directory_path().c_str());
    return 1;
  }
  // Every scene a test loads is checked, whatever the build.
  krl::scenes::SetCheckLoads(true);
  ::testing::UnitTest::GetInstance()->listeners().Append(new krl::test::RunStateListener(home));
  return RUN_ALL_TESTS();
}

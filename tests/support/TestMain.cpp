// The main of every test program. Each test starts from a fresh run state (input, generator,
// transcript, services, preference store, scenes, clips, queues) with the game's scenes
// registered, and a test that leaves behind what a fresh run state would not put right fails,
// naming what it left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/RuntimeContext.h"
#include "scenes/Scenes.h"
#include "support/RunState.h"

namespace krl::test {
namespace {

class RunStateListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    RuntimeContext::StartFresh();
    scenes::RegisterAll();
    scenesAtStart_ = Scenes();
  }
  // Called before the result is printed (end events go to the listeners in reverse order), so a
  // failure added here is the test's own.
  void OnTestEnd(const ::testing::TestInfo& info) override {
    FailASkipOnCi(info);
    auto left = Leftovers(scenesAtStart_);
    RuntimeContext::StartFresh();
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

  SceneTable scenesAtStart_;
};

}  // namespace
}  // namespace krl::test

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  // Every scene a test loads is checked, whatever the build.
  krl::scenes::SetCheckLoads(true);
  ::testing::UnitTest::GetInstance()->listeners().Append(new krl::test::RunStateListener);
  return RUN_ALL_TESTS();
}

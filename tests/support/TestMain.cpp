// The main of every test program. Each test starts from a fresh run state (input, generator,
// transcript, services, preference store, scenes, clips, queues) with the game's scenes
// registered, and a test that leaves some of that state behind fails, naming what it left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/RuntimeContext.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "scenes/Scenes.h"

namespace krl::test {
namespace {

using BuildFn = void (*)(World&);

// Name and builder of every registered scene (null for a builder that is not a plain function).
std::map<std::string, BuildFn> SceneTable() {
  std::map<std::string, BuildFn> out;
  for (const auto& name : SceneRegistry::Names()) {
    const SceneBuilder* b = SceneRegistry::Find(name);
    const BuildFn* fn = b ? b->target<BuildFn>() : nullptr;
    out[name] = fn ? *fn : nullptr;
  }
  return out;
}

// What a test left behind that a fresh run state would not put right: a world still running
// (its objects would act in the next test), scenes registered outside a SceneScope, and
// transcript listeners (they hold the test's locals). Input, outcomes and the rest are simply
// dropped with the test's context.
std::vector<std::string> Leftovers(const std::map<std::string, BuildFn>& scenesAtStart) {
  std::vector<std::string> out;
  if (World::CurrentOrNull()) out.push_back("a world outlived the test");
  const auto scenes = SceneTable();
  for (const auto& [name, fn] : scenes) {
    auto it = scenesAtStart.find(name);
    if (it == scenesAtStart.end())
      out.push_back("scene \"" + name + "\" is still registered");
    else if (it->second != fn)
      out.push_back("scene \"" + name + "\" is still replaced");
  }
  for (const auto& [name, fn] : scenesAtStart)
    if (!scenes.count(name)) out.push_back("scene \"" + name + "\" was removed");
  if (std::size_t n = Transcript::Get().ListenerCount())
    out.push_back(std::to_string(n) + " transcript listener(s) left");
  return out;
}

class RunStateListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    RuntimeContext::StartFresh();
    scenes::RegisterAll();
    scenesAtStart_ = SceneTable();
  }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    auto left = Leftovers(scenesAtStart_);
    RuntimeContext::StartFresh();
    if (left.empty()) return;
    std::string text = "the test left run state behind:";
    for (const auto& l : left) text += "\n  " + l;
    // The test has ended: the failure is recorded against it by hand.
    ADD_FAILURE_AT(info.file() ? info.file() : "", info.line()) << text;
  }

 private:
  std::map<std::string, BuildFn> scenesAtStart_;
};

}  // namespace
}  // namespace krl::test

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new krl::test::RunStateListener);
  return RUN_ALL_TESTS();
}

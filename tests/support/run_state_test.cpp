#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/RuntimeContext.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/services/ServiceOutcomes.h"
#include "scenes/Scenes.h"
#include "support/RunState.h"
#include "support/SceneScope.h"

namespace krl::test {
namespace {

void Bare(World& w) { w.CreateObject("Bare"); }

// A fresh context starts every part over, whatever the last one held.
TEST(RunState, AFreshContextStartsEveryPartOver) {
  RuntimeContext::StartFresh();
  const int firstDraw = Random::Range(0, 1000);

  ServiceOutcomes::Get().latencyFrames = 9;
  InputSystem::Get().PressKey(KeyCode::Space);
  InputSystem::Get().BeginFrame(0);
  ASSERT_TRUE(InputSystem::Get().GetKey(KeyCode::Space));
  Transcript::Get().Note(TranscriptKind::Log, "old");
  MainThreadQueue::Get().Post([] {});
  Random::ScriptInt(3);
  SceneRegistry::Register("RunStateOld", Bare);
  RuntimeContext::StartFresh();

  EXPECT_EQ(ServiceOutcomes::Get().latencyFrames, 1);
  EXPECT_FALSE(InputSystem::Get().GetKey(KeyCode::Space));
  EXPECT_TRUE(Transcript::Get().Entries().empty());
  EXPECT_TRUE(MainThreadQueue::Get().Empty());
  EXPECT_TRUE(SceneRegistry::Names().empty());
  // The generator is back on its first seed, and the scripted 3 is gone.
  EXPECT_EQ(Random::Range(0, 1000), firstDraw);
  scenes::RegisterAll();  // what the test began with
}

// Contexts come and go at the same few addresses: each new one reads its own parts, never what a
// gone one left where it stood.
TEST(RunState, EachOfManyContextsReadsItsOwnParts) {
  RuntimeContext::StartFresh();
  const int firstDraw = Random::Range(0, 1000);
  for (int i = 0; i < 4; ++i) {
    Random::ScriptInt(3 + i);
    InputSystem::Get().PressKey(KeyCode::Space);
    InputSystem::Get().BeginFrame(0);
    ASSERT_TRUE(InputSystem::Get().GetKey(KeyCode::Space));
    RuntimeContext::StartFresh();
    EXPECT_FALSE(InputSystem::Get().GetKey(KeyCode::Space)) << i;
    EXPECT_EQ(Random::Range(0, 1000), firstDraw) << i;
  }
  // And one that a world still holds is left alone once another is current.
  auto held = std::make_unique<World>();
  Random::ScriptInt(3);
  InputSystem::Get().PressKey(KeyCode::Space);
  InputSystem::Get().BeginFrame(0);
  RuntimeContext::StartFresh();
  EXPECT_FALSE(InputSystem::Get().GetKey(KeyCode::Space));
  EXPECT_EQ(Random::Range(0, 1000), firstDraw);
  held.reset();
  scenes::RegisterAll();  // what the test began with
}

// A world keeps the context it was made in alive, and a world made later shares it.
TEST(RunState, AWorldHoldsTheContextItWasMadeIn) {
  RuntimeContext* made = &RuntimeContext::Current();
  auto w = std::make_unique<World>();
  EXPECT_EQ(&w->context(), made);
  {
    World second;
    EXPECT_EQ(&second.context(), made);
  }
  RuntimeContext::StartFresh();
  EXPECT_NE(&RuntimeContext::Current(), made);
  EXPECT_EQ(&w->context(), made);  // still alive: the world holds it
  w.reset();
  scenes::RegisterAll();  // what the test began with
}

TEST(RunState, LeftoversNameWhatAFreshContextWouldNotPutRight) {
  SceneRegistry::Register("RunStateGame", Bare);
  const SceneTable start = Scenes();
  EXPECT_TRUE(Leftovers(start).empty());

  SceneRegistry::Register("RunStateOwn", [](World&) {});
  SceneRegistry::Register("RunStateGame", [](World&) {});
  Transcript::Get().AddListener([](const TranscriptEntry&) {});
  {
    World w;
    const std::vector<std::string> expected = {
        "a world outlived the test", "scene \"RunStateGame\" is still replaced",
        "scene \"RunStateOwn\" is still registered", "1 transcript listener(s) left"};
    EXPECT_EQ(Leftovers(start), expected);
  }
  SceneRegistry::Remove("RunStateGame");
  const std::vector<std::string> removed = {"scene \"RunStateOwn\" is still registered",
                                            "scene \"RunStateGame\" was removed",
                                            "1 transcript listener(s) left"};
  EXPECT_EQ(Leftovers(start), removed);

  SceneRegistry::Register("RunStateGame", Bare);
  SceneRegistry::Remove("RunStateOwn");
  Transcript::Get().ClearListeners();
  EXPECT_TRUE(Leftovers(start).empty());
  SceneRegistry::Remove("RunStateGame");
}

// A scope gives back what the registry held: the game's own scene, or nothing.
TEST(RunState, ASceneScopeRestoresTheRegistry) {
  SceneRegistry::Register("RunStateGame", Bare);
  const SceneTable start = Scenes();
  {
    SceneScope scenes;
    scenes.Add("RunStateGame", [](World& w) { w.CreateObject("StandIn"); });
    scenes.Add("RunStateOwn", [](World&) {});
    scenes.Add("RunStateOwn", [](World& w) { w.CreateObject("Second"); });
    EXPECT_EQ(Leftovers(start).size(), 2u);
    World w;
    ASSERT_TRUE(w.LoadSceneNow("RunStateOwn"));
    EXPECT_NE(w.Find("Second"), nullptr);
  }
  EXPECT_TRUE(Leftovers(start).empty());
  World w;
  EXPECT_TRUE(w.LoadSceneNow("RunStateGame"));
  EXPECT_NE(w.Find("Bare"), nullptr);
  SceneRegistry::Remove("RunStateGame");
}

}  // namespace
}  // namespace krl::test

#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/input/InputSystem.h"
#include "platform/services/ServiceOutcomes.h"
#include "scenes/SceneValidator.h"
#include "scenes/Scenes.h"
#include "support/SceneScope.h"

namespace krl::scenes {
namespace {

// Every registered scene, built with the objects the start-up keeps, passes the data checks.
TEST(SceneData, EveryRegisteredSceneIsValid) {
  RegisterAll();
  for (const auto& name : SceneRegistry::Names()) {
    InputSystem::Get().Reset();
    ServiceOutcomes::Reset();
    World w;
    w.Build([&] { BuildKeptObjects(w); });
    ASSERT_TRUE(w.LoadSceneNow(name)) << name;
    for (const auto& problem : ValidateScene(w)) ADD_FAILURE() << problem;
  }
}

TEST(SceneData, ValidatorNamesTheSceneObjectAndProblem) {
  test::SceneScope scenes;
  scenes.Add("ValidatorFixture", [](World& w) {
    auto& go = w.CreateObject("Panel");
    auto clip = AnimationClip::Make("PanelIn", 1.0f, WrapMode::Once);
    clip->AddEvent(0.5f, "NoSuchOperation");
    clip->AddCurve("Missing/Child", CurveProperty::LocalPositionX, {{0, 0}, {1, 1}});
    go.AddComponent<Animation>().AddClip(clip);
  });
  World w;
  ASSERT_TRUE(w.LoadSceneNow("ValidatorFixture"));
  auto problems = ValidateScene(w);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("scene \"ValidatorFixture\", object \"Panel\""), std::string::npos);
  EXPECT_NE(problems[0].find("\"NoSuchOperation\""), std::string::npos);
  EXPECT_NE(problems[1].find("\"Missing/Child\""), std::string::npos);
}

}  // namespace
}  // namespace krl::scenes

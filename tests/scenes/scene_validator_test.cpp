#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/LogoScreen.h"
#include "match/ReplayTrigger.h"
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
  SceneRegistry::Remove("ValidatorFixture");
}

// What the components declare, checked on small scenes.
TEST(SceneData, ValidatorReadsWhatTheComponentsDeclare) {
  struct Case {
    const char* what;
    std::function<void(World&)> build;
    std::vector<std::string> problems;
  };
  auto logo = [](World& w, bool camera, std::vector<const char*> clips) {
    GameObject& go = w.CreateObject("Logo");
    auto& anim = go.AddComponent<Animation>();
    for (const char* c : clips) anim.AddClip(AnimationClip::Make(c, 1.0f, WrapMode::Once));
    auto& screen = go.AddComponent<LogoScreen>();
    if (camera) screen.ThisCam = &w.CreateObject("LogoCamera", &go.transform());
  };
  const std::vector<Case> cases = {
      {"a clip the code plays on its own object",
       [&](World& w) { logo(w, true, {"LogoScreen"}); },
       {"scene \"\", object \"Logo\", LogoScreen: the code plays \"LogoScreenOut\" on \"Logo\", "
        "whose "
        "animation has no such clip"}},
      {"a required reference",
       [&](World& w) {
         logo(w, false, {"LogoScreen", "LogoScreenOut"});
       },
       {"scene \"\", object \"Logo\", LogoScreen field \"ThisCam\": the required reference is not "
        "set"}},
      {"an object the code looks up by name",
       [](World& w) { w.CreateObject("Floor").AddComponent<ReplayTrigger>(); },
       {"scene \"\", object \"Floor\", ReplayTrigger field \"fx\": the code looks up \"HitClips\" "
        "when the scene starts, and the scene has no such object with a FXManager"}},
      {"all there",
       [&](World& w) {
         logo(w, true, {"LogoScreen", "LogoScreenOut"});
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    w.Build([&] { c.build(w); });
    EXPECT_EQ(ValidateScene(w), c.problems);
  }
}

}  // namespace
}  // namespace krl::scenes

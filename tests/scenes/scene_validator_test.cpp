/*
 * Checks the scene validator from both sides: the registered scenes must give no problems, and
 * small or deliberately broken scenes must give exactly the expected messages. Each test builds a
 * World, loads a scene by name or builds objects straight into it, then reads the strings
 * ValidateScene returns. The scene registry, the input system and the service outcomes are reached
 * through static calls and outlive a World, so scenes are registered before loading, and the tests
 * that load registered scenes reset the other two first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/LogoScreen.h"
#include "match/ReplayTrigger.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/World.h"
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
    // Input and service outcomes are not part of the World, so a fresh World alone would not clear
    // what the scene before left in them.
    InputSystem::Get().Reset();
    ServiceOutcomes::Reset();
    World w;
    w.Build([&] { BuildKeptObjects(w); });
    // A scene that fails to load ends the test here, while validation problems are only added as
    // failures, so one run lists them for all the scenes it reaches.
    ASSERT_TRUE(w.LoadSceneNow(name)) << name;
    for (const auto& problem : ValidateScene(w)) ADD_FAILURE() << problem;
  }
}

TEST(SceneData, ValidatorNamesTheSceneObjectAndProblem) {
  test::SceneScope scenes;
  scenes.Add("ValidatorFixture", [](World& w) {
    auto& go = w.CreateObject("Panel");
    auto clip = AnimationClip::Make("PanelIn", 1.0f, WrapMode::Once);
    // Two faults on purpose: an event naming an operation that Panel, with nothing but an
    // Animation, does not offer, and a curve on a child path although Panel has no children.
    clip->AddEvent(0.5f, "NoSuchOperation");
    clip->AddCurve("Missing/Child", CurveProperty::LocalPositionX, {{0, 0}, {1, 1}});
    go.AddComponent<Animation>().AddClip(clip);
  });
  World w;
  ASSERT_TRUE(w.LoadSceneNow("ValidatorFixture"));
  auto problems = ValidateScene(w);
  // Asserted rather than expected, because the lines below index both entries. They also rely on
  // the order: the event's problem first, then the curve's.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("scene \"ValidatorFixture\", object \"Panel\""), std::string::npos);
  EXPECT_NE(problems[0].find("\"NoSuchOperation\""), std::string::npos);
  EXPECT_NE(problems[1].find("\"Missing/Child\""), std::string::npos);
  // The fixture is invalid by design, so left registered it would fail a later walk over every
  // registered scene.
  SceneRegistry::Remove("ValidatorFixture");
}

// What the components declare, checked on small scenes.
TEST(SceneData, ValidatorReadsWhatTheComponentsDeclare) {
  struct Case {
    const char* what;
    std::function<void(World&)> build;
    // The complete list in order, not a sample: an additional message fails the case as much as a
    // missing one.
    std::vector<std::string> problems;
  };
  // Builds a LogoScreen whose two needs can be withheld separately, the camera reference and the
  // clips, so that each failing case lacks one thing and expects one message.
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
         // Both clips are present here, which leaves the unset camera as the only problem.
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
    // The objects are built directly and no scene is loaded, which is why the expected messages
    // carry an empty scene name.
    w.Build([&] { c.build(w); });
    EXPECT_EQ(ValidateScene(w), c.problems);
  }
}

// The timings the entrance show and the overlays rely on: the real arena passes, and each
// broken clip below fails it with one message (the soft rule only leaves a note).
TEST(SceneData, TheArenaShowsTimingsFailABrokenDefinition) {
  using Events = std::vector<std::pair<float, const char*>>;
  auto clip = [](const char* name, float length, const Events& events, WrapMode wrap) {
    auto c = AnimationClip::Make(name, length, wrap);
    for (const auto& [t, op] : events) c->AddEvent(t, op);
    return c;
  };
  // The shared start of a valid entrance. Cases append only later events, so the times stay in
  // ascending order.
  const Events entrance = {{0.2f, "OpenTheGate"}, {1.0f, "PlayCheer1"}, {2.0f, "PlayCheer2"}};
  // The base list is taken by value, so extending it for one case leaves the shared entrance
  // unchanged for the next.
  auto plus = [](Events e, const Events& more) {
    e.insert(e.end(), more.begin(), more.end());
    return e;
  };
  struct Case {
    const char* what;
    const char* object;  // whose Animation gets the clip, in place of the one of that name
    std::shared_ptr<AnimationClip> replacement;
    std::string problem;  // the one message; empty for none
    // From OpenTheGate to Transition, the cases with 2.8 s (0.2 to 3.0) and 4.5 s (1.0 to 5.5)
    // expect a note, and the one with 5.3 s (0.2 to 5.5) expects none.
    bool note;            // a soft note instead
  };
  const WrapMode once = WrapMode::Once;
  // Several times sit at or just past a limit: Transition at 3.0 s lacks the one extra frame,
  // VSTransition at 6.8 s is 1.3 s after 5.5 s where more than 1.3 s is required, and MusicChange
  // at 4.6 s misses 4.5 s by 0.1 s.
  const std::vector<Case> cases = {
      {"the real arena", nullptr, nullptr, "", false},
      {"Transition before the skip opens", "iRobotDemo",
       clip("iRobotEntrance", 8.0f, plus(entrance, {{3.0f, "Transition"}, {7.5f, "VSTransition"}}),
            once),
       "object \"EntranceRobots/iRobotDemo\", clip \"iRobotEntrance\": \"Transition\" at 3.00 s "
       "comes before the show's skip opens (3 s and one frame in)",
       true},  // and the gate opened too late for the first cheer
      {"VSTransition too soon after Transition", "BusterDemo",
       clip("BusterEntrance", 8.0f, plus(entrance, {{5.5f, "Transition"}, {6.8f, "VSTransition"}}),
            once),
       "object \"EntranceRobots/BusterDemo\", clip \"BusterEntrance\": \"VSTransition\" must come "
       "more than 1.3 s after \"Transition\", when the first robot has left",
       false},
      {"an idle's music change too late", "RhynoIdle",
       clip("Idle2", 6.0f, {{4.6f, "MusicChange"}}, WrapMode::Loop),
       "object \"StudioRobots/RhynoIdle\", clip \"Idle2\": an idle clip must raise \"MusicChange\" "
       "within 4.5 s",
       false},
      {"the show before the view", "IntroTransition",
       clip("IntroTransition", 3.0f, {{2.0f, "StartTheShow"}, {2.1f, "ChangeView"}}, once),
       "object \"IntroTransition\", clip \"IntroTransition\": \"StartTheShow\" must come after "
       "\"ChangeView\"",
       false},
      {"the versus clip's ad before its plates", "VSTransition",
       clip("VSTransition", 3.0f, {{0.5f, "ShowAd"}, {2.0f, "NameChanger"}}, once),
       "object \"VSTransition\", clip \"VSTransition\": the versus clip must raise \"NameChanger\" "
       "before \"ShowAd\"",
       false},
      {"the skip's cut without its sound back", "SkipDemo",
       clip("SkipDemoOut", 1.5f, {{1.0f, "ShowAd"}}, once),
       "object \"SkipDemo\", the show's skip (the director's SkipDemoAnim) needs a clip "
       "\"SkipDemoOut\" raising AudioIn and ShowAd",
       false},
      {"a first cheer the robot's exit cuts off", "iRobotDemo",
       clip("iRobotEntrance", 8.0f,
            {{1.0f, "OpenTheGate"}, {5.5f, "Transition"}, {7.5f, "VSTransition"}}, once),
       "", true},
  };
  // The clip that switches its object off 1 s after its `ShowAd`.
  auto switchedOff = clip("SkipDemoOut", 3.0f, {{0.2f, "AudioIn"}, {1.0f, "ShowAd"}}, once);
  // Kept out of the table because it needs a curve, which the clip helper does not add. Active
  // reaches 0 at 2.0 s, 1 s after ShowAd at 1.0 s, short of the required 2 s.
  switchedOff->AddCurve("", CurveProperty::Active, {{0.0f, 1.0f}, {2.0f, 0.0f}});

  RegisterAll();
  // Results come back through reference parameters because the ASSERT macros need a function
  // returning void. A failed assertion leaves only this lambda, so the caller goes on with empty
  // lists and the next case still runs.
  auto run = [](const char* what, const char* object, std::shared_ptr<AnimationClip> replacement,
                std::vector<std::string>& problems, std::vector<std::string>& notes) {
    SCOPED_TRACE(what);
    InputSystem::Get().Reset();
    ServiceOutcomes::Reset();
    World w;
    w.Build([&] { BuildKeptObjects(w); });
    ASSERT_TRUE(w.LoadSceneNow("TorontoStage"));
    if (object) {
      GameObject* go = nullptr;
      // Matches the bare object name, not its path, and keeps the last match if several objects
      // share it.
      for (const auto& o : w.objects())
        if (o->name == object) go = o.get();
      ASSERT_TRUE(go) << object;
      ASSERT_TRUE(go->GetComponent<Animation>()->AddClip(replacement));
    }
    // Hard problems and soft notes are read from the same loaded World, so both describe the same
    // replacement clip.
    problems = ValidateScene(w);
    notes = SceneTimingNotes(w);
  };
  const std::string scene = "scene \"TorontoStage\", ";
  for (const Case& c : cases) {
    std::vector<std::string> problems, notes;
    run(c.what, c.object, c.replacement, problems, notes);
    // An empty problem must become an empty list; joined to the scene prefix it would demand a
    // message that is never given.
    EXPECT_EQ(problems, c.problem.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{scene + c.problem})
        << c.what;
    // Only the number of notes is compared, so their wording can change without touching this
    // test.
    EXPECT_EQ(notes.size(), c.note ? 1u : 0u) << c.what;
  }
  std::vector<std::string> problems, notes;
  run("switched off within 2 s of its ShowAd", "SkipDemo", switchedOff, problems, notes);
  EXPECT_EQ(problems, std::vector<std::string>{
                          scene + "object \"SkipDemo\", clip \"SkipDemoOut\": the object must "
                                  "stay active for 2 s after \"ShowAd\" at 1.00 s"});
}

}  // namespace
}  // namespace krl::scenes

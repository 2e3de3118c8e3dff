// Scenes as definitions: the binder sets references by object path through the names the
// components declare, and a load whose data is broken fails with scene, object and field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fighter/FistHit.h"
#include "fighter/iRobotController.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/RenderTexture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/services/ServiceOutcomes.h"
#include "scenes/ArenaScene.h"
#include "scenes/SceneDef.h"
#include "scenes/Scenes.h"
#include "scenes/glue/HoldTimerHud.h"

namespace krl::scenes {

// Reaches into a definition to break it the way a careless edit would.
struct SceneDefTestAccess {
  // The object at that path of names among the definition's new objects.
  static Obj* Find(Definition& def, std::string_view path) {
    // Goes down one level of siblings per name. For "Robots/iRobot" the first pass cuts at the
    // slash (index 6) and finds "Robots" at the top level, then the second looks for "iRobot"
    // among its children, finds no further slash and stops.
    std::vector<Obj>* level = &def;
    Obj* found = nullptr;
    size_t start = 0;
    // The bound includes the path's size, so an empty path or one ending in a slash still makes a
    // pass, looking for an object with an empty name.
    while (start <= path.size()) {
      const size_t slash = path.find('/', start);
      const std::string_view name =
          path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
      found = nullptr;
      // Entries that extend an object are passed over even when the name fits. The loop has no
      // break, so of several siblings with one name the last is taken.
      for (Obj& o : *level)
        if (!o.extends_ && o.name_ == name) found = &o;
      // A missing name at any level ends the search with null; the callers assert on that before
      // they touch the object.
      if (!found) return nullptr;
      if (slash == std::string_view::npos) break;
      // The result points into the definition's own vectors, so edits through it change the
      // definition itself. Adding or removing siblings at that level may leave the pointer
      // dangling.
      level = &found->children_;
      start = slash + 1;
    }
    return found;
  }
  // The component of the object that the definition gives a reference of that name.
  static ComponentDef* WithRef(Obj& o, std::string_view field) {
    // The field name is what picks out the component, whose type is not looked at: "CamShake"
    // leads to a robot's iRobotController, "Timer" to a HoldTimerHud. The first match wins, and
    // callers that cast rely on the name belonging to that type.
    for (ComponentDef& c : o.components_)
      for (const auto& r : c.refs)
        if (r.field == field) return &c;
    return nullptr;
  }
  static ComponentDef& Component(Obj& o, size_t i) { return o.components_.at(i); }
};

namespace {

using Access = SceneDefTestAccess;
// The broken copies are registered under a name of their own, so the real arena's entry stays
// untouched and the expected messages carry this name.
constexpr const char* kMutant = "MutantStage";

// The prefix ends in a comma and a space, which keeps the closing line (scene "MutantStage" did
// not load) out of the result. That line is checked apart, through Logged.
std::vector<std::string> LinesAbout(std::string_view scene) {
  std::vector<std::string> out;
  const std::string prefix = "scene \"" + std::string(scene) + "\", ";
  for (const auto& e : Transcript::Get().Entries())
    if (e.kind == "log" && e.text.rfind(prefix, 0) == 0) out.push_back(e.text);
  return out;
}

// Compares the whole text, where LinesAbout compares only the start of a line.
bool Logged(std::string_view text) {
  for (const auto& e : Transcript::Get().Entries())
    if (e.kind == "log" && e.text == text) return true;
  return false;
}

// Starts each load test from the same state: the scene registry, the input, the service outcomes
// and the transcript are shared by the whole process, so what one test leaves there would show up
// in the next.
class SceneLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAll();
    InputSystem::Get().Reset();
    ServiceOutcomes::Reset();
    Transcript::Get().Clear();
  }
  // Takes out the entry that holds a test's broken definition; the name is removed even in tests
  // that never registered it.
  void TearDown() override { SceneRegistry::Remove(kMutant); }

  // Loads the arena as `edit` leaves it.
  bool LoadArena(World& w, std::function<void(Definition&)> edit) {
    // The edit is captured by value because the registry keeps this builder after LoadArena has
    // returned. Every call of the builder makes a new arena and edits that, so an edit never piles
    // up on an earlier one.
    RegisterDefinition(kMutant, [edit] {
      // The data is the Toronto arena's, but the load goes by the registered name, so problems are
      // reported for "MutantStage".
      Definition d = ArenaDefinition({"TorontoStage", false});
      edit(d);
      return d;
    });
    // The kept objects go in before the load, as they must be there to show that a failed load
    // leaves them alone.
    w.Build([&] { BuildKeptObjects(w); });
    return w.LoadSceneNow(kMutant);
  }

  // Counts what belongs to the loaded scene by leaving out the kept objects; after a rejected load
  // it has to be 0.
  static int SceneObjects(const World& w) {
    int n = 0;
    for (const auto& o : w.objects()) n += o->kept() ? 0 : 1;
    return n;
  }
};

// One way to break the arena, with the full list of problem lines it must log, in order. A missing
// line, an extra one or a swapped pair fails the comparison.
struct Mutant {
  const char* what;
  std::function<void(Definition&)> edit;
  std::vector<std::string> problems;
};

// Returns nothing because the fatal ASSERT macros need a void function. A failed one leaves only
// this helper, so the load that follows still runs, with the definition unedited.
void DropRef(Definition& d, const char* object, const char* field) {
  Obj* o = Access::Find(d, object);
  ASSERT_TRUE(o) << object;
  ComponentDef* c = Access::WithRef(*o, field);
  ASSERT_TRUE(c) << field;
  // Removes the reference entry itself, so the binder has no path to try and the one problem
  // logged is the unset field.
  std::erase_if(c->refs, [&](const ComponentDef::Reference& r) { return r.field == field; });
}

// Keeps the field's entry but replaces its sources with a single path. The binder then has
// something to look up, which is why such a case logs two lines: the path that failed and the
// required field left empty.
void RePath(Definition& d, const char* object, const char* field, const char* path) {
  Obj* o = Access::Find(d, object);
  ASSERT_TRUE(o) << object;
  ComponentDef* c = Access::WithRef(*o, field);
  ASSERT_TRUE(c) << field;
  for (auto& r : c->refs)
    if (r.field == field) r.sources = {RefSource(path)};
}

// The first seconds of a round in the arena, from a fresh run: what its transcript says.
std::vector<std::string> PlayArena() {
  // Everything that could make two runs differ is reset here, from the random seed and scripted
  // draws to queued main-thread work. Leaving one out could make the comparison of transcripts
  // fail for reasons unrelated to the definition.
  Random::Seed(1);
  Random::ClearScript();
  InputSystem::Get().Reset();
  ServiceOutcomes::Reset();
  MainThreadQueue::Get().Clear();
  Transcript::Get().Clear();
  std::vector<std::string> said;
  {
    // The world lives in an inner block, so it is destroyed before the transcript is read, and
    // anything logged during its destruction is compared too.
    World w;
    w.Build([&] { BuildKeptObjects(w); });
    // A failed load gives a single line, which the caller's check for more than 20 lines turns
    // into a failure. Otherwise two failed runs would count as equal.
    if (!w.LoadSceneNow("TorontoStage")) return {"(no load)"};
    SetMatchRecord("iRobot", "Buster", "Normal");
    while (w.time.realTime + 1e-9 < 5.0) w.Frame();
    // The objects must be counted while the world is still alive; the count catches a difference
    // that logs nothing.
    said.push_back(std::to_string(w.objects().size()) + " objects");
  }
  // The frame number is part of each line, so the same event happening one frame later also counts
  // as a difference.
  for (const auto& e : Transcript::Get().Entries())
    said.push_back(std::to_string(e.frame) + " " + std::string(e.kind) + ": " + e.text);
  return said;
}

TEST_F(SceneLoad, AKeptDefinitionLoadsAsOneMadeAnew) {
  // This run has to come before KeepDefinition, since it is the yardstick: the arena built from a
  // definition made for that load.
  const std::vector<std::string> fresh = PlayArena();
  ASSERT_GT(fresh.size(), 20u);
  // Keeping a scene that is not registered is refused by the return value.
  EXPECT_FALSE(KeepDefinition("Nowhere"));
  ASSERT_TRUE(KeepDefinition("TorontoStage"));
  // Loaded twice from the one copy: the first run changes nothing the second one builds from.
  const std::vector<std::string> first = PlayArena();
  const std::vector<std::string> second = PlayArena();
  RegisterAll();
  EXPECT_EQ(first, fresh);
  EXPECT_EQ(second, fresh);
}

TEST_F(SceneLoad, EachMainMenuVisitMakesItsOwnShowcaseTexture) {
  // The menu's definition is made once for every visit: a texture held in it would go from one
  // visit to the next, with what the graphics setting did to it and the screen size of the first.
  struct Visit {
    // The texture is held here past its world's life. Both textures therefore exist at once at the
    // end, and the second cannot get the first one's address and pass for the same object.
    int width, height;
    std::shared_ptr<RenderTexture> texture;
  } visits[] = {{1280, 720, nullptr}, {1920, 1080, nullptr}};
  for (Visit& v : visits) {
    // The size is set before the load because the menu's texture takes the screen's size as the
    // scene is made: 1280 by 720 first, then 1920 by 1080.
    ASSERT_TRUE(Screen::SetSize(v.width, v.height));
    World w;
    w.Build([&] { BuildKeptObjects(w); });
    ASSERT_TRUE(w.LoadSceneNow("MainMenu"));
    GameObject* showcase = w.Find("ShowcaseCamera");
    ASSERT_TRUE(showcase);
    v.texture = showcase->GetComponent<Camera>()->targetTexture;
    ASSERT_TRUE(v.texture);
    EXPECT_EQ(v.texture->width(), v.width);
    EXPECT_EQ(v.texture->height(), v.height);
  }
  EXPECT_NE(visits[0].texture, visits[1].texture);
}

TEST_F(SceneLoad, BrokenArenaDataFailsTheLoadNamingSceneObjectAndField) {
  const std::vector<Mutant> mutants = {
      {"the fight camera's shake left off a robot",
       [](Definition& d) { DropRef(d, "Robots/iRobot", "CamShake"); },
       {"scene \"MutantStage\", object \"Robots/iRobot\", iRobotController field \"CamShake\": the "
        "required reference is not set"}},
      {"the wander points left off a robot",
       [](Definition& d) { DropRef(d, "Robots/Buster", "AiPos"); },
       {"scene \"MutantStage\", object \"Robots/Buster\", iRobotController field \"AiPos\": the "
        "required list is empty"}},
      {"a path that names no object",
       [](Definition& d) { RePath(d, "GameManager", "TimerText", "GamePlayMenu/LiveH/TimerTxt"); },
       {"scene \"MutantStage\", object \"GameManager\", GameManager field \"TimerText\": "
        "\"GamePlayMenu/LiveH/TimerTxt\" names no object",
        "scene \"MutantStage\", object \"GameManager\", GameManager field \"TimerText\": the "
        "required reference is not set"}},
      {"a path to an object without the field's component",
       [](Definition& d) { RePath(d, "GameManager", "CT", "GamePlayMenu"); },
       {"scene \"MutantStage\", object \"GameManager\", GameManager field \"CT\": "
        "\"GamePlayMenu\" has no CameraTarget",
        "scene \"MutantStage\", object \"GameManager\", GameManager field \"CT\": the required "
        "reference is not set"}},
      {"a reference the component does not declare",
       [](Definition& d) {
         Obj* robot = Access::Find(d, "Robots/Piret");
         ASSERT_TRUE(robot);
         // The misspelt name is added beside the correct reference, which stays set. That is why
         // one line is expected and no complaint about an unset CamShake.
         Access::WithRef(*robot, "CamShake")->AddRef("CamShak", "CameraRig");
       },
       {"scene \"MutantStage\", object \"Robots/Piret\", iRobotController field \"CamShak\": "
        "iRobotController declares no such scene reference"}},
      {"a punch list naming a clip the robots lack",
       [](Definition& d) {
         Obj* robot = Access::Find(d, "Robots/iRobot");
         ASSERT_TRUE(robot);
         // The value is set on the built component, and the cast holds because the component was
         // found by CamShake, a reference of iRobotController. The list is replaced whole, so
         // "RightPunchX" is the only name left in it to report.
         Access::WithRef(*robot, "CamShake")->AddValue([](Component& c) {
           static_cast<iRobotController&>(c).RandomRightPunch = {"RightPunchX"};
         });
       },
       {"scene \"MutantStage\", object \"Robots/iRobot\", iRobotController field "
        "\"RandomRightPunch\": the code plays \"RightPunchX\" on \"Robots/iRobot\", whose "
        "animation has no such clip"}},
      {"a hold timer clip misspelt",
       [](Definition& d) {
         Obj* hud = Access::Find(d, "GamePlayMenu/ActionUI");
         ASSERT_TRUE(hud);
         // Only the clip's name is changed; the Timer reference still leads to its object. The
         // check has to follow that reference to see which clips the object has.
         Access::WithRef(*hud, "Timer")->AddValue([](Component& c) {
           static_cast<HoldTimerHud&>(c).TimerClip = "ActionUITimr";
         });
       },
       {"scene \"MutantStage\", object \"GamePlayMenu/ActionUI\", HoldTimerHud field "
        "\"TimerClip\": the code plays \"ActionUITimr\" on "
        "\"GamePlayMenu/ActionUI/ActionUITimer\", "
        "whose animation has no such clip"}},
      {"a clip event naming no operation of its object",
       [](Definition& d) {
         Obj* flash = Access::Find(d, "GamePlayMenu/WhiteFlash");
         ASSERT_TRUE(flash);
         // Adds a clip of 0.3 s whose event at 0.1 s names an unknown operation. The load must
         // reject it from the data alone, without the clip having been played.
         flash->With(Clips({{"WhiteFlashX", 0.3f, WrapMode::Once, {{0.1f, "NoSuchOperation"}}}}));
       },
       {"scene \"MutantStage\", object \"GamePlayMenu/WhiteFlash\", Animation clip "
        "\"WhiteFlashX\": event calls \"NoSuchOperation\", which no component has"}},
  };
  for (const Mutant& m : mutants) {
    SCOPED_TRACE(m.what);
    // The mutants share one scene name, so lines left from the one before would be counted as this
    // one's.
    Transcript::Get().Clear();
    World w;
    EXPECT_FALSE(LoadArena(w, m.edit));
    // Compares the complete list, so a single edit must not set off further complaints about parts
    // of the arena it did not touch.
    EXPECT_EQ(LinesAbout(kMutant), m.problems);
    EXPECT_TRUE(Logged("scene \"MutantStage\" did not load: its data is broken"));
    // Nothing of the broken scene stays; the kept objects do.
    EXPECT_EQ(SceneObjects(w), 0);
    EXPECT_TRUE(w.Find("UserPref"));
  }
}

// The control for the test above: with an edit that does nothing the renamed arena loads and logs
// no problem, so the failures there come from the edits and not from the registering.
TEST_F(SceneLoad, TheArenaUntouchedLoadsThroughTheSamePath) {
  World w;
  EXPECT_TRUE(LoadArena(w, [](Definition&) {}));
  EXPECT_TRUE(LinesAbout(kMutant).empty());
  EXPECT_TRUE(w.Find("GameManager"));
}

// A broken scene: a sound that would start as its object wakes, and a timer that names nothing.
Definition BrokenPanel() {
  // The speaker is sound in itself and stands before the broken panel. If objects were woken as
  // they are made, its "Hum" would already be in the transcript by the time the panel's fault is
  // found.
  Obj speaker("Speaker");
  speaker.With(
      Comp<AudioSource>(AudioClip::Create("Hum", 1.0f)).Set(&AudioSource::playOnAwake, true));
  Obj panel("Panel");
  panel.With(Comp<HoldTimerHud>().Ref("Timer", "Nowhere"));
  Definition d;
  d.push_back(std::move(speaker));
  d.push_back(std::move(panel));
  return d;
}

TEST_F(SceneLoad, ARejectedSceneRunsNoHookAndTheGameGoesOn) {
  RegisterDefinition(kMutant, BrokenPanel);
  World w;
  w.Build([&] { BuildKeptObjects(w); });
  EXPECT_FALSE(w.LoadSceneNow(kMutant));
  // The sound would be logged on waking, so its absence shows that the check of the whole scene
  // comes before the first hook.
  EXPECT_FALSE(Transcript::Get().Has("sound", "Speaker Hum"));
  EXPECT_EQ(SceneObjects(w), 0);
  // The same world must still run frames and take another scene after the rejection, with nothing
  // half-built left in it.
  w.RunFrames(3);
  EXPECT_TRUE(w.LoadSceneNow("LoadEmpty"));
  EXPECT_TRUE(w.Find("CallLoading"));
}

TEST_F(SceneLoad, ARejectedAsynchronousLoadNeverCompletes) {
  RegisterDefinition(kMutant, BrokenPanel);
  World w;
  w.Build([&] { BuildKeptObjects(w); });
  // A good scene is loaded first, so the asynchronous load is asked for from within a running
  // scene, as a loading screen would do it.
  ASSERT_TRUE(w.LoadSceneNow("LoadEmpty"));
  auto op = w.LoadSceneAsync(kMutant);
  w.RunFrames(3);
  // The operation never reports success for a rejected scene, so code that waits on isDone alone
  // would wait for ever.
  EXPECT_FALSE(op->isDone);
  const std::vector<std::string> expected = {
      "scene \"MutantStage\", object \"Panel\", HoldTimerHud field \"Timer\": \"Nowhere\" names no "
      "object",
      "scene \"MutantStage\", object \"Panel\", HoldTimerHud field \"Timer\": the required "
      "reference "
      "is not set"};
  EXPECT_EQ(LinesAbout(kMutant), expected);
  EXPECT_FALSE(Transcript::Get().Has("sound", "Speaker Hum"));
}

// --- The binder --------------------------------------------------------------------------------

Obj Named(std::string name) { return Obj(std::move(name)); }

// The clip gives the object an Animation, so it can be bound to a timer field. Its length of 1 s
// is also the time at which the extension test expects the event placed at the clip's end.
Obj WithTimerClip(std::string name) {
  Obj o(std::move(name));
  o.With(Clips({{"Tick", 1.0f}}));
  return o;
}

TEST(SceneBinder, PathsFromTheRootFromTheComponentAndAcrossReferences) {
  World w;
  std::vector<std::string> problems;
  Definition d;
  Obj hud("Hud");
  // Three ways to write a path: "./Timer" starts at the component's own object, "Bars/Handle" at
  // the scene's root, and ".." is the parent. Hud is put under Bars below, so Safe must come out
  // as Bars.
  hud.With(Comp<HoldTimerHud>()
               .Ref("Timer", "./Timer")
               .Ref("Handle", "Bars/Handle")
               .Ref("Safe", ".."))
      .Holds({WithTimerClip("Timer")});
  Obj bars("Bars");
  bars.Holds({WithTimerClip("Handle"), std::move(hud)});
  // Another HUD given the first one's timer, before that one is bound.
  Obj copy("Copy");
  // This source names a field of another component instead of an object, so Copy gets whatever
  // Hud's Timer is bound to, and the two must end up equal.
  copy.With(Comp<HoldTimerHud>().Ref("Timer", RefOf("Bars/Hud", "Timer")));
  d.push_back(std::move(bars));
  d.push_back(std::move(copy));
  w.Build([&] { problems = Instantiate(w, d); });
  // The message is only evaluated when the expectation fails, which is when the list has a first
  // entry; front() on an empty list would be undefined.
  EXPECT_TRUE(problems.empty()) << problems.front();

  GameObject* first = w.Find("Hud");
  ASSERT_TRUE(first);
  const HoldTimerHud& a = *first->GetComponent<HoldTimerHud>();
  ASSERT_TRUE(a.Timer && a.Handle && a.Safe);
  EXPECT_EQ(a.Timer->gameObject().name, "Timer");
  // The name alone would not prove the right object was bound, so the transform is compared with
  // Hud's own child.
  EXPECT_EQ(&a.Timer->gameObject().transform(), first->transform().Find("Timer"));
  EXPECT_EQ(a.Handle->gameObject().name, "Handle");
  EXPECT_EQ(a.Safe.get(), w.Find("Bars"));
  const HoldTimerHud& b = *w.Find("Copy")->GetComponent<HoldTimerHud>();
  EXPECT_EQ(b.Timer, a.Timer);
}

TEST(SceneBinder, AListTakesEveryObjectOfThePathInOrderAndASingleOneNeedsExactlyOne) {
  World w;
  std::vector<std::string> problems;
  Obj points("Points");
  // Three children share a name, with a different one at index 1, so a list that took all children
  // or lost their order would be caught.
  points.Holds({Named("Point"), Named("Other"), Named("Point"), Named("Point")});
  Obj robot("Robot");
  // The same path goes to a list and to a single reference. AiPos takes all three points, while
  // Torso cannot choose among them and stays empty with a problem.
  robot.With(Comp<iRobotController>()
                 .Ref("AiPos", "Points/Point")
                 .Ref("Torso", "Points/Point")
                 .Ref("Head", "Points/None"));
  Definition d;
  d.push_back(std::move(points));
  d.push_back(std::move(robot));
  // Binding problems are returned and the objects are made all the same, so the robot can be
  // looked at below. Required fields left unset, such as CamShake, bring no line here, unlike in
  // the load tests.
  w.Build([&] { problems = Instantiate(w, d); });

  const iRobotController& irc = *w.Find("Robot")->GetComponent<iRobotController>();
  const Transform& holder = w.Find("Points")->transform();
  ASSERT_EQ(irc.AiPos.size(), 3u);
  // The children's indexes are 0, 2 and 3 because "Other" stands at 1.
  EXPECT_EQ(irc.AiPos[0].get(), holder.GetChild(0));
  EXPECT_EQ(irc.AiPos[1].get(), holder.GetChild(2));
  EXPECT_EQ(irc.AiPos[2].get(), holder.GetChild(3));
  EXPECT_FALSE(irc.Torso);
  EXPECT_FALSE(irc.Head);
  // The scene's name is empty in these messages because Instantiate was called directly, without
  // one.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "scene \"\", object \"Robot\", iRobotController field \"Torso\": "
                          "\"Points/Point\" names 3 objects",
                          "scene \"\", object \"Robot\", iRobotController field \"Head\": "
                          "\"Points/None\" names no object"}));
}

TEST(SceneBinder, ExtensionsAddToObjectsTheSceneHolds) {
  World w;
  std::vector<std::string> problems;
  Obj box("Box");
  box.With(Comp<BoxCollider>()).Holds({WithTimerClip("Timer")});
  Obj hud("Hud");
  hud.With(Comp<HoldTimerHud>().Ref("Timer", "Box/Timer"));
  Definition d;
  d.push_back(std::move(box));
  d.push_back(std::move(hud));
  // More for an object named by path, and for one named by another component's reference.
  Obj sphere = Obj::Extend("Box");
  sphere.With(Comp<SphereCollider>());
  d.push_back(std::move(sphere));
  // Reaches Box/Timer through Hud's bound field, so the reference has to be resolved before the
  // extension can be applied.
  Obj timer = Obj::Extend(RefOf("Hud", "Timer"));
  // The event goes at the end of the clip without a time being given: "Tick" lasts 1 s, so it must
  // stand at 1.
  timer.EndsClipWith("Tick", "StopTimer");
  d.push_back(std::move(timer));
  // An empty reference leaves out what hangs on it, when the definition says so.
  Obj optional = Obj::Extend(RefOf("Hud", "Handle"), true);
  optional.Holds({Named("NeverMade")});
  d.push_back(std::move(optional));
  // A plain path that finds nothing is an error, the only one this definition should produce.
  d.push_back(Obj::Extend("Nowhere"));
  w.Build([&] { problems = Instantiate(w, d); });

  GameObject* boxObject = w.Find("Box");
  EXPECT_TRUE(boxObject->GetComponent<SphereCollider>());
  const AnimationClip* tick =
      boxObject->transform().Find("Timer")->gameObject().GetComponent<Animation>()->GetClip("Tick");
  ASSERT_TRUE(tick);
  ASSERT_EQ(tick->events().size(), 1u);
  EXPECT_EQ(tick->events()[0].op, "StopTimer");
  EXPECT_EQ(tick->events()[0].time, 1.0f);
  EXPECT_FALSE(w.Find("NeverMade"));
  EXPECT_EQ(problems,
            std::vector<std::string>{"scene \"\": \"Nowhere\" names no object to add to"});
}

TEST(SceneBinder, CollidersThatNeverTouch) {
  World w;
  Obj fist("Fist");
  fist.With(Comp<SphereCollider>());
  Obj range("Range");
  range.With(Comp<SphereCollider>());
  Obj other("Other");
  other.With(Comp<SphereCollider>());
  Obj body("Body");
  // Every collider of the first list is paired with every one of the second, so Fist ignores Body
  // (".") and Range. Colliders within the same list are not paired: Range and Body still touch,
  // and Other is not affected.
  body.With(Comp<BoxCollider>())
      .Holds({std::move(fist), std::move(range), std::move(other)})
      .NeverTouch({"./Fist"}, {".", "./Range"});
  Definition d;
  d.push_back(std::move(body));
  std::vector<std::string> problems;
  w.Build([&] { problems = Instantiate(w, d); });
  EXPECT_TRUE(problems.empty());
  GameObject* b = w.Find("Body");
  // Looks the child up under Body, so it returns the collider made for this world.
  auto collider = [b](const char* child) {
    return b->transform().Find(child)->gameObject().GetComponent<Collider>();
  };
  EXPECT_TRUE(Physics::GetIgnoreCollision(*collider("Fist"), *b->GetComponent<Collider>()));
  EXPECT_TRUE(Physics::GetIgnoreCollision(*collider("Fist"), *collider("Range")));
  EXPECT_FALSE(Physics::GetIgnoreCollision(*collider("Fist"), *collider("Other")));
  EXPECT_FALSE(Physics::GetIgnoreCollision(*collider("Range"), *b->GetComponent<Collider>()));
}

// --- The guards on scene references ------------------------------------------------------------

TEST(SceneReferenceGuard, AnEmptyReferenceIsLoggedOncePerObjectAndField) {
  // The counts below are exact, so lines from earlier tests must be gone.
  Transcript::Get().Clear();
  World w;
  FistHit* first = nullptr;
  FistHit* second = nullptr;
  w.Build([&] {
    // The component is added bare, with no reference bound, so each method that needs one meets an
    // empty field.
    first = &w.CreateObject("HitBox").AddComponent<FistHit>();
    second = &w.CreateObject("OtherHitBox").AddComponent<FistHit>();
  });
  // Called twice to show that the second call adds no line. RandomFX then needs another field of
  // the same object and gets a line of its own, as does the second object for the same field.
  first->ThisIrFalse();
  first->ThisIrFalse();
  first->RandomFX();
  second->ThisIrFalse();
  EXPECT_EQ(Transcript::Get().Count("log", "reference \"ThisIR\" of object \"HitBox\" is not set"),
            1);
  EXPECT_EQ(Transcript::Get().Count("log", "reference \"fx\" of object \"HitBox\" is not set"), 1);
  EXPECT_EQ(
      Transcript::Get().Count("log", "reference \"ThisIR\" of object \"OtherHitBox\" is not set"),
      1);
}

// The robot clips' placed events, written out: each serves a rule of the fight and only works at
// its time (a slam's end for the director before the hold's own release, so the director judges
// every slam of live play; a reel that ends in getting up; a finisher's request while the block's
// reaction still plays).
TEST(RobotClipEvents, PlacedEventsStandAtTheirTimes) {
  // One event that a clip must have; an empty arg stands for an event without an argument, and it
  // has to match too.
  struct Row {
    const char* clip;
    float time;
    const char* op;
    const char* arg;
  };
  const Row rows[] = {
      {"RightPunchII", 0.72f, "Transition", "Idle"},
      {"RightPunchII 1", 0.72f, "Transition", "Idle"},
      {"RightPunchIII", 0.05f, "MoveBackwardTrue", ""},
      {"RightPunchIII", 0.6f, "MoveBackwardFalse", ""},
      {"RightPunchIII", 1.0f, "VanderTrue", ""},
      {"RightPunchIII", 1.0f, "Transition", "GetUp"},
      {"RightPunchIII 1", 1.0f, "VanderTrue", ""},
      {"RightPunchIII 1", 1.0f, "Transition", "GetUp1"},
      {"RightPunchIIIDown", 0.6f, "MoveBackwardFalse", ""},
      {"RightPunchIIIDown", 1.0f, "VanderTrue", ""},
      {"RightPunchIIIDown", 1.0f, "Transition", "GetUp"},
      {"KDStage1", 0.5f, "PlayGroundHit", ""},
      {"PunchSlam1", 0.8f, "PlayGroundHit", ""},
      {"PunchSlam1", 1.15f, "PlayGroundHit", ""},
      {"PunchSlam1", 1.5f, "SetACZero", ""},
      {"PunchSlam1", 1.9f, "GrabReleaseSlam", ""},
      {"DDT2", 1.5f, "SetACZero", ""},
      {"DDT2", 1.9f, "GrabReleaseSlam", ""},
      {"PowerSlam1", 1.5f, "SetACZero", ""},
      {"AiSlam2", 1.5f, "SetACZero", ""},
      {"AiSlam2", 1.9f, "GrabReleaseSlam", ""},
  };
  auto clip = [](std::string_view name) -> const AnimationClip* {
    for (const auto& c : RobotClipSet())
      if (c->name == name) return c.get();
    return nullptr;
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.clip) + " " + r.op);
    const AnimationClip* c = clip(r.clip);
    ASSERT_NE(c, nullptr);
    // Counting instead of stopping at the first match also catches an event placed twice, which
    // would run its operation twice. Times are compared exactly, so even a slightly shifted event
    // counts as missing.
    int found = 0;
    for (const AnimationEvent& e : c->events())
      if (e.op == r.op && e.stringArg == r.arg && e.time == r.time) ++found;
    EXPECT_EQ(found, 1);
  }
  // The heavy reactions last until their get-up; every slam has one end for the director.
  for (const char* name : {"RightPunchIII", "RightPunchIII 1", "RightPunchIIIDown"})
    EXPECT_FLOAT_EQ(clip(name)->length, 1.0f) << name;
  for (const char* name : {"PunchSlam1", "PunchSlam2", "DDT1", "DDT2", "PowerSlam1", "PowerSlam2",
                           "AiSlam1", "AiSlam2"}) {
    // Counts the slam's end at whatever time it stands, so this also covers slams with no row
    // above, such as DDT1 and AiSlam1. None would leave the director without an end to judge, and
    // two would give it a second.
    int ends = 0;
    for (const AnimationEvent& e : clip(name)->events())
      if (e.op == "SetACZero") ++ends;
    EXPECT_EQ(ends, 1) << name;
  }
}

}  // namespace
}  // namespace krl::scenes

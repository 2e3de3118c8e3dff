/*
 * Drives a World frame by frame and checks the order and timing of hooks, fixed steps, routines,
 * invokes, messages, scene loads and lookups. The usual path is that Build creates objects and
 * fills in their fields, Frame, RunFrames or RunFor moves time on, and small components write what
 * happened to them into a log that the test compares with an expected list. The logs belong to the
 * test or to the component under test, and pointers to them have to be set before the hooks that
 * use them run. Frame counts rest on 30 frames a second and a fixed step of 0.02 s, so a test that
 * changes the target rate puts it back to 30.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "support/SceneScope.h"

namespace krl {
namespace {

// Records every hook it sees, tagged with its name.
struct Recorder : Component {
  std::vector<std::string>* log = nullptr;
  std::string id;
  int fixed = 0, updates = 0;
  // Entries read id:hook, such as "a:Awake". Without a log nothing is noted, so a test that just
  // counts steps and updates can leave the pointer null.
  void Note(const std::string& s) {
    if (log) log->push_back(id + ":" + s);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++updates; }
  void OnDestroy() override { Note("OnDestroy"); }
};

// The short case guards against rounding: three frames of 1/30 s end right on the fifth step's
// time, so a sum that came out a hair below 0.1 would give 4 steps.
TEST(Engine, FixedStepsPerFrameFollowTimeScale) {
  struct Case {
    float scale;
    int frames;
    int expectedSteps;
  } cases[] = {
      {1.0f, 30, 50},  // 1 s of game time at 0.02 s a step
      {0.3f, 30, 15},  // 0.3 s
      {0.0f, 30, 0},   // time stands still
      {1.0f, 3, 5},    // 0.1 s: steps at 0.02 .. 0.10 (the last one on the edge)
  };
  for (const auto& c : cases) {
    World w;
    Recorder* r = nullptr;
    w.Build([&] { r = &w.CreateObject("R").AddComponent<Recorder>(); });
    w.SetTimeScale(c.scale);
    w.RunFrames(c.frames);
    EXPECT_EQ(r->fixed, c.expectedSteps) << "scale " << c.scale << " frames " << c.frames;
    // Update runs once a frame whatever the scale, so the case at scale 0 still counts 30 updates
    // beside its 0 steps.
    EXPECT_EQ(r->updates, c.frames);
  }
}

TEST(Engine, FrameOrderAndGameDeltaCap) {
  std::vector<std::string> order;
  struct Phases : Component {
    // Has no initial value and is used without a check by the hooks and the routine, so Build must
    // set it before the first frame.
    std::vector<std::string>* o;
    void FixedUpdate() override { o->push_back("fixed"); }
    void Update() override { o->push_back("update"); }
    void LateUpdate() override { o->push_back("late"); }
    void Start() override { o->push_back("start"); }
    Routine R() {
      for (;;) {
        co_await NextFrame();
        o->push_back("routine");
      }
    }
  };
  World w;
  Phases* p = nullptr;
  w.Build([&] {
    p = &w.CreateObject("P").AddComponent<Phases>();
    p->o = &order;
  });
  // StartRoutine runs the body up to its first wait before it returns. R waits before it logs, so
  // nothing is in the log yet, and its first entry falls between Update and LateUpdate of the next
  // frame.
  p->StartRoutine(p->R());
  w.Frame();  // 1/30 s: one fixed step
  EXPECT_EQ(order, (std::vector<std::string>{"start", "fixed", "update", "routine", "late"}));
  EXPECT_NEAR(w.time.deltaTime, 1.0 / 30, 1e-9);
  Application::SetTargetFrameRate(1);  // a 1 s frame is capped at 1/3 s of game time
  w.Frame();
  // The rate is set on Application and not on this World, so it is put back to the 30 that other
  // tests count with.
  Application::SetTargetFrameRate(30);
  EXPECT_NEAR(w.time.deltaTime, 1.0 / 3, 1e-9);
}

// Classes that have a hook by inheritance, by a private override, or not at all.
struct Stepper : Component {
  std::vector<std::string>* log = nullptr;
  std::string id;
  // Uses log without a null check, unlike Recorder, so whoever adds a Stepper has to set log
  // before its next Update pass.
  void Update() override { log->push_back(id + ":update"); }
};
struct StepperChild : Stepper {};  // its Update is Stepper's
class Hidden : public Component {
 public:
  std::vector<std::string>* log = nullptr;

 private:
  void LateUpdate() override { log->push_back("hidden:late"); }
  void FixedUpdate() override { log->push_back("hidden:fixed"); }
};
struct Quiet : Component {};

TEST(Engine, HooksRunOnComponentsWhoseClassHasThemInCreationOrder) {
  // The hooks of a class are known at compile time. An override inherited from a base counts, as
  // StepperChild shows, and a class that overrides nothing gives 0. Hidden's private overrides are
  // checked through the log below.
  static_assert(detail::HooksOf<Stepper>() == Hooks::Update);
  static_assert(detail::HooksOf<StepperChild>() == Hooks::Update);
  static_assert(detail::HooksOf<Quiet>() == 0);
  std::vector<std::string> log;
  World w;
  Stepper* late = nullptr;
  w.Build([&] {
    GameObject& go = w.CreateObject("A");
    go.AddComponent<Quiet>();
    auto& a = go.AddComponent<StepperChild>();
    a.log = &log;
    a.id = "child";
    w.CreateObject("B").AddComponent<Hidden>().log = &log;
    auto& b = w.CreateObject("C").AddComponent<Stepper>();
    b.log = &log;
    b.id = "plain";
    late = &b;
  });
  // The object's value covers its components together: Quiet adds nothing and StepperChild adds
  // Update.
  EXPECT_EQ(w.Find("A")->hooks(), Hooks::Update);
  // 1/50 s equals the 0.02 s step, so "hidden:fixed" appears exactly once in each log. At 30
  // frames a second some frames take two steps, and the lists would no longer match.
  Application::SetTargetFrameRate(50);  // one fixed step a frame
  w.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"hidden:fixed", "child:update", "plain:update",
                                           "hidden:late"}));
  // Added later, on an earlier object: it runs after the older ones, from its first frame on.
  auto& added = w.Find("A")->AddComponent<Stepper>();
  added.log = &log;
  added.id = "added";
  // Switched off between frames, so "plain" is missing from the next list while the component
  // itself still exists.
  late->SetEnabled(false);
  log.clear();
  w.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"hidden:fixed", "child:update", "added:update",
                                           "hidden:late"}));
  // The frame that follows lets the destruction take effect, and its log is thrown away, so the
  // test leaves open whether "added" still updates in that frame.
  w.Destroy(added);
  w.Frame();
  log.clear();
  w.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"hidden:fixed", "child:update", "hidden:late"}));
  // The child on the same object still has an Update, so removing the other component must not
  // clear the hook.
  EXPECT_EQ(w.Find("A")->hooks(), Hooks::Update);
  Application::SetTargetFrameRate(30);
}

// Logs its Update, and once runs what a case asks of it there.
struct Switcher : Component {
  std::vector<std::string>* log = nullptr;
  std::string id;
  std::function<void()> once;
  // The id is logged before the action runs, so a component that acts is in the log of that frame
  // even when it switches itself or others. The exchange empties once before the call, which makes
  // the action run a single time and keeps the function alive in f while it runs.
  void Update() override {
    log->push_back(id);
    if (auto f = std::exchange(once, nullptr)) f();
  }
};

TEST(Engine, ASwitchDuringAnUpdatePassReachesTheComponentsAfterItAtOnce) {
  using Names = std::vector<std::string>;
  enum class Act { None, DisableC, EnableC, DisableA, HideD, AddE };
  struct Case {
    const char* what;
    // Index into s, where 0 to 3 stand for A to D; it picks the component whose Update carries out
    // the act.
    int actor;
    Act act;
    // The names expected in the frame in which the act happens, and in the one after it.
    Names frame, next;
  } cases[] = {
      {"nothing switches", 0, Act::None, {"A", "B", "C", "D"}, {"A", "B", "C", "D"}},
      {"A disables C", 0, Act::DisableC, {"A", "B", "D"}, {"A", "B", "D"}},
      {"A enables C, off since an earlier frame",
       0,
       Act::EnableC,
       {"A", "B", "C", "D"},
       {"A", "B", "C", "D"}},
      {"C disables A, which ran", 2, Act::DisableA, {"A", "B", "C", "D"}, {"B", "C", "D"}},
      {"B hides D's object", 1, Act::HideD, {"A", "B", "C"}, {"A", "B", "C"}},
      {"A adds E, which starts next frame",
       0,
       Act::AddE,
       {"A", "B", "C", "D"},
       {"A", "B", "C", "D", "E"}},
  };
  for (const auto& c : cases) {
    Names log;
    World w;
    Switcher* s[4] = {};
    w.Build([&] {
      for (int i = 0; i < 4; ++i) {
        s[i] = &w.CreateObject(std::string(1, static_cast<char>('A' + i))).AddComponent<Switcher>();
        s[i]->log = &log;
        s[i]->id = std::string(1, static_cast<char>('A' + i));
      }
    });
    w.Frame();
    // C goes off before a whole frame is run, so when A switches it on again it has already missed
    // an Update pass. It must still be reached in the pass under way, since it comes after A.
    if (c.act == Act::EnableC) s[2]->SetEnabled(false);
    w.Frame();
    s[c.actor]->once = [&] {
      switch (c.act) {
        case Act::None:
          break;
        case Act::DisableC:
          s[2]->SetEnabled(false);
          break;
        case Act::EnableC:
          s[2]->SetEnabled(true);
          break;
        case Act::DisableA:
          s[0]->SetEnabled(false);
          break;
        case Act::HideD:
          // Deactivates the object rather than the component; D must drop out of the running pass
          // just as a disabled component does.
          s[3]->gameObject().SetActive(false);
          break;
        case Act::AddE: {
          // E goes on B's object, yet the next frame lists it after D: the order follows creation
          // of the components and not their objects. It is not called in the current pass,
          // although that pass has still to reach its end.
          auto& e = s[1]->gameObject().AddComponent<Switcher>();
          e.log = &log;
          e.id = "E";
          break;
        }
      }
    };
    log.clear();
    w.Frame();
    EXPECT_EQ(log, c.frame) << c.what;
    log.clear();
    w.Frame();
    EXPECT_EQ(log, c.next) << c.what;
  }
}

TEST(Engine, AwakeSeesFieldsSetDuringBuildAndStartComesAfterEveryAwake) {
  // Declared before w and so destroyed after it, which keeps the recorders' log pointers valid for
  // the whole life of the world.
  std::vector<std::string> log;
  World w;
  w.Build([&] {
    // The recorder has no log or id at this point. "a:Awake" can appear in the list only because
    // Awake is held back until the fields below are set; run inside AddComponent it would find a
    // null log and leave no entry.
    auto& a = w.CreateObject("A").AddComponent<Recorder>();
    a.log = &log;
    a.id = "a";
    auto& b = w.CreateObject("B").AddComponent<Recorder>();
    b.log = &log;
    b.id = "b";
  });
  w.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable",
                                           "a:Start", "b:Start"}));
}

struct Waiter : Component {
  std::vector<std::string> events;
  // The tag is taken by value because a coroutine copies its parameters into its frame. A
  // reference to a temporary would dangle once the first wait has returned control to the caller.
  Routine Game(double t, std::string tag) {
    co_await Seconds(t);
    events.push_back(tag);
  }
  Routine Real(double t, std::string tag) {
    co_await RealSeconds(t);
    events.push_back(tag);
  }
  Routine Twice() {
    events.push_back("begin");
    co_await Seconds(1.0);
    events.push_back("end");
  }
  // Lists Twice by name so that StartRoutine("Twice") can find it. Game and Real take arguments
  // and are not listed; the tests start them by passing the routine itself.
  KRL_OPS(Waiter, Component, KRL_OP(Waiter, Twice))
};

TEST(Engine, RoutinesCountGameOrRealTime) {
  World w;
  Waiter* c = nullptr;
  w.Build([&] { c = &w.CreateObject("W").AddComponent<Waiter>(); });
  w.SetTimeScale(0.0f);
  c->StartRoutine(c->Game(0.5, "game"));
  c->StartRoutine(c->Real(0.5, "real"));
  // RunFor must count real time here, since at scale 0 a count of game time would never reach 1 s.
  // The real wait of 0.5 s ends within it and the game wait does not move.
  w.RunFor(1.0);
  EXPECT_EQ(c->events, (std::vector<std::string>{"real"}));  // game time stands still
  w.SetTimeScale(1.0f);
  w.RunFor(0.6);
  EXPECT_EQ(c->events, (std::vector<std::string>{"real", "game"}));
}

TEST(Engine, RoutineResumesOnTheFrameItsWaitEnds) {
  World w;
  Waiter* c = nullptr;
  w.Build([&] { c = &w.CreateObject("W").AddComponent<Waiter>(); });
  c->StartRoutine(c->Real(1.0, "done"));
  // 29 frames make 29/30 s, about 0.967 s, which is still short of the wait. Together with the
  // next frame this fixes the end to one exact frame, neither early nor one late through rounding.
  w.RunFrames(29);
  EXPECT_TRUE(c->events.empty());
  w.Frame();  // frame 30: exactly 1 s of real time
  EXPECT_EQ(c->events.size(), 1u);
}

// Notes the frame each of its waits ends on.
struct Stopwatch : Component {
  std::vector<std::string> log;
  bool flag = false;
  // Entries read name@frame, such as "short@5", so one comparison checks both the order and the
  // frame of each wake-up.
  void Mark(const std::string& what) {
    log.push_back(what + "@" + std::to_string(world().time.frameCount));
  }
  Routine Long() {
    co_await Seconds(3.0);
    Mark("long");
  }
  Routine Short() {
    co_await RealSeconds(0.1);
    Mark("short");
    StartRoutine(Nested());  // begins waiting while the others are looked at
    co_await NextFixedStep();
    Mark("step");
    // The condition captures this, so the component has to live for as long as the routine waits
    // on it.
    co_await Until([this] { return flag; });
    Mark("flag");
  }
  Routine Nested() {
    co_await Seconds(0.5);
    Mark("nested");
  }
};

TEST(Engine, EachRoutineResumesOnItsOwnFrameWhateverTheOthersWaitFor) {
  World w;
  Stopwatch* c = nullptr;
  w.Build([&] { c = &w.CreateObject("S").AddComponent<Stopwatch>(); });
  c->StartRoutine(c->Long());  // the soonest wait is 3 s away ...
  w.RunFrames(2);
  c->StartRoutine(c->Short());  // ... until this one starts
  w.RunFrames(40);
  // 2 + 40 frames have run, so the flag is first seen in frame 43. The 60 frames after it reach
  // frame 102, past the end of the long wait at 90.
  c->flag = true;
  w.RunFrames(60);
  // 0.1 s after frame 2 is frame 5; its next fixed step comes in frame 6; 0.5 s of game time
  // after frame 5 is frame 20; 3 s is frame 90.
  EXPECT_EQ(c->log,
            (std::vector<std::string>{"short@5", "step@6", "nested@20", "flag@43", "long@90"}));
}

TEST(Engine, RoutinesByNameRunSideBySideAndStopByName) {
  World w;
  Waiter* c = nullptr;
  w.Build([&] { c = &w.CreateObject("W").AddComponent<Waiter>(); });
  EXPECT_TRUE(c->StartRoutine("Twice"));
  w.RunFor(0.5);
  // A second start under the same name neither replaces the first nor is refused. "begin" is
  // logged during the call itself, which is why both entries are there before another frame runs.
  EXPECT_TRUE(c->StartRoutine("Twice"));
  EXPECT_EQ(c->RunningRoutines("Twice"), 2);
  EXPECT_EQ(c->events, (std::vector<std::string>{"begin", "begin"}));
  // Time is now about 1.1 s: the first wait ended at 1.0 s and the second is due at 1.5 s.
  // Stopping by name therefore has one routine left to stop, and the last second shows that its
  // "end" never comes.
  w.RunFor(0.6);
  EXPECT_EQ(c->events.size(), 3u);  // the first ended, the second still waits
  c->StopRoutines("Twice");
  EXPECT_EQ(c->RunningRoutines("Twice"), 0);
  w.RunFor(1.0);
  EXPECT_EQ(c->events.size(), 3u);
  EXPECT_FALSE(c->StartRoutine("NoSuchRoutine"));
}

// Routines whose frames keep a pattern across their waits: a small one and one larger than any
// pooled frame size.
struct Keeper : Component {
  int intact = 0, broken = 0;
  template <size_t N>
  Routine Hold(int seed, int frames) {
    // The array is read again after the waits, so it has to be kept in the coroutine's frame, and
    // N thereby sets how large that frame is.
    unsigned char mark[N];
    // Seed 1 gives the bytes 1, 8, 15 and so on, modulo 256. Two seeds give the same pattern only
    // if they differ by a multiple of 256. Routines alive at the same time have closer seeds than
    // that, so one writing over another's frame shows up as broken.
    for (size_t i = 0; i < N; ++i) mark[i] = static_cast<unsigned char>(seed + i * 7);
    for (int f = 0; f < frames; ++f) co_await NextFrame();
    bool same = true;
    for (size_t i = 0; i < N; ++i)
      same = same && mark[i] == static_cast<unsigned char>(seed + i * 7);
    ++(same ? intact : broken);
  }
};

TEST(Engine, RoutineFramesAreNeverSharedWhileTheyRun) {
  World w;
  Keeper* k = nullptr;
  w.Build([&] { k = &w.CreateObject("K").AddComponent<Keeper>(); });
  // Waves of routines of three sizes that start and end at staggered frames, so that ended ones'
  // frames are handed to new ones while others still run.
  int started = 0;
  for (int wave = 0; wave < 20; ++wave) {
    for (int i = 0; i < 30; ++i, ++started) {
      // Gives 1 to 5 frames: in wave 0, i = 1 gives 1 + 7 % 5 = 3. The wave shifts the pattern, so
      // routines of one size do not all end together.
      const int frames = 1 + (i * 7 + wave) % 5;
      if (i % 3 == 0) k->StartRoutine(k->Hold<24>(started, frames));
      if (i % 3 == 1) k->StartRoutine(k->Hold<300>(started, frames));
      if (i % 3 == 2) k->StartRoutine(k->Hold<5000>(started, frames));
    }
    w.Frame();
  }
  // The last wave has already had one frame and the longest wait is 5, so 6 more let every routine
  // finish and report. Otherwise intact could not reach the 600 that were started.
  w.RunFrames(6);
  EXPECT_EQ(k->intact, started);
  EXPECT_EQ(k->broken, 0);
  EXPECT_EQ(k->RunningRoutines(), 0);
}

TEST(Engine, RoutineAndInvokeNamesOutliveTheTextTheyCameFrom) {
  World w;
  Waiter* c = nullptr;
  w.Build([&] { c = &w.CreateObject("W").AddComponent<Waiter>(); });
  // Builds a fresh string on each call, which is gone at the end of the statement that uses it.
  // Names must therefore be kept as copies and matched by their text, since no two calls need give
  // the same address.
  auto named = [](const char* stem, int n) {
    return std::string(stem) + std::to_string(n) + "-with-a-long-tail";
  };
  c->StartRoutine(c->Game(5, "a"), named("Wait", 1));
  c->StartRoutine(c->Game(5, "b"), named("Wait", 2));
  // Waiter lists no operation of this name, but the call is still held as pending. No frame runs
  // in this test, so neither this delay nor the waits of 5 s ever come due.
  c->Invoke(named("Missing", 3), 10);
  // Text of the same length takes the place the names above were built in.
  std::vector<std::string> scribble(8, std::string(named("Wait", 1).size(), '#'));
  EXPECT_EQ(c->RunningRoutines(named("Wait", 1)), 1);
  EXPECT_TRUE(c->IsInvoking(named("Missing", 3)));
  c->StopRoutines(named("Wait", 1));
  EXPECT_EQ(c->RunningRoutines(named("Wait", 1)), 0);
  EXPECT_EQ(c->RunningRoutines(named("Wait", 2)), 1);
  c->CancelInvoke(named("Missing", 3));
  EXPECT_FALSE(c->IsInvoking());
}

TEST(Engine, RoutinesDieWithDeactivationNotWithDisabling) {
  World w;
  Waiter* c = nullptr;
  GameObject* parent = nullptr;
  w.Build([&] {
    parent = &w.CreateObject("Parent");
    c = &w.CreateObject("W", &parent->transform()).AddComponent<Waiter>();
  });
  c->StartRoutine(c->Game(0.5, "a"));
  c->SetEnabled(false);
  w.RunFor(0.6);
  EXPECT_EQ(c->events.size(), 1u);  // disabled: still runs
  c->StartRoutine(c->Game(0.5, "b"));
  // Off and on again with no frame between them: the routine has to end at the moment of
  // deactivation, and becoming active again does not bring it back. A check made only once a frame
  // would miss this.
  parent->SetActive(false);  // deactivating the parent kills the child's routines
  parent->SetActive(true);
  w.RunFor(1.0);
  EXPECT_EQ(c->events.size(), 1u);
  EXPECT_EQ(c->RunningRoutines(), 0);
}

TEST(Engine, RoutineMayDeactivateItsOwnObject) {
  struct SelfOff : Component {
    int after = 0;
    Routine R() {
      co_await NextFrame();
      gameObject().SetActive(false);
      ++after;  // the frame lives until it suspends
      co_await NextFrame();
      ++after;
    }
  };
  World w;
  SelfOff* c = nullptr;
  w.Build([&] { c = &w.CreateObject("S").AddComponent<SelfOff>(); });
  c->StartRoutine(c->R());
  w.RunFrames(3);
  // 0 would mean the routine was cut off inside SetActive, and 2 that it was resumed after its
  // object went inactive.
  EXPECT_EQ(c->after, 1);
}

struct Counter : Component {
  std::vector<double> at;
  void Tick() { at.push_back(world().time.time); }
  KRL_OPS(Counter, Component, KRL_OP(Counter, Tick))
};

TEST(Engine, InvokeRepeatingTiming) {
  World w;
  Counter* c = nullptr;
  w.Build([&] { c = &w.CreateObject("C").AddComponent<Counter>(); });
  c->InvokeRepeating("Tick", 0.5f, 0.25f);
  EXPECT_TRUE(c->IsInvoking("Tick"));
  // Slightly more than 1 s, so the call due at 1.0 is included despite rounding, while the next
  // one, due at 1.25, is not.
  w.RunFor(1.01);
  // Due at 0.5, 0.75, 1.0; each fires on the first frame at or after it.
  ASSERT_EQ(c->at.size(), 3u);
  // The times recorded are those of frames, so a call may come up to one frame, 1/30 s, after it
  // is due.
  EXPECT_NEAR(c->at[0], 0.5, 1.0 / 30 + 1e-6);
  EXPECT_NEAR(c->at[2], 1.0, 1.0 / 30 + 1e-6);
  c->CancelInvoke("Tick");
  EXPECT_FALSE(c->IsInvoking("Tick"));
  w.SetTimeScale(0);
  c->Invoke("Tick", 0.1f);
  w.RunFor(1.0);
  EXPECT_EQ(c->at.size(), 3u);  // game time stands still at scale 0
}

TEST(Engine, RefEmptyAfterDestroyAtEndOfFrameAndWithDelay) {
  World w;
  GameObject* a = nullptr;
  Recorder* child = nullptr;
  std::vector<std::string> log;
  w.Build([&] {
    a = &w.CreateObject("A");
    child = &w.CreateObject("Child", &a->transform()).AddComponent<Recorder>();
    child->log = &log;
    child->id = "c";
  });
  Ref<GameObject> ra(a);
  Ref<Recorder> rc(child);
  // Due at 0.5 s: the checks at about 0.4 s and 0.6 s lie on either side of it. Until then the
  // object and its child stay alive and can be found.
  w.Destroy(*a, 0.5f);
  w.RunFor(0.4);
  EXPECT_TRUE(ra);
  EXPECT_NE(w.Find("Child"), nullptr);
  w.RunFor(0.2);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rc);  // children go with their parent
  EXPECT_EQ(w.Find("Child"), nullptr);
  EXPECT_EQ(log.back(), "c:OnDestroy");
}

TEST(Engine, FindSeesActiveObjectsOnlyAndTags) {
  World w;
  w.Build([&] {
    auto& a = w.CreateObject("A");
    a.tag = "Player";
    auto& b = w.CreateObject("B");
    b.tag = "Player";
    b.SetActive(false);
  });
  EXPECT_NE(w.Find("A"), nullptr);
  EXPECT_EQ(w.Find("B"), nullptr);
  EXPECT_EQ(w.FindWithTag("Player")->name, "A");
  EXPECT_EQ(w.FindGameObjectsWithTag("Player").size(), 1u);
}

TEST(Engine, KeptObjectsSurviveASceneLoad) {
  test::SceneScope scenes;
  scenes.Add("EngineTestOne", [](World& w) {
    auto& keep = w.CreateObject("Keeper");
    w.DontDestroyOnLoad(keep);
    w.CreateObject("Local");
  });
  scenes.Add("EngineTestTwo", [](World& w) { w.CreateObject("Other"); });
  World w;
  ASSERT_TRUE(w.LoadSceneNow("EngineTestOne"));
  Ref<GameObject> local(w.Find("Local"));
  // The request only queues the load; the scene changes within the next Frame, and isDone stays
  // false until then. LoadSceneNow above has its objects in place when it returns.
  auto op = w.LoadSceneAsync("EngineTestTwo");
  EXPECT_FALSE(op->isDone);
  w.Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(w.sceneName(), "EngineTestTwo");
  EXPECT_NE(w.Find("Keeper"), nullptr);
  EXPECT_NE(w.Find("Other"), nullptr);
  EXPECT_FALSE(local);
  // An unknown scene still gives an operation that can be asked, but it never becomes done, and
  // the current scene stays loaded.
  auto bad = w.LoadSceneAsync("NoSuchScene");
  w.Frame();
  EXPECT_FALSE(bad->isDone);
  EXPECT_EQ(w.sceneName(), "EngineTestTwo");
}

TEST(Engine, MessagesReachEveryComponentAndMissingNamesLogOnce) {
  World w;
  GameObject* go = nullptr;
  Counter *a = nullptr, *b = nullptr;
  w.Build([&] {
    go = &w.CreateObject("M");
    a = &go->AddComponent<Counter>();
    b = &go->AddComponent<Counter>();
  });
  // The result is the number of components that took the message, here both Counters on the
  // object.
  EXPECT_EQ(go->SendMessage("Tick"), 2);
  EXPECT_EQ(a->at.size(), 1u);
  EXPECT_EQ(b->at.size(), 1u);
  // The transcript is shared, so it is cleared to keep earlier entries out of the count. The two
  // sends of the same missing name must then leave a single entry.
  Transcript::Get().Clear();
  go->SendMessage("Nope");
  go->SendMessage("Nope");
  EXPECT_EQ(Transcript::Get().Count("log", "\"Nope\""), 1);
}

TEST(Engine, ActivationHooksAndLateStart) {
  std::vector<std::string> log;
  World w;
  GameObject* go = nullptr;
  w.Build([&] {
    go = &w.CreateObject("Late");
    go->SetActive(false);
    auto& r = go->AddComponent<Recorder>();
    r.log = &log;
    r.id = "r";
  });
  w.Frame();
  EXPECT_TRUE(log.empty());  // never active: no Awake
  // Outside Build, activation runs Awake and OnEnable before SetActive returns, and only Start
  // waits for a frame. Deactivation likewise calls OnDisable at once, with no frame in between.
  go->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  w.Frame();
  go->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:OnDisable"}));
}

// A look switched on during a frame is set before that frame is drawn: its Start runs after the
// frame's LateUpdate and before the cameras, while any other component switched on with it starts
// at the next frame's start, as always.
struct Look : Recorder {
  // Asked for in the constructor, so the wish is in place before the component is woken or could
  // be started.
  Look() { StartBeforeDrawn(); }
};
struct RenderMark : System {
  std::vector<std::string>* log = nullptr;
  void Render(World&) override { log->push_back("render"); }
};
struct SwitchOn : Component {
  std::vector<GameObject*> targets;
  bool armed = false;
  // armed is cleared before the targets are switched on, so they are activated in one chosen frame
  // and not again in later ones.
  void Update() override {
    if (!armed) return;
    armed = false;
    for (GameObject* t : targets) t->SetActive(true);
  }
};
TEST(Engine, ALookSwitchedOnDuringAFrameStartsBeforeThatFrameIsDrawn) {
  std::vector<std::string> log;
  World w;
  auto mark = std::make_unique<RenderMark>();
  // Set before the move, since the system belongs to the world from then on.
  mark->log = &log;
  w.AddSystem(std::move(mark));
  SwitchOn* switcher = nullptr;
  GameObject *look = nullptr, *plain = nullptr;
  w.Build([&] {
    switcher = &w.CreateObject("Switcher").AddComponent<SwitchOn>();
    look = &w.CreateObject("Look");
    look->SetActive(false);
    auto& l = look->AddComponent<Look>();
    l.log = &log;
    l.id = "look";
    plain = &w.CreateObject("Plain");
    plain->SetActive(false);
    auto& r = plain->AddComponent<Recorder>();
    r.log = &log;
    r.id = "plain";
  });
  // Gets the switcher's own first frame out of the way; its "render" entry is cleared, so the log
  // begins with the frame that does the switching.
  w.Frame();
  log.clear();
  switcher->targets = {look, plain};
  switcher->armed = true;
  w.Frame();
  w.Frame();
  // The first frame runs up to the first "render": both targets wake in Update, in the order of
  // the list, but only the look starts before the drawing. The plain recorder's Start opens the
  // second frame.
  EXPECT_EQ(
      log, (std::vector<std::string>{"look:Awake", "look:OnEnable", "plain:Awake", "plain:OnEnable",
                                     "look:Start", "render", "plain:Start", "render"}));
}

// A scene that a frame's end loads is what that frame shows: its looks start before the picture
// is taken after the frame, the rest of it at the next frame's start.
TEST(Engine, ALookOfASceneLoadedAtAFramesEndStartsBeforeThatFrameIsShown) {
  std::vector<std::string> log;
  SceneRegistry::Register("LooksAtLoad", [&log](World& w) {
    auto& l = w.CreateObject("Look").AddComponent<Look>();
    l.log = &log;
    l.id = "look";
    auto& r = w.CreateObject("Plain").AddComponent<Recorder>();
    r.log = &log;
    r.id = "plain";
  });
  World w;
  w.Frame();
  w.LoadSceneAsync("LooksAtLoad");
  w.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"look:Awake", "look:OnEnable", "plain:Awake",
                                           "plain:OnEnable", "look:Start"}));
  w.Frame();
  EXPECT_EQ(log.back(), "plain:Start");
  // The registered function holds a reference to the local log, so it must be gone from the
  // registry before the test returns.
  SceneRegistry::Remove("LooksAtLoad");
}

TEST(Transform, ParentingKeepsWorldPoseAndEulerRanges) {
  World w;
  GameObject *p = nullptr, *c = nullptr;
  w.Build([&] {
    p = &w.CreateObject("P");
    c = &w.CreateObject("C");
  });
  p->transform().localPosition = {1, 0, 0};
  p->transform().localRotation = Quat::Euler(0, 90, 0);
  p->transform().localScale = {2, 2, 2};
  c->transform().localPosition = {0, 0, 5};
  // The child is placed before it gets a parent, so its local values were world values until now.
  // SetParent has to recompute them: to stay at (0, 0, 5) with scale 1 under a parent of scale 2,
  // the local scale becomes 0.5.
  c->transform().SetParent(&p->transform());
  Vec3 wp = c->transform().position();
  EXPECT_NEAR(wp.z, 5, 1e-4);
  EXPECT_NEAR(wp.x, 0, 1e-4);
  EXPECT_NEAR(c->transform().lossyScale().x, 1, 1e-5);
  // Forward of the parent is +x after a 90 degree yaw.
  EXPECT_NEAR(p->transform().forward().x, 1, 1e-5);
  // Angles come back in the range from 0 to 360: -10 reads as 350, -90 as 270 and 370 as 10.
  Vec3 e = Quat::Euler(-10, -90, 370).eulerAngles();
  EXPECT_NEAR(e.x, 350, 1e-3);
  EXPECT_NEAR(e.y, 270, 1e-3);
  EXPECT_NEAR(e.z, 10, 1e-3);
  Quat keep = Quat::Euler(0, 30, 0);
  // A zero vector has no direction to look in, so the rotation passed as the last argument is
  // returned unchanged.
  EXPECT_EQ(Quat::LookRotation(Vec3{}, Vec3::up(), keep), keep);
  Quat yaw = Quat::Euler(20, 45, 10).yawOnly();
  // Dropping x and z alone would leave the quaternion shorter than 1, so the result must be scaled
  // back to unit length, with x and z exactly zero.
  EXPECT_NEAR(yaw.x * yaw.x + yaw.y * yaw.y + yaw.z * yaw.z + yaw.w * yaw.w, 1.0f, 1e-6);
  EXPECT_EQ(yaw.x, 0.0f);
  EXPECT_EQ(yaw.z, 0.0f);
}

}  // namespace
}  // namespace krl

namespace krl {
namespace {

struct ExtraSystem : System {
  int id = 0;
};

TEST(Engine, EachWorldFindsItsOwnSystemsAndOnesAddedLater) {
  auto a = std::make_unique<World>();
  EXPECT_EQ(a->GetSystem<ExtraSystem>(), nullptr);
  auto extra = std::make_unique<ExtraSystem>();
  extra->id = 1;
  // Moving the unique_ptr hands over ownership but not the object's place in memory, so this
  // pointer still names the system once the world owns it.
  ExtraSystem* first = extra.get();
  a->AddSystem(std::move(extra));
  EXPECT_EQ(a->GetSystem<ExtraSystem>(), first);
  for (int i = 2; i < 6; ++i) {
    // Worlds made and dropped in turn, perhaps at the same place as one before.
    World b;
    // A lookup result remembered from a dropped world at the same address would show here as a
    // system this world was never given.
    EXPECT_EQ(b.GetSystem<ExtraSystem>(), nullptr);
    auto more = std::make_unique<ExtraSystem>();
    more->id = i;
    b.AddSystem(std::move(more));
    ASSERT_NE(b.GetSystem<ExtraSystem>(), nullptr);
    EXPECT_EQ(b.GetSystem<ExtraSystem>()->id, i);
    EXPECT_EQ(a->GetSystem<ExtraSystem>(), first);
  }
  a.reset();
  World c;
  EXPECT_EQ(c.GetSystem<ExtraSystem>(), nullptr);
}

TEST(Engine, NewestLiveWorldIsCurrentWhateverTheOrderOfDestruction) {
  auto a = std::make_unique<World>();
  auto b = std::make_unique<World>();
  EXPECT_EQ(&World::Current(), b.get());
  a.reset();  // an older world dying changes nothing
  EXPECT_EQ(&World::Current(), b.get());
  // make_unique finishes the new world before the assignment destroys the old one. The old world's
  // destructor must therefore not clear the current world, which is by then the new one.
  b = std::make_unique<World>();  // the new one is built before the old one goes
  EXPECT_NE(World::CurrentOrNull(), nullptr);
  EXPECT_EQ(&World::Current(), b.get());
  b.reset();
  EXPECT_EQ(World::CurrentOrNull(), nullptr);
}

struct SelfLoader : Component {
  // The load happens at once and destroys the component whose method is running, so nothing after
  // the call may touch its members.
  void LoadNow() { world().LoadSceneNow("EngineTestEmpty"); }
  KRL_OPS(SelfLoader, Component, KRL_OP(SelfLoader, LoadNow))
};

TEST(Engine, MessageThatDestroysItsOwnObjectStopsCleanly) {
  test::SceneScope scenes;
  scenes.Add("EngineTestEmpty", [](World&) {});
  scenes.Add("EngineTestLoader", [](World& w) {
    auto& go = w.CreateObject("Loader");
    go.AddComponent<SelfLoader>();
    go.AddComponent<SelfLoader>();
  });
  World w;
  ASSERT_TRUE(w.LoadSceneNow("EngineTestLoader"));
  // The first component's call removes the object, so sending must stop there: the result is 1
  // although two components were added, and the second is never called.
  EXPECT_EQ(w.Find("Loader")->SendMessage("LoadNow"), 1);
  EXPECT_EQ(w.Find("Loader"), nullptr);
}

}  // namespace
}  // namespace krl

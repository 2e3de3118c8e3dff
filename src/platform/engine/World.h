#pragma once
// The engine: objects and scenes, the frame loop, scaled and real time, routines, invokes and
// destruction. One world is current at a time; the game's static facades (Time, ...) read it.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace krl {

struct TimeState {
  double realTime = 0;   // real seconds since the world began
  double time = 0;       // game seconds (fixed time inside a fixed step)
  double frameTime = 0;  // game seconds at the start of this frame's update
  double fixedTime = 0;
  double deltaTime = 0;  // game delta of this frame
  double unscaledDeltaTime = 0;
  float timeScale = 1.0f;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
  double levelLoadTime = 0;  // game time when the current scene was loaded
  long frameCount = 0;
  long fixedStepCount = 0;
  bool inFixedStep = false;
};

// Engine-wide settings the loop reads.
namespace Application {
int targetFrameRate();
void SetTargetFrameRate(int fps);  // <= 0: the headless default of 30
}  // namespace Application

// A subsystem of the platform with its own step in the frame (physics, animation, rendering).
class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame(World&) {}        // after time, before Start hooks (input, queues)
  virtual void AfterFixedUpdate(World&) {}  // contacts
  virtual void Animate(World&) {}           // clips and animators
  virtual void Render(World&) {}            // cameras and image effects
};

// Installs the platform's systems into a new world (defined beside the systems).
void InstallDefaultSystems(World& w);

class AsyncOperation {
 public:
  std::string sceneName;
  bool isDone = false;
  float progress = 0.0f;
};

using SceneBuilder = std::function<void(World&)>;

class SceneRegistry {
 public:
  static void Register(std::string name, SceneBuilder b);
  static void Remove(std::string_view name);
  static const SceneBuilder* Find(std::string_view name);
  static std::vector<std::string> Names();
};

class RuntimeContext;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  // The run state this world was made in (input, transcript, services, registries, ...).
  RuntimeContext& context() const { return *context_; }

  // --- objects
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Objects created inside get their Awake and OnEnable hooks after `fn` returns, in creation
  // order, so that fields set after AddComponent are seen by Awake.
  void Build(const std::function<void()>& fn);
  bool building() const { return building_ > 0; }
  // At the end of the frame, after `delay` seconds of game time. Children go with their parent.
  void Destroy(Object& o, float delay = 0.0f);
  void DontDestroyOnLoad(GameObject& go);

  // Active objects only, in creation order.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (auto& o : objects_)
      if (o->activeInHierarchy() && !o->destroyed_)
        if (auto* c = o->GetComponent<T>()) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (o->activeInHierarchy() && !o->destroyed_)
        for (auto* c : o->GetComponents<T>()) out.push_back(c);
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Changes whenever a component is added or destroyed or an object changes parent, so that
  // lookups through the hierarchy can be cached.
  uint64_t structureVersion() const { return structureVersion_; }

  // --- scenes
  // Completes at the end of the frame: the old scene's objects go, the kept set stays.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  // Builds the scene at once (start-up and tests).
  bool LoadSceneNow(std::string_view name);
  // Called by a scene builder whose data is broken: the load fails with this message in the
  // debug log, and what was built of the scene goes before any of its hooks run.
  void RejectScene(std::string problem);
  const std::string& sceneName() const { return sceneName_; }
  long scenesLoaded() const { return scenesLoaded_; }

  // --- time
  TimeState time;
  void SetTimeScale(float s) { time.timeScale = s < 0 ? 0 : s; }

  // --- the loop
  void Frame();
  void RunFrames(int n);
  // Runs frames until `realSeconds` more of real time have passed.
  void RunFor(double realSeconds);
  // Runs frames until pred() holds (checked after each frame) or maxRealSeconds pass; true if it
  // held.
  bool RunUntil(const std::function<bool()>& pred, double maxRealSeconds);

  // --- systems
  void AddSystem(std::unique_ptr<System> s);
  // The first system of type T. Asked for many times a frame: each type's answer is kept.
  template <class T>
  T* GetSystem() const {
    static thread_local const World* world = nullptr;
    static thread_local uint64_t version = 0;
    static thread_local T* found = nullptr;
    if (world == this && version == systemsVersion_) return found;
    found = nullptr;
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) {
        found = t;
        break;
      }
    world = this;
    version = systemsVersion_;
    return found;
  }

  // --- used by objects and components
  void OnParentChanged(GameObject& go);
  void OnActiveChanged(GameObject& go);
  void OnComponentAdded(Component& c);
  void OnEnabledChanged(Component& c);
  void StartRoutine(Component& owner, Routine r, std::string_view name);
  void StopRoutines(Component& owner, std::string_view name, bool all);
  int RunningRoutines(const Component& owner, std::string_view name) const;
  void AddInvoke(Component& owner, std::string_view op, float delay, float rate, bool repeating);
  void CancelInvoke(Component& owner, std::string_view op, bool all);
  bool IsInvoking(const Component& owner, std::string_view op, bool all) const;
  // Logs a missing operation once per object and name.
  void LogMissingOp(const GameObject& go, std::string_view op);
  // Logs a scene reference the code found empty, once per object and member.
  void LogUnsetReference(const GameObject& go, std::string_view field);

 private:
  struct RoutineSlot {
    Routine::Handle h;
    Component* owner = nullptr;
    std::string_view name;  // interned
    bool dead = false;
    bool running = false;
  };
  struct InvokeSlot {
    Component* owner = nullptr;
    std::string_view op;  // interned
    double due = 0;
    float rate = 0;
    bool repeating = false;
    bool dead = false;
  };
  struct PendingDestroy {
    Ref<Object> target;
    double due;
  };

  void InstallClock();
  // The world's one copy of a routine or invoke name: a name seen before costs no allocation.
  std::string_view Intern(std::string_view name);
  void Activate(GameObject& go);  // hooks for a subtree that became active
  void Deactivate(GameObject& go);
  void RefreshActive(GameObject& go, bool parentActive);
  void AwakeComponent(Component& c);
  void QueueStart(Component& c);
  void RunStarts();
  void RunStartsBeforeDrawn();
  // Its Start, unless it has run or the component is not active and enabled.
  void StartOnce(Component& c);
  void FixedStep();
  void ResumeRoutines(WaitKind phase);
  void Resume(size_t index);
  void NoteWait(const WaitState& w);
  void KillRoutinesOf(Component& c);
  void RunInvokes();
  void Compact();
  void ProcessDestroys(bool all);
  void Retire(Component& c);
  void DestroyNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void CollectSubtree(GameObject& go, std::vector<GameObject*>& out);
  void Unlist(Component& c);
  // The components of one hook's list that can run (started, enabled, on an active object),
  // with their places in that list. Made again only once something that decides it changed.
  struct Runnable {
    Component* c;
    size_t at;
  };
  struct RunList {
    std::vector<Runnable> items;
    uint64_t version = 0;  // runVersion_ when made
  };
  template <void (Component::*Hook)()>
  void RunHook(std::vector<Component*>& list, RunList& run);
  void UnloadScene();
  bool BuildScene(const std::string& name);

  std::shared_ptr<RuntimeContext> context_;  // first: it outlives everything the world holds
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order
  // The components whose class has its own FixedUpdate, Update or LateUpdate, creation order.
  std::vector<Component*> fixedUpdates_, updates_, lateUpdates_;
  RunList fixedRun_, updateRun_, lateRun_;
  // Changes whenever a component's right to run a hook may have changed: it was added or
  // unlisted, started, enabled or disabled, or its object's activity changed.
  uint64_t runVersion_ = 1;
  std::vector<Component*> startQueue_;
  std::vector<Component*> startsRunning_;  // the queue of the Start hooks running now
  std::vector<GameObject*> buildQueue_;
  std::vector<RoutineSlot> routines_;
  // The soonest any routine's wait can end, kept as routines begin to wait: a pass over them all
  // is needed only once one can.
  struct Waits {
    double game = INFINITY, real = INFINITY;  // the earliest game and real time waited for
    bool everyFrame = false;                  // a wait for a frame or a condition
    bool fixed = false;                       // a wait for a fixed step
  } waits_;
  std::vector<InvokeSlot> invokes_;
  std::vector<PendingDestroy> destroys_;
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<std::pair<std::string, std::string>> loggedMissing_;  // object, operation
  std::vector<std::pair<uint64_t, std::string>> loggedUnset_;       // object, member
  std::vector<std::string> rejected_;                               // the scene being built
  std::vector<std::string_view> names_;            // interned, sorted; their text in nameText_
  std::vector<std::unique_ptr<char[]>> nameText_;  // blocks of name text, each filled in turn
  char* nameNext_ = nullptr;                       // the free end of the newest block
  size_t nameTextLeft_ = 0;
  std::string sceneName_;
  std::shared_ptr<AsyncOperation> pendingLoad_;
  long scenesLoaded_ = 0;
  uint64_t structureVersion_ = 1;
  // Changes with the list of systems; also unique to this world, so that an answer kept for a
  // world that is gone never passes for one of a new world at the same place.
  uint64_t systemsVersion_ = 0;
  int building_ = 0;
  int resuming_ = 0;
  bool needsCompact_ = false;
};

// The game's clock, read from the current world.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float time();
float unscaledTime();
float realtimeSinceStartup();
float timeSinceLevelLoad();
float fixedDeltaTime();
float timeScale();
void SetTimeScale(float s);
long frameCount();
}  // namespace Time

}  // namespace krl

#include "platform/engine/World.h"

#include <algorithm>
#include <map>

#include "platform/engine/MainThread.h"
#include "platform/engine/RuntimeContext.h"
#include "platform/engine/Transcript.h"

namespace krl {

namespace {
World* g_current = nullptr;
std::vector<World*> g_live;  // every live world, newest last; the newest is current
struct FrameRate {
  int fps = 30;
};
constexpr double kEps = 1e-9;

std::map<std::string, SceneBuilder, std::less<>>& Scenes() {
  return RuntimeContext::Current().Get<std::map<std::string, SceneBuilder, std::less<>>>();
}
}  // namespace

int Application::targetFrameRate() { return RuntimeContext::Current().Get<FrameRate>().fps; }
void Application::SetTargetFrameRate(int fps) {
  RuntimeContext::Current().Get<FrameRate>().fps = fps;
}

void SceneRegistry::Register(std::string name, SceneBuilder b) {
  Scenes()[std::move(name)] = std::move(b);
}
void SceneRegistry::Remove(std::string_view name) {
  auto it = Scenes().find(name);
  if (it != Scenes().end()) Scenes().erase(it);
}
const SceneBuilder* SceneRegistry::Find(std::string_view name) {
  auto it = Scenes().find(name);
  return it == Scenes().end() ? nullptr : &it->second;
}
std::vector<std::string> SceneRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [n, b] : Scenes()) out.push_back(n);
  return out;
}

namespace detail {
double NowGame() { return g_current ? g_current->time.time : 0.0; }
double NowReal() { return g_current ? g_current->time.realTime : 0.0; }
long NowFrame() { return g_current ? g_current->time.frameCount : 0; }
long NowFixedSteps() { return g_current ? g_current->time.fixedStepCount : 0; }
}  // namespace detail

namespace {
uint64_t g_systemsVersions = 0;
}  // namespace

World::World() : context_(RuntimeContext::CurrentShared()), systemsVersion_(++g_systemsVersions) {
  // Room for a busy scene's routines, invokes and late starts from the start.
  routines_.reserve(64);
  invokes_.reserve(32);
  startQueue_.reserve(64);
  startsRunning_.reserve(64);
  g_live.push_back(this);
  g_current = this;
  InstallClock();
  InstallDefaultSystems(*this);
}

World::~World() {
  for (auto& r : routines_)
    if (r.h) r.h.destroy();
  routines_.clear();
  invokes_.clear();
  startQueue_.clear();
  // Newest first, so children and later objects go before what they may point at.
  while (!objects_.empty()) {
    objects_.back()->destroyed_ = true;
    objects_.pop_back();
  }
  components_.clear();
  fixedUpdates_.clear();
  updates_.clear();
  lateUpdates_.clear();
  systems_.clear();
  g_live.erase(std::remove(g_live.begin(), g_live.end(), this), g_live.end());
  g_current = g_live.empty() ? nullptr : g_live.back();
  if (g_current) {
    g_current->InstallClock();
  } else {
    Transcript::Get().SetClock(nullptr);
  }
}

void World::InstallClock() {
  Transcript::Get().SetClock([this](TranscriptEntry& e) {
    e.frame = time.frameCount;
    e.real = time.realTime;
    e.game = time.time;
  });
}

std::string_view World::Intern(std::string_view name) {
  if (name.empty()) return {};
  // Room for the names of a whole game from the first one on, so that play adds none.
  constexpr size_t kBlock = 4096;
  if (names_.capacity() == 0) names_.reserve(256);
  auto at = std::lower_bound(names_.begin(), names_.end(), name);
  if (at != names_.end() && *at == name) return *at;
  if (nameTextLeft_ < name.size()) {
    const size_t size = std::max(kBlock, name.size());
    nameText_.push_back(std::make_unique<char[]>(size));
    nameNext_ = nameText_.back().get();
    nameTextLeft_ = size;
  }
  char* text = nameNext_;
  std::copy(name.begin(), name.end(), text);
  nameNext_ += name.size();
  nameTextLeft_ -= name.size();
  return *names_.insert(at, std::string_view(text, name.size()));
}

void World::AddSystem(std::unique_ptr<System> s) {
  systems_.push_back(std::move(s));
  systemsVersion_ = ++g_systemsVersions;
}

World& World::Current() { return *g_current; }
World* World::CurrentOrNull() { return g_current; }

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& go = *objects_.back();
  if (parent) {
    go.transform_.parent_ = parent;
    parent->children_.push_back(&go.transform_);
    go.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  }
  if (building_) buildQueue_.push_back(&go);
  return go;
}

void World::Build(const std::function<void()>& fn) {
  ++building_;
  fn();
  if (--building_ > 0) return;
  std::vector<GameObject*> queue;
  queue.swap(buildQueue_);
  for (GameObject* go : queue) {
    if (go->destroyed_ || !go->activeInHierarchy_) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      AwakeComponent(c);
      if (!go->activeInHierarchy_) break;
      if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
      }
      QueueStart(c);
    }
  }
}

void World::AwakeComponent(Component& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  c.Awake();
}

void World::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.push_back(&c);
}

void World::OnComponentAdded(Component& c) {
  ++structureVersion_;
  ++runVersion_;
  components_.push_back(&c);
  if (c.HasHook(Hooks::FixedUpdate)) fixedUpdates_.push_back(&c);
  if (c.HasHook(Hooks::Update)) updates_.push_back(&c);
  if (c.HasHook(Hooks::LateUpdate)) lateUpdates_.push_back(&c);
  if (building_) return;  // hooks come at the end of the build
  GameObject& go = c.gameObject();
  if (!go.activeInHierarchy_) return;
  AwakeComponent(c);
  if (c.enabled_ && go.activeInHierarchy_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    c.OnEnable();
  }
  QueueStart(c);
}

void World::OnEnabledChanged(Component& c) {
  ++runVersion_;
  GameObject& go = c.gameObject();
  if (!go.activeInHierarchy_ || (building_ && !c.awoken_)) return;
  if (c.enabled_) {
    AwakeComponent(c);
    if (!c.enabledCalled_) {
      c.enabledCalled_ = true;
      c.OnEnable();
    }
    QueueStart(c);
  } else if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
}

void World::OnActiveChanged(GameObject& go) {
  bool parentActive =
      !go.transform_.parent_ || go.transform_.parent_->gameObject().activeInHierarchy_;
  RefreshActive(go, parentActive);
}

void World::OnParentChanged(GameObject& go) {
  ++structureVersion_;
  OnActiveChanged(go);
}

void World::RefreshActive(GameObject& go, bool parentActive) {
  bool now = go.activeSelf_ && parentActive;
  if (now == go.activeInHierarchy_) return;
  go.activeInHierarchy_ = now;
  ++runVersion_;
  if (now) {
    Activate(go);
  } else {
    Deactivate(go);
  }
  // Index loop: hooks may reparent.
  for (size_t i = 0; i < go.transform_.children_.size(); ++i)
    RefreshActive(go.transform_.children_[i]->gameObject(), now);
}

void World::Activate(GameObject& go) {
  if (building_) {
    // Objects of the build get their hooks at its end; earlier ones now.
    if (std::find(buildQueue_.begin(), buildQueue_.end(), &go) != buildQueue_.end()) return;
  }
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    AwakeComponent(c);
    if (!go.activeInHierarchy_) return;
    if (c.enabled_ && !c.enabledCalled_) {
      c.enabledCalled_ = true;
      c.OnEnable();
    }
    QueueStart(c);
  }
}

void World::Deactivate(GameObject& go) {
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (c.enabledCalled_) {
      c.enabledCalled_ = false;
      c.OnDisable();
    }
    // Routines die with the object's activity, not with the component's.
    KillRoutinesOf(c);
  }
}

void World::Destroy(Object& o, float delay) {
  destroys_.push_back({Ref<Object>(&o), time.time + std::max(0.0f, delay)});
}

void World::DontDestroyOnLoad(GameObject& go) {
  Transform* root = go.transform_.root();
  root->gameObject().kept_ = true;
}

GameObject* World::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
  return out;
}

void World::LogUnsetReference(const GameObject& go, std::string_view field) {
  for (const auto& [id, f] : loggedUnset_)
    if (id == go.instanceId() && f == field) return;
  loggedUnset_.emplace_back(go.instanceId(), std::string(field));
  Debug::Log("reference \"" + std::string(field) + "\" of object \"" + go.name + "\" is not set");
}

void World::LogMissingOp(const GameObject& go, std::string_view op) {
  for (const auto& [name, o] : loggedMissing_)
    if (name == go.name && o == op) return;
  loggedMissing_.emplace_back(go.name, std::string(op));
  Debug::Log("no operation \"" + std::string(op) + "\" on object \"" + go.name + "\"");
}

// ---------------------------------------------------------------- destruction

void World::CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* c : go.transform_.children_) CollectSubtree(c->gameObject(), out);
}

// The last hooks of a component that is going, and the end of its routines and invokes.
void World::Retire(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  if (c.awoken_) c.OnDestroy();
  KillRoutinesOf(c);
  CancelInvoke(c, {}, true);
}

void World::DestroyNow(GameObject& go) {
  if (go.destroyed_) return;
  ++structureVersion_;
  std::vector<GameObject*> subtree;
  CollectSubtree(go, subtree);
  for (GameObject* g : subtree) g->destroyed_ = true;
  for (GameObject* g : subtree)
    for (size_t i = 0; i < g->components_.size(); ++i) Retire(*g->components_[i]);
  if (Transform* p = go.transform_.parent_) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &go.transform_), sib.end());
    go.transform_.parent_ = nullptr;
    go.transform_.Moved();  // its world pose no longer comes from the parent
  }
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) Unlist(*c);
    buildQueue_.erase(std::remove(buildQueue_.begin(), buildQueue_.end(), g), buildQueue_.end());
  }
  // Deepest first, so a child never outlives the transform that lists it.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* g = *it;
    auto pos =
        std::find_if(objects_.begin(), objects_.end(), [g](auto& p) { return p.get() == g; });
    if (pos != objects_.end()) objects_.erase(pos);
  }
}

void World::DestroyComponentNow(Component& c) {
  GameObject& go = c.gameObject();
  if (go.destroyed_) return;
  ++structureVersion_;
  Retire(c);
  Unlist(c);
  auto& v = go.components_;
  v.erase(std::remove_if(v.begin(), v.end(), [&c](auto& p) { return p.get() == &c; }), v.end());
  go.RefreshHooks();
}

// Out of every list of the frame loop.
void World::Unlist(Component& c) {
  ++runVersion_;
  auto drop = [&c](std::vector<Component*>& v) {
    v.erase(std::remove(v.begin(), v.end(), &c), v.end());
  };
  drop(components_);
  drop(startQueue_);
  if (c.HasHook(Hooks::FixedUpdate)) drop(fixedUpdates_);
  if (c.HasHook(Hooks::Update)) drop(updates_);
  if (c.HasHook(Hooks::LateUpdate)) drop(lateUpdates_);
}

void World::ProcessDestroys(bool all) {
  if (destroys_.empty()) return;
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (auto& d : destroys_) (all || d.due <= time.time + kEps ? due : later).push_back(d);
  destroys_ = std::move(later);
  for (auto& d : due) {
    Object* o = d.target.get();
    if (!o) continue;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
      DestroyNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      DestroyComponentNow(*c);
    }
  }
}

// ---------------------------------------------------------------- scenes

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = std::string(name);
  if (!SceneRegistry::Find(name)) {
    Debug::Log("scene \"" + std::string(name) + "\" is not in the registry");
    return op;  // never completes
  }
  op->progress = 0.9f;
  pendingLoad_ = op;
  return op;
}

void World::UnloadScene() {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform_.parent_ && !o->kept_) roots.push_back(o.get());
  for (GameObject* r : roots) DestroyNow(*r);
  // Waiting destroys of the old scene are gone with it; those of kept objects stay.
  destroys_.erase(std::remove_if(destroys_.begin(), destroys_.end(),
                                 [](const PendingDestroy& d) { return !d.target; }),
                  destroys_.end());
}

bool World::BuildScene(const std::string& name) {
  const SceneBuilder* b = SceneRegistry::Find(name);
  sceneName_ = name;
  time.levelLoadTime = time.time;
  ++scenesLoaded_;
  Transcript::Get().Note(TranscriptKind::Scene, "loaded ", name);
  rejected_.clear();
  Build([&] {
    (*b)(*this);
    // Still inside the build: no hook of the rejected scene has run.
    if (!rejected_.empty()) UnloadScene();
  });
  if (rejected_.empty()) return true;
  std::vector<std::string> problems;
  problems.swap(rejected_);
  for (auto& p : problems) Debug::Log(std::move(p));
  Debug::Log("scene \"" + name + "\" did not load: its data is broken");
  return false;
}

void World::RejectScene(std::string problem) { rejected_.push_back(std::move(problem)); }

bool World::LoadSceneNow(std::string_view name) {
  if (!SceneRegistry::Find(name)) {
    Debug::Log("scene \"" + std::string(name) + "\" is not in the registry");
    return false;
  }
  UnloadScene();
  return BuildScene(std::string(name));
}

// ---------------------------------------------------------------- routines

void World::StartRoutine(Component& owner, Routine r, std::string_view name) {
  Routine::Handle h = r.Release();
  if (!h) return;
  if (!owner.gameObject().activeInHierarchy_ || owner.gameObject().destroyed_) {
    // An inactive object runs no routines.
    h.destroy();
    return;
  }
  routines_.push_back({h, &owner, Intern(name), false, false});
  Resume(routines_.size() - 1);
}

void World::Resume(size_t index) {
  routines_[index].running = true;
  Routine::Handle h = routines_[index].h;
  ++resuming_;
  h.resume();
  --resuming_;
  RoutineSlot& s = routines_[index];  // the vector may have grown
  s.running = false;
  if (s.dead || h.done()) {
    h.destroy();
    s.h = {};
    s.dead = true;
    needsCompact_ = true;
    return;
  }
  NoteWait(h.promise().wait);
}

void World::NoteWait(const WaitState& w) {
  switch (w.kind) {
    case WaitKind::Game:
      waits_.game = std::min(waits_.game, w.until);
      break;
    case WaitKind::Real:
      waits_.real = std::min(waits_.real, w.until);
      break;
    case WaitKind::Fixed:
      waits_.fixed = true;
      break;
    case WaitKind::None:
    case WaitKind::Frame:
    case WaitKind::Until:
      waits_.everyFrame = true;
      break;
  }
}

void World::KillRoutinesOf(Component& c) {
  for (auto& s : routines_) {
    if (s.owner != &c || s.dead) continue;
    s.dead = true;
    needsCompact_ = true;
    if (!s.running) {
      s.h.destroy();
      s.h = {};
    }
  }
}

void World::StopRoutines(Component& owner, std::string_view name, bool all) {
  for (auto& s : routines_) {
    if (s.owner != &owner || s.dead || (!all && s.name != name)) continue;
    s.dead = true;
    needsCompact_ = true;
    if (!s.running) {
      s.h.destroy();
      s.h = {};
    }
  }
}

int World::RunningRoutines(const Component& owner, std::string_view name) const {
  int n = 0;
  for (auto& s : routines_)
    if (s.owner == &owner && !s.dead && (name.empty() || s.name == name)) ++n;
  return n;
}

void World::ResumeRoutines(WaitKind phase) {
  // Nothing to look at when no wait can be over yet (the earliest time any routine waits for is
  // still ahead, and none waits for a frame, a step or a condition).
  if (phase == WaitKind::Fixed) {
    if (!waits_.fixed) return;
  } else if (!waits_.everyFrame && time.time + kEps < waits_.game &&
             time.realTime + kEps < waits_.real) {
    return;
  }
  waits_ = {};                  // noted again from every routine that still waits
  size_t n = routines_.size();  // routines started now wait for the next turn
  for (size_t i = 0; i < n; ++i) {
    RoutineSlot& s = routines_[i];
    if (s.dead || s.running) continue;
    const WaitState& w = s.h.promise().wait;
    bool due = false;
    if (phase == WaitKind::Fixed) {
      due = w.kind == WaitKind::Fixed && time.fixedStepCount > w.frame;
    } else {
      switch (w.kind) {
        case WaitKind::None:
        case WaitKind::Frame:
          due = time.frameCount > w.frame;
          break;
        case WaitKind::Game:
          due = time.frameCount > w.frame && time.time + kEps >= w.until;
          break;
        case WaitKind::Real:
          due = time.frameCount > w.frame && time.realTime + kEps >= w.until;
          break;
        case WaitKind::Until:
          due = time.frameCount > w.frame && (!w.pred || w.pred());
          break;
        case WaitKind::Fixed:
          break;
      }
    }
    if (due) {
      Resume(i);
    } else {
      NoteWait(w);
    }
  }
}

void World::Compact() {
  if (!needsCompact_ || resuming_) return;
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const RoutineSlot& s) { return s.dead && !s.running; }),
                  routines_.end());
  invokes_.erase(
      std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeSlot& s) { return s.dead; }),
      invokes_.end());
  needsCompact_ = false;
}

// ---------------------------------------------------------------- invokes

void World::AddInvoke(Component& owner, std::string_view op, float delay, float rate,
                      bool repeating) {
  invokes_.push_back(
      {&owner, Intern(op), time.time + std::max(0.0f, delay), rate, repeating, false});
}

void World::CancelInvoke(Component& owner, std::string_view op, bool all) {
  for (auto& s : invokes_)
    if (s.owner == &owner && !s.dead && (all || s.op == op)) {
      s.dead = true;
      needsCompact_ = true;
    }
}

bool World::IsInvoking(const Component& owner, std::string_view op, bool all) const {
  for (auto& s : invokes_)
    if (s.owner == &owner && !s.dead && (all || s.op == op)) return true;
  return false;
}

void World::RunInvokes() {
  size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    if (invokes_[i].dead || invokes_[i].due > time.time + kEps) continue;
    Component* owner = invokes_[i].owner;
    std::string_view op = invokes_[i].op;  // interned: stays while the list grows
    if (invokes_[i].repeating && invokes_[i].rate > 0) {
      invokes_[i].due += invokes_[i].rate;
    } else {
      invokes_[i].dead = true;
      needsCompact_ = true;
    }
    if (!owner->CallOp(op)) LogMissingOp(owner->gameObject(), op);
  }
}

// ---------------------------------------------------------------- the frame

void World::RunStarts() {
  if (startQueue_.empty()) return;
  // The two lists trade places, and each keeps its room.
  std::vector<Component*>& queue = startsRunning_;
  queue.clear();
  queue.swap(startQueue_);
  for (Component* c : queue) {
    c->startQueued_ = false;
    StartOnce(*c);  // one still disabled is queued again when it is enabled
  }
}

// The Start hooks of the components switched on during this frame that must be set before it is
// drawn. The others wait in the queue for the next frame's start; the started ones are skipped
// there. A Start that switches on more of them runs theirs too.
void World::RunStartsBeforeDrawn() {
  for (size_t i = 0; i < startQueue_.size(); ++i)
    if (startQueue_[i]->startsBeforeDrawn_) StartOnce(*startQueue_[i]);
}

void World::StartOnce(Component& c) {
  if (c.started_ || !c.isActiveAndEnabled()) return;
  c.started_ = true;
  ++runVersion_;
  c.Start();
}

// One hook of every component that has it, in creation order. Components added meanwhile wait
// for the next pass.
// The hook is a template argument, so each pass makes a plain virtual call. Most frames change
// no component's right to run: the pass walks the kept list of those that may, and asks each
// component only from the first change on.
template <void (Component::*Hook)()>
void World::RunHook(std::vector<Component*>& list, RunList& run) {
  const size_t n = list.size();
  if (run.version != runVersion_) {
    run.items.clear();
    for (size_t i = 0; i < n; ++i) {
      Component* c = list[i];
      if (c->started_ && ActiveAndEnabled(*c)) run.items.push_back({c, i});
    }
    run.version = runVersion_;
  }
  const uint64_t version = runVersion_;
  for (size_t k = 0; k < run.items.size(); ++k) {
    const Runnable r = run.items[k];
    (r.c->*Hook)();
    if (runVersion_ == version) continue;
    for (size_t i = r.at + 1; i < n && i < list.size(); ++i) {
      Component* c = list[i];
      if (c->started_ && ActiveAndEnabled(*c)) (c->*Hook)();
    }
    return;
  }
}

void World::FixedStep() {
  time.inFixedStep = true;
  double saved = time.time;
  time.time = time.fixedTime;
  RunHook<&Component::FixedUpdate>(fixedUpdates_, fixedRun_);
  for (auto& s : systems_) s->AfterFixedUpdate(*this);
  ResumeRoutines(WaitKind::Fixed);
  time.time = saved;
  time.inFixedStep = false;
}

void World::Frame() {
  // 1. Time.
  int fps = Application::targetFrameRate();
  if (fps <= 0) fps = 30;
  double realDt = 1.0 / fps;
  time.realTime += realDt;
  time.unscaledDeltaTime = realDt;
  time.deltaTime = std::min(realDt, time.maximumDeltaTime) * time.timeScale;
  time.time += time.deltaTime;
  ++time.frameCount;
  // 2. Input and answers handed to the main thread.
  for (auto& s : systems_) s->BeginFrame(*this);
  MainThreadQueue::Get().Pump();
  // 3. Start hooks.
  RunStarts();
  // 4. Fixed steps (none at time scale 0).
  double frameEnd = time.time;
  while (time.fixedTime + time.fixedDeltaTime <= frameEnd + kEps) {
    time.fixedTime += time.fixedDeltaTime;
    ++time.fixedStepCount;
    FixedStep();
  }
  time.frameTime = time.time;
  // 5. Update.
  RunHook<&Component::Update>(updates_, updateRun_);
  // 6. Routines and invokes.
  ResumeRoutines(WaitKind::None);
  RunInvokes();
  // 7. Clips and animators.
  for (auto& s : systems_) s->Animate(*this);
  // 8. LateUpdate.
  RunHook<&Component::LateUpdate>(lateUpdates_, lateRun_);
  RunStartsBeforeDrawn();
  // 9. Cameras.
  for (auto& s : systems_) s->Render(*this);
  // 10. Destroys, then a requested scene load.
  ProcessDestroys(false);
  Compact();
  if (pendingLoad_) {
    auto op = std::move(pendingLoad_);
    pendingLoad_.reset();
    UnloadScene();
    // A scene whose data is broken never completes, like one that is not in the registry.
    if (BuildScene(op->sceneName)) {
      op->progress = 1.0f;
      op->isDone = true;
    }
    // The new scene is what the frame shows: its looks are set before it is seen, as a look
    // switched on during a frame is.
    RunStartsBeforeDrawn();
    Compact();
  }
}

void World::RunFrames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

void World::RunFor(double realSeconds) {
  double end = time.realTime + realSeconds;
  while (time.realTime + kEps < end) Frame();
}

bool World::RunUntil(const std::function<bool()>& pred, double maxRealSeconds) {
  double end = time.realTime + maxRealSeconds;
  while (time.realTime + kEps < end) {
    Frame();
    if (pred()) return true;
  }
  return false;
}

// ---------------------------------------------------------------- Time

namespace Time {
float deltaTime() {
  World* w = World::CurrentOrNull();
  if (!w) return 0;
  return static_cast<float>(w->time.inFixedStep ? w->time.fixedDeltaTime : w->time.deltaTime);
}
float unscaledDeltaTime() {
  World* w = World::CurrentOrNull();
  return w ? static_cast<float>(w->time.unscaledDeltaTime) : 0.0f;
}
float time() {
  World* w = World::CurrentOrNull();
  return w ? static_cast<float>(w->time.time) : 0.0f;
}
float unscaledTime() { return realtimeSinceStartup(); }
float realtimeSinceStartup() {
  World* w = World::CurrentOrNull();
  return w ? static_cast<float>(w->time.realTime) : 0.0f;
}
float timeSinceLevelLoad() {
  World* w = World::CurrentOrNull();
  return w ? static_cast<float>(w->time.time - w->time.levelLoadTime) : 0.0f;
}
float fixedDeltaTime() {
  World* w = World::CurrentOrNull();
  return w ? static_cast<float>(w->time.fixedDeltaTime) : 0.02f;
}
float timeScale() {
  World* w = World::CurrentOrNull();
  return w ? w->time.timeScale : 1.0f;
}
void SetTimeScale(float s) {
  if (World* w = World::CurrentOrNull()) w->SetTimeScale(s);
}
long frameCount() {
  World* w = World::CurrentOrNull();
  return w ? w->time.frameCount : 0;
}
}  // namespace Time

}  // namespace krl

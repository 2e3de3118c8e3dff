/*
 * Turns a scene's definition, a list of Obj descriptions, into live objects in a World. The
 * chained setters only record what an Obj should be; nothing exists until Instantiate walks the
 * list. Objects and components are made first, then references between them are bound, then
 * derived steps and collision exceptions run, since each of these may name objects made anywhere
 * in the list. What cannot be resolved is gathered as readable problems while the rest is still
 * built. The functions at the end prepare clips, state machines and sounds as component
 * descriptions that a definition can hold.
 */
#include "scenes/SceneDef.h"

#include <string_view>
#include <typeinfo>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/SceneRefs.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "scenes/SceneValidator.h"

namespace krl::scenes {

std::string RefSource::Describe() const { return isRefOf() ? ofObject + "'s " + ofField : path; }

ComponentDef::ComponentDef() = default;
ComponentDef::ComponentDef(const ComponentDef&) = default;
ComponentDef::ComponentDef(ComponentDef&&) noexcept = default;
ComponentDef& ComponentDef::operator=(const ComponentDef&) = default;
ComponentDef& ComponentDef::operator=(ComponentDef&&) noexcept = default;
ComponentDef::~ComponentDef() = default;

// Values run in the order they were added, as soon as the component is made and before any
// reference is bound, so they cannot count on other objects being there.
void ComponentDef::AddValue(std::function<void(Component&)> v) { values.push_back(std::move(v)); }
void ComponentDef::AddRef(std::string field, std::vector<RefSource> sources) {
  refs.push_back({std::move(field), std::move(sources)});
}
void ComponentDef::AddRef(const char* field, const char* path) {
  refs.push_back({field, {RefSource(path)}});
}
// Runs after every reference in the scene is bound, so it may read the bound fields and look up
// other objects through the SceneView.
void ComponentDef::AddDerived(std::function<void(Component&, const SceneView&)> d) {
  derived.push_back(std::move(d));
}

Obj::Obj(std::string name) : name_(std::move(name)) {}
Obj::Obj(const Obj&) = default;
Obj::Obj(Obj&&) noexcept = default;
Obj& Obj::operator=(const Obj&) = default;
Obj& Obj::operator=(Obj&&) noexcept = default;
Obj::~Obj() = default;

Obj& Obj::Tag(std::string tag) {
  tag_ = std::move(tag);
  return *this;
}
Obj& Obj::At(Vec3 localPosition) {
  position_ = localPosition;
  return *this;
}
// Create applies this after the local position, so it wins where both are given.
Obj& Obj::AtWorld(Vec3 position) {
  worldPosition_ = position;
  return *this;
}
Obj& Obj::Turned(Vec3 euler) {
  euler_ = euler;
  return *this;
}
Obj& Obj::Scaled(Vec3 scale) {
  scale_ = scale;
  return *this;
}
Obj& Obj::Inactive() {
  active_ = false;
  return *this;
}
// Late components are added once the object's children exist, for a component whose making needs
// them. They also bind after the children's components, as binding follows the order of making.
void Obj::Add(ComponentDef c, bool afterChildren) {
  (afterChildren ? lateComponents_ : components_).push_back(std::move(c));
}
Obj& Obj::Holds(std::vector<Obj> children) {
  for (auto& c : children) children_.push_back(std::move(c));
  return *this;
}
// The Animation that holds the clip must be an ordinary component, not a late one: the end events
// are handled before the children and late components are made.
Obj& Obj::EndsClipWith(std::string clip, std::string op) {
  endEvents_.emplace_back(std::move(clip), std::move(op));
  return *this;
}
// The paths are resolved from this object, and only after the whole scene is made.
Obj& Obj::NeverTouch(std::vector<std::string> these, std::vector<std::string> those) {
  ignores_.push_back({std::move(these), std::move(those)});
  return *this;
}
// The name given here serves only for messages. An extension adds components, end events, children
// and collision exceptions to the object found, and can switch it off; a tag, position, turn or
// scale set on it is not applied. With `ifSet`, finding no target is accepted silently, but
// finding several is still a problem.
Obj Obj::Extend(RefSource target, bool ifSet) {
  Obj o(target.Describe());
  o.extends_ = std::move(target);
  o.extendIfSet_ = ifSet;
  return o;
}

namespace {

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

class Instantiator : public SceneView {
 public:
  explicit Instantiator(World& w) : w_(w) {}

  // Pending entries and collision exceptions point into `def`, so it must stay unchanged until
  // this returns. The problems are moved out at the end, so an Instantiator serves one run.
  std::vector<std::string> Run(const Definition& def) {
    for (const Obj& o : def) Create(o, nullptr);
    for (const Pending& p : pending_) Bind(p);
    for (const Pending& p : pending_)
      for (const auto& d : p.def->derived) d(*p.component, *this);
    for (const auto& [go, ignore] : ignores_) NeverTouch(*go, *ignore);
    return std::move(problems_);
  }

  // Null stands both for no match and for several; a caller cannot tell which.
  GameObject* One(const RefSource& source, GameObject& from) const override {
    std::vector<GameObject*> found = Resolve(source, &from);
    return found.size() == 1 ? found[0] : nullptr;
  }

 private:
  struct Pending {
    Component* component;
    const ComponentDef* def;
  };

  void Problem(const GameObject* go, const std::string& what) {
    problems_.push_back("scene " + Quoted(w_.sceneName()) + ", object " +
                        Quoted(go ? ObjectPath(*go) : std::string("(none)")) + ", " + what);
  }

  void Create(const Obj& o, GameObject* parent) {
    GameObject* go = nullptr;
    if (o.extends_) {
      // Only what exists by now can be extended: objects already in the world or made earlier in
      // the definition. At the top level there is no parent, so a path starting with "." or ".."
      // finds nothing.
      std::vector<GameObject*> found = Resolve(*o.extends_, parent);
      if (found.empty() && o.extendIfSet_) return;
      if (found.size() != 1) {
        problems_.push_back(
            "scene " + Quoted(w_.sceneName()) + ": " + Quoted(o.name_) +
            (found.empty() ? " names no object to add to"
                           : " names " + std::to_string(found.size()) + " objects to add to"));
        // Giving up here skips the children too, as they would have no object to stand under.
        return;
      }
      go = found[0];
    } else {
      go = &w_.CreateObject(o.name_, parent ? &parent->transform() : nullptr);
      if (!o.tag_.empty()) go->tag = o.tag_;
      if (o.position_) go->transform().localPosition = *o.position_;
      if (o.worldPosition_) go->transform().SetPosition(*o.worldPosition_);
      if (o.euler_) go->transform().SetLocalEulerAngles(*o.euler_);
      if (o.scale_) go->transform().localScale = *o.scale_;
    }
    for (const ComponentDef& cd : o.components_) Add(*go, cd);
    for (const auto& [clip, op] : o.endEvents_) EndEvent(*go, clip, op);
    for (const Obj& child : o.children_) Create(child, go);
    for (const ComponentDef& cd : o.lateComponents_) Add(*go, cd);
    if (!o.ignores_.empty()) ignores_.emplace_back(go, &o);
    // Switched off last, so its components and children are made while it is still active.
    if (!o.active_) go->SetActive(false);
  }

  void Add(GameObject& go, const ComponentDef& cd) {
    Component& c = cd.add(go);
    if (!cd.enabled) c.SetEnabled(false);
    for (const auto& v : cd.values) v(c);
    // Binding waits until all objects exist, so a reference may name one that comes later in the
    // definition.
    pending_.push_back({&c, &cd});
  }

  void EndEvent(GameObject& go, const std::string& clipName, const std::string& op) {
    Animation* player = go.GetComponent<Animation>();
    const AnimationClip* clip = player ? player->GetClip(clipName) : nullptr;
    if (!clip) {
      Problem(&go, "clip " + Quoted(clipName) + " to end with " + Quoted(op) + " is not there");
      return;
    }
    // An event with the same operation at whatever time in the clip counts as already there, and
    // nothing is added.
    for (const AnimationEvent& e : clip->events())
      if (e.op == op) return;
    // The clip may be shared by other objects built from the same description, so the event goes
    // on a copy and their clips stay as they are.
    auto withEvent = std::make_shared<AnimationClip>(*clip);
    withEvent->AddEvent(withEvent->length, op);
    player->AddClip(withEvent);
  }

  // Every object a path names from `from` (absolute paths start at the scene's root objects).
  std::vector<GameObject*> ResolvePath(std::string_view path, GameObject* from) const {
    // The scratch lists are kept from call to call: a scene resolves thousands of paths.
    std::vector<std::string_view>& parts = parts_;
    parts.clear();
    // "Body/Pose" gives the parts "Body" and "Pose"; a path without a slash gives one part. The
    // parts are views into `path` and hold only during this call.
    for (size_t start = 0;;) {
      const size_t slash = path.find('/', start);
      const size_t end = slash == std::string_view::npos ? path.size() : slash;
      parts.push_back(path.substr(start, end - start));
      if (slash == std::string_view::npos) break;
      start = slash + 1;
    }
    std::vector<GameObject*> at;
    size_t i = 0;
    // A relative path leaves `i` at 0, so the loop below handles its first part as a step from
    // `from`.
    if (parts[0] == "." || parts[0] == "..") {
      if (!from) return {};
      at.push_back(from);
    } else {
      // Roots that share the name all go on, so one path can name several objects; kept objects
      // are passed over.
      for (GameObject* o : Roots())
        if (!o->transform().parent() && !o->kept() && o->name == parts[0]) at.push_back(o);
      i = 1;
    }
    std::vector<GameObject*>& next = next_;
    for (; i < parts.size(); ++i) {
      next.clear();
      for (GameObject* g : at) {
        if (parts[i] == ".") {
          next.push_back(g);
        } else if (parts[i] == "..") {
          // Going above a root drops that branch. Repeats are not removed: where A has two
          // children named B, "A/B/.." yields A twice and counts as two objects.
          if (Transform* p = g->transform().parent()) next.push_back(&p->gameObject());
        } else {
          for (Transform* c : g->transform().children())
            if (c->gameObject().name == parts[i]) next.push_back(&c->gameObject());
        }
      }
      // Copied rather than swapped, so `next_` keeps its storage for later calls. The result is a
      // list of its own because Resolve calls itself while walking one, which would overwrite a
      // shared list.
      at.assign(next.begin(), next.end());
    }
    return at;
  }

  // The scene's top objects, in creation order: found once for as long as the world's structure
  // stays as it is, as a scene's references name them hundreds of times.
  // Objects made since, or re-parented, make the list anew; each is checked again when used.
  const std::vector<GameObject*>& Roots() const {
    if (!rootsFound_ || rootsVersion_ != w_.structureVersion() ||
        rootsCount_ != w_.objects().size()) {
      roots_.clear();
      for (const auto& o : w_.objects())
        if (!o->transform().parent()) roots_.push_back(o.get());
      rootsVersion_ = w_.structureVersion();
      rootsCount_ = w_.objects().size();
      rootsFound_ = true;
    }
    return roots_;
  }

  // A source is either a path or a field of a component on another object. For a field, the first
  // component that yields targets decides the answer, and later ones are not asked. Targets
  // already bound come first; before binding, the holder's own definition is followed instead, so
  // the result does not depend on which component is bound first.
  std::vector<GameObject*> Resolve(const RefSource& s, GameObject* from) const {
    if (!s.isRefOf()) return ResolvePath(s.path, from);
    std::vector<GameObject*> out;
    for (GameObject* holder : ResolvePath(s.ofObject, from)) {
      for (const auto& c : holder->components()) {
        const RefTable* table = c->Refs();
        const RefEntry* e = table ? table->FindRef(s.ofField) : nullptr;
        if (!e || e->kind != RefEntry::Kind::Ref) continue;
        for (size_t i = 0, n = e->count(*c); i < n; ++i)
          if (const GameObject* t = e->target(*c, i)) out.push_back(const_cast<GameObject*>(t));
        if (!out.empty()) return out;
        // Not bound yet: what the definition gives it.
        for (const Pending& p : pending_) {
          if (p.component != c.get()) continue;
          for (const auto& r : p.def->refs) {
            if (r.field != s.ofField) continue;
            for (const RefSource& src : r.sources)
              for (GameObject* g : Resolve(src, holder)) out.push_back(g);
          }
        }
        if (!out.empty()) return out;
      }
    }
    return out;
  }

  // Resolves each field's sources in order and binds the targets in that same order. A list takes
  // whatever was found, even when some sources named nothing.
  void Bind(const Pending& p) {
    Component& c = *p.component;
    GameObject& go = c.gameObject();
    // Named only for a problem: most bindings have none.
    auto type = [&c] { return ReadableTypeName(typeid(c).name()); };
    const RefTable* table = c.Refs();
    for (const auto& r : p.def->refs) {
      auto field = [&] { return type() + " field " + Quoted(r.field); };
      const RefEntry* e = table ? table->FindRef(r.field) : nullptr;
      if (!e || e->kind != RefEntry::Kind::Ref) {
        Problem(&go, field() + ": " + type() + " declares no such scene reference");
        continue;
      }
      std::vector<GameObject*> targets;
      for (const RefSource& src : r.sources) {
        std::vector<GameObject*> found = Resolve(src, &go);
        if (found.empty())
          Problem(&go, field() + ": " + Quoted(src.Describe()) + " names no object");
        if (found.size() > 1 && !e->isList)
          Problem(&go, field() + ": " + Quoted(src.Describe()) + " names " +
                           std::to_string(found.size()) + " objects");
        targets.insert(targets.end(), found.begin(), found.end());
      }
      // A single field is touched only when there is exactly one target; otherwise it keeps the
      // value it had.
      if (!e->isList && targets.size() != 1) continue;
      // Cleared first so that a list holds just the defined targets, without entries set earlier.
      e->clear(c);
      for (GameObject* t : targets)
        if (!e->bind(c, *t))
          Problem(&go, field() + ": " + Quoted(ObjectPath(*t)) + " has no " + e->typeName());
    }
  }

  // Every collider of the first group is paired with every one of the second: two against three
  // makes six exceptions. An object found without a collider adds no pair and no message.
  void NeverTouch(GameObject& go, const Obj& o) {
    auto colliders = [&](const std::vector<std::string>& paths) {
      std::vector<Collider*> out;
      for (const auto& path : paths) {
        std::vector<GameObject*> found = ResolvePath(path, &go);
        if (found.empty()) Problem(&go, "colliders " + Quoted(path) + " name no object");
        for (GameObject* g : found)
          for (Collider* col : g->GetComponents<Collider>()) out.push_back(col);
      }
      return out;
    };
    for (const auto& ignore : o.ignores_) {
      const std::vector<Collider*> these = colliders(ignore.these);
      const std::vector<Collider*> those = colliders(ignore.those);
      for (Collider* a : these)
        for (Collider* b : those) Physics::IgnoreCollision(*a, *b);
    }
  }

  World& w_;
  // Scratch storage and the cached roots are mutable because lookups are const: derived steps
  // reach them through the const SceneView.
  mutable std::vector<GameObject*> roots_;
  mutable std::vector<std::string_view> parts_;
  mutable std::vector<GameObject*> next_;
  mutable uint64_t rootsVersion_ = 0;
  mutable size_t rootsCount_ = 0;
  mutable bool rootsFound_ = false;
  std::vector<Pending> pending_;
  std::vector<std::pair<GameObject*, const Obj*>> ignores_;
  std::vector<std::string> problems_;
};

std::vector<std::string> Instantiate(World& w, const Definition& def) {
  return Instantiator(w).Run(def);
}

// Problems do not stop the scene: they are logged after everything that could be built is in
// place.
void BuildDefinition(World& w, const Definition& def) {
  for (auto& problem : Instantiate(w, def)) Debug::Log(std::move(problem));
}

// --- Clips ------------------------------------------------------------------------------------

std::shared_ptr<AnimationClip> MakeClip(const ClipDef& def) {
  auto clip = AnimationClip::Make(def.name, def.length, def.wrap);
  for (const CurveDef& c : def.curves) clip->AddCurve(c.path, c.property, c.keys);
  for (const EventDef& e : def.events) {
    if (e.arg) {
      clip->AddEvent(e.time, e.op, *e.arg);
    } else {
      clip->AddEvent(e.time, e.op);
    }
  }
  return clip;
}

// The clips are made once, when the description is written, and not again for each object built
// from it.
Comp<Animation> Clips(std::vector<ClipDef> clips, bool playAutomatically) {
  std::vector<std::shared_ptr<AnimationClip>> made;
  made.reserve(clips.size());
  for (const ClipDef& c : clips) made.push_back(MakeClip(c));
  return Clips(std::move(made), playAutomatically);
}

// The step holds shared pointers, so copies of this description hand the same clips to each
// Animation they set up.
Comp<Animation> Clips(std::vector<std::shared_ptr<AnimationClip>> clips, bool playAutomatically) {
  Comp<Animation> a;
  a.Set(&Animation::playAutomatically, playAutomatically);
  a.Do([clips = std::move(clips)](Animation& anim) {
    for (const auto& c : clips) anim.AddClip(c);
  });
  return a;
}

// The controller is built once and captured, so every Animator set up from this description gets
// the same one.
Comp<Animator> StateMachine(std::string controller, std::vector<StateDef> states) {
  auto ctrl = std::make_shared<AnimatorController>(std::move(controller));
  for (const StateDef& s : states) ctrl->AddState(s.state, MakeClip(s.clip));
  Comp<Animator> a;
  a.Do([ctrl](Animator& anim) { anim.SetController(ctrl); });
  return a;
}

Comp<AudioSource> Sound(std::string clip, float length, float volume) {
  Comp<AudioSource> s(AudioClip::Create(std::move(clip), length));
  s.Do([volume](AudioSource& a) { a.SetVolume(volume); });
  return s;
}

// The object and its audio clip share one name; it is copied into the object before being moved
// into the clip, so the order of these two lines matters.
Obj SoundObj(std::string name, float length, float volume) {
  Obj o(name);
  o.With(Sound(std::move(name), length, volume));
  return o;
}

}  // namespace krl::scenes

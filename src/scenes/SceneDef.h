#pragma once
// Scenes written as data. A definition lists objects (name, tag, pose, whether active, children)
// and their components with field values; references between them are object paths, set in one
// place, the binder, through the names each component class declares (KRL_REFS).
//
// Paths: "GamePlayMenu/LiveH/TimerText" starts at a root object of the scene being built; "." is
// the component's own object, "./HitBox" one of its children, ".." its parent. A path that names
// several objects fills a list reference with all of them, in creation order; a single reference
// needs exactly one. RefOf("GameManager", "GPMusic") names what that object's component holds (or
// is given by the same definition) in its reference "GPMusic".
//
// Objects and components are created in the order the definition lists them, an object's
// components before its children: the order in which their hooks run.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace krl {
class Animation;
class Animator;
class AudioSource;
class World;
}  // namespace krl

namespace krl::scenes {

// Where a reference points: an object path, or another component's reference.
struct RefSource {
  std::string path;
  std::string ofObject;  // with `ofField`: the object whose component holds the reference
  std::string ofField;
  RefSource(const char* p) : path(p) {}
  RefSource(std::string p) : path(std::move(p)) {}
  RefSource(std::string object, std::string field)
      : ofObject(std::move(object)), ofField(std::move(field)) {}
  bool isRefOf() const { return !ofField.empty(); }
  std::string Describe() const;
};
inline RefSource RefOf(std::string object, std::string field) {
  return RefSource(std::move(object), std::move(field));
}

class SceneView;

// A component of a definition: how it is added, its field values and its references.
struct ComponentDef {
  ComponentDef();
  ComponentDef(const ComponentDef&);
  ComponentDef(ComponentDef&&) noexcept;
  ComponentDef& operator=(const ComponentDef&);
  ComponentDef& operator=(ComponentDef&&) noexcept;
  ~ComponentDef();

  std::function<Component&(GameObject&)> add;
  std::vector<std::function<void(Component&)>> values;
  struct Reference {
    std::string field;
    std::vector<RefSource> sources;
  };
  std::vector<Reference> refs;
  // Values read from the built scene, once every reference is bound.
  std::vector<std::function<void(Component&, const SceneView&)>> derived;
  bool enabled = true;

  // Out of line, so that each component type's definition stays small.
  void AddValue(std::function<void(Component&)> v);
  void AddRef(std::string field, std::vector<RefSource> sources);
  void AddRef(const char* field, const char* path);
  void AddDerived(std::function<void(Component&, const SceneView&)> d);
};

// Adds a component made by its default constructor.
template <class T>
Component& AddPlain(GameObject& go) {
  return go.AddComponent<T>();
}

// Builds a component definition: Comp<TextMesh>("1:45").Set(&TextMesh::color, red).
template <class T>
class Comp {
 public:
  Comp() { def_.add = &AddPlain<T>; }
  // Arguments of the component's constructor.
  template <class... A>
  explicit Comp(A... args) {
    def_.add = [args = std::make_tuple(std::move(args)...)](GameObject& go) -> Component& {
      return std::apply([&go](const auto&... a) -> Component& { return go.AddComponent<T>(a...); },
                        args);
    };
  }

  // A field's value.
  template <class B, class M>
  Comp& Set(M B::*member, std::type_identity_t<M> value) {
    static_assert(std::is_base_of_v<B, T>);
    def_.AddValue(
        [member, value = std::move(value)](Component& c) { static_cast<T&>(c).*member = value; });
    return *this;
  }
  // A value that is set through a call (a volume, a controller).
  template <class F>
  Comp& Do(F f) {
    def_.AddValue([f = std::move(f)](Component& c) { f(static_cast<T&>(c)); });
    return *this;
  }
  // A reference by its declared name; a list reference takes every object the sources name.
  Comp& Ref(const char* field, const char* path) {
    def_.AddRef(field, path);
    return *this;
  }
  Comp& Ref(std::string field, RefSource source) {
    def_.AddRef(std::move(field), {std::move(source)});
    return *this;
  }
  Comp& Refs(std::string field, std::vector<RefSource> sources) {
    def_.AddRef(std::move(field), std::move(sources));
    return *this;
  }
  // A value read from the built scene.
  template <class F>
  Comp& Derive(F f) {
    def_.AddDerived(
        [f = std::move(f)](Component& c, const SceneView& v) { f(static_cast<T&>(c), v); });
    return *this;
  }
  // Starts switched off.
  Comp& Off() {
    def_.enabled = false;
    return *this;
  }

  operator ComponentDef() const& { return def_; }
  operator ComponentDef() && { return std::move(def_); }

 private:
  ComponentDef def_;
};

// An object of a definition; or, made by Extend, an object already in the scene that gets more
// components and children.
class Obj {
 public:
  explicit Obj(std::string name);
  Obj(const Obj&);
  Obj(Obj&&) noexcept;
  Obj& operator=(const Obj&);
  Obj& operator=(Obj&&) noexcept;
  ~Obj();

  Obj& Tag(std::string tag);
  Obj& At(Vec3 localPosition);
  // A world position, set once the object sits under its parent.
  Obj& AtWorld(Vec3 position);
  // Local Euler angles in degrees.
  Obj& Turned(Vec3 euler);
  Obj& Scaled(Vec3 scale);
  // Switched off once its children are made.
  Obj& Inactive();
  template <class... C>
  Obj& With(C&&... components) {
    (Add(ComponentDef(std::forward<C>(components)), false), ...);
    return *this;
  }
  // Components added once the children are made.
  template <class... C>
  Obj& ThenWith(C&&... components) {
    (Add(ComponentDef(std::forward<C>(components)), true), ...);
    return *this;
  }
  Obj& Holds(std::vector<Obj> children);
  // The clip of that name on this object's Animation gets an event calling `op` at its end (the
  // clip is copied: clips are shared and fixed once a scene runs).
  Obj& EndsClipWith(std::string clip, std::string op);
  // Colliders at the first paths never touch those at the second (paths from this object).
  Obj& NeverTouch(std::vector<std::string> these, std::vector<std::string> those);

  // An object the scene already holds; `ifSet`: nothing happens when the source names none.
  static Obj Extend(RefSource target, bool ifSet = false);

 private:
  friend class Instantiator;
  friend struct SceneDefTestAccess;
  void Add(ComponentDef c, bool afterChildren);
  struct Ignore {
    std::vector<std::string> these, those;
  };
  std::string name_;
  std::optional<RefSource> extends_;
  bool extendIfSet_ = false;
  std::string tag_;
  std::optional<Vec3> position_, worldPosition_, euler_, scale_;
  bool active_ = true;
  std::vector<ComponentDef> components_;
  std::vector<Obj> children_;
  std::vector<ComponentDef> lateComponents_;
  std::vector<std::pair<std::string, std::string>> endEvents_;
  std::vector<Ignore> ignores_;
};

using Definition = std::vector<Obj>;

// Looks up objects of the scene being built, for derived values.
class SceneView {
 public:
  virtual ~SceneView() = default;
  // The one object the source names from `from`; null when it names none or several.
  virtual GameObject* One(const RefSource& source, GameObject& from) const = 0;
};

// Builds the definition's objects into the world (inside a build) and binds their references.
// Returns the problems found, each naming the scene, the object and the field: a path that names
// no object (or several, for a single reference), an object without the field's component type, a
// field the component does not declare.
std::vector<std::string> Instantiate(World& w, const Definition& def);

// Instantiates, writing any problem to the debug log: for builders called outside a scene load.
void BuildDefinition(World& w, const Definition& def);

// --- Clips as data ---------------------------------------------------------------------------

struct EventDef {
  float time;
  std::string op;
  std::optional<std::string> arg = {};
};
struct CurveDef {
  std::string path;
  CurveProperty property;
  std::vector<Keyframe> keys;
};
struct ClipDef {
  std::string name;
  float length;
  WrapMode wrap = WrapMode::Once;
  std::vector<EventDef> events = {};
  std::vector<CurveDef> curves = {};
};

std::shared_ptr<AnimationClip> MakeClip(const ClipDef& def);

// A clip player holding these clips (playing none by itself unless `playAutomatically`).
Comp<Animation> Clips(std::vector<ClipDef> clips, bool playAutomatically = false);
Comp<Animation> Clips(std::vector<std::shared_ptr<AnimationClip>> clips,
                      bool playAutomatically = false);
// An animator whose controller of that name has one state per clip, named after it unless given.
struct StateDef {
  std::string state;
  ClipDef clip;
};
Comp<Animator> StateMachine(std::string controller, std::vector<StateDef> states);
// An audio source with a clip of that name and length.
Comp<AudioSource> Sound(std::string clip, float length, float volume = 1.0f);
// An object of that name holding such a source, its clip named after it.
Obj SoundObj(std::string name, float length, float volume = 1.0f);

}  // namespace krl::scenes

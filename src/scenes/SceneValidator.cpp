#include "scenes/SceneValidator.h"

#include <typeinfo>

#include "fighter/kernel/ListNeeds.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneRefs.h"

namespace krl::scenes {

namespace {

bool HasOp(const GameObject& go, const std::string& op) {
  for (const auto& c : go.components())
    if (const OpTable* t = c->Ops())
      if (t->Find(op)) return true;
  return false;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

class Checker {
 public:
  Checker(const World& w, std::vector<std::string>& out) : w_(w), out_(out) {}

  void Object(const GameObject& go) {
    for (const auto* a : go.GetComponents<Animation>())
      for (const auto& s : a->states()) Clip(go, s->clip(), "Animation");
    for (const auto* a : go.GetComponents<Animator>()) {
      const AnimatorController* ctl = a->controller();
      if (!ctl) continue;
      for (const auto& s : ctl->states()) {
        if (s.clip) Clip(go, *s.clip, "Animator");
        if (!s.next.empty() && !ctl->Find(s.next))
          Add(go, "Animator state " + Quoted(s.name) + ": next state " + Quoted(s.next) +
                      " does not exist");
      }
    }
    for (const auto& c : go.components())
      for (const RefTable* t = c->Refs(); t; t = t->base)
        for (size_t i = 0; i < t->count; ++i) Entry(go, *c, *c->Refs(), t->entries[i]);
    for (const auto& c : go.components()) ListNeeds(go, *c);
  }

 private:
  void Add(const GameObject& go, const std::string& what) {
    out_.push_back("scene " + Quoted(w_.sceneName()) + ", object " + Quoted(ObjectPath(go)) + ", " +
                   what);
  }

  // A list that a component's draws index into must be long enough for every draw.
  void ListNeeds(const GameObject& go, const Component& c) {
    const auto* d = dynamic_cast<const kernel::DeclaresListNeeds*>(&c);
    if (!d) return;
    const std::string type = ReadableTypeName(typeid(c).name());
    for (const kernel::ListNeed& n : kernel::UnmetNeeds(d->ListNeeds()))
      Add(go, type + " field " + Quoted(n.field) + ": holds " + std::to_string(n.size) +
                  ", its draws need at least " + std::to_string(n.atLeast));
  }

  void Clip(const GameObject& go, const AnimationClip& clip, const char* player) {
    const std::string where = std::string(player) + " clip " + Quoted(clip.name) + ": ";
    for (const auto& e : clip.events())
      if (!HasOp(go, e.op))
        Add(go, where + "event calls " + Quoted(e.op) + ", which no component has");
    for (const auto& c : clip.curves())
      if (!c.path.empty() && !go.transform().Find(c.path))
        Add(go, where + "curve path " + Quoted(c.path) + " names no child");
  }

  // The first object of that name that can serve the entry, in the scene or the kept set.
  const GameObject* Named(const RefEntry& e) const {
    for (const auto& o : w_.objects())
      if (o->name == e.object && e.accepts(*o)) return o.get();
    return nullptr;
  }

  static bool Holds(const GameObject& go, std::string_view clip) {
    for (const auto* a : go.GetComponents<Animation>())
      if ((*a)[clip]) return true;
    for (const auto* a : go.GetComponents<Animator>())
      if (a->controller() && a->controller()->Find(clip)) return true;
    return false;
  }

  void Entry(const GameObject& go, const Component& c, const RefTable& table, const RefEntry& e) {
    const std::string type = ReadableTypeName(typeid(c).name());
    const std::string field = e.field.empty() ? type : type + " field " + Quoted(e.field);
    switch (e.kind) {
      case RefEntry::Kind::Ref: {
        if (e.need != Need::Required) return;
        const size_t n = e.count(c);
        if (n == 0) Add(go, field + ": the required list is empty");
        for (size_t i = 0; i < n; ++i)
          if (!e.target(c, i))
            Add(go, field + (e.isList ? ": entry " + std::to_string(i) + " is not set"
                                      : ": the required reference is not set"));
        return;
      }
      case RefEntry::Kind::Find:
        if (e.need == Need::Required && !Named(e))
          Add(go, field + ": the code looks up " + Quoted(e.object) +
                      " when the scene starts, and the scene has no such object with a " +
                      e.typeName());
        return;
      case RefEntry::Kind::Clips:
        Plays(go, c, table, e, e.clips, field);
        return;
      case RefEntry::Kind::ClipList: {
        Plays(go, c, table, e, e.names(c),
              ReadableTypeName(typeid(c).name()) + " field " + Quoted(e.list));
        return;
      }
    }
  }

  // The objects a clip entry plays on: its own, or those of the reference it names.
  std::vector<const GameObject*> Targets(const GameObject& go, const Component& c,
                                         const RefTable& table, const RefEntry& e) const {
    if (e.field.empty()) return {&go};
    std::vector<const GameObject*> out;
    const RefEntry* ref = table.FindRef(e.field);
    if (!ref) return out;
    if (ref->kind == RefEntry::Kind::Find) {
      if (const GameObject* found = Named(*ref)) out.push_back(found);
      return out;
    }
    for (size_t i = 0, n = ref->count(c); i < n; ++i)
      if (const GameObject* t = ref->target(c, i)) out.push_back(t);
    return out;
  }

  void Plays(const GameObject& go, const Component& c, const RefTable& table, const RefEntry& e,
             const std::vector<std::string_view>& clips, const std::string& field) {
    if (!e.field.empty() && !table.FindRef(e.field)) {
      Add(go,
          field + ": plays clips on " + Quoted(e.field) + ", which is not a declared reference");
      return;
    }
    // An unset reference is reported by its own entry when the scene must set it.
    for (const GameObject* t : Targets(go, c, table, e))
      for (std::string_view clip : clips)
        if (!Holds(*t, clip))
          Add(go, field + ": the code plays " + Quoted(clip) + " on " + Quoted(ObjectPath(*t)) +
                      ", whose animation has no such clip");
  }

  const World& w_;
  std::vector<std::string>& out_;
};

}  // namespace

std::string ObjectPath(const GameObject& go) {
  std::string path = go.name;
  for (const Transform* p = go.transform().parent(); p; p = p->parent())
    path = p->gameObject().name + "/" + path;
  return path;
}

std::vector<std::string> ValidateScene(const World& w) {
  std::vector<std::string> out;
  Checker check(w, out);
  for (const auto& o : w.objects()) check.Object(*o);
  return out;
}

}  // namespace krl::scenes

/*
 * Checks a built scene without changing it and returns one line of text per problem, naming the
 * scene and the object. ValidateScene walks the world's objects twice: first for names that lead
 * nowhere (clip events, curve paths, next states, references, clips played from code) and lists
 * that are too short, then for clip event times that do not fit the waits written in code. Both
 * passes append to the same list, so problems of the first kind come first. The timing pass also
 * fills a second list of notes, which ValidateScene sends to the debug log and SceneTimingNotes
 * returns instead of the problems.
 */
#include "scenes/SceneValidator.h"

#include <typeinfo>

#include "fighter/kernel/ListNeeds.h"
#include "match/GameManager.h"
#include "match/iRobotDemoController.h"
#include "match/iRobotIdle.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneRefs.h"
#include "platform/engine/Transcript.h"

namespace krl::scenes {

namespace {

// Looks at the components of this one object: an op that just a child or the parent has does not
// count. A component without an op table is passed over.
bool HasOp(const GameObject& go, const std::string& op) {
  for (const auto& c : go.components())
    if (const OpTable* t = c->Ops())
      if (t->Find(op)) return true;
  return false;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Checks names and list lengths, one object per call of Object. It holds the world and the problem
// list by reference, so both must outlive it.
class Checker {
 public:
  Checker(const World& w, std::vector<std::string>& out) : w_(w), out_(out) {}

  void Object(const GameObject& go) {
    for (const auto* a : go.GetComponents<Animation>())
      for (const auto& s : a->states()) Clip(go, s->clip(), "Animation");
    // An animator without a controller is no problem here. A state may lack a clip and still has
    // its next state checked; an empty next state means there is none to look for.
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
    // The outer table walk follows `base`, so references declared by base classes are checked too.
    // Entry still gets the component's first table rather than `t`, because a clip entry names its
    // reference by field and that lookup has to start from the component's own class.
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
    // The component is asked for its needs through a second interface; one that does not implement
    // it has no lengths to check.
    const auto* d = dynamic_cast<const fighterkernel::DeclaresListNeeds*>(&c);
    if (!d) return;
    const std::string type = ReadableTypeName(typeid(c).name());
    for (const fighterkernel::ListNeed& n : fighterkernel::UnmetNeeds(d->ListNeeds()))
      Add(go, type + " field " + Quoted(n.field) + ": holds " + std::to_string(n.size) +
                  ", its draws need at least " + std::to_string(n.atLeast));
  }

  // Events and curves are both resolved from the object that holds the player, so moving an
  // Animation to another object can break a clip that has not changed. An empty curve path means
  // the object itself and needs no lookup.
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
    // An object with the right name that the entry does not accept is skipped, so a later one of
    // the same name can still serve.
    for (const auto& o : w_.objects())
      if (o->name == e.object && e.accepts(*o)) return o.get();
    return nullptr;
  }

  // For an Animation the clip is looked up by name; for an Animator the name is matched against
  // the controller's states, which may be named differently from their clips.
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
        // Optional references may be unset, and optional lists empty.
        if (e.need != Need::Required) return;
        const size_t n = e.count(c);
        // An empty list gives this one problem, as the loop below then has nothing to visit. Entry
        // numbers count from 0: in a list of three whose second object is unset, the text says
        // "entry 1".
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
      // The names come from the component's own list, so they can differ between two objects with
      // the same component. The label uses `list`, since `field` here names the reference the
      // clips play on.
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
    // An undeclared field gives no targets; Plays has reported it before asking.
    const RefEntry* ref = table.FindRef(e.field);
    if (!ref) return out;
    // A Find reference is resolved by name, giving one object or none.
    if (ref->kind == RefEntry::Kind::Find) {
      if (const GameObject* found = Named(*ref)) out.push_back(found);
      return out;
    }
    for (size_t i = 0, n = ref->count(c); i < n; ++i)
      if (const GameObject* t = ref->target(c, i)) out.push_back(t);
    return out;
  }

  // Every target must hold every clip: two targets that both lack three clips give six problems.
  void Plays(const GameObject& go, const Component& c, const RefTable& table, const RefEntry& e,
             const std::vector<std::string_view>& clips, const std::string& field) {
    // Without this test the empty target list would let a misspelt field pass unnoticed.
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

// The entrance show and the overlays hand over to each other by clip events and fixed waits in
// their code; these are the timings the waits rely on.
class TimingChecker {
 public:
  TimingChecker(const World& w, std::vector<std::string>& out, std::vector<std::string>& notes)
      : w_(w), out_(out), notes_(notes) {}

  // Show and AdStaysUp run on any object's clips, while the other checks need a certain component
  // or object name. The skip is reached through the director's reference, so the object examined
  // there can be a different one from `go`.
  void Object(const GameObject& go) {
    if (go.GetComponent<iRobotDemoController>())
      for (const AnimationClip* c : ClipsOf(go)) Entrance(go, *c);
    for (const auto* idle : go.GetComponents<iRobotIdle>()) Idles(go, *idle);
    for (const AnimationClip* c : ClipsOf(go)) {
      Show(go, *c);
      AdStaysUp(go, *c);
      if (go.name == "VSTransition") Versus(go, *c);
    }
    for (const auto* gm : go.GetComponents<GameManager>())
      if (gm->SkipDemoAnim) Skip(gm->SkipDemoAnim->gameObject());
  }

 private:
  // The headless frame: the shortest wait that a clip event can still fall behind.
  static constexpr float kFrame = 1.0f / 30.0f;
  static constexpr float kSkipOpens = 3.0f;         // the show's skip opens 3 s after its start
  static constexpr float kFirstRobotLeaves = 1.3f;  // after its `Transition`
  // Latest time, in seconds into an idle clip, for its first "MusicChange".
  static constexpr float kIdleMusicBy = 4.5f;
  static constexpr float kAdLeadsFight = 2.0f;  // `ShowAd` runs the fight transition 2 s later
  static constexpr float kFirstCheerAfterGate = 6.0f;
  // The cheer wait less the robot's leaving time: 6.0 - 1.3 = 4.7. With the gate at 1.0 and
  // "Transition" at 5.0 the gap is 4.0: the cheer is due at 7.0, but the robot is gone at 6.3.
  // Change it together with those two values.
  static constexpr float kGateBeforeTransition = 4.7f;

  // The pointers belong to the players' states and hold only while those stay as they are. A clip
  // used by two states is listed twice, so its problems are reported twice.
  static std::vector<const AnimationClip*> ClipsOf(const GameObject& go) {
    std::vector<const AnimationClip*> out;
    for (const auto* a : go.GetComponents<Animation>())
      for (const auto& s : a->states()) out.push_back(&s->clip());
    for (const auto* a : go.GetComponents<Animator>())
      if (const AnimatorController* ctl = a->controller())
        for (const auto& s : ctl->states())
          if (s.clip) out.push_back(s.clip.get());
    return out;
  }
  // Picks the earliest by time, whatever the order of the event list; null when the clip does not
  // raise the op.
  static const AnimationEvent* First(const AnimationClip& c, std::string_view op) {
    const AnimationEvent* first = nullptr;
    for (const auto& e : c.events())
      if (e.op == op && (!first || e.time < first->time)) first = &e;
    return first;
  }
  // Cuts the digits, does not round: 3.0333 becomes "3.03 s" and 12.5 becomes "12.5 s".
  static std::string Seconds(float t) { return std::to_string(t).substr(0, 4) + " s"; }

  void Add(std::vector<std::string>& to, const GameObject& go, const AnimationClip& c,
           const std::string& what) {
    to.push_back("scene " + Quoted(w_.sceneName()) + ", object " + Quoted(ObjectPath(go)) +
                 ", clip " + Quoted(c.name) + ": " + what);
  }

  void Entrance(const GameObject& go, const AnimationClip& c) {
    const AnimationEvent* transition = First(c, "Transition");
    if (!transition) return;
    // The limit is about 3.033 s, so a "Transition" at exactly 3 s is reported and one at 3.1 s
    // passes.
    if (transition->time < kSkipOpens + kFrame)
      Add(out_, go, c,
          "\"Transition\" at " + Seconds(transition->time) +
              " comes before the show's skip opens (3 s and one frame in)");
    if (const AnimationEvent* vs = First(c, "VSTransition")) {
      // Equal times count as too early. With "Transition" at 3.2, "VSTransition" has to come after
      // 4.5.
      if (!(vs->time > transition->time + kFirstRobotLeaves))
        Add(out_, go, c,
            "\"VSTransition\" must come more than 1.3 s after \"Transition\", when the first "
            "robot has left");
      // Matters when "Transition" itself is early: at 1.0, a "VSTransition" at 2.5 passes the test
      // above (2.5 > 2.3) and fails this one.
      if (!(vs->time > kSkipOpens))
        Add(out_, go, c, "\"VSTransition\" must come more than 3 s after the show starts");
    }
    // A lost cheer does not break the hand-over, so it goes to the notes and not to the problems.
    // A gate that opens after "Transition" gives a negative gap and is noted as well.
    if (const AnimationEvent* gate = First(c, "OpenTheGate");
        gate && transition->time - gate->time < kGateBeforeTransition)
      Add(notes_, go, c,
          "the first robot's cheer " + Seconds(kFirstCheerAfterGate) +
              " after \"OpenTheGate\" is lost: the robot leaves 1.3 s after \"Transition\"");
  }

  void Idles(const GameObject& go, const iRobotIdle& idle) {
    // The clips are sought on the object of `anim` when it is set, otherwise on the idle
    // component's own object; problems name the object that was searched.
    const GameObject& player = idle.anim ? idle.anim->gameObject() : go;
    for (const std::string& name : idle.IdleAnims)
      for (const AnimationClip* c : ClipsOf(player)) {
        if (c->name != name) continue;
        const AnimationEvent* music = First(*c, "MusicChange");
        if (!music || music->time > kIdleMusicBy)
          Add(out_, player, *c, "an idle clip must raise \"MusicChange\" within 4.5 s");
      }
  }

  void Show(const GameObject& go, const AnimationClip& c) {
    const AnimationEvent* start = First(c, "StartTheShow");
    if (!start) return;
    const AnimationEvent* view = First(c, "ChangeView");
    // A missing "ChangeView" fails like a late one, and so does one at the same time as
    // "StartTheShow".
    if (!view || !(view->time < start->time))
      Add(out_, go, c, "\"StartTheShow\" must come after \"ChangeView\"");
  }

  void Versus(const GameObject& go, const AnimationClip& c) {
    const AnimationEvent* ad = First(c, "ShowAd");
    if (!ad) return;
    const AnimationEvent* names = First(c, "NameChanger");
    if (!names || !(names->time < ad->time))
      Add(out_, go, c, "the versus clip must raise \"NameChanger\" before \"ShowAd\"");
  }

  // The fight transition runs from a wait on the object that raised `ShowAd`: an object its own
  // clip switches off within those 2 s would lose it.
  void AdStaysUp(const GameObject& go, const AnimationClip& c) {
    // Each "ShowAd" in the clip is tested, not just the first. With one at 3.0, a key that
    // switches the object off at 4.5 or at exactly 5.0 is reported, and one at 5.1 is not. Curves
    // with a path move children and do not matter here.
    for (const auto& e : c.events()) {
      if (e.op != "ShowAd") continue;
      for (const auto& curve : c.curves()) {
        if (!curve.path.empty() || curve.property != CurveProperty::Active) continue;
        for (const Keyframe& k : curve.keys)
          if (k.time >= e.time && k.time <= e.time + kAdLeadsFight && k.value < 0.5f)
            Add(out_, go, c,
                "the object must stay active for 2 s after \"ShowAd\" at " + Seconds(e.time));
      }
    }
  }

  void Skip(const GameObject& go) {
    const std::string where = "the show's skip (the director's SkipDemoAnim) ";
    // Writes its own text because these problems concern the object as a whole, and Add needs a
    // clip to name.
    auto problem = [&](const std::string& what) {
      out_.push_back("scene " + Quoted(w_.sceneName()) + ", object " + Quoted(ObjectPath(go)) +
                     ", " + where + what);
    };
    if (go.name == "Transition" || go.name == "VSTransition")
      problem("must not be an overlay the skip switches off");
    const AnimationClip* skip = nullptr;
    const AnimationClip* out = nullptr;
    for (const AnimationClip* c : ClipsOf(go)) {
      if (c->name == "SkipDemo") skip = c;
      if (c->name == "SkipDemoOut") out = c;
    }
    // A missing clip and a clip without its event give the same problem text. The first event of
    // each op is enough; its time is not checked.
    if (!skip || !First(*skip, "SkipDemo")) problem("needs a clip \"SkipDemo\" raising SkipDemo");
    if (!out || !First(*out, "AudioIn") || !First(*out, "ShowAd"))
      problem("needs a clip \"SkipDemoOut\" raising AudioIn and ShowAd");
  }

  const World& w_;
  std::vector<std::string>& out_;
  std::vector<std::string>& notes_;
};

}  // namespace

// Built from the object up to its root, giving for example "GamePlayMenu/LiveH/TimerText".
// Siblings with equal names get equal paths, so a path in a problem may fit several objects.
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
  std::vector<std::string> notes;
  TimingChecker timing(w, out, notes);
  for (const auto& o : w.objects()) timing.Object(*o);
  // Notes are logged and not returned: an empty result can still come with notes in the log.
  for (const std::string& n : notes) Debug::Log("scene data: " + n);
  return out;
}

std::vector<std::string> SceneTimingNotes(const World& w) {
  // `out` is there because the checker needs a problem list; its content is dropped.
  std::vector<std::string> out, notes;
  TimingChecker timing(w, out, notes);
  for (const auto& o : w.objects()) timing.Object(*o);
  return notes;
}

}  // namespace krl::scenes

#include "scenes/SceneValidator.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

namespace krl::scenes {

namespace {

bool HasOp(const GameObject& go, const std::string& op) {
  for (const auto& c : go.components())
    if (const OpTable* t = c->Ops())
      if (t->Find(op)) return true;
  return false;
}

void CheckClip(const World& w, const GameObject& go, const AnimationClip& clip,
               const std::string& player, std::vector<std::string>& out) {
  auto where = [&] {
    return "scene \"" + w.sceneName() + "\", object \"" + go.name + "\", " + player + " clip \"" +
           clip.name + "\": ";
  };
  for (const auto& e : clip.events())
    if (!HasOp(go, e.op)) out.push_back(where() + "event calls \"" + e.op + "\", which no component has");
  for (const auto& c : clip.curves())
    if (!c.path.empty() && !go.transform().Find(c.path))
      out.push_back(where() + "curve path \"" + c.path + "\" names no child");
}

}  // namespace

std::vector<std::string> ValidateScene(const World& w) {
  std::vector<std::string> out;
  for (const auto& o : w.objects()) {
    const GameObject& go = *o;
    for (const auto* a : go.GetComponents<Animation>())
      for (const auto& s : a->states()) CheckClip(w, go, s->clip(), "Animation", out);
    for (const auto* a : go.GetComponents<Animator>()) {
      const AnimatorController* ctl = a->controller();
      if (!ctl) continue;
      for (const auto& s : ctl->states()) {
        if (s.clip) CheckClip(w, go, *s.clip, "Animator", out);
        if (s.next.empty()) continue;
        bool found = false;
        for (const auto& t : ctl->states()) found = found || t.name == s.next;
        if (!found)
          out.push_back("scene \"" + w.sceneName() + "\", object \"" + go.name + "\", Animator state \"" +
                        s.name + "\": next state \"" + s.next + "\" does not exist");
      }
    }
  }
  return out;
}

}  // namespace krl::scenes

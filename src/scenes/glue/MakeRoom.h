#pragma once
// A panel that makes room for another panel shown beside it: while `Beside` is active in the
// scene, the panel's object stands at `ShiftedX` (local) and its own quad is `NarrowWidth` wide;
// otherwise both are as the scene built them. The menu's one question panel so stands beside
// the condition report whose repair it asks about, and beside it for the notice that follows.
//
// A holder of sliding rows makes room the same way, with no quad of its own: `Slides` names the
// row that the game slides inside it, and while `Beside` shows, the holder counters that slide,
// so that the row stands still with its rest place (local x `SlidesRestX`) at `ShiftedX`. The
// career's tiles so stand whole to the right of a kept condition report, wherever the focus goes.
// With `AsideClip` and `HomeClip` (clips of the object's own Animation) it glides there and back
// over the clip's length, the clip playing as it goes; without them it stands there at once.
// It writes only the object's place and its quad's width.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneRefs.h"

namespace krl {
class Animation;
class GameObject;
class Transform;
class Visual;
}  // namespace krl

namespace krl::scenes {

class MakeRoom : public Component {
 public:
  Ref<GameObject> Beside;
  float ShiftedX = 0;
  float NarrowWidth = 0;
  Ref<Transform> Slides;
  float SlidesRestX = 0;
  std::string AsideClip, HomeClip;

  void OnEnable() override;
  void LateUpdate() override;

  KRL_REFS(MakeRoom, Component, KRL_REF(Beside), KRL_OPT(Slides))

 private:
  void Apply();
  float Aside(bool room);

  Ref<Visual> quad_;
  Ref<Animation> clips_;
  bool room_ = false;
  bool homeKept_ = false;
  float homeX_ = 0;
  float homeWidth_ = 0;
};

}  // namespace krl::scenes

#pragma once
// A panel that makes room for another panel shown beside it: while `Beside` is active in the
// scene, the panel's object stands at `ShiftedX` (local) and its own quad is `NarrowWidth` wide;
// otherwise both are as the scene built them. The menu's one question panel so stands beside
// the condition report whose repair it asks about, and beside it for the notice that follows.
// It writes only the panel's place and its quad's width.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneRefs.h"

namespace krl {
class GameObject;
class Visual;
}  // namespace krl

namespace krl::scenes {

class MakeRoom : public Component {
 public:
  Ref<GameObject> Beside;
  float ShiftedX = 0;
  float NarrowWidth = 0;

  void OnEnable() override;
  void LateUpdate() override;

  KRL_REFS(MakeRoom, Component, KRL_REF(Beside))

 private:
  void Apply();

  Ref<Visual> quad_;
  bool homeKept_ = false;
  float homeX_ = 0;
  float homeWidth_ = 0;
};

}  // namespace krl::scenes

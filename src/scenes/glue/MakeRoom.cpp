#include "scenes/glue/MakeRoom.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/media/Visual.h"

namespace krl::scenes {

KRL_REFS_DEFINE(MakeRoom)

// Applied as the panel comes in (its clip switches it on after the frame's updates) and every
// frame it shows, so that it is never drawn a frame in the wrong place.
void MakeRoom::OnEnable() { Apply(); }
void MakeRoom::LateUpdate() { Apply(); }

void MakeRoom::Apply() {
  Transform& t = transform();
  if (!homeKept_) {
    quad_ = gameObject().GetComponent<Visual>();
    homeX_ = t.localPosition.x;
    if (quad_) homeWidth_ = quad_->size.x;
    homeKept_ = true;
  }
  const bool room = Beside && Beside->activeInHierarchy();
  const float x = room ? ShiftedX : homeX_;
  if (t.localPosition.x != x) t.localPosition.SetX(x);
  if (Visual* v = quad_.get()) v->size.x = room ? NarrowWidth : homeWidth_;
}

}  // namespace krl::scenes

#include "scenes/glue/FocusTint.h"

#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Visual.h"

namespace krl::scenes {

void FocusTint::Start() {
  effect_.Reset();
  for (Animation* a : gameObject().GetComponents<Animation>())
    if ((*a)[InClip]) effect_ = a;
  quad_ = gameObject().GetComponent<Visual>();
  if (quad_) rest_ = quad_->color;
  applied_ = false;
  LateUpdate();
}

// Polled once a frame: the effect's clips last several frames, so each one is seen while it
// plays; the last one seen decides until the other plays.
void FocusTint::LateUpdate() {
  if (const Animation* a = effect_.get()) {
    if (a->IsPlaying(OutClip)) {
      if (focused_ || !applied_) {
        focused_ = false;
        Apply();
      }
    } else if (a->IsPlaying(InClip) && (!focused_ || !applied_)) {
      focused_ = true;
      Apply();
    }
  }
  if (!applied_) Apply();
}

void FocusTint::Apply() {
  applied_ = true;
  if (Visual* v = quad_.get()) v->color = focused_ ? FocusColor : rest_;
}

}  // namespace krl::scenes

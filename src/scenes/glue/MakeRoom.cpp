#include "scenes/glue/MakeRoom.h"

#include <algorithm>

#include "platform/anim/Animation.h"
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
    clips_ = gameObject().GetComponent<Animation>();
    homeX_ = t.localPosition.x;
    if (quad_) homeWidth_ = quad_->size.x;
    homeKept_ = true;
  }
  const bool room = Beside && Beside->activeInHierarchy();
  const float aside = Aside(room);
  float shifted = ShiftedX;
  // The game's slide of the row, countered: read as it stands this frame, after the game moved it.
  if (Slides) shifted -= t.localScale.x * (Slides->localPosition.x - SlidesRestX);
  const float x = homeX_ + (shifted - homeX_) * aside;
  if (t.localPosition.x != x) t.localPosition.SetX(x);
  if (Visual* v = quad_.get()) v->size.x = room ? NarrowWidth : homeWidth_;
}

// How far aside it stands, from 0 (home) to 1: at once, or as far as its glide has gone.
float MakeRoom::Aside(bool room) {
  Animation* a = clips_.get();
  const std::string& clip = room ? AsideClip : HomeClip;
  if (room != room_) {
    room_ = room;
    // A glide turned back midway goes back from where it stood.
    const std::string& other = room ? HomeClip : AsideClip;
    const AnimationState* was = a && !other.empty() ? (*a)[other] : nullptr;
    const float left = was && was->playing() ? 1.0f - was->normalizedTime() : 0.0f;
    if (a && !clip.empty() && a->Play(clip)) {
      if (AnimationState* now = (*a)[clip]) now->SetNormalizedTime(std::clamp(left, 0.0f, 1.0f));
    }
  }
  const AnimationState* s = a && !clip.empty() ? (*a)[clip] : nullptr;
  if (!s || !s->playing()) return room ? 1.0f : 0.0f;
  const float p = std::clamp(s->normalizedTime(), 0.0f, 1.0f);
  return room ? p : 1.0f - p;
}

}  // namespace krl::scenes

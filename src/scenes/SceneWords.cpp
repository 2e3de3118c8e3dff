/*
 * Builds scene parts as plain values: each function fills an Obj or Comp and returns it by value,
 * so callers can extend or nest it. StaminaBar builds on Bar. BarTrack yields only a visual, meant
 * for the bars' holder, so a bar's changing scale leaves it alone.
 */
#include "scenes/SceneWords.h"

#include <utility>

#include "platform/anim/Animation.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"

namespace krl::scenes {

Obj Node(std::string name, Vec3 at) { return std::move(Obj(std::move(name)).At(at)); }

Obj Hidden(Obj o) {
  o.Inactive();
  return o;
}

Obj Text(std::string name, std::string text, Vec3 at, float size, Color color) {
  Obj o(std::move(name));
  o.At(at).With(look::Caption(std::move(text), size, color));
  return o;
}

Obj Button(std::string name, Vec3 at, Vec3 size, std::string caption, ButtonStyle style) {
  Comp<BoxCollider> box;
  box.Set(&BoxCollider::size, size);
  if (!style.solid) box.Set(&Collider::isTrigger, true);
  Obj o(std::move(name));
  o.At(at).With(std::move(box), look::QuadVisual(size, style.color, look::kMid));
  if (!caption.empty()) o.With(look::Caption(std::move(caption), style.caption));
  return o;
}

Obj Highlight(std::string name, Vec3 at, Vec3 size, float margin, int order, Vec3 center) {
  Obj o(std::move(name));
  o.At(at).With(look::QuadVisual(size + Vec3{margin, margin, 0.0f}, look::kFocus, order, center));
  return o;
}

// The switch reads its parent's states through "..", so the part must be a direct child of the
// panel.
Comp<LookSwitch> AskedOnly() {
  return std::move(look::ShownBetween({"PMQIn"}, {"PMQOut", "PauseMenuOut", "PauseMenuQOut"})
                       .Ref("StatesOf", ".."));
}

// The unit quad is centred at x 0.5 and spans 0 to 1, so length 1.2 draws from 0 to 1.2.
Obj Bar(std::string name, float y, float length, Color color) {
  Obj o(std::move(name));
  o.At({0.0f, y, 0.0f})
      .Scaled({length, 0.1f, 1.0f})
      .With(look::QuadVisual(Vec3::one(), color, look::kMid, {0.5f, 0.0f, 0.0f}));
  return o;
}

Obj StaminaBar(std::string name, float length) {
  Obj o = Bar(std::move(name), -0.15f, length, look::kStamina);
  o.With(Clips({{"StaminaFlash", 0.5f, WrapMode::Loop}, {"StaminaNormal", 0.2f}}));
  return o;
}

// With full 1.2 the track is 1.24 wide around x 0.6, from -0.02 to 1.22.
Comp<Visual> BarTrack(float y, float full) {
  return look::QuadVisual({full + 0.04f, 0.14f, 1.0f}, look::kBarBack, look::kBack,
                          {full / 2.0f, y, 0.0f});
}

}  // namespace krl::scenes

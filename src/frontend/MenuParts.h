#pragma once
// Small steps every screen of the menu takes on its scene objects: show and hide, play a clip or a
// sound, write a text, read a local position. A reference the scene data left empty does nothing
// here (the scene's validator reports it at load).
#include <limits>
#include <string>
#include <string_view>

#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextMesh.h"
#include "platform/text/NumberPattern.h"

namespace krl::menu {

// Every credit text of the menu: "@" before the amount, thousands grouped, a debt in brackets,
// nothing at all for zero.
inline std::string Credits(int amount) { return text::FormatPattern(amount, "@#,##0;(@#,##0);''"); }

// Credits and counts stop at the largest int instead of wrapping round to a debt: a rich record
// (a damaged or edited save) that buys a pack keeps its riches.
inline int SaturatingAdd(int a, int b) {
  if (b > 0 && a > std::numeric_limits<int>::max() - b) return std::numeric_limits<int>::max();
  if (b < 0 && a < std::numeric_limits<int>::min() - b) return std::numeric_limits<int>::min();
  return a + b;
}

// Shows and hides through the platform's own switch, which leaves an object already in that
// state untouched (no enable or disable hooks run again).
inline void Show(const Ref<GameObject>& go, bool on) { SetActive(go, on); }
inline void Show(const Ref<Transform>& t, bool on) {
  if (Transform* x = t.get()) x->gameObject().SetActive(on);
}
// The object a component sits on.
template <class C>
void ShowObjectOf(const Ref<C>& c, bool on) {
  if (C* x = c.get()) x->gameObject().SetActive(on);
}
inline bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }
inline bool Shown(const Ref<Transform>& t) { return t && t->gameObject().activeSelf(); }
// Shown with every parent.
inline bool Visible(const Ref<Transform>& t) { return t && t->gameObject().activeInHierarchy(); }

inline void Play(const Ref<Animation>& a, std::string_view clip) { PlayClip(a, clip); }
// From its start, even while it plays.
inline void Replay(const Ref<Animation>& a, std::string_view clip) {
  if (Animation* x = a.get()) {
    x->Stop(clip);
    x->Play(clip);
  }
}
inline bool Playing(const Ref<Animation>& a) { return a && a->IsPlaying(); }
inline bool Playing(const Ref<Animation>& a, std::string_view clip) {
  return a && a->IsPlaying(clip);
}

inline void Sound(const Ref<AudioSource>& s) {
  if (AudioSource* x = s.get()) x->Play();
}

inline void Text(const Ref<TextMesh>& t, std::string_view text) {
  if (TextMesh* x = t.get()) x->SetText(text);
}
inline std::string_view TextOf(const Ref<TextMesh>& t) {
  return t ? std::string_view(t->text()) : std::string_view();
}

inline Vec3 LocalPos(const Ref<Transform>& t) { return t ? t->localPosition : Vec3{}; }
inline void SetLocalPos(const Ref<Transform>& t, Vec3 p) {
  if (Transform* x = t.get()) x->localPosition = p;
}
// The highlight to the height of a row, keeping its own x and z.
inline void ToRowHeight(const Ref<Transform>& highlight, const Ref<Transform>& row) {
  if (highlight && row) highlight->localPosition.SetY(row->localPosition.y);
}

}  // namespace krl::menu

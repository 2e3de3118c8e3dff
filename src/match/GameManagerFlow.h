#pragma once
// Small helpers the director's round flow shares between its source files (round end, replay,
// results, new rounds, pause): calls on scene references that may be unset, and the table of the
// studio robots by robot key.
#include <array>
#include <string_view>

#include "match/GameManager.h"
#include "match/StudioManager.h"
#include "match/iRobotIdle.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextMesh.h"

namespace krl::flow {

using krl::PlayClip;
using krl::PlaySource;
using krl::SetActive;
using krl::SetText;
inline std::string_view TextOf(const Ref<TextMesh>& t) {
  return t ? std::string_view(t->text()) : std::string_view();
}
inline void PlayState(const Ref<Animator>& a, std::string_view state) {
  if (a) a->Play(state);
}
// The object of a component reference, switched on or off.
template <class T>
void SetObjectActive(const Ref<T>& c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
template <class T>
bool ObjectActive(const Ref<T>& c) {
  return c && c->gameObject().activeSelf();
}

// One robot key's studio robot, the object shown with it and the music director's win theme.
struct StudioSlot {
  std::string_view key;
  Ref<iRobotIdle> GameManager::*idle;
  Ref<GameObject> GameManager::*shownWith;
  void (StudioManager::*winTheme)();
};
const std::array<StudioSlot, 11>& StudioTable();
// Null for a key outside the table.
const StudioSlot* StudioSlotFor(std::string_view key);

}  // namespace krl::flow

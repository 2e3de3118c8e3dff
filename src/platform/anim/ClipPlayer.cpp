/*
 * Registers a player with its world's animation system when it wakes, removes it on destruction,
 * and tells an object's activation from a mere re-enabling of the component.
 */
#include "platform/anim/ClipPlayer.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace krl {

ClipPlayer::~ClipPlayer() {
  if (system_) system_->Unregister(*this);
}

void ClipPlayer::Woken() { system_->Wake(*this); }

void ClipPlayer::Awake() {
  if (system_) return;
  if (auto* s = world().GetSystem<AnimationSystem>()) s->Register(*this);
}

void ClipPlayer::OnEnable() {
  // False when only the component was off and its object stayed active.
  bool activated = !enabledOnce_ || objectWentDown_;
  enabledOnce_ = true;
  objectWentDown_ = false;
  if (activated) OnObjectActivated();
}

void ClipPlayer::OnDisable() {
  // The object's activity falls before its components hear of it.
  objectWentDown_ = !gameObject().activeInHierarchy();
}

}  // namespace krl

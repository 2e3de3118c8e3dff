#pragma once
// The base of the components the animation system advances once a frame (clip players and
// animators). A player registers with its world's system when it first wakes and leaves it when
// it is destroyed; the system skips players that are disabled or on inactive objects.
#include "platform/engine/Component.h"

namespace krl {

class AnimationSystem;

class ClipPlayer : public Component {
 public:
  ~ClipPlayer() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // One frame's step: game and real seconds. Called by the system.
  virtual void Advance(float gameDelta, float realDelta) = 0;

 protected:
  // The object became active (or the player woke for the first time); not called when only the
  // component is switched back on.
  virtual void OnObjectActivated() {}
  // Called by a player whenever its advance may have come to do nothing (no state plays or
  // waits) or to do something again: the system walks only the players that are not idle, most
  // players being idle most frames.
  void SetIdle(bool idle) {
    if (idle_ == idle) return;
    idle_ = idle;
    if (!idle && system_) Woken();
  }

 private:
  friend class AnimationSystem;
  void Woken();
  AnimationSystem* system_ = nullptr;
  bool idle_ = false;
  bool listed_ = false;  // in the system's list of players that may advance
  bool enabledOnce_ = false;
  bool objectWentDown_ = false;
};

}  // namespace krl

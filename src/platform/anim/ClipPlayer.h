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
  // Set by a player whose advance would do nothing (no state plays or waits): the system skips
  // it, most players being idle most frames.
  bool idle_ = false;

 private:
  friend class AnimationSystem;
  AnimationSystem* system_ = nullptr;
  bool enabledOnce_ = false;
  bool objectWentDown_ = false;
};

}  // namespace krl

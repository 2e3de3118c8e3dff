#pragma once
// A state animator: named states from a controller, each playing one clip, with an optional next
// state at its end. Play(state) follows the clip player's rule: the current state, while it
// plays, keeps its time; any other state (or the current one after its once-clip ended) starts
// at its beginning. Advances in game time, or in real time so that it runs at time scale 0.
// Events call operations on the components of its own object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/ClipSampler.h"

namespace krl {

enum class AnimatorUpdateMode {
  GameTime,  // scaled game time: stands still at time scale 0
  RealTime,  // the real frame time
};

class Animator : public ClipPlayer {
 public:
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::GameTime;
  float speed = 1.0f;

  // Leaves any current state.
  void SetController(std::shared_ptr<const AnimatorController> c);
  const AnimatorController* controller() const { return controller_.get(); }

  // False (nothing changes) for an unknown state or without a controller.
  bool Play(std::string_view state);
  bool IsInState(std::string_view state) const;
  // "" before any state was entered.
  const std::string& currentStateName() const;
  // The current state runs (false once its once-clip ended with no next state).
  bool IsPlaying() const { return current_ >= 0 && playing_; }
  float stateTime() const { return time_; }
  // Changes whenever the current state, its playing or the controller changes.
  unsigned stateVersion() const { return stateVersion_; }
  float normalizedTime() const;

  void Advance(float gameDelta, float realDelta) override;

 protected:
  void OnObjectActivated() override;

 private:
  void Enter(int index);
  // An advance now would change nothing: no state runs.
  void NoteIdle() { SetIdle(!controller_ || current_ < 0 || !playing_); }
  const AnimationClip& ClipOf(int index) const;

  std::shared_ptr<const AnimatorController> controller_;
  int current_ = -1;
  float time_ = 0.0f;
  bool playing_ = false;
  bool fresh_ = false;
  unsigned gen_ = 0;
  unsigned stateVersion_ = 0;
  bool advancing_ = false;
  std::vector<unsigned> pending_;  // scratch: event indices crossed this frame
  anim_detail::CurveBinding binding_;
  anim_detail::ClipSampler sampler_;
};

}  // namespace krl

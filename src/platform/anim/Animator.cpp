/*
 * Runs one controller state at a time: an advance steps the clip time, poses the object, sends the
 * events crossed and then may enter the next state. Events can call Play or SetController in the
 * middle of this, so both raise gen_ on a change, and the advance gives up once the number it
 * started with is stale. Whatever changes the state or its playing also refreshes the idle flag,
 * by which the system knows whom to walk.
 */
#include "platform/anim/Animator.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transcript.h"

namespace krl {

namespace {
const AnimationClip kNoClip{"", 0.0f, WrapMode::Once};
const std::string kNoState;
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  current_ = -1;
  playing_ = false;
  ++stateVersion_;
  time_ = 0.0f;
  // The binding recognises its clip by address, which a new clip could reuse after the old
  // controller is freed.
  binding_ = {};
  ++gen_;
  NoteIdle();
}

const AnimationClip& Animator::ClipOf(int index) const {
  const auto& clip = controller_->states()[static_cast<size_t>(index)].clip;
  // A state without a clip gets an empty one of length 0, so callers need no null test.
  return clip ? *clip : kNoClip;
}

void Animator::Enter(int index) {
  const AnimatorState& st = controller_->states()[static_cast<size_t>(index)];
  current_ = index;
  playing_ = true;
  fresh_ = true;
  ++stateVersion_;
  // Backward play starts at the end: speed 2 times state speed -0.5 is -1, so a 3 second clip
  // starts at 3.
  time_ = speed * st.speed < 0.0f ? ClipOf(index).length : 0.0f;
  ++gen_;
  NoteIdle();
  Transcript::Get().Note(TranscriptKind::Clip, gameObject().name, " ", st.name);
}

bool Animator::Play(std::string_view state) {
  if (!controller_) return false;
  int i = controller_->IndexOf(state);
  if (i < 0) return false;
  if (i == current_ && playing_) return true;
  Enter(i);
  return true;
}

bool Animator::IsInState(std::string_view state) const {
  return current_ >= 0 && controller_->states()[static_cast<size_t>(current_)].name == state;
}

const std::string& Animator::currentStateName() const {
  return current_ >= 0 ? controller_->states()[static_cast<size_t>(current_)].name : kNoState;
}

float Animator::normalizedTime() const {
  if (current_ < 0) return 0.0f;
  float len = ClipOf(current_).length;
  return len > 0.0f ? time_ / len : 0.0f;
}

void Animator::OnObjectActivated() {
  if (!controller_ || controller_->defaultState.empty()) return;
  int i = controller_->IndexOf(controller_->defaultState);
  if (i >= 0) Enter(i);
}

void Animator::Advance(float gameDelta, float realDelta) {
  if (advancing_) return;
  if (!controller_ || current_ < 0 || !playing_) {
    NoteIdle();
    return;
  }
  // The controller stays alive through this frame whatever the events do.
  std::shared_ptr<const AnimatorController> keep = controller_;
  const int index = current_;
  const unsigned gen = gen_;
  const AnimationClip& clip = ClipOf(index);
  const float dt = updateMode == AnimatorUpdateMode::RealTime ? realDelta : gameDelta;
  const float delta = dt * speed * keep->states()[static_cast<size_t>(index)].speed;

  // Events are gathered by index first and sent after the pose is written, so their receivers find
  // the object posed for this frame.
  pending_.clear();
  anim_detail::StepResult r = anim_detail::StepClip(
      clip, clip.wrapMode, time_, delta, fresh_,
      [&](size_t ev, float) { pending_.push_back(static_cast<unsigned>(ev)); });

  const float at = anim_detail::SampleTime(clip, clip.wrapMode, time_);
  // Direct writes nothing when it returns false, as it does before the curves are bound; the full
  // pass then binds them and writes the pose.
  if (!sampler_.Direct(world(), binding_, clip, at, 1.0f)) {
    sampler_.Begin(world());
    sampler_.Accumulate(transform(), binding_, clip, at, 1.0f);
    if (!sampler_.Apply(*this)) return;
  }
  Ref<Object> self;  // watches this animator while its events run
  if (!pending_.empty()) self.Reset(this);

  // A nested Advance returns at once while this is set, which keeps pending_ unchanged under the
  // loop.
  advancing_ = true;
  for (unsigned ev : pending_) {
    if (!isActiveAndEnabled() || gen_ != gen) break;
    const AnimationEvent& e = clip.events()[ev];
    gameObject().SendMessage(e.op, e.arg());
    // The animator is gone here, so not even advancing_ may be reset.
    if (!self) return;
  }
  advancing_ = false;
  if (gen_ != gen) return;  // an event chose another state

  const std::string& next = keep->states()[static_cast<size_t>(index)].next;
  if (!next.empty() && (r.ended || r.cycled)) {
    // A name the controller does not hold gives -1, and the state ends or cycles as if it had no
    // next.
    int ni = keep->IndexOf(next);
    if (ni >= 0) {
      Enter(ni);
      return;
    }
  }
  if (r.ended && playing_) {
    playing_ = false;  // holds its last pose; the state stays current
    ++stateVersion_;
    NoteIdle();
  }
}

}  // namespace krl

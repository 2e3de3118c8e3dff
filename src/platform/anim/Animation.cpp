#include "platform/anim/Animation.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"

namespace krl {

// ---------------------------------------------------------------- the list of clips

bool Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) return false;
  std::string name = clip->name;
  return AddClip(std::move(clip), std::move(name));
}

bool Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
  if (!clip) return false;
  if (AnimationState* s = Find(name)) {
    if (s->clip_ == clip) return true;
    // A new clip under a playing name: it starts over, and this frame's events of the old one
    // are dropped.
    bool wasPlaying = s->playing_;
    s->clip_ = std::move(clip);
    s->wrapMode = s->clip_->wrapMode;
    s->binding_ = {};
    if (wasPlaying) RewindState(*s);
    ++s->gen_;
    return true;
  }
  // The lists of playing states and this frame's events, and the clip's curve bindings, get
  // their room now, so that playing allocates nothing.
  playing_.reserve(states_.size() + 1);
  queue_.reserve(4);
  stepped_.reserve(states_.size() + 1);
  pending_.reserve(std::max<size_t>(pending_.capacity(), 2 * clip->events().size() + 8));
  sampler_.Reserve(clip->curves().size());
  auto s = std::make_unique<AnimationState>();
  s->binding_.curves.reserve(clip->curves().size());
  s->slot_ = static_cast<unsigned>(states_.size());
  s->name_ = std::move(name);
  s->wrapMode = clip->wrapMode;
  s->clip_ = std::move(clip);
  index_.emplace(s->name_, states_.size());
  states_.push_back(std::move(s));
  return true;
}

void Animation::SetDefaultClip(std::shared_ptr<const AnimationClip> clip) {
  defaultClip_ = clip;
  defaultName_ = clip ? clip->name : std::string();
  if (clip && !Find(defaultName_)) AddClip(std::move(clip));
}

const AnimationClip* Animation::defaultClip() const { return defaultClip_.get(); }

const AnimationClip* Animation::GetClip(std::string_view name) const {
  AnimationState* s = Find(name);
  return s ? s->clip_.get() : nullptr;
}

AnimationState* Animation::Find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : states_[it->second].get();
}

// ---------------------------------------------------------------- state changes

void Animation::StartState(AnimationState& s) {
  if (!s.playing_) {
    playing_.insert(std::upper_bound(playing_.begin(), playing_.end(), s.slot_), s.slot_);
    ++playingVersion_;
  }
  s.playing_ = true;
  s.fresh_ = true;
  s.time = s.speed < 0.0f ? s.clip_->length : 0.0f;
  ++s.gen_;
  // A start is what someone watching would notice; frames of play are not.
  Transcript::Get().Note(TranscriptKind::Clip, gameObject().name, " ", s.name_);
}

void Animation::StopState(AnimationState& s) {
  if (s.playing_) {
    playing_.erase(std::lower_bound(playing_.begin(), playing_.end(), s.slot_));
    ++playingVersion_;
  }
  s.playing_ = false;
  s.fresh_ = false;
  s.fading_ = false;
  s.time = 0.0f;
  s.weight = 0.0f;
  s.targetWeight_ = 0.0f;
  ++s.gen_;
}

void Animation::RewindState(AnimationState& s) {
  if (!s.playing_) {
    s.time = 0.0f;
    return;
  }
  s.time = s.speed < 0.0f ? s.clip_->length : 0.0f;
  s.fresh_ = true;
  ++s.gen_;
}

void Animation::PlayState(AnimationState& s) {
  tails_.clear();  // a play shows its clip alone at once
  for (size_t k = 0; k < playing_.size();) {
    AnimationState& o = *states_[playing_[k]];
    if (&o == &s) {
      ++k;
    } else {
      StopState(o);  // leaves the list
    }
  }
  if (!s.playing_) StartState(s);
  s.weight = 1.0f;
  s.targetWeight_ = 1.0f;
  s.fading_ = false;
}

void Animation::CrossFadeState(AnimationState& s, float fade) {
  if (!(fade > 0.0f)) {
    PlayState(s);
    return;
  }
  const float rate = 1.0f / fade;
  for (unsigned k : playing_) {
    AnimationState& o = *states_[k];
    if (&o == &s) continue;
    o.targetWeight_ = 0.0f;
    o.fadeRate_ = rate;
    o.fading_ = true;
  }
  if (!s.playing_) {
    StartState(s);
    s.weight = 0.0f;
  }
  s.targetWeight_ = 1.0f;
  s.fadeRate_ = rate;
  s.fading_ = s.weight < 1.0f;
}

bool Animation::OnceClipPlaying() const {
  for (unsigned k : playing_)
    if (states_[k]->wrapMode == WrapMode::Once) return true;
  return false;
}

void Animation::StartQueued() {
  while (!queue_.empty() && !OnceClipPlaying()) {
    Queued q = queue_.front();
    queue_.erase(queue_.begin());
    CrossFadeState(*states_[q.state], q.fade);
  }
}

// ---------------------------------------------------------------- the interface

bool Animation::Play() { return !defaultName_.empty() && Play(defaultName_); }

bool Animation::Play(std::string_view name) {
  AnimationState* s = Find(name);
  if (!s) return false;
  PlayState(*s);
  NoteIdle();
  return true;
}

bool Animation::CrossFade(std::string_view name, float fade) {
  AnimationState* s = Find(name);
  if (!s) return false;
  CrossFadeState(*s, fade);
  NoteIdle();
  return true;
}

bool Animation::CrossFadeQueued(std::string_view name, float fade) {
  AnimationState* s = Find(name);
  if (!s) return false;
  size_t index = 0;
  while (states_[index].get() != s) ++index;
  queue_.push_back({index, fade});
  StartQueued();
  NoteIdle();
  return true;
}

void Animation::Stop() {
  tails_.clear();
  while (!playing_.empty()) StopState(*states_[playing_.front()]);
  queue_.clear();
  NoteIdle();
}

void Animation::Stop(std::string_view name) {
  AnimationState* s = Find(name);
  if (!s) return;
  if (s->playing_) StopState(*s);
  s->time = 0.0f;
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                              [&](const Queued& q) { return states_[q.state].get() == s; }),
               queue_.end());
  NoteIdle();
}

void Animation::Rewind() {
  for (auto& s : states_) RewindState(*s);
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = Find(name)) RewindState(*s);
}

bool Animation::IsPlaying() const { return !playing_.empty(); }

// Names are unique in the list, so comparing with the few playing ones is enough. Most names
// asked about are not playing: a length or a first letter tells most of them apart.
bool Animation::IsPlaying(std::string_view name) const {
  const size_t size = name.size();
  for (unsigned k : playing_) {
    const std::string& n = states_[k]->name_;
    if (n.size() != size) continue;
    if (size == 0) return true;
    if (n[0] == name[0] && std::memcmp(n.data(), name.data(), size) == 0) return true;
  }
  return false;
}

void Animation::OnObjectActivated() {
  if (!playAutomatically || defaultName_.empty()) return;
  AnimationState* s = Find(defaultName_);
  if (!s) return;
  if (s->playing_) StopState(*s);  // from its start, every time the object comes up
  PlayState(*s);
  NoteIdle();
}

// ---------------------------------------------------------------- one frame

void Animation::Advance(float dt, float) {
  if (advancing_) return;
  if (states_.empty()) {
    NoteIdle();  // nothing to play until a clip is added and played
    return;
  }
  advancing_ = true;
  if (playing_.empty()) {
    tails_.clear();  // nothing fades in over them
    StartQueued();   // what waited on a once-clip that code stopped
    advancing_ = false;
    NoteIdle();
    return;
  }
  // The ended clips' last frames fade on; one restarted since has left its tail.
  for (size_t k = 0; k < tails_.size();) {
    Tail& t = tails_[k];
    t.weight -= t.rate * dt;
    const AnimationState& s = *states_[t.state];
    if (t.weight <= 0.0f || s.playing_ || s.gen_ != t.gen) {
      tails_.erase(tails_.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      ++k;
    }
  }
  pending_.clear();
  unsigned seq = 0;
  // Only the states playing now step, fire and may end; one started by an event this frame
  // waits for the next. Those with a weight drive the curves: one alone, the usual case, is
  // written straight through; several blend. One state plays most frames: it needs no copy of
  // the list.
  unsigned alone = 0;
  const unsigned* steppedBegin = &alone;
  size_t steppedCount = 1;
  if (playing_.size() == 1) {
    alone = playing_.front();
  } else {
    stepped_.assign(playing_.begin(), playing_.end());
    steppedBegin = stepped_.data();
    steppedCount = stepped_.size();
  }
  const std::span<const unsigned> stepped(steppedBegin, steppedCount);
  auto step = [&](AnimationState& s, unsigned i) {
    s.advGen_ = s.gen_;
    if (s.fading_) {
      s.weight = Mathf::MoveTowards(s.weight, s.targetWeight_, s.fadeRate_ * dt);
      if (s.weight == s.targetWeight_) s.fading_ = false;
    }
    s.fadedOut_ = !s.fading_ && s.targetWeight_ <= 0.0f;
    anim_detail::StepResult r = anim_detail::StepClip(
        *s.clip_, s.wrapMode, s.time, dt * s.speed, s.fresh_, [&](size_t ev, float frac) {
          pending_.push_back({frac, seq++, i, static_cast<unsigned>(ev)});
        });
    s.ended_ = r.ended;
  };
  AnimationState* only = nullptr;
  int driving = 0;
  if (steppedBegin == &alone && tails_.empty()) {
    // One state and no tail: it drives the curves alone when it has a weight.
    AnimationState& s = *states_[alone];
    step(s, alone);
    if (s.weight > 0.0f) {
      only = &s;
      driving = 1;
    }
  } else {
    for (unsigned i : stepped) {
      AnimationState& s = *states_[i];
      step(s, i);
      if (s.weight > 0.0f) {
        only = &s;
        ++driving;
      }
    }
    driving += static_cast<int>(tails_.size());
  }

  if (driving == 1 && tails_.empty() &&
      sampler_.Direct(gameObject().world(), only->binding_, *only->clip_,
                      anim_detail::SampleTime(*only->clip_, only->wrapMode, only->time),
                      only->weight)) {
  } else if (driving > 0) {
    World& world = gameObject().world();
    Transform& root = gameObject().transform();
    sampler_.Begin(world);
    for (unsigned i : stepped) {
      AnimationState& s = *states_[i];
      if (!s.playing_ || !(s.weight > 0.0f)) continue;
      sampler_.Accumulate(root, s.binding_, *s.clip_,
                          anim_detail::SampleTime(*s.clip_, s.wrapMode, s.time), s.weight);
    }
    for (const Tail& t : tails_) {
      AnimationState& s = *states_[t.state];
      sampler_.Accumulate(root, s.binding_, *s.clip_,
                          anim_detail::SampleTime(*s.clip_, WrapMode::Once, s.clip_->length),
                          t.weight);
    }
    if (!sampler_.Apply(*this)) return;  // destroyed by a hook: touch nothing
  }

  // Every state's events in the order they were crossed within the frame.
  if (pending_.size() > 1)
    std::sort(pending_.begin(), pending_.end(), [](const PendingEvent& a, const PendingEvent& b) {
      return a.frac != b.frac ? a.frac < b.frac : a.seq < b.seq;
    });
  Ref<Object> self;  // watches this player while its events run
  if (!pending_.empty()) self.Reset(this);
  for (size_t k = 0; k < pending_.size(); ++k) {
    if (!isActiveAndEnabled()) break;  // switched off by an earlier event
    const PendingEvent p = pending_[k];
    AnimationState& s = *states_[p.state];
    // A state stopped, restarted or rewound by an earlier event has left this frame's events.
    if (s.gen_ != s.advGen_ || !s.playing_) continue;
    std::shared_ptr<const AnimationClip> keep = s.clip_;
    const AnimationEvent& e = keep->events()[p.event];
    gameObject().SendMessage(e.op, e.arg());
    if (!self) return;
  }

  // Hooks and events may have added clips, and so moved the copied list.
  const std::span<const unsigned> steppedNow =
      steppedBegin == &alone ? stepped : std::span<const unsigned>(stepped_);
  for (unsigned i : steppedNow) {
    AnimationState& s = *states_[i];
    if (!s.ended_ && !s.fadedOut_) continue;  // neither ends it below
    if (s.gen_ != s.advGen_ || !s.playing_) continue;
    bool fadedOut = s.fadedOut_ && s.targetWeight_ <= 0.0f && !s.fading_;
    if (!s.ended_ && !fadedOut) continue;
    const bool tail = s.ended_ && s.fading_ && s.targetWeight_ <= 0.0f && s.weight > 0.0f &&
                      s.wrapMode == WrapMode::Once;
    const float weight = s.weight, rate = s.fadeRate_;
    StopState(s);
    if (tail) tails_.push_back({i, s.gen_, weight, rate});
  }
  if (!queue_.empty()) StartQueued();
  advancing_ = false;
  NoteIdle();
}

}  // namespace krl

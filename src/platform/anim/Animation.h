#pragma once
// The clip player: a list of clips it can play by name, each with its own state (time, speed,
// weight, playing). Plays, cross-fades and queues clips; applies their curves blended by weight
// and calls their events' operations on the components of its own object.
//
//   Play(name)       stops every other state; a state not playing starts at its beginning (its
//                    end when its speed is negative); a playing state keeps its time.
//   CrossFade(n, f)  the state fades in over f seconds, every other one fades out and stops at
//                    weight 0. IsPlaying holds while a state fades in or out.
//   CrossFadeQueued  the cross-fade starts once no once-clip plays.
//   A once-clip that reaches its end (its beginning, backward) fires the events there, then stops
//   and rewinds. Loops fire their events every cycle. Unknown names do nothing and return false.
//   Disabled, the player neither advances, applies curves nor fires events; Play still sets state.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/ClipSampler.h"
#include "platform/engine/Object.h"

namespace krl {

class AnimationState {
 public:
  const std::string& name() const { return name_; }
  const AnimationClip& clip() const { return *clip_; }
  const std::shared_ptr<const AnimationClip>& clipPtr() const { return clip_; }

  float time = 0.0f;   // seconds into the clip (loops stay within one cycle)
  float speed = 1.0f;  // negative plays backward
  float weight = 0.0f;
  WrapMode wrapMode = WrapMode::Once;  // the clip's, unless changed here

  // Playing, fading in or out included.
  bool enabled() const { return playing_; }
  bool playing() const { return playing_; }
  bool fading() const { return fading_; }
  float length() const { return clip_->length; }
  float normalizedTime() const { return clip_->length > 0 ? time / clip_->length : 0.0f; }
  void SetNormalizedTime(float t) { time = t * clip_->length; }

 private:
  friend class Animation;
  std::string name_;
  std::shared_ptr<const AnimationClip> clip_;
  bool playing_ = false;
  bool fresh_ = false;  // just started: events at the starting time are still due
  bool fading_ = false;
  float targetWeight_ = 0.0f;
  float fadeRate_ = 0.0f;  // weight per second
  unsigned gen_ = 0;       // counts starts, stops and rewinds
  unsigned slot_ = 0;      // its place in the player's list
  // Set during an advance.
  unsigned advGen_ = 0;
  bool ended_ = false;
  bool fadedOut_ = false;
  anim_detail::CurveBinding binding_;
};

class Animation : public ClipPlayer {
 public:
  // Plays the default clip from its start whenever the object becomes active.
  bool playAutomatically = true;

  // Adds a clip under its own name or under `name`; a state of that name takes the new clip.
  // False for no clip.
  bool AddClip(std::shared_ptr<const AnimationClip> clip);
  bool AddClip(std::shared_ptr<const AnimationClip> clip, std::string name);
  // The clip played automatically; added to the list if it is not there.
  void SetDefaultClip(std::shared_ptr<const AnimationClip> clip);
  const AnimationClip* defaultClip() const;

  const AnimationClip* GetClip(std::string_view name) const;
  int clipCount() const { return static_cast<int>(states_.size()); }

  bool Play();  // the default clip
  bool Play(std::string_view name);
  bool CrossFade(std::string_view name, float fade = 0.3f);
  bool CrossFadeQueued(std::string_view name, float fade = 0.3f);
  // Stop and rewind; Stop() also drops queued cross-fades.
  void Stop();
  void Stop(std::string_view name);
  // Back to the beginning in the direction of play (the end for a negative speed).
  void Rewind();
  void Rewind(std::string_view name);

  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;

  // The state of a clip; nullptr for an unknown name.
  AnimationState* operator[](std::string_view name) { return Find(name); }
  const AnimationState* operator[](std::string_view name) const { return Find(name); }
  AnimationState* GetState(std::string_view name) { return Find(name); }
  const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }
  // The places in states() of the states playing now (fading ones included), in list order.
  const std::vector<unsigned>& playingSlots() const { return playing_; }
  // Changes whenever a state starts or stops playing.
  unsigned playingVersion() const { return playingVersion_; }
  size_t queuedCount() const { return queue_.size(); }

  void Advance(float gameDelta, float realDelta) override;

 protected:
  void OnObjectActivated() override;

 private:
  struct Queued {
    size_t state;
    float fade;
  };
  struct PendingEvent {
    float frac;
    unsigned seq;
    unsigned state;
    unsigned event;
  };

  AnimationState* Find(std::string_view name) const;
  void StartState(AnimationState& s);
  void StopState(AnimationState& s);
  void RewindState(AnimationState& s);
  void PlayState(AnimationState& s);
  void CrossFadeState(AnimationState& s, float fade);
  bool OnceClipPlaying() const;
  void StartQueued();
  // An advance now would change nothing: no state plays, waits in the queue or fades as a tail.
  void NoteIdle() { SetIdle(playing_.empty() && queue_.empty() && tails_.empty()); }

  std::vector<std::unique_ptr<AnimationState>> states_;
  // The playing states' places, in list order: few play at a time, and the frame and the
  // fighters' questions ("is this clip playing?") need only those.
  std::vector<unsigned> playing_;
  unsigned playingVersion_ = 0;
  std::vector<unsigned> stepped_;  // scratch: the states an advance started with
  // States by name: the fighters ask for clips by name many times a frame.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> index_;
  std::shared_ptr<const AnimationClip> defaultClip_;
  std::string defaultName_;
  std::vector<Queued> queue_;
  std::vector<PendingEvent> pending_;  // scratch, reused every frame
  // A once-clip that reached its end while it faded out: it no longer plays (no events, not
  // asked about), but its last frame keeps the weight it had left and fades on, so the clip
  // fading in does not blend toward the rest pose for the rest of the fade.
  struct Tail {
    unsigned state;
    unsigned gen;  // the state's generation when it ended: a restart ends the tail
    float weight;
    float rate;
  };
  std::vector<Tail> tails_;
  anim_detail::ClipSampler sampler_;
  bool advancing_ = false;
};

// Plays a clip on a player a scene may leave unset; nothing when it is.
inline void PlayClip(const Ref<Animation>& a, std::string_view clip) {
  if (a) a->Play(clip);
}

}  // namespace krl

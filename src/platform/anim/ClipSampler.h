#pragma once
// Shared by the clip player and the animator: stepping a clip's time (which events were crossed,
// whether it ended) and applying curves blended by weight. Not for game code.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace krl {
class World;
}

namespace krl::anim_detail {

struct StepResult {
  bool ended = false;   // a once-clip reached its end (its beginning, backward)
  bool cycled = false;  // a loop wrapped, a ping-pong came back, a clamped clip reached its end
};

// The clip-local time to sample for a state's time.
inline float SampleTime(const AnimationClip& clip, WrapMode wrap, float time) {
  const float len = clip.length;
  if (!(len > 0.0f)) return 0.0f;
  if (wrap == WrapMode::PingPong) {
    float t = time < len ? time : 2.0f * len - time;
    return std::clamp(t, 0.0f, len);
  }
  return std::clamp(time, 0.0f, len);
}

// More cycles than this in one step are skipped without their events (a huge speed on a tiny
// loop must not stall the frame).
constexpr float kMaxCyclesPerStep = 64.0f;

// Advances `time` by `delta` seconds of clip time (negative: backward). Calls
// onEvent(eventIndex, fractionOfDelta) for every event crossed, in the order crossed. `fresh`
// marks a state that has just started: events at its starting time are due too; it is cleared.
// Loops keep time in [0, length); ping-pong in [0, 2 x length) (the second half runs back).
template <class F>
StepResult StepClip(const AnimationClip& clip, WrapMode wrap, float& time, float delta, bool& fresh,
                    F&& onEvent) {
  StepResult r;
  const auto& ev = clip.events();
  const size_t n = ev.size();
  const float len = clip.length;
  bool inclusive = fresh;
  fresh = false;

  if (!(len > 0.0f)) {  // no length: everything happens at once
    if (inclusive)
      for (size_t i = 0; i < n; ++i) onEvent(i, 0.0f);
    time = 0.0f;
    r.ended = wrap == WrapMode::Once;
    r.cycled = inclusive;
    return r;
  }
  auto at = [&](size_t i) { return std::clamp(ev[i].time, 0.0f, len); };
  const float total = std::fabs(delta);
  float done = 0.0f;
  auto frac = [&](float travelled) { return total > 0.0f ? travelled / total : 0.0f; };
  // Events between `from` and `to` moving up / down; the start counts only when inclusive. The
  // events are in time order, so the walk ends at the first one past `to`.
  auto fireUp = [&](float from, float to) {
    for (size_t i = 0; i < n; ++i) {
      float t = at(i);
      if (t > to) break;
      if ((inclusive ? t >= from : t > from) && t <= to) onEvent(i, frac(done + (t - from)));
    }
  };
  auto fireDown = [&](float from, float to) {
    for (size_t i = n; i-- > 0;) {
      float t = at(i);
      if (t < to) break;
      if ((inclusive ? t <= from : t < from) && t >= to) onEvent(i, frac(done + (from - t)));
    }
  };

  // Most steps: forward within the cycle, no end reached, no start's events due. The same
  // sums as the general walk below.
  if (!inclusive && delta > 0.0f && wrap != WrapMode::PingPong && time >= 0.0f &&
      time + delta < len) {
    const float end = time + delta;
    fireUp(time, end);
    time = end;
    return r;
  }

  if (wrap == WrapMode::PingPong) {
    const float twoLen = 2.0f * len;
    if (time < 0.0f || time >= twoLen) time = time - std::floor(time / twoLen) * twoLen;
    if (time >= twoLen) time = 0.0f;
    const int dir = delta >= 0.0f ? 1 : -1;
    int pdir =
        time < len ? 1 : -1;  // which half: the clip runs up in the first, down in the second
    float tau = pdir > 0 ? time : twoLen - time;
    int m = pdir * dir;  // the way the clip-local time moves
    if (tau >= len) m = -1;
    if (tau <= 0.0f) m = 1;
    if (total == 0.0f) {
      if (inclusive) fireUp(tau, tau);
      return r;
    }
    float rem = total;
    float halves = std::floor(rem / len);
    if (halves > 2.0f * kMaxCyclesPerStep)
      rem -= twoLen * std::floor((halves - 2.0f * kMaxCyclesPerStep) / 2.0f);
    for (;;) {
      float end = m > 0 ? tau + rem : tau - rem;
      bool hit = m > 0 ? end >= len : end <= 0.0f;
      if (hit) end = m > 0 ? len : 0.0f;
      if (m > 0) {
        fireUp(tau, end);
      } else {
        fireDown(tau, end);
      }
      float step = std::fabs(end - tau);
      done += step;
      rem = std::max(0.0f, rem - step);
      tau = end;
      if (!hit) break;
      if (m < 0) r.cycled = true;  // back at the start
      m = -m;
      inclusive = false;  // a turning point is one moment: its events fired on arrival
      if (rem <= 0.0f) break;
    }
    pdir = m * dir;
    time = pdir > 0 ? tau : twoLen - tau;
    if (time >= twoLen) time -= twoLen;
    return r;
  }

  time = std::clamp(time, 0.0f, len);
  if (total == 0.0f) {
    if (inclusive) fireUp(time, time);
    return r;
  }
  float rem = total;
  if (wrap == WrapMode::Loop) {
    float cycles = std::floor(rem / len);
    if (cycles > kMaxCyclesPerStep) rem -= (cycles - kMaxCyclesPerStep) * len;
  }
  const bool up = delta > 0.0f;
  for (;;) {
    float end = up ? time + rem : time - rem;
    bool hit = up ? end >= len : end <= 0.0f;
    if (hit) end = up ? len : 0.0f;
    if (up) {
      fireUp(time, end);
    } else {
      fireDown(time, end);
    }
    float step = std::fabs(end - time);
    bool moved = step > 0.0f || inclusive;
    done += step;
    rem = std::max(0.0f, rem - step);
    time = end;
    if (!hit) break;
    if (wrap == WrapMode::Once) {
      r.ended = true;
      break;
    }
    if (wrap == WrapMode::ClampForever) {
      if (moved) r.cycled = true;
      break;
    }
    // Loop: the next cycle starts, and its starting events are due.
    r.cycled = true;
    time = up ? 0.0f : len;
    inclusive = true;
  }
  if (wrap == WrapMode::Loop && time >= len) time = up ? 0.0f : len;
  return r;
}

// Which curves of a clip drive which channels; kept per playing state.
struct CurveSlot {
  int channel = -1;        // an index into the sampler's channels, -1 unresolved
  unsigned char comp = 0;  // x, y or z of the channel
  unsigned key = 0;        // where the last sample found its keys
  unsigned serial = 0;     // the channel's serial when the curve was bound to it
  // Direct writes, as of the binding's directEpoch: the position or scale written, or the angle
  // gathered for a rotation, and the rest value the weight blends with.
  TrackedVec3* field = nullptr;
  float* angle = nullptr;
  float rest = 0.0f;
};
struct CurveBinding {
  const AnimationClip* clip = nullptr;
  std::vector<CurveSlot> curves;  // one per curve of the clip
  // Whether the curves drive positions, rotations and scales only, no two the same component
  // (-1: not known since a curve was last bound). Such a clip playing alone is written straight
  // through.
  signed char direct = -1;
  // The sampler's epoch when the direct writes were last found sound: while it stands, no
  // channel has changed target or place, and the slots' write targets hold.
  unsigned directEpoch = 0;
  std::vector<unsigned> turns;  // the rotation channels driven, in the order first driven
};

// The properties driven by an object's clips, one channel per (transform, kind), with the value
// each had when a clip first drove it. Weights below 1 in total blend with that rest value.
class ClipSampler {
 public:
  // Room for `curves` more channels (a new clip's).
  void Reserve(size_t curves) {
    reserved_ += curves;
    channels_.reserve(reserved_);
  }
  // Clears what the last pass accumulated. `world` is the player's: the channels' targets are
  // looked at again only when something there was destroyed.
  void Begin(const World& world);
  void Accumulate(Transform& root, CurveBinding& b, const AnimationClip& clip, float clipTime,
                  float weight);
  // Writes the accumulated values: transforms first, then switches objects on and off. Returns
  // false when `owner` is gone afterwards (a hook of a switched object destroyed it).
  bool Apply(Object& owner);
  // The one state of this pass, at `weight`: writes what Begin, Accumulate and Apply would, with
  // none of their bookkeeping. False when the clip needs them (curves not bound yet or their
  // targets gone, switches, two curves on one component); what it wrote by then is what they
  // write too.
  bool Direct(const World& world, CurveBinding& b, const AnimationClip& clip, float clipTime,
              float weight);

 private:
  enum class Kind : unsigned char { Position, Rotation, Scale, Active };
  struct Channel {
    Ref<Transform> target;
    Transform* live = nullptr;  // target, as of the world's structure when Begin looked
    Kind kind = Kind::Position;
    Vec3 rest;
    float w[3] = {0, 0, 0};     // summed weight per component (Active: the strongest weight)
    float wv[3] = {0, 0, 0};    // summed weight x value (Active: the strongest state's value)
    unsigned char touched = 0;  // the components driven this pass, a bit each
    // Rotation: the angles last turned into `turn`. A pose held still asks for the same angles
    // frame after frame, and the same angles always make the same rotation.
    Vec3 turned;
    Quat turn;
    bool turnKnown = false;
    Vec3 angles;  // Direct: the angles of this pass, from `rest`
    // Counts the targets the channel has had: a channel whose target was destroyed is given to
    // the next new one, and a curve bound to the old target must not drive the new.
    unsigned serial = 0;
  };
  int ChannelFor(Transform& t, Kind k);
  // Checks every curve of `b` for direct writes and notes where each writes; false when one
  // cannot be written straight through.
  bool PlanDirect(CurveBinding& b);
  // The rotation for `e`, turned anew only when the angles changed since the channel's last.
  static const Quat& Turn(Channel& c, const Vec3& e);

  std::vector<Channel> channels_;
  size_t reserved_ = 0;  // room asked for: at most one channel per curve of the clips
  const World* world_ = nullptr;
  uint64_t structure_ = 0;  // the world's structure version when the targets were looked at
  // Changes whenever a channel's target or place may have changed (targets looked at again, a
  // channel made or given away): direct writes planned before then are planned again.
  unsigned epoch_ = 1;
};

}  // namespace krl::anim_detail

/*
 * Stateless steps for a fight camera: the caller passes in positions, flags and frame time, and
 * keeps what comes back for the next frame. ApplyViewRules picks one of three views, and flags of
 * the same type steer EaseOffset. FrameTargets reduces the targets to a centre and an x spread,
 * the input ZoomGoal turns into a field of view that ZoomStep approaches.
 */
#include "fighter/kernel/CameraRules.h"

#include <cmath>

namespace krl::fighterkernel {

const ViewSetting& ViewSettingFor(View v) {
  for (const ViewSetting& s : kViewTable)
    if (s.view == v) return s;
  return kViewTable[0];
}

ViewRuleResult ApplyViewRules(ViewState s, Vec3 P, Vec3 C) {
  ViewRuleResult r{s, std::nullopt};
  ViewFlags& f = r.state.flags;
  auto switchTo = [&](View v) {
    r.switchedTo = v;
    r.state.Do = false;
  };
  bool xClose = C.x - kSideViewBand < P.x && P.x < C.x + kSideViewBand;

  if (r.state.Do && P.z >= C.z + kSideViewBand && xClose) {
    // A view already held is not switched to again, so switchedTo stays empty and Do stays true.
    if (!f.TurnLeft) {
      switchTo(View::Left);
      f.TurnLeft = true;
    }
    f.TurnRight = false;
    f.Turn = false;
  }
  if (r.state.Do && P.z <= C.z - kSideViewBand && xClose) {
    f.TurnLeft = false;
    if (!f.TurnRight) {
      switchTo(View::Right);
      f.TurnRight = true;
    }
    f.Turn = false;
  }
  if (r.state.Do && (P.x > C.x + kFrontViewSpread || P.x < C.x - kFrontViewSpread ||
                     (C.z - kSideViewBand < P.z && P.z < C.z + kSideViewBand))) {
    f.TurnLeft = false;
    f.TurnRight = false;
    if (!f.Turn) {
      switchTo(View::Front);
      f.Turn = true;
    }
  }
  return r;
}

Vec3 EaseOffset(Vec3 offset, float StartOffSetX, float StartOffSetZ, ViewFlags view,
                const OffsetCues& cues, float dt) {
  float t = dt * kOffsetEaseRate;
  auto ease = [&](Vec3 goal) { offset = Vec3::Lerp(offset, goal, t); };
  if (cues.anyGrabMove && view.Turn) ease({offset.x, offset.y, StartOffSetZ + kHoldOffsetZ});
  if (cues.holdClipPlaying && view.TurnRight)
    ease({StartOffSetX + kHoldOffsetX, offset.y, StartOffSetZ});
  if (cues.holdClipPlaying && view.TurnLeft)
    ease({StartOffSetX - kHoldOffsetX, offset.y, StartOffSetZ});
  if (!cues.anyGrabMove && view.Turn) ease({StartOffSetX, offset.y, StartOffSetZ});
  // Runs after the side eases above, so when a hold clip plays without both robots in GrabLoop,
  // the same call pulls x aside and then back. For small steps x settles about 1 from the start
  // offset, not 2.
  if (!cues.bothGrabLoop && (view.TurnLeft || view.TurnRight))
    ease({StartOffSetX, offset.y, StartOffSetZ});
  return offset;
}

std::optional<Framing> FrameTargets(std::span<const Vec3> targets, Vec3 NewVec) {
  if (targets.empty()) return std::nullopt;
  Vec3 first = targets.front();
  Vec3 half = NewVec * 0.5f;
  // The box starts around the first target only. With x at 0 and 10 and NewVec.x at 2 it spans -1
  // to 10: centre 4.5, spread 11.
  Vec3 lo = first - half, hi = first + half;
  for (Vec3 p : targets) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  Framing f;
  f.center = targets.size() == 1 ? first : (lo + hi) * 0.5f;
  f.spread = hi.x - lo.x;
  return f;
}

FollowStep Follow(Vec3 position, Vec3 goal, Vec3 velocity, float smoothTime, float dt) {
  // Written as a negated test so that a NaN smoothing time also jumps.
  if (!(smoothTime > 0.0f)) return {goal, Vec3{}};
  Vec3 out = Vec3::SmoothDamp(position, goal, velocity, smoothTime, dt);
  return {out, velocity};
}

float ZoomGoal(float spread, float maxZoom, float minZoom, float zoomLimiter) {
  float t = zoomLimiter > 0.0f ? spread / zoomLimiter : (spread > 0.0f ? 1.0f : 0.0f);
  // A NaN spread, or infinity over infinity, falls back to maxZoom.
  if (std::isnan(t)) t = 0.0f;
  return Mathf::Lerp(maxZoom, minZoom, t);
}

float ZoomStep(float fieldOfView, float goal, float dt) {
  return Mathf::Lerp(fieldOfView, goal, dt);
}

float RecoverSmoothTime(float smoothTime, float StartDamp, float dt) {
  // A lerp only creeps toward StartDamp, so the tolerance ends the chase; values above StartDamp
  // pass through unchanged.
  if (smoothTime < StartDamp - kDampRecoveryTolerance)
    return Mathf::Lerp(smoothTime, StartDamp, dt * kDampRecoveryRate);
  return smoothTime;
}

float LiveNearClip(bool knockDownRuns) { return knockDownRuns ? kNearClipClose : kNearClipFight; }

float EaseTimeScale(float timeScale, bool DoTimeScale, bool actionCamPlaying, float dt) {
  if (timeScale < 1.0f && DoTimeScale)
    timeScale = Mathf::Lerp(timeScale, kTimeScaleEaseTarget, dt * kTimeScaleEaseRate);
  // Must follow the ease: its target lies above 1 so that the scale really crosses 1, and this
  // cuts the overshoot in the same call. From 0.99 with dt 0.1 the ease gives 1.056, then 1.
  if (timeScale > 1.0f && !actionCamPlaying) timeScale = 1.0f;
  return timeScale;
}

}  // namespace krl::fighterkernel

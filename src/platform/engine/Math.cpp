/*
 * Works out the longer steps of motion: easing towards a target, turning angles, axes and
 * directions into quaternions and back, and blending rotations. The springs keep no state of their
 * own; the caller's velocity must come back unchanged on the next step. The rotation helpers build
 * on one another: RotateTowards measures with Angle and turns with Slerp, which leaves nearly
 * equal rotations to Lerp. Input too short to give a direction yields a fallback rotation instead
 * of a division by nearly zero.
 */
#include "platform/engine/Math.h"

namespace krl {

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vec3 Vec3::MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
  Vec3 d = target - cur;
  float m = d.magnitude();
  // The zero test matters when maxDelta is negative: the first test then fails and d / m would
  // divide by zero.
  if (m <= maxDelta || m == 0.0f) return target;
  // From the origin to (3, 0, 4) with maxDelta 2: m is 5, so the step is (1.2, 0, 1.6).
  return cur + d / m * maxDelta;
}

// Critically damped spring, integrated exactly enough for frame steps.
float Mathf::SmoothDamp(float cur, float target, float& velocity, float smoothTime, float dt,
                        float maxSpeed) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates e^-x without calling exp. With smoothTime 1 and dt 0.5, x is 1 and the divisor
  // 2.715, close to e; from 0 towards 10 at rest, out becomes about 2.63.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = cur - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  // Limits speed by limiting the distance the spring sees: maxSpeed 4 with smoothTime 0.5 caps it
  // at 2.
  change = Clamp(change, -maxChange, maxChange);
  // The spring aims at this possibly nearer point; original keeps the real target for the
  // overshoot test.
  target = cur - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // Having passed the target, stop on it; otherwise the value would swing back.
  if ((original - cur > 0.0f) == (out > original)) {
    out = original;
    velocity = dt > 0 ? (out - original) / dt : 0.0f;
  }
  return out;
}

Vec3 Vec3::SmoothDamp(Vec3 cur, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                      float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 change = cur - target;
  Vec3 original = target;
  float maxChange = maxSpeed * smoothTime;
  float m = change.magnitude();
  // Scales the whole vector, not each axis, so the cap keeps the direction.
  if (m > maxChange) change = change / m * maxChange;
  target = cur - change;
  Vec3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * exp;
  Vec3 out = target + (change + temp) * exp;
  // A positive dot product means out lies beyond the target as seen from cur.
  if (Dot(original - cur, out - original) > 0.0f) {
    out = original;
    velocity = dt > 0 ? (out - original) / dt : Vec3{};
  }
  return out;
}

Quat Quat::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return Quat{};
  return {x / m, y / m, z / m, w / m};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 a = axis.normalized();
  // normalized() returns exactly zero for a too short axis, so an exact comparison is enough.
  if (a == Vec3{}) return Quat{};
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

// AngleAxis about a unit axis: normalizing it would divide by exactly 1, so it is skipped. Poses
// turn through Euler many times a frame.
static Quat AboutUnitAxis(float degrees, Vec3 a) {
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::Euler(float ex, float ey, float ez) {
  return AboutUnitAxis(ey, Vec3::up()) * AboutUnitAxis(ex, Vec3::right()) *
         AboutUnitAxis(ez, Vec3::forward());
}

// Brings an angle in degrees into [0, 360): -90 becomes 270 and 725 becomes 5.
static float Wrap360(float a) {
  // fmod is exact and leaves a value already in [0, 360) as it is.
  if (!(a >= 0.0f && a < 360.0f)) a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which is outside the range.
  if (a >= 360.0f) a -= 360.0f;
  // Values within rounding of 360 read as 0.
  if (a > 359.9995f) a = 0.0f;
  return a;
}

Vec3 Quat::eulerAngles() const {
  Quat q = normalized();
  // Rotation matrix elements for R = Ry * Rx * Rz.
  float m12 = 2.0f * (q.y * q.z - q.w * q.x);  // -sin(pitch)
  // Rounding can push the sine just past 1, where asin gives NaN.
  float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  // The limit is reached within about 0.26 degrees of straight up or down, where yaw and roll turn
  // about nearly the same axis.
  if (std::fabs(sx) < 0.99999f) {
    // Upright rotations are the common case: asin(±0) is ±0 and atan2(±0, x > 0) is ±0, exactly.
    ex = sx == 0.0f ? sx : std::asin(sx);
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = m10 == 0.0f && m11 > 0.0f ? m10 : std::atan2(m10, m11);
  } else {
    // Gimbal lock: put it all in yaw.
    ex = sx > 0 ? kPi / 2 : -kPi / 2;
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) { return LookRotation(forward, up, Quat{}); }

Quat Quat::LookRotation(Vec3 forward, Vec3 up, Quat current) {
  Vec3 f = forward.normalized();
  if (f == Vec3{}) return current;
  Vec3 r = Vec3::Cross(up, f).normalized();
  if (r == Vec3{}) {
    // Forward parallel to up: any right works; take the one of the current rotation.
    r = (current * Vec3::right()).normalized();
    if (r == Vec3{}) r = Vec3::right();
  }
  // Recomputed from f and r, so the caller's up need not be perpendicular to forward.
  Vec3 u = Vec3::Cross(f, r);
  // Matrix columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times the component it takes from the diagonal, chosen so that s
  // stays well away from zero. For the identity, tr is 3, s is 4 and w is 1.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

float Quat::Angle(Quat a, Quat b) {
  // The absolute value treats q and -q as the same rotation; the cap keeps acos in its domain.
  float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  // Angles under about 0.16 degrees read as 0, which makes RotateTowards finish exactly on its
  // target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
  t = Mathf::Clamp01(t);
  // Negating b leaves its rotation unchanged but makes the blend take the short way round.
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
              a.w + (b.w - a.w) * t}
      .normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Near d = 1 the sine below approaches zero, so the division would lose precision or fail.
  if (d > 0.9995f) return Lerp(a, b, t);
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .normalized();
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and maxDegrees 30, t is 1/3. The zero angle has already returned, so the
  // division is sound.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat Quat::yawOnly() const {
  Quat q{0, y, 0, w};
  float m = std::sqrt(q.y * q.y + q.w * q.w);
  // A half turn about x has y and w both 0, so no yaw can be read from it.
  if (m < 1e-6f) return Quat{};
  return {0, q.y / m, 0, q.w / m};
}

}  // namespace krl

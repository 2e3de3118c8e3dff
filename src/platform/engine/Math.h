/*
 * Small value types for positions and rotations, with scalar helpers beside them; short operations
 * are inline here and the longer ones live in Math.cpp. Turning a vector and inverse() both assume
 * a quaternion of length 1, so one built by hand should go through normalized() first. Function
 * arguments and results that are angles are in degrees, and radians stay inside the functions.
 * Equality on these types is exact, with no tolerance.
 */
#pragma once
// Vectors, quaternions and the scalar helpers the game's motion code uses.
#include <algorithm>
#include <cmath>

namespace krl {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Vectors of length 1e-5 or less give exact zero. AngleAxis and LookRotation compare with Vec3{}
  // to detect that, so the fallback must stay exactly zero.
  Vec3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vec3{};
  }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: up cross forward is right, and forward cross up is
  // its opposite.
  static Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
  static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t);
  // A t outside 0 to 1 extrapolates: from 0 to 10 on one axis, t = 1.5 gives 15.
  static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta);
  static Vec3 SmoothDamp(Vec3 cur, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                         float maxSpeed = INFINITY);
};

// Lets the scalar stand on the left as well.
inline Vec3 operator*(float s, Vec3 v) { return v * s; }

// The arithmetic reads of a field that stands for a Vec3 (a tracked pose or shape field, which
// gives its value through `value()`): the same answers as the plain Vec3's.
template <class Field>
class ReadsAsVec3 {
 public:
  // Each operator takes a fresh value through Read(), so nothing is cached between calls.
  Vec3 operator+(Vec3 o) const { return Read() + o; }
  Vec3 operator-(Vec3 o) const { return Read() - o; }
  Vec3 operator-() const { return -Read(); }
  Vec3 operator*(float s) const { return Read() * s; }
  Vec3 operator/(float s) const { return Read() / s; }
  bool operator==(Vec3 o) const { return Read() == o; }

 private:
  // The cast holds only if Field itself derives from ReadsAsVec3<Field>; value() must be const and
  // accessible from here.
  Vec3 Read() const { return static_cast<const Field&>(*this).value(); }
};

struct Quat {
  // The default is the identity, not all zeros; the functions that fall back to Quat{} depend on
  // it.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat identity() { return {}; }
  constexpr bool operator==(const Quat&) const = default;

  // The right operand turns first: (a * b) * v equals a * (b * v) for unit quaternions, so the
  // order can't be swapped.
  Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // v' = v + 2w(q x v) + 2 q x (q x v); inline: transforms and collision shapes turn many
  // vectors each step.
  Vec3 operator*(Vec3 v) const {
    const Vec3 q{x, y, z};
    const Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
  }
  Quat normalized() const;
  // Flipping the vector part undoes the rotation only at unit length; no division by the squared
  // length is made.
  Quat inverse() const { return Quat{-x, -y, -z, w}; }

  // Degrees; yaw (y) after pitch (x) after roll (z). Angles out are each in [0, 360).
  static Quat Euler(float ex, float ey, float ez);
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  Vec3 eulerAngles() const;
  static Quat AngleAxis(float degrees, Vec3 axis);
  // Keeps `current` when forward is (nearly) zero.
  static Quat LookRotation(Vec3 forward, Vec3 up, Quat current);
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::up());
  // For unit quaternions this is the cosine of half the angle between them, negative when they lie
  // on opposite signs of the double cover.
  static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Angle(Quat a, Quat b);
  static Quat Slerp(Quat a, Quat b, float t);
  static Quat Lerp(Quat a, Quat b, float t);
  static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
  // The rotation with x and z zeroed, renormalised to a pure yaw (identity if nothing is left).
  Quat yawOnly() const;
};

namespace Mathf {
// NaN fails both comparisons and is returned as it is.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Limits t to 0 to 1, so the result stays between a and b apart from rounding.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) {
  // Equal ends would divide by zero, so they answer 0. The ends may run downwards: from 20 to 10,
  // the value 15 gives 0.5.
  return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline float Abs(float v) { return std::fabs(v); }
// Sign of 0 is 1, as the engine's.
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
inline float MoveTowards(float cur, float target, float maxDelta) {
  // Landing on the target exactly stops the value from stepping back and forth across it.
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + Sign(target - cur) * maxDelta;
}
inline bool Approximately(float a, float b) {
  // The tolerance grows with the values: about 0.001 around 1000. The second term, about 9.5e-7,
  // takes over for values below about 1, where a relative tolerance would shrink to nothing.
  return std::fabs(b - a) <
         std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
inline float Repeat(float t, float length) {
  // Using floor makes negative values wrap upwards: -30 with length 360 gives 330. The clamp
  // absorbs rounding at the edges; length must not be zero.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // Rises to length, then falls back over a doubled period: with length 3, t = 4 gives 3 - |4 - 3|
  // = 2.
  return length - std::fabs(t - length);
}
inline float DeltaAngle(float cur, float target) {
  float d = Repeat(target - cur, 360.0f);
  // Picks the shorter way round: from 350 to 10 is 20, and from 10 to 350 wraps to 340 and becomes
  // -20.
  if (d > 180.0f) d -= 360.0f;
  return d;
}
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The
// result must fit an int, as the cast is otherwise undefined.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
float SmoothDamp(float cur, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = INFINITY);
}  // namespace Mathf

}  // namespace krl

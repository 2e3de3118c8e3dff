#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace krl {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// The point of segment p0..p1 nearest to p.
Vec3 ClosestOnSegment(Vec3 p0, Vec3 p1, Vec3 p) {
  Vec3 d = p1 - p0;
  float dd = Vec3::Dot(d, d);
  if (dd <= 0.0f) return p0;
  float t = Mathf::Clamp01(Vec3::Dot(p - p0, d) / dd);
  return p0 + d * t;
}

// The nearest points c1 on p1..q1 and c2 on p2..q2.
void ClosestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
  constexpr float kEps = 1e-12f;
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Vec3::Dot(d1, d1), e = Vec3::Dot(d2, d2), f = Vec3::Dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kEps && e <= kEps) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= kEps) {
    t = Mathf::Clamp01(f / e);
  } else {
    float c = Vec3::Dot(d1, r);
    if (e <= kEps) {
      s = Mathf::Clamp01(-c / a);
    } else {
      float b = Vec3::Dot(d1, d2);
      float denom = a * e - b * b;
      s = denom > kEps ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = Mathf::Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Mathf::Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// The nearest points of a segment (ps) and a box (pb). The squared distance from a point moving
// along the segment to a convex solid is convex, so a golden-section search finds its minimum.
float SegmentBoxDistance(const Shape& box, Vec3 p0, Vec3 p1, Vec3& ps, Vec3& pb) {
  auto at = [&](float t, Vec3& s, Vec3& b) {
    s = p0 + (p1 - p0) * t;
    b = box.ClosestPoint(s);
    return (s - b).sqrMagnitude();
  };
  if ((p1 - p0).sqrMagnitude() <= 0.0f) return std::sqrt(at(0.0f, ps, pb));
  constexpr float kGold = 0.61803398875f;
  float lo = 0.0f, hi = 1.0f;
  Vec3 s1, b1, s2, b2;
  float t1 = hi - kGold * (hi - lo), t2 = lo + kGold * (hi - lo);
  float f1 = at(t1, s1, b1), f2 = at(t2, s2, b2);
  for (int i = 0; i < 40; ++i) {
    if (f1 <= f2) {
      hi = t2;
      t2 = t1;
      f2 = f1;
      t1 = hi - kGold * (hi - lo);
      f1 = at(t1, s1, b1);
    } else {
      lo = t1;
      t1 = t2;
      f1 = f2;
      t2 = lo + kGold * (hi - lo);
      f2 = at(t2, s2, b2);
    }
  }
  // The ends are candidates too: the minimum may sit exactly on one.
  float best = at(0.5f * (lo + hi), ps, pb);
  Vec3 s, b;
  for (float t : {0.0f, 1.0f}) {
    float f = at(t, s, b);
    if (f < best) {
      best = f;
      ps = s;
      pb = b;
    }
  }
  return std::sqrt(best);
}

struct Interval {
  float lo, hi;
};

Interval Project(const Shape& s, Vec3 axis) {
  if (s.kind == Shape::Kind::Box) {
    float c = Vec3::Dot(s.center, axis);
    float r = s.half.x * std::fabs(Vec3::Dot(s.axis[0], axis)) +
              s.half.y * std::fabs(Vec3::Dot(s.axis[1], axis)) +
              s.half.z * std::fabs(Vec3::Dot(s.axis[2], axis));
    return {c - r, c + r};
  }
  float a = Vec3::Dot(s.p0, axis), b = Vec3::Dot(s.p1, axis);
  return {std::min(a, b) - s.radius, std::max(a, b) + s.radius};
}

// Candidate separating directions for a pair: enough for an exact test of two boxes and a good
// one for the rounded solids.
struct Axes {
  Vec3 v[16];
  int n = 0;
  void Add(Vec3 a) {
    float m = a.magnitude();
    if (m > 1e-6f && n < 16) v[n++] = a / m;
  }
};

void CollectAxes(const Shape& a, const Shape& b, Axes& out) {
  using K = Shape::Kind;
  if (a.kind == K::Box && b.kind == K::Box) {
    for (auto& x : a.axis) out.Add(x);
    for (auto& x : b.axis) out.Add(x);
    for (auto& x : a.axis)
      for (auto& y : b.axis) out.Add(Vec3::Cross(x, y));
    return;
  }
  if (a.kind == K::Box || b.kind == K::Box) {
    const Shape& box = a.kind == K::Box ? a : b;
    const Shape& sw = a.kind == K::Box ? b : a;
    for (auto& x : box.axis) out.Add(x);
    Vec3 d = sw.p1 - sw.p0;
    for (auto& x : box.axis) out.Add(Vec3::Cross(d, x));
    Vec3 ps, pb;
    SegmentBoxDistance(box, sw.p0, sw.p1, ps, pb);
    out.Add(ps - pb);
    return;
  }
  Vec3 c1, c2;
  ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, c1, c2);
  out.Add(c1 - c2);
  out.Add(Vec3::Cross(a.p1 - a.p0, b.p1 - b.p0));
  Vec3 between = a.center - b.center;
  out.Add(between);
  out.Add({between.x, 0.0f, between.z});
  out.Add(Vec3::right());
  out.Add(Vec3::forward());
}

bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float r, float& t) {
  Vec3 m = o - c;
  float b = Vec3::Dot(m, d);
  float cc = Vec3::Dot(m, m) - r * r;
  if (cc > 0.0f && b > 0.0f) return false;
  float disc = b * b - cc;
  if (disc < 0.0f) return false;
  t = -b - std::sqrt(disc);
  return t >= 0.0f;
}

}  // namespace

Shape Shape::Box(Vec3 center, Quat rotation, Vec3 halfExtents) {
  Shape s;
  s.kind = Kind::Box;
  s.center = center;
  Quat q = rotation.normalized();
  s.axis[0] = q * Vec3::right();
  s.axis[1] = q * Vec3::up();
  s.axis[2] = q * Vec3::forward();
  s.half = Abs(halfExtents);
  s.p0 = s.p1 = center;
  return s;
}

Shape Shape::Sphere(Vec3 center, float radius) { return Capsule(center, center, radius); }

Shape Shape::Capsule(Vec3 p0, Vec3 p1, float radius) {
  Shape s;
  s.kind = Kind::Swept;
  s.p0 = p0;
  s.p1 = p1;
  s.center = (p0 + p1) * 0.5f;
  s.radius = std::fabs(radius);
  return s;
}

Bounds Shape::bounds() const {
  if (kind == Kind::Box) {
    Vec3 e;
    for (int i = 0; i < 3; ++i) {
      Vec3 a = Abs(axis[i]) * (i == 0 ? half.x : i == 1 ? half.y : half.z);
      e += a;
    }
    return {center - e, center + e};
  }
  Vec3 r{radius, radius, radius};
  Vec3 lo{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::min(p0.z, p1.z)};
  Vec3 hi{std::max(p0.x, p1.x), std::max(p0.y, p1.y), std::max(p0.z, p1.z)};
  return {lo - r, hi + r};
}

Vec3 Shape::ClosestPoint(Vec3 p) const {
  if (kind == Kind::Box) {
    Vec3 d = p - center;
    Vec3 q = center;
    const float h[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) q += axis[i] * Mathf::Clamp(Vec3::Dot(d, axis[i]), -h[i], h[i]);
    return q;
  }
  Vec3 c = ClosestOnSegment(p0, p1, p);
  Vec3 d = p - c;
  float m = d.magnitude();
  return m <= radius ? p : c + d * (radius / m);
}

bool ShapesOverlap(const Shape& a, const Shape& b, float margin) {
  using K = Shape::Kind;
  if (a.kind == K::Swept && b.kind == K::Swept) {
    Vec3 c1, c2;
    ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, c1, c2);
    float r = a.radius + b.radius + margin;
    return (c1 - c2).sqrMagnitude() <= r * r;
  }
  if (a.kind == K::Box && b.kind == K::Box) {
    Axes axes;
    CollectAxes(a, b, axes);
    for (int i = 0; i < axes.n; ++i) {
      Interval ia = Project(a, axes.v[i]), ib = Project(b, axes.v[i]);
      if (ia.hi + margin < ib.lo || ib.hi + margin < ia.lo) return false;
    }
    return true;
  }
  const Shape& box = a.kind == K::Box ? a : b;
  const Shape& sw = a.kind == K::Box ? b : a;
  Vec3 ps, pb;
  return SegmentBoxDistance(box, sw.p0, sw.p1, ps, pb) <= sw.radius + margin;
}

bool GroundPush(const Shape& a, const Shape& b, Vec3& push) {
  if (!ShapesOverlap(a, b)) return false;
  Axes axes;
  CollectAxes(a, b, axes);
  float bestDepth = kInf;  // cheapest way apart in any direction
  Vec3 bestAxis;
  float bestGround = kInf;  // cheapest way apart in the ground plane
  Vec3 groundDir;
  for (int i = 0; i < axes.n; ++i) {
    Vec3 l = axes.v[i];
    Interval ia = Project(a, l), ib = Project(b, l);
    float up = ib.hi - ia.lo;                    // moving a along +l
    float down = ia.hi - ib.lo;                  // moving a along -l
    if (up < 0.0f || down < 0.0f) return false;  // a gap along this direction: not overlapping
    float depth = std::min(up, down);
    float sign = up <= down ? 1.0f : -1.0f;
    if (depth < bestDepth) {
      bestDepth = depth;
      bestAxis = l;
    }
    // Moving along the ground part of l, the projection on l changes by |ground part| per unit.
    Vec3 g{l.x, 0.0f, l.z};
    float gm = g.magnitude();
    if (gm < 1e-3f) continue;
    float need = depth / gm;
    if (need < bestGround) {
      bestGround = need;
      groundDir = g * (sign / gm);
    }
  }
  if (std::fabs(bestAxis.y) > 0.70710678f) return false;  // resting on or under it
  if (!(bestGround < kInf) || bestGround <= 1e-6f) return false;
  push = groundDir * bestGround;
  return true;
}

bool RaycastShape(const Shape& s, const Ray& ray, float maxDistance, float& distance,
                  Vec3& normal) {
  if (!(maxDistance >= 0.0f)) return false;  // negative or NaN
  Vec3 o = ray.origin, d = ray.direction;
  if (d.sqrMagnitude() < 0.5f) return false;  // no direction
  if (s.kind == Shape::Kind::Box) {
    const float h[3] = {s.half.x, s.half.y, s.half.z};
    float tmin = -kInf, tmax = kInf;
    int face = -1;
    float faceSign = 1.0f;
    for (int i = 0; i < 3; ++i) {
      float oi = Vec3::Dot(o - s.center, s.axis[i]);
      float di = Vec3::Dot(d, s.axis[i]);
      if (std::fabs(di) < 1e-12f) {
        if (std::fabs(oi) > h[i]) return false;
        continue;
      }
      float t1 = (-h[i] - oi) / di, t2 = (h[i] - oi) / di;
      float sign = -1.0f;  // entering through the -axis face
      if (t1 > t2) {
        std::swap(t1, t2);
        sign = 1.0f;
      }
      if (t1 > tmin) {
        tmin = t1;
        face = i;
        faceSign = sign;
      }
      tmax = std::min(tmax, t2);
      if (tmin > tmax) return false;
    }
    if (face < 0 || tmin < 0.0f || tmin > maxDistance) return false;  // inside, or behind
    distance = tmin;
    normal = s.axis[face] * faceSign;
    return true;
  }
  if ((ClosestOnSegment(s.p0, s.p1, o) - o).sqrMagnitude() <= s.radius * s.radius) return false;
  float best = kInf, t = 0.0f;
  if (RaySphere(o, d, s.p0, s.radius, t)) best = std::min(best, t);
  if (RaySphere(o, d, s.p1, s.radius, t)) best = std::min(best, t);
  Vec3 axis = s.p1 - s.p0;
  float len = axis.magnitude();
  if (len > 1e-6f) {
    Vec3 u = axis / len;
    Vec3 m = o - s.p0;
    Vec3 dp = d - u * Vec3::Dot(d, u);
    Vec3 mp = m - u * Vec3::Dot(m, u);
    float qa = Vec3::Dot(dp, dp), qb = Vec3::Dot(mp, dp);
    float qc = Vec3::Dot(mp, mp) - s.radius * s.radius;
    float disc = qb * qb - qa * qc;
    if (qa > 1e-12f && disc >= 0.0f) {
      t = (-qb - std::sqrt(disc)) / qa;
      float y = Vec3::Dot(m + d * t, u);
      if (t >= 0.0f && y >= 0.0f && y <= len) best = std::min(best, t);
    }
  }
  // Nothing found leaves best at infinity, which an unlimited ray would otherwise accept.
  if (!(best < kInf) || !(best <= maxDistance)) return false;
  distance = best;
  Vec3 p = o + d * best;
  normal = (p - ClosestOnSegment(s.p0, s.p1, p)).normalized();
  return true;
}

}  // namespace krl

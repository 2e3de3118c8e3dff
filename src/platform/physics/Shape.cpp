#include "platform/physics/Shape.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// A segment no longer than this (squared) counts as a point.
constexpr float kPointLength = 1e-12f;

// The nearest points c1 on p1..q1 and c2 on p2..q2.
void ClosestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
  constexpr float kEps = kPointLength;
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

// Shape::ClosestPoint of a box, where it can be inlined.
Vec3 BoxClosestPoint(const Shape& box, Vec3 p) {
  Vec3 d = p - box.center;
  Vec3 q = box.center;
  const float h[3] = {box.half.x, box.half.y, box.half.z};
  for (int i = 0; i < 3; ++i)
    q += box.axis[i] * Mathf::Clamp(Vec3::Dot(d, box.axis[i]), -h[i], h[i]);
  return q;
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

// The world axis a unit box axis lies along exactly (0, 1, 2, the sign in bit 2), or -1.
int AlignedAxis(Vec3 v) {
  // Exactly one component not zero (a NaN counts), and that one exactly 1 or -1: read as bits
  // without the sign, two are zero and the third is that of 1.
  const uint32_t bits[3] = {std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                            std::bit_cast<uint32_t>(v.z)};
  constexpr uint32_t kMagnitude = 0x7fffffffu, kOne = 0x3f800000u;
  const uint32_t x = bits[0] & kMagnitude, y = bits[1] & kMagnitude, z = bits[2] & kMagnitude;
  if (int{x == 0} + int{y == 0} + int{z == 0} != 2 || x + y + z != kOne) return -1;
  const int k = x ? 0 : y ? 1 : 2;
  return k | (bits[k] >> 31 ? 4 : 0);
}

bool FiniteShape(const Shape& s) {
  return std::isfinite(s.center.x) && std::isfinite(s.center.y) && std::isfinite(s.center.z) &&
         std::isfinite(s.half.x) && std::isfinite(s.half.y) && std::isfinite(s.half.z);
}

// Two boxes whose axes all lie exactly along world axes: the separating-axis test's directions
// are then world axes too (each cross product of two of them is one, or nothing), and its
// projections onto them are exact. The same comparisons as that test, on just those directions.
bool AlignedBoxesOverlap(const Shape& a, const Shape& b, const int (&ka)[3], const int (&kb)[3],
                         float margin) {
  unsigned used = 0;  // bit 2k: +axis k is among the directions, bit 2k+1: -axis k
  auto use = [&used](int k, bool negative) { used |= 1u << (2 * k + (negative ? 1 : 0)); };
  for (int i = 0; i < 3; ++i) {
    use(ka[i] & 3, ka[i] & 4);
    use(kb[i] & 3, kb[i] & 4);
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int x = ka[i] & 3, y = kb[j] & 3;
      if (x == y) continue;                      // parallel: no direction
      const bool cyclic = (y - x + 3) % 3 == 1;  // x cross y = +the third axis
      use(3 - x - y, cyclic == (((ka[i] ^ kb[j]) & 4) != 0));
    }
  const float ca[3] = {a.center.x, a.center.y, a.center.z},
              cb[3] = {b.center.x, b.center.y, b.center.z};
  const float ha[3] = {a.half.x, a.half.y, a.half.z}, hb[3] = {b.half.x, b.half.y, b.half.z};
  float ra[3], rb[3];  // the half extents along each world axis
  for (int i = 0; i < 3; ++i) {
    ra[ka[i] & 3] = ha[i];
    rb[kb[i] & 3] = hb[i];
  }
  for (int k = 0; k < 3; ++k)
    for (int negative = 0; negative < 2; ++negative) {
      if (!(used & (1u << (2 * k + negative)))) continue;
      const float pa = negative ? -ca[k] : ca[k], pb = negative ? -cb[k] : cb[k];
      const Interval ia{pa - ra[k], pa + ra[k]}, ib{pb - rb[k], pb + rb[k]};
      if (ia.hi + margin < ib.lo || ib.hi + margin < ia.lo) return false;
    }
  return true;
}

// Not turned at all: each axis exactly the world's own (a zero may carry either sign).
bool Unturned(const Shape& s) {
  uint32_t bits[9];
  static_assert(sizeof bits == sizeof s.axis);
  std::memcpy(bits, s.axis, sizeof bits);
  constexpr uint32_t kMagnitude = 0x7fffffffu, kOne = 0x3f800000u;
  return ((bits[0] ^ kOne) | (bits[4] ^ kOne) | (bits[8] ^ kOne) |
          ((bits[1] | bits[2] | bits[3] | bits[5] | bits[6] | bits[7]) & kMagnitude)) == 0;
}

struct Frame {
  double c[3], h[3], axis[3][3];
};

// How deep p lies inside the box: the radius of the largest ball around p within it (negative
// outside).
double Depth(const Frame& f, const double (&p)[3]) {
  double depth = INFINITY;
  for (int i = 0; i < 3; ++i) {
    double d = 0;
    for (int k = 0; k < 3; ++k) d += (p[k] - f.c[k]) * f.axis[i][k];
    depth = std::min(depth, f.h[i] - std::fabs(d));
  }
  return depth;
}

// A certain answer for two boxes without the full separating-axis test, where rounding cannot
// change it: 1 when a ball clearly larger than the test's rounding fits inside both, -1 when a
// face direction (one of the test's own directions) parts them by clearly more than that, 0 when
// the full test must decide. Worked in double on the boxes as given; the tolerance is far above
// the test's rounding in float (a few units of the last place of the sizes and places involved).
int SureBoxes(const Shape& a, const Shape& b, float margin) {
  if (!(margin >= 0.0f)) return 0;
  Frame f[2];
  double scale = margin;
  const Shape* s[2] = {&a, &b};
  for (int n = 0; n < 2; ++n) {
    const Shape& x = *s[n];
    const float c[3] = {x.center.x, x.center.y, x.center.z}, h[3] = {x.half.x, x.half.y, x.half.z};
    for (int k = 0; k < 3; ++k) {
      f[n].c[k] = c[k];
      f[n].h[k] = h[k];
      scale += std::fabs(c[k]) + h[k];
    }
    for (int i = 0; i < 3; ++i) {
      const double v[3] = {x.axis[i].x, x.axis[i].y, x.axis[i].z};
      const double m = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      if (!(std::fabs(m - 1.0) < 4e-6)) return 0;  // not the unit axes a box is built with
      for (int k = 0; k < 3; ++k) f[n].axis[i][k] = v[k] / m;
    }
    for (int i = 0; i < 3; ++i)
      for (int j = i + 1; j < 3; ++j) {
        double d = 0;
        for (int k = 0; k < 3; ++k) d += f[n].axis[i][k] * f[n].axis[j][k];
        if (!(std::fabs(d) < 4e-6)) return 0;
      }
  }
  const double tol = 1e-4 * scale + 1e-30;
  auto project = [](const Frame& x, const double* l, double& centre, double& radius) {
    centre = x.c[0] * l[0] + x.c[1] * l[1] + x.c[2] * l[2];
    radius = 0;
    for (int i = 0; i < 3; ++i)
      radius += x.h[i] * std::fabs(x.axis[i][0] * l[0] + x.axis[i][1] * l[1] + x.axis[i][2] * l[2]);
  };
  for (int n = 0; n < 2; ++n)
    for (int i = 0; i < 3; ++i) {
      double pa, ra, pb, rb;
      project(f[0], f[n].axis[i], pa, ra);
      project(f[1], f[n].axis[i], pb, rb);
      if (std::fabs(pa - pb) - ra - rb - margin > tol) return -1;
    }
  // Points to try: the centres, the midpoint between them, and each of those moved up or down
  // into the height both boxes share (a body standing in a thin floor).
  double lo = -INFINITY, hi = INFINITY;
  for (int n = 0; n < 2; ++n) {
    double centre, radius;
    const double up[3] = {0, 1, 0};
    project(f[n], up, centre, radius);
    lo = std::max(lo, centre - radius);
    hi = std::min(hi, centre + radius);
  }
  for (int level = 0; level < 2; ++level)
    for (int which = 0; which < 3; ++which) {
      double p[3];
      for (int k = 0; k < 3; ++k)
        p[k] = which == 0 ? f[1].c[k] : which == 1 ? f[0].c[k] : 0.5 * (f[0].c[k] + f[1].c[k]);
      if (level == 1) {
        if (!(lo <= hi)) return 0;
        p[1] = 0.5 * (lo + hi);
      }
      if (std::min(Depth(f[0], p), Depth(f[1], p)) > tol) return 1;
    }
  return 0;
}

// Turned about the vertical only: the second axis straight up, the others level, exactly.
bool Upright(const Shape& s) {
  return s.axis[1].x == 0.0f && s.axis[1].y == 1.0f && s.axis[1].z == 0.0f && s.axis[0].y == 0.0f &&
         s.axis[2].y == 0.0f;
}

// Two upright boxes. Every direction of the separating-axis test is then either straight up or
// down (an up axis, or the cross product of two level ones), with exact projections: the heights
// of the two boxes; or level, where the boxes' projections are their footprints'. So the answer
// is the exact height test and the footprints' answer, and the footprints are often sure: their
// overlap along each side direction clearly more than rounding, or less along one.
int UprightBoxes(const Shape& a, const Shape& b, float margin) {
  if (!(margin >= 0.0f)) return 0;
  auto heightsApart = [&](float pa, float pb) {
    const Interval ia{pa - a.half.y, pa + a.half.y}, ib{pb - b.half.y, pb + b.half.y};
    return ia.hi + margin < ib.lo || ib.hi + margin < ia.lo;
  };
  // The vertical directions the test uses: up (each box's own up axis) and, from the cross
  // products of level axes the test keeps, down where one of those points down. Without a
  // margin the comparisons downward are those upward mirrored, and rounding is the same both
  // ways round (-x - y is exactly -(x + y)): the same answer, so only a margin needs the products.
  if (heightsApart(a.center.y, b.center.y)) return -1;
  if (margin != 0.0f) {
    bool down = false;
    for (int i = 0; i < 3; i += 2)
      for (int j = 0; j < 3; j += 2) {
        const Vec3 v = Vec3::Cross(a.axis[i], b.axis[j]);
        if (v.magnitude() > 1e-6f && v.y < 0.0f) down = true;
      }
    if (down && heightsApart(-a.center.y, -b.center.y)) return -1;
  }
  // The footprints, in double: centre, level unit axes and half sizes.
  struct Print {
    double c[2], axis[2][2], h[2];
  } f[2];
  double scale = margin;
  // False for axes that are not the unit ones a box is built with.
  auto print = [&scale](const Shape& x, Print& p) {
    p.c[0] = x.center.x;
    p.c[1] = x.center.z;
    p.h[0] = x.half.x;
    p.h[1] = x.half.z;
    scale += std::fabs(p.c[0]) + std::fabs(p.c[1]) + p.h[0] + p.h[1];
    const Vec3 &u = x.axis[0], &w = x.axis[2];
    const double mu = std::sqrt(double(u.x) * u.x + double(u.z) * u.z);
    if (!(std::fabs(mu - 1.0) < 4e-6)) return false;
    p.axis[0][0] = u.x / mu;
    p.axis[0][1] = u.z / mu;
    const double mw = std::sqrt(double(w.x) * w.x + double(w.z) * w.z);
    if (!(std::fabs(mw - 1.0) < 4e-6)) return false;
    p.axis[1][0] = w.x / mw;
    p.axis[1][1] = w.z / mw;
    return std::fabs(p.axis[0][0] * p.axis[1][0] + p.axis[0][1] * p.axis[1][1]) < 4e-6;
  };
  if (!print(a, f[0]) || !print(b, f[1])) return 0;
  if (!std::isfinite(scale)) return 0;
  // Far above the test's rounding in float (a few units of the last place of these numbers).
  const double tol = 1e-4 * scale + 1e-30;
  // How far apart the footprints are along l, past the margin.
  auto gap = [&f, margin](const double(&l)[2]) {
    auto project = [&l](const Print& x, double& centre, double& radius) {
      centre = x.c[0] * l[0] + x.c[1] * l[1];
      radius = x.h[0] * std::fabs(x.axis[0][0] * l[0] + x.axis[0][1] * l[1]) +
               x.h[1] * std::fabs(x.axis[1][0] * l[0] + x.axis[1][1] * l[1]);
    };
    double pa, ra, pb, rb;
    project(f[0], pa, ra);
    project(f[1], pb, rb);
    return std::fabs(pa - pb) - ra - rb - margin;
  };
  // The level directions of the test are the four side directions, or (the cross products of an
  // up axis and a side) one of them turned by a right angle, which is the other box axis of its
  // footprint to within rounding. So the side directions decide the footprints: parted by clearly
  // more than the margin along one, apart; clearly within it along all four, overlapping.
  const double gaps[4] = {gap(f[0].axis[0]), gap(f[0].axis[1]), gap(f[1].axis[0]),
                          gap(f[1].axis[1])};
  bool within = true;
  for (double g : gaps) {
    if (g > tol) return -1;
    within = within && g < -tol;
  }
  // A disc clearly inside both footprints would make each of those overlaps clear too.
  if (within) return 1;  // the heights said yes
  // Flush, or nearly: the test's own comparisons on its level directions alone, which are those
  // above and the cross products of an up axis with the other box's sides.
  Axes level;
  for (int i = 0; i < 3; i += 2) level.Add(a.axis[i]);
  for (int i = 0; i < 3; i += 2) level.Add(b.axis[i]);
  for (int i = 0; i < 3; i += 2) level.Add(Vec3::Cross(a.axis[1], b.axis[i]));
  for (int i = 0; i < 3; i += 2) level.Add(Vec3::Cross(a.axis[i], b.axis[1]));
  for (int i = 0; i < level.n; ++i) {
    const Interval ia = Project(a, level.v[i]), ib = Project(b, level.v[i]);
    if (ia.hi + margin < ib.lo || ib.hi + margin < ia.lo) return -1;
  }
  return 1;
}

// The test's comparisons for two unturned boxes, along each world axis both ways round. Each
// comparison stands alone, so all are made at once. Without a margin the comparisons the other
// way round are these mirrored (-x - y is exactly -(x + y)), with the same answers.
bool UnturnedBoxesOverlap(const Shape& a, const Shape& b, float margin) {
  auto apart = [margin](float pa, float ra, float pb, float rb) {
    const Interval ia{pa - ra, pa + ra}, ib{pb - rb, pb + rb};
    return (ia.hi + margin < ib.lo) | (ib.hi + margin < ia.lo);
  };
  bool parted = apart(a.center.x, a.half.x, b.center.x, b.half.x) |
                apart(a.center.y, a.half.y, b.center.y, b.half.y) |
                apart(a.center.z, a.half.z, b.center.z, b.half.z);
  if (margin != 0.0f)
    parted = parted | apart(-a.center.x, a.half.x, -b.center.x, b.half.x) |
             apart(-a.center.y, a.half.y, -b.center.y, b.half.y) |
             apart(-a.center.z, a.half.z, -b.center.z, b.half.z);
  return !parted;
}

// 1 overlapping, -1 apart, 0: the full test decides.
int QuickBoxes(const Shape& a, const Shape& b, float margin) {
  if (!FiniteShape(a) || !FiniteShape(b)) return 0;
  // Most boxes of a scene are not turned. Their axes are then aligned as below, each world axis
  // by itself; the cross products of two of them give every world direction both ways round.
  if (Unturned(a) && Unturned(b)) return UnturnedBoxesOverlap(a, b, margin) ? 1 : -1;
  int ka[3], kb[3];
  bool aligned = true;
  for (int i = 0; i < 3 && aligned; ++i) {
    ka[i] = AlignedAxis(a.axis[i]);
    kb[i] = AlignedAxis(b.axis[i]);
    aligned = ka[i] >= 0 && kb[i] >= 0;
  }
  // Each set of three must cover the three world axes, as a box's axes do.
  if (aligned && ((ka[0] ^ ka[1] ^ ka[2]) & 3) == 3 && ((kb[0] ^ kb[1] ^ kb[2]) & 3) == 3 &&
      (ka[0] & 3) != (ka[1] & 3) && (kb[0] & 3) != (kb[1] & 3))
    return AlignedBoxesOverlap(a, b, ka, kb, margin) ? 1 : -1;
  if (Upright(a) && Upright(b)) return UprightBoxes(a, b, margin);
  return SureBoxes(a, b, margin);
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

Vec3 Shape::BoxReach() const {
  Vec3 e;
  for (int i = 0; i < 3; ++i) {
    Vec3 a = Abs(axis[i]) * (i == 0 ? half.x : i == 1 ? half.y : half.z);
    e += a;
  }
  return e;
}

Bounds Shape::bounds() const {
  if (kind == Kind::Box) {
    const Vec3 e = BoxReach();
    return {center - e, center + e};
  }
  Vec3 r{radius, radius, radius};
  Vec3 lo{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::min(p0.z, p1.z)};
  Vec3 hi{std::max(p0.x, p1.x), std::max(p0.y, p1.y), std::max(p0.z, p1.z)};
  return {lo - r, hi + r};
}

Vec3 Shape::ClosestPoint(Vec3 p) const {
  if (kind == Kind::Box) return BoxClosestPoint(*this, p);
  Vec3 c = ClosestOnSegment(p0, p1, p);
  Vec3 d = p - c;
  float m = d.magnitude();
  return m <= radius ? p : c + d * (radius / m);
}

bool ShapesOverlap(const Shape& a, const Shape& b, float margin) {
  using K = Shape::Kind;
  if (a.kind == K::Swept && b.kind == K::Swept) {
    float r = a.radius + b.radius + margin;
    // Two spheres: the nearest points are their centres, as ClosestSegmentSegment finds them.
    const Vec3 da = a.p1 - a.p0, db = b.p1 - b.p0;
    if (Vec3::Dot(da, da) <= kPointLength && Vec3::Dot(db, db) <= kPointLength)
      return (a.p0 - b.p0).sqrMagnitude() <= r * r;
    Vec3 c1, c2;
    ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, c1, c2);
    return (c1 - c2).sqrMagnitude() <= r * r;
  }
  if (a.kind == K::Box && b.kind == K::Box) {
    if (int sure = QuickBoxes(a, b, margin)) return sure > 0;
    return BoxesOverlapBySeparatingAxes(a, b, margin);
  }
  const Shape& box = a.kind == K::Box ? a : b;
  const Shape& sw = a.kind == K::Box ? b : a;
  // A sphere: its centre's distance, worked out as SegmentBoxDistance does for a point.
  if ((sw.p1 - sw.p0).sqrMagnitude() <= 0.0f) {
    const Vec3 s = sw.p0 + (sw.p1 - sw.p0) * 0.0f;
    return std::sqrt((s - BoxClosestPoint(box, s)).sqrMagnitude()) <= sw.radius + margin;
  }
  Vec3 ps, pb;
  return SegmentBoxDistance(box, sw.p0, sw.p1, ps, pb) <= sw.radius + margin;
}

bool BoxesOverlapBySeparatingAxes(const Shape& a, const Shape& b, float margin) {
  Axes axes;
  CollectAxes(a, b, axes);
  for (int i = 0; i < axes.n; ++i) {
    Interval ia = Project(a, axes.v[i]), ib = Project(b, axes.v[i]);
    if (ia.hi + margin < ib.lo || ib.hi + margin < ia.lo) return false;
  }
  return true;
}

bool GroundPush(const Shape& a, const Shape& b, Vec3& push) {
  // For two boxes the directions below are the separating-axis test's, and a gap along one of
  // them is its "apart" (x - y < 0 exactly when x < y): that test would only repeat them.
  const bool boxes = a.kind == Shape::Kind::Box && b.kind == Shape::Kind::Box;
  if (!boxes && !ShapesOverlap(a, b)) return false;
  float bestDepth = kInf;  // cheapest way apart in any direction
  Vec3 bestAxis;
  float bestGround = kInf;  // cheapest way apart in the ground plane
  Vec3 groundDir;
  // False for a gap along l: not overlapping.
  auto along = [&](Vec3 l) {
    Interval ia = Project(a, l), ib = Project(b, l);
    float up = ib.hi - ia.lo;    // moving a along +l
    float down = ia.hi - ib.lo;  // moving a along -l
    if (up < 0.0f || down < 0.0f) return false;
    float depth = std::min(up, down);
    float sign = up <= down ? 1.0f : -1.0f;
    if (depth < bestDepth) {
      bestDepth = depth;
      bestAxis = l;
    }
    // Moving along the ground part of l, the projection on l changes by |ground part| per unit.
    Vec3 g{l.x, 0.0f, l.z};
    float gm = g.magnitude();
    if (gm < 1e-3f) return true;
    float need = depth / gm;
    if (need < bestGround) {
      bestGround = need;
      groundDir = g * (sign / gm);
    }
    return true;
  };
  if (boxes) {
    // CollectAxes's directions, each looked at as it is made: a gap along one spares working
    // out those after it.
    auto add = [&along](Vec3 d) {
      float m = d.magnitude();
      return !(m > 1e-6f) || along(d / m);
    };
    for (auto& x : a.axis)
      if (!add(x)) return false;
    for (auto& x : b.axis)
      if (!add(x)) return false;
    for (auto& x : a.axis)
      for (auto& y : b.axis)
        if (!add(Vec3::Cross(x, y))) return false;
  } else {
    Axes axes;
    CollectAxes(a, b, axes);
    for (int i = 0; i < axes.n; ++i)
      if (!along(axes.v[i])) return false;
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

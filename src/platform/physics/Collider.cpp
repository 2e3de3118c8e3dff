/*
 * Keeps each collider's world-space solid current and ties the collider to its physics system.
 * Enabling and disabling add it to and remove it from that system, and a moved transform only sets
 * a bit there. RefreshShape brings the kept shape and bounds up to date, reusing what a plain move
 * leaves alone. ShapeAt builds the solid for worldShape() and for a full refresh alike, so the
 * shortcuts must give the same bits as it does.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace krl {

namespace {
Vec3 Abs(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// Unlike ==, this finds a NaN equal to itself and 0 different from -0. T must have no padding
// bytes.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Shared by all colliders and raised before use, so no shape gets version 0, which stands for
// "none made yet".
uint64_t g_shapeVersions = 0;
}  // namespace

bool Collider::RefreshShape(uint64_t pose, Quat rotation, Vec3 lossyScale, bool params) {
  // As bits: a sign of zero or a NaN counts as a change.
  params = params && ParamsChanged();
  if (shapeVersion_ != 0 && pose == poseVersion_ && !params) return false;
  poseVersion_ = pose;
  // Its own numbers are the ones the kept shape was made of: with the same world scale a sphere
  // keeps its radius, and with the same rotation too a box keeps its axes and half sizes, so only
  // the centre is new.
  const bool sized = shapeVersion_ != 0 && !params && SameBits(lossyScale, madeScale_);
  // Capsules have no shortcut and are rebuilt in full. The sphere's test leaves out rotation,
  // which its radius does not depend on.
  if (sized && form_ == Form::Box && SameBits(rotation, madeRotation_)) {
    const Vec3 c = transform().TransformPoint(center);
    shape_.center = shape_.p0 = shape_.p1 = c;
    box_ = {c - reach_, c + reach_};
  } else if (sized && form_ == Form::Sphere) {
    // As Shape::Sphere and bounds() make them from the one point.
    const Vec3 c = transform().TransformPoint(center);
    shape_.p0 = shape_.p1 = c;
    // Not shortened to c: for a huge coordinate the sum overflows, and the result has to match the
    // full computation.
    shape_.center = (c + c) * 0.5f;
    const Vec3 r{shape_.radius, shape_.radius, shape_.radius};
    box_ = {c - r, c + r};
  } else {
    shape_ = ShapeAt(rotation, lossyScale);
    madeScale_ = lossyScale;
    if (form_ == Form::Box) {
      madeRotation_ = rotation;
      reach_ = shape_.BoxReach();
      box_ = {shape_.center - reach_, shape_.center + reach_};
    } else {
      box_ = shape_.bounds();
    }
  }
  boxFinite_ = Finite(box_.min) && Finite(box_.max);
  shapeVersion_ = ++g_shapeVersions;
  return true;
}

// The derived part is already gone here, so Forget must not lead to worldShape().
Collider::~Collider() {
  if (system_) system_->Forget(*this);
}

void Collider::PoseChanged() {
  if (entry_ == kNoEntry) return;
  // One bit per entry, 64 to a word: entry 130 sets bit 2 of word 2. system_ is used unchecked, so
  // an entry may be set only while system_ is.
  system_->posed_[entry_ / 64] |= uint64_t{1} << (entry_ % 64);
}

// Searches the parents again only when the world's structure version moves. A null answer is
// cached as well.
Rigidbody* Collider::attachedRigidbody() const {
  uint64_t v = world().structureVersion();
  if (v != bodyCacheVersion_) {
    bodyCache_ = gameObject().GetComponentInParent<Rigidbody>();
    bodyCacheVersion_ = v;
  }
  return bodyCache_;
}

Vec3 Collider::worldCenter() const { return transform().TransformPoint(center); }

// Works from a fresh worldShape(), not the kept one, so a move since the last refresh counts.
// `hit` is written only when the ray hits.
bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  if (!registered_) return false;
  float d = 0.0f;
  Vec3 n;
  if (!RaycastShape(worldShape(), ray, maxDistance, d, n)) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.distance = d;
  hit.point = ray.GetPoint(d);
  hit.normal = n;
  hit.transform = &transform();
  hit.rigidbody = attachedRigidbody();
  return true;
}

void Collider::OnEnable() {
  // Looked up once and then kept; if the world has none, the next enable looks again.
  if (!system_) system_ = world().GetSystem<PhysicsSystem>();
  if (system_) system_->Add(*this);
}

void Collider::OnDisable() {
  if (system_) system_->Remove(*this);
}

Shape Collider::ShapeAt(Quat rotation, Vec3 lossyScale) const {
  const Transform& t = transform();
  const Vec3 s = Abs(lossyScale);
  switch (form_) {
    case Form::Box: {
      const Vec3 size = static_cast<const BoxCollider&>(*this).size;
      // A size of 2 under a scale of -3 gives a half size of 3.
      return Shape::Box(t.TransformPoint(center), rotation, Vec3::Scale(size, s) * 0.5f);
    }
    case Form::Sphere: {
      const float radius = static_cast<const SphereCollider&>(*this).radius;
      return Shape::Sphere(t.TransformPoint(center), std::fabs(radius) * std::max({s.x, s.y, s.z}));
    }
    case Form::Capsule:
      break;
  }
  const auto& k = static_cast<const CapsuleCollider&>(*this);
  float along, across;
  Vec3 axis;
  switch (k.direction.value()) {
    case CapsuleCollider::X:
      along = s.x;
      across = std::max(s.y, s.z);
      axis = Vec3::right();
      break;
    case CapsuleCollider::Z:
      along = s.z;
      across = std::max(s.x, s.y);
      axis = Vec3::forward();
      break;
    // Y and any unknown value land here, matching Params, which stores both as Y.
    default:
      along = s.y;
      across = std::max(s.x, s.z);
      axis = Vec3::up();
      break;
  }
  float r = std::fabs(k.radius.value()) * across;
  // Height 2 and radius 0.5 at scale 1 leave a half segment of 0.5. Height 0.8 would give -0.1, so
  // it is held at 0 and the capsule becomes a sphere.
  float halfSegment = std::max(0.0f, std::fabs(k.height.value()) * along * 0.5f - r);
  Vec3 c = t.TransformPoint(center);
  Vec3 w = rotation.normalized() * axis * halfSegment;
  return Shape::Capsule(c - w, c + w, r);
}

Shape BoxCollider::worldShape() const {
  return ShapeAt(transform().rotation(), transform().lossyScale());
}

// Stores the new numbers as it reports them, so a second call returns false; the caller must act
// on the first true.
bool Collider::ParamsChanged() {
  float now[kParams] = {};
  Params(now);
  if (std::memcmp(now, params_, sizeof now) == 0) return false;
  std::memcpy(params_, now, sizeof now);
  return true;
}

Shape SphereCollider::worldShape() const {
  return ShapeAt(transform().rotation(), transform().lossyScale());
}

Shape CapsuleCollider::worldShape() const {
  return ShapeAt(transform().rotation(), transform().lossyScale());
}

}  // namespace krl

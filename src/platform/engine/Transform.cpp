#include "platform/engine/Transform.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace krl {

namespace {
uint64_t g_poseVersions = 0;
}  // namespace

uint64_t Transform::NewVersion() { return ++g_poseVersions; }

void Transform::Moved(bool turned) {
  if (dirty_) {
    if (!turned || stale_) return;  // so are all its children
    stale_ = true;
  } else {
    dirty_ = positionStale_ = true;
    stale_ = stale_ || turned;
    version_ = NewVersion();
    if (listeners_) Tell();
  }
  for (Transform* c : children_) c->Moved(turned);
}

void Transform::Tell() const {
  for (PoseListener* l = listeners_; l; l = l->next_) l->PoseChanged();
}

void Transform::Listen(PoseListener& l) {
  l.next_ = listeners_;
  listeners_ = &l;
}

void Transform::StopListening(PoseListener& l) {
  for (PoseListener** at = &listeners_; *at; at = &(*at)->next_)
    if (*at == &l) {
      *at = l.next_;
      l.next_ = nullptr;
      return;
    }
}

// Whoever reads a version or a kept pose will want the next write anywhere up the chain to
// reach it.
void Transform::Read() const {
  for (const Transform* t = this; t && t->dirty_; t = t->parent_) t->dirty_ = false;
}

// As rotation() and lossyScale() were always worked out: the parent's world rotation and scale
// composed with the local ones.
void Transform::Refresh() const {
  if (parent_) {
    if (parent_->stale_) parent_->Refresh();
    worldRotation_ = (parent_->worldRotation_ * localRotation).normalized();
    worldScale_ = Vec3::Scale(parent_->worldScale_, localScale);
  } else {
    worldRotation_ = localRotation;
    worldScale_ = localScale;
  }
  stale_ = false;
  Read();
}

void Transform::RefreshPosition() const {
  worldPosition_ = parent_ ? parent_->TransformPoint(localPosition) : localPosition.value();
  positionStale_ = false;
  Read();
}

static Vec3 SafeDiv(Vec3 a, Vec3 b) {
  auto d = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->go_->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& p) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &p) return true;
  return false;
}

void Transform::SetParent(Transform* p, bool keepWorldPose) {
  if (p == parent_ || p == this) return;
  if (p && p->IsChildOf(*this)) return;  // would make a cycle
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = p;
  if (p) p->children_.push_back(this);
  // A new chain: a new world pose, whether or not the local one changes below.
  Moved();
  if (keepWorldPose) {
    SetPosition(wp);
    SetRotation(wr);
    localScale = p ? SafeDiv(ws, p->lossyScale()) : ws;
  }
  go_->world().OnParentChanged(*go_);
}

void Transform::SetPosition(Vec3 p) {
  localPosition = parent_ ? parent_->InverseTransformPoint(p) : p;
}

void Transform::SetRotation(Quat q) {
  localRotation = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
}

bool Transform::FindPlain() const {
  const Vec3 pos = localPosition, scale = localScale, one = Vec3::one(), zero{};
  const Quat rot = localRotation, none{};
  const bool plain = std::memcmp(&pos, &zero, sizeof pos) == 0 &&
                     std::memcmp(&scale, &one, sizeof scale) == 0 &&
                     std::memcmp(&rot, &none, sizeof rot) == 0;
  plain_ = plain ? 1 : 0;
  return plain;
}

namespace {
// A root at the origin, unturned and unscaled, gives such a point back bit for bit: scaling by
// one keeps it, and its turn and place add only zeros, which leave every other number, and a
// positive zero, as they are. An infinity or a NaN would meet a product of zero, and a negative
// zero a positive one.
bool PassesPlainRoot(Vec3 p) {
  uint32_t b[3];
  std::memcpy(b, &p, sizeof b);
  auto one = [](uint32_t u) { return (u & 0x7f800000u) != 0x7f800000u && u != 0x80000000u; };
  return one(b[0]) && one(b[1]) && one(b[2]);
}
}  // namespace

// Each local pose in turn from this one up, as the parents have always been applied; most
// chains end in a plain holder of a group of objects, which leaves the point as it is.
Vec3 Transform::TransformPoint(Vec3 p) const {
  for (const Transform* t = this;;) {
    p = t->localRotation * Vec3::Scale(t->localScale, p) + t->localPosition;
    t = t->parent_;
    if (!t || (!t->parent_ && t->Plain() && PassesPlainRoot(p))) return p;
  }
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
  Vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  return SafeDiv(localRotation.inverse() * (inParent - localPosition), localScale);
}

void Transform::Translate(Vec3 d, Space space) {
  if (space == Space::World) {
    SetPosition(position() + d);
  } else {
    SetPosition(position() + rotation() * d);
  }
}

void Transform::Rotate(Vec3 e, Space space) {
  Quat q = Quat::Euler(e);
  if (space == Space::Self) {
    localRotation = (localRotation * q).normalized();
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  SetRotation(Quat::LookRotation(target - position(), up, rotation()));
}

}  // namespace krl

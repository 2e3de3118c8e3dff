#include "platform/anim/ClipSampler.h"

#include <cstring>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace krl::anim_detail {

namespace {

int ComponentOf(CurveProperty p) {
  switch (p) {
    case CurveProperty::LocalPositionX:
    case CurveProperty::LocalEulerX:
    case CurveProperty::LocalScaleX:
    case CurveProperty::Active:
      return 0;
    case CurveProperty::LocalPositionY:
    case CurveProperty::LocalEulerY:
    case CurveProperty::LocalScaleY:
      return 1;
    case CurveProperty::LocalPositionZ:
    case CurveProperty::LocalEulerZ:
    case CurveProperty::LocalScaleZ:
      return 2;
  }
  return 0;
}

}  // namespace

void ClipSampler::Begin(const World& world) {
  // Targets go only with a destroy, which changes the world's structure version: while it
  // stands, the pointers found last time are good and no handle needs asking.
  const uint64_t structure = world.structureVersion();
  if (world_ != &world || structure_ != structure) {
    world_ = &world;
    structure_ = structure;
    ++epoch_;
    for (auto& c : channels_) c.live = c.target.get();
  }
  for (auto& c : channels_) {
    if (!c.touched) continue;
    c.touched = 0;
    for (int i = 0; i < 3; ++i) c.w[i] = c.wv[i] = 0.0f;
  }
}

int ClipSampler::ChannelFor(Transform& t, Kind k) {
  ++epoch_;  // a channel made may move the others; one given away has a new target
  int free = -1;
  for (size_t i = 0; i < channels_.size(); ++i) {
    Transform* target = channels_[i].live;
    if (target == &t && channels_[i].kind == k) return static_cast<int>(i);
    if (!target && free < 0) free = static_cast<int>(i);
  }
  Channel c;
  c.target.Reset(&t);
  c.live = &t;
  c.kind = k;
  switch (k) {
    case Kind::Position:
      c.rest = t.localPosition;
      break;
    case Kind::Rotation:
      c.rest = t.localEulerAngles();
      break;
    case Kind::Scale:
      c.rest = t.localScale;
      break;
    case Kind::Active:
      c.rest = Vec3(t.gameObject().activeSelf() ? 1.0f : 0.0f, 0, 0);
      break;
  }
  if (free >= 0) {
    c.serial = channels_[static_cast<size_t>(free)].serial + 1;
    channels_[static_cast<size_t>(free)] = c;
    return free;
  }
  channels_.push_back(c);
  return static_cast<int>(channels_.size() - 1);
}

void ClipSampler::Accumulate(Transform& root, CurveBinding& b, const AnimationClip& clip,
                             float clipTime, float weight) {
  const auto& curves = clip.curves();
  if (curves.empty() || !(weight > 0.0f)) return;
  if (b.clip != &clip || b.curves.size() != curves.size()) {
    b.clip = &clip;
    b.curves.assign(curves.size(), CurveSlot{});
    b.direct = -1;
  }
  for (size_t k = 0; k < curves.size(); ++k) {
    const AnimationCurve& curve = curves[k];
    CurveSlot& slot = b.curves[k];
    int& ci = slot.channel;
    if (ci >= 0 && (!channels_[static_cast<size_t>(ci)].live ||
                    channels_[static_cast<size_t>(ci)].serial != slot.serial)) {
      // The target is destroyed (its channel perhaps given to another since): the curve is
      // bound again, or drives nothing until its path finds an object, and the binding's direct
      // writes, which trust every slot's channel, are looked at again.
      ci = -1;
      b.direct = -1;
    }
    if (ci < 0) {
      Transform* t = curve.path.empty() ? &root : root.Find(curve.path);
      if (!t) continue;  // a missing child drives nothing (the scene validator reports it)
      Kind kind = curve.property == CurveProperty::Active           ? Kind::Active
                  : curve.property <= CurveProperty::LocalPositionZ ? Kind::Position
                  : curve.property <= CurveProperty::LocalEulerZ    ? Kind::Rotation
                                                                    : Kind::Scale;
      ci = ChannelFor(*t, kind);
      slot.serial = channels_[static_cast<size_t>(ci)].serial;
      slot.comp = static_cast<unsigned char>(ComponentOf(curve.property));
      b.direct = -1;
    }
    Channel& c = channels_[static_cast<size_t>(ci)];
    float v = curve.Evaluate(clipTime, slot.key);
    c.touched |= static_cast<unsigned char>(1u << slot.comp);
    if (c.kind == Kind::Active) {
      if (weight > c.w[0]) {
        c.w[0] = weight;
        c.wv[0] = v;
      }
      continue;
    }
    c.w[slot.comp] += weight;
    c.wv[slot.comp] += weight * v;
  }
}

const Quat& ClipSampler::Turn(Channel& c, const Vec3& e) {
  if (!c.turnKnown || std::memcmp(&e, &c.turned, sizeof e) != 0) {
    c.turned = e;
    c.turn = Quat::Euler(e);
    c.turnKnown = true;
  }
  return c.turn;
}

bool ClipSampler::Apply(Object& owner) {
  // A component driven this pass has a weight above 0 (every pass adds one); the others keep
  // their value, or their rest value inside a rotation.
  auto blend = [](const Channel& c, int i, float rest) {
    float w = c.w[i];
    if (w >= 1.0f) return c.wv[i] / w;
    return c.wv[i] + (1.0f - w) * rest;
  };
  bool switches = false;
  for (auto& c : channels_) {
    if (!c.touched) continue;
    if (c.kind == Kind::Active) {
      switches = true;
      continue;
    }
    Transform* t = c.live;
    if (!t) continue;
    if (c.kind == Kind::Rotation) {
      Vec3 e = c.rest;
      if (c.touched & 1) e.x = blend(c, 0, e.x);
      if (c.touched & 2) e.y = blend(c, 1, e.y);
      if (c.touched & 4) e.z = blend(c, 2, e.z);
      t->localRotation = Turn(c, e);
      continue;
    }
    TrackedVec3& field = c.kind == Kind::Position ? t->localPosition : t->localScale;
    Vec3 v = field;
    if (c.touched & 1) v.x = blend(c, 0, c.rest.x);
    if (c.touched & 2) v.y = blend(c, 1, c.rest.y);
    if (c.touched & 4) v.z = blend(c, 2, c.rest.z);
    field = v;
  }
  if (!switches) return true;
  // Switching objects runs their hooks, which may reach back into the player or destroy objects
  // at once: index loop, targets asked of their handles, and a watch on the owner from the
  // first switch on.
  Ref<Object> alive;
  for (size_t i = 0; i < channels_.size(); ++i) {
    Channel& c = channels_[i];
    if (!c.touched || c.kind != Kind::Active) continue;
    Transform* t = c.target.get();
    if (!t) continue;
    bool on = c.wv[0] >= 0.5f;
    GameObject& go = t->gameObject();
    if (go.activeSelf() == on) continue;
    if (!alive) alive.Reset(&owner);
    go.SetActive(on);
    if (!alive) return false;
  }
  return true;
}

bool ClipSampler::PlanDirect(CurveBinding& b) {
  b.turns.clear();
  for (CurveSlot& slot : b.curves) {
    if (slot.channel < 0) return false;
    Channel& c = channels_[static_cast<size_t>(slot.channel)];
    Transform* t = c.live;
    if (!t || c.serial != slot.serial || c.kind == Kind::Active) return false;
    float* rest = slot.comp == 0 ? &c.rest.x : (slot.comp == 1 ? &c.rest.y : &c.rest.z);
    slot.rest = *rest;
    if (c.kind == Kind::Rotation) {
      slot.field = nullptr;
      slot.angle = slot.comp == 0 ? &c.angles.x : (slot.comp == 1 ? &c.angles.y : &c.angles.z);
      const unsigned ci = static_cast<unsigned>(slot.channel);
      if (std::find(b.turns.begin(), b.turns.end(), ci) == b.turns.end()) b.turns.push_back(ci);
    } else {
      slot.field = c.kind == Kind::Position ? &t->localPosition : &t->localScale;
      slot.angle = nullptr;
    }
  }
  b.directEpoch = epoch_;
  return true;
}

bool ClipSampler::Direct(const World& world, CurveBinding& b, const AnimationClip& clip,
                         float clipTime, float weight) {
  const auto& curves = clip.curves();
  if (curves.empty()) return true;
  // Targets as Begin would see them, and every curve bound by an earlier pass.
  if (world_ != &world || structure_ != world.structureVersion()) return false;
  if (b.clip != &clip || b.curves.size() != curves.size()) return false;
  if (b.direct < 0) {
    b.direct = 1;
    b.directEpoch = 0;
    for (size_t k = 0; k < b.curves.size() && b.direct; ++k) {
      const CurveSlot& slot = b.curves[k];
      if (slot.channel < 0) b.direct = 0;
      for (size_t j = 0; j < k; ++j)
        if (b.curves[j].channel == slot.channel && b.curves[j].comp == slot.comp) b.direct = 0;
    }
  }
  if (!b.direct) return false;
  // Every curve is looked at before anything is written, so a clip that needs the full pass
  // leaves everything to it.
  if (b.directEpoch != epoch_ && !PlanDirect(b)) return false;
  // Apply's blend of a lone weight on components that start the pass at 0. A rotation's angles
  // gather from its rest angles first and turn once all its curves are read.
  const float w = 0.0f + weight;
  const AnimationCurve* curve = curves.data();
  const size_t n = curves.size();
  CurveSlot* slots = b.curves.data();
  Channel* channels = channels_.data();
  for (unsigned i : b.turns) channels[i].angles = channels[i].rest;
  for (size_t k = 0; k < n; ++k) {
    CurveSlot& slot = slots[k];
    const float wv = 0.0f + weight * curve[k].Evaluate(clipTime, slot.key);
    const float out = w >= 1.0f ? wv / w : wv + (1.0f - w) * slot.rest;
    if (TrackedVec3* field = slot.field) {
      // Only this component is written: while its bits stand, the write would change nothing.
      const float now = slot.comp == 0 ? field->x : (slot.comp == 1 ? field->y : field->z);
      if (std::memcmp(&now, &out, sizeof out) == 0) continue;
      Vec3 v = *field;
      (slot.comp == 0 ? v.x : (slot.comp == 1 ? v.y : v.z)) = out;
      *field = v;
    } else {
      *slot.angle = out;
    }
  }
  for (unsigned i : b.turns) {
    Channel& c = channels[i];
    // Most frames a rotation asks for the angles it was last turned from: no call for those.
    if (c.turnKnown && std::memcmp(&c.angles, &c.turned, sizeof c.angles) == 0) {
      c.live->localRotation = c.turn;
    } else {
      c.live->localRotation = Turn(c, c.angles);
    }
  }
  return true;
}

}  // namespace krl::anim_detail

#include "scenes/glue/ReleaseEase.h"

#include <cmath>

#include "match/GameManager.h"
#include "match/kernel/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace krl::scenes {

KRL_REFS_DEFINE(ReleaseEase)

namespace {

// Below this gap in the head's height the clip stands where the body was left: a blend shows
// nothing more.
constexpr float kSameHeight = 0.05f;

}  // namespace

void ReleaseEase::Start() { director_ = world().FindObjectOfType<GameManager>(); }

bool ReleaseEase::RoundSetAnew() const {
  const GameManager* gm = director_.get();
  return gm && !gm->PlayTime && gm->RoundTimer >= matchkernel::kRoundLength;
}

bool ReleaseEase::Held() const { return OwnBody && OwnBody->parent() != &transform(); }

bool ReleaseEase::FindParts() {
  if (parts_[0].t) return true;
  if (!OwnBody) return false;
  const char* paths[] = {"Pose", "Pose/Torso", "Pose/Torso/RightHand", "Pose/Torso/LeftHand"};
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    parts_[i].t = OwnBody->Find(paths[i]);
    if (!parts_[i].t) return false;
  }
  head_ = OwnBody->Find("Pose/Torso/Head");
  return head_ != nullptr;
}

float ReleaseEase::HeadHeight(bool fromPose) const {
  auto pos = [&](const Part& p) { return fromPose ? p.position : p.t->localPosition; };
  auto rot = [&](const Part& p) { return fromPose ? p.rotation : p.t->localRotation; };
  const Vec3 inTorso = head_->localPosition;
  const Vec3 inPose = pos(parts_[1]) + rot(parts_[1]) * inTorso;
  return (pos(parts_[0]) + rot(parts_[0]) * inPose).y;
}

// Before the routines let go and the clips run: what the holder left drawn last frame.
void ReleaseEase::Update() {
  if (!Held() || !FindParts()) return;
  for (Part& p : parts_) {
    p.position = p.t->localPosition;
    p.rotation = p.t->localRotation;
  }
  captured_ = true;
  easing_ = false;
}

// After the clips ran: the first frame let go starts the ease.
void ReleaseEase::LateUpdate() {
  // Nothing taken while held and nothing easing: most frames, and nothing to do (the parts were
  // found when the hold's pose was taken).
  if (!captured_ && !easing_) return;
  if (Held() || !FindParts()) return;
  if (captured_ && RoundSetAnew()) {
    captured_ = deferred_ = false;
    return;
  }
  if (captured_) {
    // Let go from inside a clip event (the director ending a slam), the robot's own clip may not
    // have posed the body yet this frame: it still shows the hold's last pose. The gap is taken
    // from the clip's first pose, a frame later.
    const bool unposed = std::fabs(HeadHeight(false) - HeadHeight(true)) < kSameHeight;
    if (unposed && !deferred_) {
      deferred_ = true;
      return;
    }
    deferred_ = false;
    captured_ = false;
    easing_ = true;
    waiting_ = true;
    waited_ = 0.0f;
    blend_ = 0.0f;
    lastGap_ = std::fabs(HeadHeight(false) - HeadHeight(true));
  } else if (easing_) {
    const float dt = Time::deltaTime();
    const float gap = std::fabs(HeadHeight(false) - HeadHeight(true));
    if (waiting_) {
      waited_ += dt;
      // A clip coming toward the pose (a fall that ends lying) is waited for; any other is
      // blended into at once.
      const bool coming = gap < lastGap_ - 1e-4f && gap > kSameHeight && waited_ < kMaxWait;
      if (!coming) waiting_ = false;
      lastGap_ = gap;
    }
    if (!waiting_) blend_ += dt / kBlendTime;
    if (blend_ >= 1.0f) {
      easing_ = false;
      return;
    }
  }
  if (!easing_) return;
  const float s = blend_ * blend_ * (3.0f - 2.0f * blend_);
  for (Part& p : parts_) {
    p.t->localPosition = Vec3::LerpUnclamped(p.position, p.t->localPosition, s);
    p.t->localRotation = Quat::Slerp(p.rotation, p.t->localRotation, s);
  }
}

}  // namespace krl::scenes

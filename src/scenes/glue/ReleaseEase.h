#pragma once
// Eases a robot let go from a hold into its own clips. While held, its body hangs under the
// holder and is posed by the holder (a slam leaves it flat on its back); once let go, its own
// clips take over at once and would snap it into their first pose (a get-up starts doubled over,
// a fall upright). From the pose it was left in, the drawn body waits while the clip's own pose
// comes toward it (a fall that ends lying where the slam left it), then blends into the clip.
// A robot let go because a new round places it anew (its clock set back to the round's full
// length, not yet running) stands at once in its round's first pose: nothing of the hold is left
// to ease from. It writes only the drawn body, which carries no collider.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace krl {
class GameManager;
class Transform;
}  // namespace krl

namespace krl::scenes {

class ReleaseEase : public Component {
 public:
  Ref<Transform> OwnBody;  // this robot's own body, which a hold hangs under the holder

  // The longest wait for a clip that comes toward the pose, and the blend's length (game time).
  static constexpr float kMaxWait = 0.8f;
  static constexpr float kBlendTime = 0.6f;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  KRL_REFS(ReleaseEase, Component, KRL_REF(OwnBody))

 private:
  struct Part {
    Transform* t = nullptr;
    Vec3 position;
    Quat rotation;
  };
  bool Held() const;
  bool RoundSetAnew() const;
  bool FindParts();
  // The head's height in the body's own space, for the parts' values given.
  float HeadHeight(bool fromPose) const;

  Ref<GameManager> director_;    // the arena's director; none in the training center
  std::array<Part, 4> parts_{};  // pose, torso, right and left hand
  Transform* head_ = nullptr;
  bool captured_ = false;  // the parts' values were taken while held
  bool deferred_ = false;  // the first frame let go showed the hold's pose still
  bool easing_ = false;
  bool waiting_ = false;
  float waited_ = 0.0f;
  float blend_ = 0.0f;
  float lastGap_ = 0.0f;
};

}  // namespace krl::scenes

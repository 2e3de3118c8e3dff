#pragma once
// The fight camera's lens: the camera that draws what the fight camera frames. The fight camera's
// rules (its offsets, its three views, its zoom from 10 to 40 degrees) place a narrow view a few
// units from the robots; drawn from there a person would see a torso. The lens hangs behind the
// rule's camera on the same line of sight and takes its field of view every frame, so every view
// and every action shot keeps its aim while the whole of both robots fits in the picture. The
// rule's own camera stays the one the game reads and writes; it draws nothing.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {
class Camera;
}

namespace krl::scenes {

class CameraLens : public Component {
 public:
  Ref<Camera> source;  // the fight camera the game drives
  Ref<Camera> lens;    // the camera on this object

  void Start() override { Follow(); }
  void LateUpdate() override { Follow(); }

  KRL_REFS(CameraLens, Component, KRL_REF(source), KRL_REF(lens))

 private:
  void Follow();
};

}  // namespace krl::scenes

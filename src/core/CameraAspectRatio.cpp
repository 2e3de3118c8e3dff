/*
 * Sets a fixed aspect and orthographic transparency sorting on creation, and does nothing on an
 * object without a camera.
 */
#include "core/CameraAspectRatio.h"

#include "platform/engine/GameObject.h"
#include "platform/media/Camera.h"

namespace krl {

void CameraAspectRatio::Awake() {
  Camera* cam = gameObject().GetComponent<Camera>();
  if (!cam) return;
  cam->SetAspect(kAspect);
  cam->transparencySortMode = TransparencySortMode::Orthographic;
}

}  // namespace krl

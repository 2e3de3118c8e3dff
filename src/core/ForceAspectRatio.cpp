#include "core/ForceAspectRatio.h"

#include "platform/engine/GameObject.h"
#include "platform/media/Camera.h"

namespace krl {

void ForceAspectRatio::Update() {
  Camera* cam = gameObject().GetComponent<Camera>();
  if (!cam || vertical == 0.0f) return;
  cam->SetAspect(horizontal / vertical);  // a negative or non-finite ratio is refused there
}

}  // namespace krl

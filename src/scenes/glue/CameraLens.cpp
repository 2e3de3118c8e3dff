#include "scenes/glue/CameraLens.h"

#include "platform/engine/Transform.h"
#include "platform/media/Camera.h"

namespace krl::scenes {

KRL_REFS_DEFINE(CameraLens)

void CameraLens::Follow() {
  const Camera* from = source.get();
  Camera* to = lens.get();
  if (!from || !to) return;
  to->fieldOfView = from->fieldOfView;
  to->orthographic = from->orthographic;
  to->orthographicSize = from->orthographicSize;
  // The game's near plane measured from the lens: what the game keeps out of the fight camera's
  // view (the near ropes in play) stays out of the lens's.
  // How far the lens hangs behind the pose it is carried by (the rule camera's, or a shot's).
  const float behind = transform().localPosition.magnitude();
  to->nearClipPlane = from->nearClipPlane + behind;
  to->farClipPlane = from->farClipPlane + behind;
}

}  // namespace krl::scenes

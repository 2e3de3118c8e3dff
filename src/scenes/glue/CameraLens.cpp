#include "scenes/glue/CameraLens.h"

#include "platform/engine/Transform.h"
#include "platform/media/Camera.h"

namespace krl::scenes {

KRL_REFS_DEFINE(CameraLens)

void CameraLens::Follow() {
  if (!source || !lens) return;
  lens->fieldOfView = source->fieldOfView;
  lens->orthographic = source->orthographic;
  lens->orthographicSize = source->orthographicSize;
  // The game's near plane measured from the lens: what the game keeps out of the fight camera's
  // view (the near ropes in play) stays out of the lens's.
  // How far the lens hangs behind the pose it is carried by (the rule camera's, or a shot's).
  const float behind = transform().localPosition.magnitude();
  lens->nearClipPlane = source->nearClipPlane + behind;
  lens->farClipPlane = source->farClipPlane + behind;
}

}  // namespace krl::scenes

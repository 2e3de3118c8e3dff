/*
 * Applies the display settings once at start and hides the cursor, whatever the two fields hold.
 */
#include "core/GlobalConfig.h"

#include "platform/engine/World.h"
#include "platform/media/Cursor.h"
#include "platform/media/Shader.h"

namespace krl {

void GlobalConfig::Start() {
  if (targetFrameRate > 0) Application::SetTargetFrameRate(targetFrameRate);
  Shader::SetGlobalMaximumLOD(shaderLOD);
  Cursor::SetVisible(false);
}

}  // namespace krl

/*
 * Copies the source image as it is and records the blit in the current media state. The material
 * is not applied, and lastBlitMaterial() gives null once nothing else owns it.
 */
#include "platform/media/Graphics.h"

#include "platform/media/MediaSystem.h"

namespace krl {

void Graphics::Blit(const RenderImage& src, RenderImage& dst,
                    const std::shared_ptr<Material>& material) {
  dst.CopyFrom(src);
  MediaState& s = MediaState::Current();
  ++s.blitCount;
  s.lastBlitMaterial = material;
}

long Graphics::blitCount() { return MediaState::Current().blitCount; }
std::shared_ptr<Material> Graphics::lastBlitMaterial() {
  return MediaState::Current().lastBlitMaterial.lock();
}

}  // namespace krl

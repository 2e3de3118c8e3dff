/*
 * With no material the blit is a plain copy, so the picture passes on unchanged.
 */
#include "platform/media/ImageEffect.h"

#include "platform/media/Graphics.h"

namespace krl {

void ImageEffect::OnRenderImage(RenderImage& src, RenderImage& dst) { Graphics::Blit(src, dst); }

}  // namespace krl

/*
 * Hands over the four offsets on each call, so a changed field shows in the next image.
 */
#include "core/Sobel.h"

namespace krl {

void Sobel::OnRenderImage(RenderImage& src, RenderImage& dst) {
  Pass(src, dst,
       {{"_DeltaX", DeltaX}, {"_DeltaY", DeltaY}, {"_DeltaX1", DeltaX1}, {"_DeltaY1", DeltaY1}});
}

}  // namespace krl

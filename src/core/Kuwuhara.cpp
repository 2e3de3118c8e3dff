/*
 * Filters the picture in one pass, reading Radius afresh at each call.
 */
#include "core/Kuwuhara.h"

namespace krl {

void Kuwuhara::OnRenderImage(RenderImage& src, RenderImage& dst) {
  Pass(src, dst, {{"_Radius", Radius}});
}

}  // namespace krl

/*
 * Hands over both thresholds on each call, so a changed field shows in the next image.
 */
#include "core/SimpleChromaticAberration.h"

namespace krl {

void SimpleChromaticAberration::OnRenderImage(RenderImage& src, RenderImage& dst) {
  Pass(src, dst, {{"_GradThresh", GradThresh}, {"_ColorThreshold", ColorThreshold}});
}

}  // namespace krl

/*
 * Holds a render target's settings as plain numbers, pulling sizes, depth bits and sample counts
 * into range as they are set.
 */
#include "platform/media/RenderTexture.h"

#include <algorithm>

namespace krl {

RenderTexture::RenderTexture(int width, int height, int depth)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  SetDepth(depth);
}

void RenderTexture::SetWidth(int w) { width_ = std::max(w, 1); }
void RenderTexture::SetHeight(int h) { height_ = std::max(h, 1); }

// 20 gives 16, 30 gives 24, and 8 or a negative value gives 0.
void RenderTexture::SetDepth(int d) { depth_ = d >= 24 ? 24 : (d >= 16 ? 16 : 0); }

void RenderTexture::SetAntiAliasing(int samples) {
  antiAliasing_ = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 1;
}

bool RenderTexture::Create() {
  created_ = true;
  return true;
}

}  // namespace krl

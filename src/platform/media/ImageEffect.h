#pragma once
// A full-screen effect on a camera's object. When the camera renders, the enabled effects on its
// object run in component order, each from the image the one before it produced (the first from
// the camera's own, headless a blank image of the camera's pixel size).
#include "platform/engine/Component.h"
#include "platform/media/RenderImage.h"

namespace krl {

class ImageEffect : public Component {
 public:
  // Must fill dst from src; the default passes the image through with one plain blit.
  virtual void OnRenderImage(RenderImage& src, RenderImage& dst);
};

}  // namespace krl

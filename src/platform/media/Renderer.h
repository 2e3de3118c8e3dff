#pragma once
// Draws what the world's enabled cameras see into an image, in software: the window shows that
// image, and tests and screenshots read it. The image's size is the output's; the cameras project
// onto the screen's size (Screen) and the result is scaled to the image.
#include "platform/media/RenderImage.h"

namespace krl {

class World;

void RenderWorld(const World& world, RenderImage& image);

}  // namespace krl

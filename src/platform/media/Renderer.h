#pragma once
// Draws what the world's enabled cameras see into an image, in software: the window shows that
// image, and tests and screenshots read it. The image's size is the output's; the cameras project
// onto the screen's picture (Screen::picture: the screen, or the part of it inside black bars)
// and the whole screen is scaled to the image.
//
// The image is cleared to a dark background, then each camera pass of the render list (see
// RenderList.h) draws over the earlier ones: polygons filled with their colour's alpha, texts
// with the text font. When that font cannot be read, the debug log says so once and each line of
// text shows as a bar of its box.
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/media/Color.h"
#include "platform/media/RenderImage.h"

namespace krl {

class World;

void RenderWorld(const World& world, RenderImage& image);

// What was last drawn into one image: everything the drawing depends on, so that a picture that
// has not changed need not be drawn again.
struct RenderMemo {
  const RenderImage* image = nullptr;
  int width = 0, height = 0;
  std::string drawn;  // the passes' polygons and texts with every value they are drawn from
  std::string next;   // scratch
};
// The same, except that an image which already holds this very picture (as `memo` recorded it,
// and nothing else has written to the image since) is left as it is. True when it was drawn.
bool RenderWorld(const World& world, RenderImage& image, RenderMemo& memo);
// One line of text centred on a point of the image (pixels from the bottom-left), its em
// `emPixels` tall, in the run's text font: what a window draws over the cameras' picture.
void DrawImageText(const World& world, RenderImage& image, std::string_view text, Vec2 centre,
                   float emPixels, Color color);

// The background of the first pass, and of the bars beside the screen's picture.
inline constexpr Color32 kRenderBackground{18, 20, 26, 255};
inline constexpr Color32 kRenderBars{0, 0, 0, 255};

// The font texts are drawn with, for the current run (DejaVu Sans unless set).
inline constexpr const char* kDefaultTextFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
void SetTextFont(std::string path);

}  // namespace krl

#pragma once
// What each camera pass of a frame draws, in screen pixels and in drawing order: the pure middle of
// the renderer, between the world and the rasteriser.
//
// A pass is one enabled camera on an active object that draws to the screen (no target texture);
// passes run in increasing camera depth, equal depths in creation order. Each draws into the
// screen's picture (Screen::picture), the same rectangle for all. Inside a pass:
// - a box gives its faces that look towards the camera (back faces are culled), a quad its one
//   face from either side; faces are clipped to the view between the near and far planes, and
//   those wholly outside the picture are left out;
// - a large face is cut into tiles, so that a floor under a robot sorts by the part near the
//   robot rather than by its middle;
// - a box's faces are shaded by their world normal (tops lightest, bottoms darkest); a quad keeps
//   its colour, so that panels show the colour the scene gives them;
// - texts stand at their object's position, facing the camera;
// - items are sorted far to near by their mean depth (the painter's rule); items at the same depth
//   (to a millimetre) draw in increasing Visual::order, then in creation order.
// Objects inactive in the hierarchy and disabled Visuals and TextMeshes draw nothing.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/input/Screen.h"
#include "platform/media/Color.h"
#include "platform/physics/CameraView.h"

namespace krl {

class Camera;
class TextMesh;
class Visual;
class World;

// A convex polygon in screen pixels from the bottom-left.
struct ScreenPolygon {
  static constexpr int kMaxPoints = 8;  // a quad clipped by two planes has at most six
  Vec2 points[kMaxPoints];
  int count = 0;
  Color color;
};

// A text to draw with its anchor point at `at` (screen pixels) and an em `em` pixels tall.
struct ScreenText {
  const TextMesh* mesh = nullptr;
  Vec2 at;
  float em = 0;
};

struct DrawItem {
  enum class Kind : uint8_t { Polygon, Text };
  Kind kind = Kind::Polygon;
  uint32_t index = 0;  // into the pass's polygons or texts
  float depth = 0;     // mean depth in front of the camera, world units
  int order = 0;
  uint64_t sequence = 0;  // creation order of the Visual or TextMesh
};

struct RenderPass {
  const Camera* camera = nullptr;
  CameraView view;
  std::vector<ScreenPolygon> polygons;
  std::vector<ScreenText> texts;
  std::vector<DrawItem> items;  // far to near
};

// The world height of a text's em (see TextMesh.h).
float TextEmHeight(const TextMesh& t);

class RenderList {
 public:
  // The passes of the world as it stands; memory is kept from one frame to the next.
  void Build(const World& world);
  const std::vector<RenderPass>& passes() const { return passes_; }
  // The screen the passes were built for, and its picture, where they draw (Screen::picture).
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  ScreenRect picture() const { return picture_; }

  // One pass of the gathered things, seen through `view` (Build gathers, then calls it per
  // camera); exposed so that a test can look through a view of its own.
  void BuildPass(const CameraView& view, RenderPass& pass) const;

 private:
  struct Posed {
    const Visual* visual = nullptr;
    const TextMesh* text = nullptr;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    uint64_t sequence = 0;
  };
  void Gather(const World& world);

  std::vector<Posed> things_;
  std::vector<std::pair<float, const Camera*>> cameras_;
  std::vector<RenderPass> passes_;
  int screenWidth_ = 1, screenHeight_ = 1;
  ScreenRect picture_{0, 0, 1, 1};
};

}  // namespace krl

#pragma once
// What an object looks like on a screen: a box or a flat quad in its object's local space, posed
// and scaled by the object's world transform, in one colour. Headless nothing reads it but the
// renderer; an object without one (and every object of an inactive branch) draws nothing.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/media/Color.h"

namespace krl {

enum class VisualShape {
  Box,   // six faces: bodies, fists, rings, walls
  Quad,  // one face in the local x-y plane, facing -z (towards a camera looking along +z)
};

class Visual : public Component {
 public:
  VisualShape shape = VisualShape::Box;
  Vec3 center;              // offset in the object's local space
  Vec3 size = Vec3::one();  // in local units; a quad ignores z
  Color color = Color::white();
  // Among quads at the same depth, higher orders draw later (on top): panels, then their bars.
  int order = 0;
};

}  // namespace krl

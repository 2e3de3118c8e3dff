#pragma once
// The mouse cursor of the current world.
namespace krl {

class Cursor {
 public:
  static bool visible();
  static void SetVisible(bool v);
};

}  // namespace krl

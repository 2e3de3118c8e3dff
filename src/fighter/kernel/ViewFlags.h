#pragma once
// The fight camera's three view flags: which side the camera looks from. The camera keeps
// exactly one set after any switch; input and the replay record read them.

namespace krl::fighterkernel {

struct ViewFlags {
  bool Turn = true;  // front view
  bool TurnRight = false;
  bool TurnLeft = false;

  constexpr bool operator==(const ViewFlags&) const = default;
};

}  // namespace krl::fighterkernel

/*
 * Tells whether two key codes can come from one press by splitting controller codes into pad and
 * button, then tests a candidate key against the two fixed menu keys and the bound ones.
 */
#include "frontend/kernel/KeyClash.h"

#include <optional>

namespace krl::frontendkernel {

namespace {

struct PadButton {
  int pad;  // 0: any controller
  int button;
};

std::optional<PadButton> AsPadButton(KeyCode k) {
  const auto first = static_cast<int>(KeyIndex(KeyCode::JoystickButton0));
  // Codes run in blocks of kJoystickButtons with the any-controller block first, so the quotient
  // is the pad and the remainder the button.
  const int i = static_cast<int>(KeyIndex(k)) - first;
  if (i < 0 || i >= kJoystickButtons * (kJoysticks + 1)) return std::nullopt;
  return PadButton{i / kJoystickButtons, i % kJoystickButtons};
}

}  // namespace

bool SamePress(KeyCode a, KeyCode b) {
  if (a == b) return true;
  const std::optional<PadButton> pa = AsPadButton(a), pb = AsPadButton(b);
  if (!pa || !pb || pa->button != pb->button) return false;
  // The same button on two different numbered pads is two presses.
  return pa->pad == 0 || pb->pad == 0;
}

bool KeyInUse(KeyCode candidate, std::span<const KeyCode> bound) {
  if (candidate == KeyCode::Return || candidate == KeyCode::Tab) return true;
  for (KeyCode k : bound)
    if (SamePress(candidate, k)) return true;
  return false;
}

}  // namespace krl::frontendkernel

#pragma once
// Whether a key may take a controller binding. One press must never run two bindings: a key that
// is bound already (the binding being changed included) is refused, and so are Return and Tab,
// which the menu always reads as select and back beside the bindings. A numbered controller's
// button also holds the any-controller code of the same button, so those two count as one key.
#include <span>

#include "platform/input/KeyCode.h"

namespace krl::frontendkernel {

// The two codes are held by one press.
bool SamePress(KeyCode a, KeyCode b);

bool KeyInUse(KeyCode candidate, std::span<const KeyCode> bound);

}  // namespace krl::frontendkernel

#pragma once
// One finger on the screen as a frame sees it.
#include <optional>
#include <string_view>

#include "platform/input/Screen.h"

namespace krl {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The lower-case words input scripts use: "began", "moved", "stationary", "ended", "canceled".
std::string_view TouchPhaseWord(TouchPhase phase);
std::optional<TouchPhase> ParseTouchPhase(std::string_view word);

struct Touch {
  int fingerId = -1;          // stable while the finger is down; -1 for no touch
  ScreenPoint position;       // pixels
  ScreenPoint deltaPosition;  // movement since the previous frame (0 in the frame it began)
  TouchPhase phase = TouchPhase::Began;
  constexpr bool operator==(const Touch&) const = default;
};

}  // namespace krl

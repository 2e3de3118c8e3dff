#pragma once
// The window system's names for keys and buttons as the engine's. The arguments are SDL's own
// values (SDL_Keycode, SDL_GameControllerButton, the mouse button numbers), taken as plain
// integers so that this header needs no SDL.
#include <cstdint>
#include <optional>

#include "platform/input/KeyCode.h"

namespace krl::display {

// A keyboard key: letters, digits, the keypad, F1-F12, arrows, editing keys, punctuation and
// modifiers. Nothing for a key the engine has no code for.
std::optional<KeyCode> KeyFromSdl(std::int32_t sdlKeycode);

// A controller button as the engine numbers a desktop controller's buttons: A 0, B 1, X 2, Y 3,
// left shoulder 4, right shoulder 5, back 6, start 7, left stick 8, right stick 9. The d-pad
// drives the axes instead and the guide button is the system's: nothing for those.
std::optional<int> ControllerButtonIndex(int sdlButton);

// The d-pad's buttons as a direction on the axes: x, y with up +1. Nothing for other buttons.
struct Direction {
  int x = 0, y = 0;
};
std::optional<Direction> DpadDirection(int sdlButton);

// A mouse button as the engine numbers them: left 0, right 1, middle 2, then the side buttons
// 3 and 4. Nothing for others.
std::optional<int> MouseButtonIndex(int sdlButton);

}  // namespace krl::display

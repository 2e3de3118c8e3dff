/*
 * Translates SDL's key, controller and mouse codes into the engine's by searching constant tables,
 * except that letters and digits are computed by offset. Each lookup returns an empty optional for
 * a code it doesn't know, and the window code relies on that to ignore the key or try another
 * lookup. Nothing here changes at run time, so the calls may come in any order.
 */
#include <SDL.h>

#include <array>

#include "platform/display/DeviceMap.h"

namespace krl::display {

namespace {

struct KeyRow {
  SDL_Keycode sdl;
  KeyCode key;
};

// KeyFromSdl reaches the codes between the ends by adding an offset, so inserting a code inside
// either run has to stop the build here.
static_assert(static_cast<int>(KeyCode::Z) - static_cast<int>(KeyCode::A) == 25 &&
                  static_cast<int>(KeyCode::Alpha9) - static_cast<int>(KeyCode::Alpha0) == 9,
              "letters and digits are runs of codes");

// Letters and digits are not listed: their SDL codes are their lower-case characters.
constexpr KeyRow kKeys[] = {
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_CLEAR, KeyCode::Clear},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_PAUSE, KeyCode::Pause},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_DELETE, KeyCode::Delete},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_1, KeyCode::Keypad1},
    {SDLK_KP_2, KeyCode::Keypad2},
    {SDLK_KP_3, KeyCode::Keypad3},
    {SDLK_KP_4, KeyCode::Keypad4},
    {SDLK_KP_5, KeyCode::Keypad5},
    {SDLK_KP_6, KeyCode::Keypad6},
    {SDLK_KP_7, KeyCode::Keypad7},
    {SDLK_KP_8, KeyCode::Keypad8},
    {SDLK_KP_9, KeyCode::Keypad9},
    {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
    {SDLK_F1, KeyCode::F1},
    {SDLK_F2, KeyCode::F2},
    {SDLK_F3, KeyCode::F3},
    {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5},
    {SDLK_F6, KeyCode::F6},
    {SDLK_F7, KeyCode::F7},
    {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9},
    {SDLK_F10, KeyCode::F10},
    {SDLK_F11, KeyCode::F11},
    {SDLK_F12, KeyCode::F12},
    {SDLK_QUOTE, KeyCode::Quote},
    {SDLK_COMMA, KeyCode::Comma},
    {SDLK_MINUS, KeyCode::Minus},
    {SDLK_PERIOD, KeyCode::Period},
    {SDLK_SLASH, KeyCode::Slash},
    {SDLK_SEMICOLON, KeyCode::Semicolon},
    {SDLK_EQUALS, KeyCode::Equals},
    {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
    {SDLK_BACKSLASH, KeyCode::Backslash},
    {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
    {SDLK_BACKQUOTE, KeyCode::BackQuote},
    {SDLK_CAPSLOCK, KeyCode::CapsLock},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
};

struct ButtonRow {
  SDL_GameControllerButton sdl;
  int index;
};

// SDL's own numbering differs (its guide button sits between back and start), so the values can't
// simply be cast. The window code uses each index as a bit position in Pad::held, so it must stay
// below kJoystickButtons. D-pad buttons must stay out of this table: the window tries it first and
// asks for a direction only when it finds nothing.
constexpr ButtonRow kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, 0},
    {SDL_CONTROLLER_BUTTON_B, 1},
    {SDL_CONTROLLER_BUTTON_X, 2},
    {SDL_CONTROLLER_BUTTON_Y, 3},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5},
    {SDL_CONTROLLER_BUTTON_BACK, 6},
    {SDL_CONTROLLER_BUTTON_START, 7},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 8},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 9},
};

struct DpadRow {
  SDL_GameControllerButton sdl;
  Direction direction;
};

// Each row moves one axis and leaves the other 0, which the window code reads as "leave that axis
// alone". Left, {-1, 0}, therefore doesn't disturb a held up or down.
constexpr DpadRow kDpad[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, {0, 1}},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {0, -1}},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {-1, 0}},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {1, 0}},
};

struct MouseRow {
  int sdl;
  int index;
};

// SDL counts middle as 2 and right as 3, while the engine has right before middle, so subtracting
// 1 would swap them.
constexpr MouseRow kMouse[] = {
    {SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2},
    {SDL_BUTTON_X1, 3},   {SDL_BUTTON_X2, 4},
};

}  // namespace

std::optional<KeyCode> KeyFromSdl(std::int32_t sdl) {
  // For example, SDLK_c is 2 past SDLK_a, which gives the code 2 past KeyCode::A.
  if (sdl >= SDLK_a && sdl <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdl - SDLK_a));
  if (sdl >= SDLK_0 && sdl <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdl - SDLK_0));
  // The first matching row wins, so a second row for the same SDL code would have no effect.
  for (const KeyRow& r : kKeys)
    if (r.sdl == sdl) return r.key;
  return std::nullopt;
}

std::optional<int> ControllerButtonIndex(int sdl) {
  for (const ButtonRow& r : kButtons)
    if (r.sdl == sdl) return r.index;
  return std::nullopt;
}

std::optional<Direction> DpadDirection(int sdl) {
  for (const DpadRow& r : kDpad)
    if (r.sdl == sdl) return r.direction;
  return std::nullopt;
}

std::optional<int> MouseButtonIndex(int sdl) {
  for (const MouseRow& r : kMouse)
    if (r.sdl == sdl) return r.index;
  // For an unknown button the window code still moves the pointer to where the event happened, but
  // presses nothing.
  return std::nullopt;
}

}  // namespace krl::display

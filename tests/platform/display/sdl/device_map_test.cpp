/*
 * Checks how SDL's key, controller and mouse button codes turn into the engine's own codes and
 * numbers. The tests call the mapping functions directly on constants, with no window or SDL
 * start-up, and share no state. They also pin down codes with no counterpart, which must come back
 * as false.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/display/DeviceMap.h"
#include "platform/input/InputSystem.h"

namespace krl::display {
namespace {

TEST(KeyFromSdl, KeysAsTheEngineNamesThem) {
  struct Case {
    SDL_Keycode sdl;
    const char* name;
  } cases[] = {
      {SDLK_a, "A"},
      {SDLK_m, "M"},
      {SDLK_z, "Z"},
      {SDLK_0, "Alpha0"},
      {SDLK_5, "Alpha5"},
      {SDLK_9, "Alpha9"},
      {SDLK_RETURN, "Return"},
      {SDLK_ESCAPE, "Escape"},
      {SDLK_SPACE, "Space"},
      {SDLK_TAB, "Tab"},
      {SDLK_BACKSPACE, "Backspace"},
      {SDLK_UP, "UpArrow"},
      {SDLK_DOWN, "DownArrow"},
      {SDLK_LEFT, "LeftArrow"},
      {SDLK_RIGHT, "RightArrow"},
      {SDLK_F1, "F1"},
      {SDLK_F12, "F12"},
      {SDLK_KP_0, "Keypad0"},
      {SDLK_KP_ENTER, "KeypadEnter"},
      {SDLK_LSHIFT, "LeftShift"},
      {SDLK_RCTRL, "RightControl"},
      {SDLK_RALT, "RightAlt"},
      {SDLK_BACKQUOTE, "BackQuote"},
      {SDLK_QUOTE, "Quote"},
      {SDLK_SLASH, "Slash"},
  };
  for (const Case& c : cases) {
    std::optional<KeyCode> k = KeyFromSdl(c.sdl);
    // Ends the whole test on an empty result, since the next line dereferences it; later rows are
    // then not tried.
    ASSERT_TRUE(k) << c.name;
    // The code is compared through its name, so a mismatch can come from KeyCodeName as well as
    // from KeyFromSdl.
    EXPECT_EQ(KeyCodeName(*k), c.name);
  }
  // Keys the engine has no code for.
  for (SDL_Keycode none : {SDLK_F13, SDLK_PRINTSCREEN, SDLK_LGUI, SDLK_UNKNOWN, SDLK_AUDIOPLAY})
    EXPECT_FALSE(KeyFromSdl(none)) << none;
}

TEST(ControllerButtons, AsTheDesktopNumbersThemAndTheDpadAsDirections) {
  struct Case {
    SDL_GameControllerButton sdl;
    // Not SDL's own value: the left shoulder is 9 in SDL's enum and 4 here, while A to Y are 0 to
    // 3 in both.
    int index;
  } cases[] = {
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
  for (const Case& c : cases) {
    EXPECT_EQ(ControllerButtonIndex(c.sdl), c.index) << c.sdl;
    // A button with an index must give no direction, and the d-pad loop below checks the reverse.
    EXPECT_FALSE(DpadDirection(c.sdl)) << c.sdl;
  }
  EXPECT_FALSE(ControllerButtonIndex(SDL_CONTROLLER_BUTTON_GUIDE));
  EXPECT_FALSE(DpadDirection(SDL_CONTROLLER_BUTTON_GUIDE));
  struct Dpad {
    SDL_GameControllerButton sdl;
    // Up is positive y, so up is (0, 1) and down is (0, -1).
    int x, y;
  } dpad[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 1},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, -1},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, 0},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1, 0},
  };
  for (const Dpad& d : dpad) {
    EXPECT_FALSE(ControllerButtonIndex(d.sdl)) << d.sdl;
    std::optional<Direction> dir = DpadDirection(d.sdl);
    ASSERT_TRUE(dir) << d.sdl;
    EXPECT_EQ(dir->x, d.x) << d.sdl;
    EXPECT_EQ(dir->y, d.y) << d.sdl;
  }
}

TEST(MouseButtons, LeftRightMiddleThenTheSideButtons) {
  EXPECT_EQ(MouseButtonIndex(SDL_BUTTON_LEFT), 0);
  // SDL numbers middle 2 and right 3, so subtracting one from its value would swap these two.
  EXPECT_EQ(MouseButtonIndex(SDL_BUTTON_RIGHT), 1);
  EXPECT_EQ(MouseButtonIndex(SDL_BUTTON_MIDDLE), 2);
  EXPECT_EQ(MouseButtonIndex(SDL_BUTTON_X1), 3);
  EXPECT_EQ(MouseButtonIndex(SDL_BUTTON_X2), 4);
  // SDL's buttons start at 1, and X2 is 5, so 0 and 9 fall on either side of the mapped range.
  EXPECT_FALSE(MouseButtonIndex(0));
  EXPECT_FALSE(MouseButtonIndex(9));
}

}  // namespace
}  // namespace krl::display

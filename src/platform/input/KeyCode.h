#pragma once
// Key codes: keyboard keys, mouse buttons and game-controller buttons under the names the
// preference store keeps ("JoystickButton0", "Return", "K"). The list below is the one place the
// codes are named; its order is the order in which "every key that went down" is walked, so a
// later entry wins when several go down together.
//
// "JoystickButtonN" is button N of any controller; "JoystickKButtonN" is button N of controller K
// (1..8). Pressing a numbered controller's button also holds the any-controller code.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// clang-format off
// ENTRY(name) for each button of one controller prefix: PREFIX##Button0 .. PREFIX##Button19.
#define KRL_JOYSTICK_BUTTONS(ENTRY, PREFIX) \
  ENTRY(PREFIX##Button0) \
  ENTRY(PREFIX##Button1) \
  ENTRY(PREFIX##Button2) \
  ENTRY(PREFIX##Button3) \
  ENTRY(PREFIX##Button4) \
  ENTRY(PREFIX##Button5) \
  ENTRY(PREFIX##Button6) \
  ENTRY(PREFIX##Button7) \
  ENTRY(PREFIX##Button8) \
  ENTRY(PREFIX##Button9) \
  ENTRY(PREFIX##Button10) \
  ENTRY(PREFIX##Button11) \
  ENTRY(PREFIX##Button12) \
  ENTRY(PREFIX##Button13) \
  ENTRY(PREFIX##Button14) \
  ENTRY(PREFIX##Button15) \
  ENTRY(PREFIX##Button16) \
  ENTRY(PREFIX##Button17) \
  ENTRY(PREFIX##Button18) \
  ENTRY(PREFIX##Button19)

// The whole list, in walking order. Each name is both the enumerator and its text.
#define KRL_KEY_CODES(ENTRY) \
  ENTRY(None) \
  ENTRY(Backspace) ENTRY(Tab) ENTRY(Clear) ENTRY(Return) ENTRY(Pause) ENTRY(Escape) \
  ENTRY(Space) ENTRY(Delete) ENTRY(Insert) ENTRY(Home) ENTRY(End) ENTRY(PageUp) ENTRY(PageDown) \
  ENTRY(UpArrow) ENTRY(DownArrow) ENTRY(RightArrow) ENTRY(LeftArrow) \
  ENTRY(Alpha0) ENTRY(Alpha1) ENTRY(Alpha2) ENTRY(Alpha3) ENTRY(Alpha4) \
  ENTRY(Alpha5) ENTRY(Alpha6) ENTRY(Alpha7) ENTRY(Alpha8) ENTRY(Alpha9) \
  ENTRY(A) ENTRY(B) ENTRY(C) ENTRY(D) ENTRY(E) ENTRY(F) ENTRY(G) ENTRY(H) ENTRY(I) ENTRY(J) \
  ENTRY(K) ENTRY(L) ENTRY(M) ENTRY(N) ENTRY(O) ENTRY(P) ENTRY(Q) ENTRY(R) ENTRY(S) ENTRY(T) \
  ENTRY(U) ENTRY(V) ENTRY(W) ENTRY(X) ENTRY(Y) ENTRY(Z) \
  ENTRY(Keypad0) ENTRY(Keypad1) ENTRY(Keypad2) ENTRY(Keypad3) ENTRY(Keypad4) \
  ENTRY(Keypad5) ENTRY(Keypad6) ENTRY(Keypad7) ENTRY(Keypad8) ENTRY(Keypad9) \
  ENTRY(KeypadPeriod) ENTRY(KeypadDivide) ENTRY(KeypadMultiply) ENTRY(KeypadMinus) \
  ENTRY(KeypadPlus) ENTRY(KeypadEnter) ENTRY(KeypadEquals) \
  ENTRY(F1) ENTRY(F2) ENTRY(F3) ENTRY(F4) ENTRY(F5) ENTRY(F6) \
  ENTRY(F7) ENTRY(F8) ENTRY(F9) ENTRY(F10) ENTRY(F11) ENTRY(F12) \
  ENTRY(Quote) ENTRY(Comma) ENTRY(Minus) ENTRY(Period) ENTRY(Slash) ENTRY(Semicolon) \
  ENTRY(Equals) ENTRY(LeftBracket) ENTRY(Backslash) ENTRY(RightBracket) ENTRY(BackQuote) \
  ENTRY(CapsLock) ENTRY(LeftShift) ENTRY(RightShift) ENTRY(LeftControl) ENTRY(RightControl) \
  ENTRY(LeftAlt) ENTRY(RightAlt) \
  ENTRY(Mouse0) ENTRY(Mouse1) ENTRY(Mouse2) ENTRY(Mouse3) ENTRY(Mouse4) ENTRY(Mouse5) \
  ENTRY(Mouse6) \
  KRL_JOYSTICK_BUTTONS(ENTRY, Joystick) \
  KRL_JOYSTICK_BUTTONS(ENTRY, Joystick1) \
  KRL_JOYSTICK_BUTTONS(ENTRY, Joystick2) \
  KRL_JOYSTICK_BUTTONS(ENTRY, Joystick3) \
  KRL_JOYSTICK_BUTTONS(ENTRY, Joystick4) \
  KRL_JOYSTICK_BUTTONS(ENTRY, Joystick5) \
  KRL_JOYSTICK_BUTTONS(ENTRY, Joystick6) \
  KRL_JOYSTICK_BUTTONS(ENTRY, Joystick7) \
  KRL_JOYSTICK_BUTTONS(ENTRY, Joystick8)
// clang-format on

namespace krl {

#define KRL_KEY_CODE_ENUMERATOR(name) name,
enum class KeyCode : int { KRL_KEY_CODES(KRL_KEY_CODE_ENUMERATOR) };
#undef KRL_KEY_CODE_ENUMERATOR

#define KRL_KEY_CODE_COUNT(name) +1
inline constexpr std::size_t kKeyCodeCount = 0 KRL_KEY_CODES(KRL_KEY_CODE_COUNT);
#undef KRL_KEY_CODE_COUNT

inline constexpr int kJoystickButtons = 20;  // buttons per controller
inline constexpr int kJoysticks = 8;         // numbered controllers
inline constexpr int kMouseButtons = 7;      // Mouse0 .. Mouse6

// The exact name of a code ("JoystickButton0"); "" for a value outside the list.
std::string_view KeyCodeName(KeyCode code);
// The code of an exact name: letter case counts, no trimming, no numbers. Unknown: nothing.
std::optional<KeyCode> ParseKeyCode(std::string_view name);
// Every code, in walking order (None first).
std::span<const KeyCode> AllKeyCodes();

// The text a key types as it goes down, whatever its source (a window's keyboard, a script):
// Backspace a backspace ('\b', which takes the last character off the text being typed), Return
// and the keypad's Enter a line feed ('\n', which confirms it); "" for every other key, whose
// characters come as typed text.
std::string_view TypedByKey(KeyCode code);

// Mouse button 0..6 as its key code; nothing outside that range.
std::optional<KeyCode> MouseButtonKey(int button);
// Button 0..19 of controller 0 (any controller) or 1..8; nothing outside those ranges.
std::optional<KeyCode> JoystickButtonKey(int joystick, int button);

constexpr std::size_t KeyIndex(KeyCode code) { return static_cast<std::size_t>(code); }

}  // namespace krl

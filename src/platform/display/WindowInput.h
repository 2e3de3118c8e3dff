#pragma once
// What a desktop window's keyboard and mouse give the game, apart from any window system so that
// a test can play the real scenes through it. The window turns its own events into these calls;
// everything here is in engine key codes and screen points.
//
// Three things a touch phone has and a desk has not are made up for here:
// - Controller buttons from keys: a game whose bindings start as controller buttons names keys
//   that also give those buttons (SetButtonKeys). A key gives its button one frame after its own
//   press, and only while the game has not bound the key itself: a rebinding screen, which takes
//   the key that went down, takes the key itself, and once the key is a binding it is only that
//   key. A button that a key and a controller both hold stays held until both let go.
// - Key focus over touch buttons: where a camera shows buttons marked KeyFocusable (the start-up
//   portal's, the nickname entry's), Tab, Shift+Tab and the arrows move a focus over them and
//   Return touches the focused one at its centre. The keys still reach the game as well.
// - The on-screen keyboard: while the game has one open, the window draws it over the bottom of
//   the picture; a click on its keys types, its Done key finishes it, and a click there touches
//   nothing under it. The hardware keys type into it too (Return finishes, Escape dismisses), and
//   while it is open they are its own: none is also a press for the game.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/GameWindow.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Screen.h"

namespace krl {
class Collider;
class InputSystem;
class RenderImage;
class World;
}  // namespace krl

namespace krl::display {

// A rectangle of the screen in pixels from the bottom-left, [x0, x1) x [y0, y1).
struct ScreenBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Contains(ScreenPoint p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
  ScreenPoint centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

// A key of the drawn on-screen keyboard.
struct KeyboardKey {
  enum class Kind { Character, Backspace, Shift, Space, Done };
  Kind kind = Kind::Character;
  ScreenBox box;
  std::string label;  // what it shows, and for a character what it types
};
// The keyboard on a screen of that size: its panel over the bottom of the screen, and its keys,
// letters in capitals or not.
ScreenBox KeyboardPanel(int screenW, int screenH);
std::vector<KeyboardKey> KeyboardKeys(int screenW, int screenH, bool capitals);

// A touch button the keys can focus: where it shows on the screen.
struct FocusTarget {
  const Collider* collider = nullptr;
  ScreenBox box;
  ScreenPoint centre;  // where a touch reaches it
  bool main = false;
};
// The KeyFocusable buttons that a camera of the world shows and a touch at their centre reaches,
// in reading order: top row first, left to right.
std::vector<FocusTarget> FindFocusTargets(const World& world);

class WindowInput {
 public:
  explicit WindowInput(InputSystem& input) : input_(input) {}

  // Whether the game has bound this key itself (then it gives no button).
  void SetKeyBound(std::function<bool(KeyCode)> bound) { bound_ = std::move(bound); }
  // The keys that also give a controller button (none until set).
  void SetButtonKeys(std::vector<ButtonKey> keys) { buttonKeys_ = std::move(keys); }

  // At the start of every poll, before its events: the buttons of keys pressed at the last poll.
  void BeginPoll();
  void KeyDown(KeyCode key, bool repeat, bool shift);
  void KeyUp(KeyCode key);
  // The pointer, on the screen (a point off the picture moved to its edge).
  void MouseMove(ScreenPoint at);
  // A mouse button by the engine's number (0 left). The left button is also finger 0, unless it
  // goes down in the bars beside the picture (`onPicture` false) or on the drawn keyboard.
  void MouseButton(int button, bool down, ScreenPoint at, bool onPicture);
  // A game controller's button as the window's device layer names it (Joystick1Button0, or the
  // any-controller code for a controller without a number). A button that a key also gives stays
  // held while either holds it.
  void ControllerButton(KeyCode code, bool down);
  // The window lost the input: every key, button and the mouse's finger let go.
  void FocusLost();

  // After every frame: what the game shows now.
  void See(const World& world);

  // For drawing: the focused button, while the keys can focus.
  std::optional<ScreenBox> focus() const;
  // The on-screen keyboard is open and shown.
  bool keyboardShown() const;
  bool capitals() const { return capitals_; }
  const std::vector<FocusTarget>& targets() const { return targets_; }
  const Collider* focused() const { return focused_; }

 private:
  bool Typing() const;
  bool Bound(KeyCode key) const { return bound_ && bound_(key); }
  std::optional<KeyCode> ButtonOf(KeyCode key) const;
  void MoveFocus(int step);
  void PressFocused();
  void KeyboardClick(ScreenPoint at);
  void HoldButton(KeyCode button);
  void LetGoButton(KeyCode button);

  InputSystem& input_;
  std::function<bool(KeyCode)> bound_;
  std::vector<ButtonKey> buttonKeys_;
  std::bitset<kKeyCodeCount> held_;     // keys pressed through here
  std::bitset<kKeyCodeCount> pending_;  // keys whose button is due at the next poll
  std::bitset<kKeyCodeCount> giving_;   // keys holding their button down
  // How many hold each button now: the keys giving it and the controllers pressing it.
  std::array<std::uint8_t, kKeyCodeCount> buttonHolders_{};
  std::vector<FocusTarget> targets_;
  const Collider* focused_ = nullptr;  // one of targets_, or none
  bool mouseFinger_ = false;           // the left button is down as finger 0
  bool mouseOnKeyboard_ = false;       // the left button went down on the drawn keyboard
  bool capitals_ = true;
  bool wasTyping_ = false;  // the on-screen keyboard was open when the last frame was seen
};

// Draws the window's own parts over a picture of the whole screen: the focus around the focused
// button, and the open on-screen keyboard.
void DrawWindowParts(const World& world, const WindowInput& input, RenderImage& image);

}  // namespace krl::display

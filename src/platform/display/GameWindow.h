#pragma once
// The game on a screen: one window that shows what the world's cameras see, letterboxed to the
// game screen's aspect, and the devices a person plays with (keyboard, game controllers, mouse,
// touch screen) as an input source. Nothing here plays sound.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/media/RenderImage.h"

namespace krl {

class InputSource;
class World;

// A key that also gives a controller button: a desk has no controller for bindings that start as
// controller buttons. The game says which keys give which buttons (see WindowInput.h).
struct ButtonKey {
  KeyCode key;
  KeyCode button;
};

struct WindowOptions {
  int width = 1280, height = 720;  // in the window system's units
  std::string title = "KRL";
  // Whether the game has bound this key itself: such a key gives only itself, not also the
  // controller button the window gives from it (see WindowInput.h). Unset: none is bound.
  std::function<bool(KeyCode)> keyBound;
  // The keys that also give a controller button. Unset: none does.
  std::vector<ButtonKey> buttonKeys;
};

class GameWindow {
 public:
  // The window, or nothing with the reason in `why` (no display in this build, no display
  // server to show it on, ...). One window at a time.
  static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& why);

  virtual ~GameWindow() = default;

  // The person's devices. Each poll also takes the window's own events (closing, resizing).
  virtual std::shared_ptr<InputSource> input() = 0;
  // The person closed the window (or the system asked the program to quit).
  virtual bool closeRequested() const = 0;
  // Draws the world's cameras at the size of the picture inside the window and shows it, with
  // black bars where the window's shape differs from the screen's. With `capture`, also reads
  // back the whole window as shown (bottom row first), or leaves it empty when that fails.
  virtual void Show(const World& world, RenderImage* capture = nullptr) = 0;
};

}  // namespace krl

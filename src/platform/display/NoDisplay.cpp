// The build without a window system: `krl play` says what to install.
#include "platform/display/GameWindow.h"

namespace krl {

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions&, std::string& why) {
  why = "this build has no display: install libsdl2-dev and rebuild";
  return nullptr;
}

}  // namespace krl

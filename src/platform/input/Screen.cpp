#include "platform/input/Screen.h"

#include "platform/engine/RuntimeContext.h"

namespace krl {
namespace {

struct Size {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
};

Size& Current() { return RuntimeContext::Current().Get<Size>(); }

}  // namespace

int Screen::width() { return Current().width; }
int Screen::height() { return Current().height; }

bool Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  Current() = {width, height};
  return true;
}

void Screen::Reset() { Current() = {}; }

}  // namespace krl

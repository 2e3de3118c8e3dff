#include "app/TapLocator.h"

namespace krl::app {

std::optional<ScreenPoint> LocateTap(World& w, std::string_view objectName) {
  (void)w;
  (void)objectName;
  return std::nullopt;
}

}  // namespace krl::app

/*
 * Once at start, scales the camera's render texture by the quality key in the player record; the
 * anti-aliasing is set even when the key is unknown.
 */
#include "core/CamTargetTexture.h"

#include <array>

#include "core/UserPref.h"
#include "platform/input/Screen.h"

namespace krl {

KRL_REFS_DEFINE(CamTargetTexture)

namespace {
struct GraphicsSize {
  std::string_view key;
  int divisor;
};
constexpr std::array<GraphicsSize, 3> kSizes = {{{"High", 1}, {"Normal", 2}, {"Low", 3}}};
}  // namespace

int CamTargetTexture::SizeDivisor(std::string_view key) {
  for (const auto& s : kSizes)
    if (s.key == key) return s.divisor;
  return 0;
}

void CamTargetTexture::Start() {
  UserPref* record = UserPref::control.get();
  if (!KRL_HAS(Cam) || !Cam->targetTexture || !record) return;
  RenderTexture& target = *Cam->targetTexture;
  if (int d = SizeDivisor(record->ResSelected); d > 0) {
    // Integer division rounds down: at "Low", a 1366x768 screen gives a 455x256 target.
    target.SetHeight(Screen::height() / d);
    target.SetWidth(Screen::width() / d);
  }
  target.SetAntiAliasing(record->RTAA);
}

}  // namespace krl

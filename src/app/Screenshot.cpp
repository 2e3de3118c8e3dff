#include "app/Screenshot.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "platform/engine/World.h"
#include "platform/input/Screen.h"
#include "platform/media/RenderImage.h"
#include "platform/media/Renderer.h"
#include "platform/media/ScreenCapture.h"
#include "platform/store/Files.h"

namespace krl::app {

namespace {

std::optional<int> Side(std::string_view text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < 1 || v > Screen::kMaxSide)
    return std::nullopt;
  return v;
}

}  // namespace

std::optional<std::string> ParseScreenshotOptions(
    const std::vector<std::pair<std::string, std::string>>& shots, const std::string& size,
    ScreenshotOptions& out) {
  if (!size.empty()) {
    const size_t x = size.find('x');
    std::optional<int> w, h;
    if (x != std::string::npos) {
      w = Side(std::string_view(size).substr(0, x));
      h = Side(std::string_view(size).substr(x + 1));
    }
    if (!w || !h)
      return "--screenshot-size " + size + ": expected WIDTHxHEIGHT, each 1 to " +
             std::to_string(Screen::kMaxSide);
    out.width = *w;
    out.height = *h;
  }
  for (const auto& [seconds, file] : shots) {
    double t = 0;
    auto [end, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), t);
    if (ec != std::errc() || end != seconds.data() + seconds.size() || !std::isfinite(t) || t < 0)
      return "--screenshot " + seconds + " " + file + ": expected a time in seconds, 0 or more";
    if (file.empty()) return "--screenshot " + seconds + ": expected a file name";
    out.shots.push_back({t, file});
  }
  return std::nullopt;
}

bool ScreenshotTaker::AfterFrame(const World& world, std::ostream& err) {
  bool ok = true;
  RenderImage image;
  for (size_t i = 0; i < options_.shots.size(); ++i) {
    const ScreenshotRequest& shot = options_.shots[i];
    if (taken_[i] || world.time.realTime + 1e-9 < shot.seconds) continue;
    taken_[i] = true;
    if (image.empty()) {
      image.Resize(options_.width, options_.height);
      RenderWorld(world, image);
    }
    const std::vector<uint8_t> png = EncodeToPNG(image);
    if (png.empty() || !Files::WriteAtomic(shot.file, png)) {
      err << "krl: --screenshot " << shot.file << ": cannot write the file\n";
      ok = false;
    }
  }
  return ok;
}

bool ScreenshotTaker::Finish(double realTime, std::ostream& err) const {
  bool ok = true;
  for (size_t i = 0; i < options_.shots.size(); ++i) {
    if (taken_[i]) continue;
    char when[64];
    std::snprintf(when, sizeof when, "%.3f", realTime);
    err << "krl: --screenshot " << options_.shots[i].file << ": the run ended at " << when
        << " s, before the time of the shot\n";
    ok = false;
  }
  return ok;
}

}  // namespace krl::app

/*
 * Turns the screenshot options into timed requests and writes a PNG for a request once real time
 * reaches it. A ScreenshotTaker holds a reference to the request list, not a copy, with a parallel
 * flag for each entry, so the list must outlive it and keep its length. After a frame, AfterFrame
 * asks Due, renders one picture and passes it to Write, which serves all the requests then due
 * from it. Finish belongs at the end of the run and reports the requests that never came due.
 */
#include "app/Screenshot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/Options.h"
#include "platform/engine/World.h"
#include "platform/input/Screen.h"
#include "platform/media/RenderImage.h"
#include "platform/media/Renderer.h"
#include "platform/media/ScreenCapture.h"
#include "platform/store/Files.h"

namespace krl::app {

namespace {

// The slack absorbs rounding in summed frame times: ten steps of 0.1 add up to just under 1, and a
// shot at 1 is still due then.
bool IsDue(const ScreenshotRequest& shot, double realTime) { return realTime + 1e-9 >= shot.at; }

}  // namespace

std::optional<std::string> ParseScreenshots(
    const std::vector<std::pair<std::string, std::string>>& shots,
    std::vector<ScreenshotRequest>& out) {
  for (const auto& [seconds, file] : shots) {
    double t = 0;
    auto [end, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), t);
    // from_chars stops at the first character it cannot use, so the end test refuses "2s"; it does
    // accept "inf" and "nan", which isfinite refuses.
    if (seconds.empty() || ec != std::errc() || end != seconds.data() + seconds.size() ||
        !std::isfinite(t) || t < 0)
      return "--screenshot " + seconds + ": expected seconds, 0 or more";
    if (file.empty()) return "--screenshot " + seconds + ": expected a file name";
    out.push_back({t, file});
  }
  return std::nullopt;
}

std::string ExpectedShotSize() {
  return "expected WIDTHxHEIGHT, each from 1 to " + std::to_string(Screen::kMaxSide) + " pixels (" +
         std::string(kShotSideWhy) + ")";
}

std::optional<std::string> ParseScreenshotOptions(
    const std::vector<std::pair<std::string, std::string>>& shots, const std::string& size,
    ScreenshotOptions& out) {
  // The size is checked before the shots are parsed, so a bad size leaves `out` untouched; an
  // empty one keeps the width and height already there.
  if (!size.empty()) {
    const std::optional<std::pair<int, int>> wh = ParseWindowSize(size);
    auto fits = [](int side) { return side >= 1 && side <= Screen::kMaxSide; };
    if (!wh || !fits(wh->first) || !fits(wh->second))
      return "--screenshot-size " + size + ": " + ExpectedShotSize();
    out.width = wh->first;
    out.height = wh->second;
  }
  return ParseScreenshots(shots, out.shots);
}

bool ScreenshotTaker::Due(double realTime) const {
  for (size_t i = 0; i < shots_.size(); ++i)
    if (!taken_[i] && IsDue(shots_[i], realTime)) return true;
  return false;
}

bool ScreenshotTaker::Write(double realTime, const RenderImage& image, std::ostream& err) {
  bool ok = true;
  for (size_t i = 0; i < shots_.size(); ++i) {
    const ScreenshotRequest& shot = shots_[i];
    if (taken_[i] || !IsDue(shot, realTime)) continue;
    // Marked before the attempt, so a shot that fails is reported once and neither retried on
    // later frames nor named again by Finish.
    taken_[i] = true;
    if (image.empty()) {
      err << "krl: --screenshot " << shot.file << ": the picture could not be read\n";
      ok = false;
      continue;
    }
    // Checked before the run, and again now: something may have come to stand there since.
    if (auto why = UnwritableOutput(shot.file)) {
      err << "krl: --screenshot " << shot.file << ": " << *why << "\n";
      ok = false;
      continue;
    }
    const std::vector<uint8_t> png = EncodeToPNG(image);
    if (png.empty() || !Files::WriteAtomic(shot.file, png)) {
      err << "krl: --screenshot " << shot.file << ": cannot write the file\n";
      ok = false;
    }
  }
  return ok;
}

bool ScreenshotTaker::AfterFrame(const World& world, int width, int height, std::ostream& err) {
  if (!Due(world.time.realTime)) return true;
  // The screen keeps its shape in a shot of another, as in a window: black bars around it.
  const ScreenRect fit = FitInside(width, height, Screen::width(), Screen::height());
  RenderImage image(width, height);
  // A picture of the screen's own shape is rendered in place, without the second image and the
  // copy.
  if (fit == ScreenRect{0, 0, width, height}) {
    RenderWorld(world, image);
  } else {
    RenderImage screen(fit.width, fit.height);
    RenderWorld(world, screen);
    Color32* to = image.mutableData();
    const Color32* from = screen.data();
    // Rows are copied one by one because the two images differ in width. With a fit of 960x720 at
    // x 160 in a 1280-wide picture, row 0 lands at offset 160 and row 1 at 1440.
    for (int y = 0; y < fit.height; ++y)
      std::copy(from + static_cast<size_t>(y) * static_cast<size_t>(fit.width),
                from + static_cast<size_t>(y + 1) * static_cast<size_t>(fit.width),
                to + static_cast<size_t>(y + fit.y) * static_cast<size_t>(width) +
                    static_cast<size_t>(fit.x));
  }
  return Write(world.time.realTime, image, err);
}

bool ScreenshotTaker::Finish(double realTime, std::ostream& err) const {
  bool ok = true;
  for (size_t i = 0; i < shots_.size(); ++i) {
    if (taken_[i]) continue;
    // Formatting in a buffer leaves the stream's own number format alone; snprintf cuts a number
    // too long for it and still terminates the text.
    char when[64];
    std::snprintf(when, sizeof when, "%.3f", realTime);
    err << "krl: --screenshot " << shots_[i].file << ": the run ended at " << when
        << " s, before the time of the shot\n";
    ok = false;
  }
  return ok;
}

}  // namespace krl::app

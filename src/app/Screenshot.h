#pragma once
// `krl run --screenshot SECONDS FILE`: a PNG of what the cameras show, written after the first
// frame at or past that real time, at `--screenshot-size WxH` (1280x720 unless given).
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace krl {
class World;
}

namespace krl::app {

struct ScreenshotRequest {
  double seconds = 0;
  std::string file;
};

struct ScreenshotOptions {
  std::vector<ScreenshotRequest> shots;  // in the order given
  int width = 1280, height = 720;
};

// The options' texts into `out`; the reason when one is bad.
std::optional<std::string> ParseScreenshotOptions(
    const std::vector<std::pair<std::string, std::string>>& shots, const std::string& size,
    ScreenshotOptions& out);

class ScreenshotTaker {
 public:
  explicit ScreenshotTaker(const ScreenshotOptions& options) : options_(options) {
    taken_.assign(options.shots.size(), false);
  }
  // After each frame: renders and writes the shots now due. False when a file cannot be written
  // (said on `err`).
  bool AfterFrame(const World& world, std::ostream& err);
  // At the end of the run: says which shots the run ended before; false when there were some.
  bool Finish(double realTime, std::ostream& err) const;

 private:
  const ScreenshotOptions& options_;
  std::vector<bool> taken_;
};

}  // namespace krl::app

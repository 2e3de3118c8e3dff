#pragma once
// Screenshots at given real times, for both ways of running: `krl run --screenshot SECONDS FILE`
// draws what the cameras show at `--screenshot-size WxH` (1280x720 unless given); `krl play
// --screenshot SECONDS FILE` writes what the window shows. Each is written after the first frame
// at or past its time.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace krl {
class RenderImage;
class World;
}  // namespace krl

namespace krl::app {

struct ScreenshotRequest {
  double at = 0;  // seconds of real time
  std::string file;
};

struct ScreenshotOptions {
  std::vector<ScreenshotRequest> shots;  // in the order given
  int width = 1280, height = 720;
};

// The options' SECONDS FILE pairs into `out`, in the order given; the reason when one is bad.
std::optional<std::string> ParseScreenshots(
    const std::vector<std::pair<std::string, std::string>>& shots,
    std::vector<ScreenshotRequest>& out);
// What --screenshot-size expects. A picture of the screen is never larger than the largest
// screen the game is drawn for (Screen::kMaxSide a side); a window may be (kMaxWindowSide).
inline constexpr std::string_view kShotSideWhy = "the largest screen the game is drawn for";
std::string ExpectedShotSize();
// The same, and the size of `krl run`'s pictures.
std::optional<std::string> ParseScreenshotOptions(
    const std::vector<std::pair<std::string, std::string>>& shots, const std::string& size,
    ScreenshotOptions& out);

// Which shots are due, and their files written from one picture.
class ScreenshotTaker {
 public:
  explicit ScreenshotTaker(const std::vector<ScreenshotRequest>& shots) : shots_(shots) {
    taken_.assign(shots.size(), false);
  }
  // Some shot not yet taken is due at this real time.
  bool Due(double realTime) const;
  // Writes every shot due and not yet taken from `image`. False when one cannot be written (said
  // on `err`).
  bool Write(double realTime, const RenderImage& image, std::ostream& err);
  // `krl run`'s shots after a frame: renders the cameras once when a shot is due.
  bool AfterFrame(const World& world, int width, int height, std::ostream& err);
  // At the end of the run: says which shots the run ended before; false when there were some.
  bool Finish(double realTime, std::ostream& err) const;

 private:
  const std::vector<ScreenshotRequest>& shots_;
  std::vector<bool> taken_;
};

}  // namespace krl::app

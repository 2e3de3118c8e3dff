// `krl play`: the headless run's set-up and loop, with a window that shows each frame, the
// person's devices mixed into the input, and frames paced to the real clock. Built into the
// program alone, beside the display library, so that the tests need no display.
#include "app/Play.h"

#include <chrono>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "app/Screenshot.h"
#include "core/InputManager.h"
#include "platform/display/DisplayMath.h"
#include "platform/display/GameWindow.h"
#include "platform/engine/World.h"
#include "platform/media/RenderImage.h"
#include "scenes/Scenes.h"

namespace krl::app {

namespace {

class WindowHooks final : public RunHooks {
 public:
  WindowHooks(const RunOptions& o, std::ostream& err) : o_(o), err_(err), shots_(o.windowShots) {}

  std::optional<std::string> Start() override {
    std::string why;
    std::vector<ButtonKey> buttonKeys;
    for (const InputManager::DeskKey& k : InputManager::kDeskKeys)
      buttonKeys.push_back({k.key, k.button});
    window_ = GameWindow::Open({.width = o_.windowWidth,
                                .height = o_.windowHeight,
                                .keyBound = [](KeyCode k) { return scenes::IsBoundKey(k); },
                                .buttonKeys = std::move(buttonKeys)},
                               why);
    if (!window_) return why;
    return std::nullopt;
  }

  std::shared_ptr<InputSource> Devices() override { return window_->input(); }

  // Every frame still advances the game by the headless fixed step, so that a play goes frame by
  // frame as the same run headless would; the wait only holds each frame to its moment.
  void BeforeFrame(const World& world) override {
    const Clock::time_point now = Clock::now();
    // Frames before the skip's end are shown as soon as they are ready; the pacing starts at it.
    if (world.time.realTime + 1e-9 < o_.skipTo) {
      started_ = false;
      return;
    }
    if (!started_) {
      started_ = true;
      start_ = now;
      deadline_ = 0;
      return;
    }
    const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 30;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    deadline_ = display::NextDeadline(deadline_, elapsed, 1.0 / fps);
    if (deadline_ > elapsed)
      std::this_thread::sleep_until(start_ + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(deadline_)));
  }

  std::optional<std::string> AfterFrame(const World& world) override {
    // Every shot due by now gets this frame's picture, read back from the window.
    const bool shoot = shots_.Due(world.time.realTime);
    // While skipping, the window shows at most the display's 30 pictures a second of them.
    const Clock::time_point now = Clock::now();
    if (!shoot && world.time.realTime + 1e-9 < o_.skipTo && now - lastShown_ < kSkipShowEvery) {
      if (window_->closeRequested()) return std::string("window closed");
      return std::nullopt;
    }
    lastShown_ = now;
    RenderImage capture;
    window_->Show(world, shoot ? &capture : nullptr);
    if (shoot && !shots_.Write(world.time.realTime, capture, err_)) failed_ = true;
    if (window_->closeRequested()) return std::string("window closed");
    return std::nullopt;
  }

  bool Finish(const World& world) override {
    if (!shots_.Finish(world.time.realTime, err_)) failed_ = true;
    return failed_;
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kSkipShowEvery{33};

  const RunOptions& o_;
  std::ostream& err_;
  std::unique_ptr<GameWindow> window_;
  bool started_ = false;
  Clock::time_point start_;
  Clock::time_point lastShown_;
  double deadline_ = 0;  // seconds after start_
  ScreenshotTaker shots_;
  bool failed_ = false;
};

}  // namespace

int Play(const RunOptions& o, std::ostream& out, std::ostream& err) {
  WindowHooks hooks(o, err);
  return Run(o, out, err, &hooks);
}

}  // namespace krl::app

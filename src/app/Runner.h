#pragma once
// `krl run`: the game, headless, on the virtual clock; and the set-up and frame loop that
// `krl play` shares with it.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Screenshot.h"

namespace krl {
class InputSource;
class World;
}  // namespace krl

namespace krl::app {

struct RunOptions {
  std::string scene;        // "" = the start-up scene
  std::string script;       // input script file, "" = none
  std::string untilScene;   // stop once this scene has loaded
  double untilTime = 60.0;  // stop after this many seconds of real time
  double after = 0.0;       // keep running this long after the scene condition holds
  unsigned long long seed = 1;
  std::string dataDir;  // "" = the default data folder
  std::string platform = "desktop";
  std::vector<std::string> services;  // service outcome options, key=value
  std::string transcriptFile;         // JSON lines, "" = none
  int screenWidth = 1920, screenHeight = 1080;
  int memoryMB = 4096;
  std::string
      date;  // "YYYY-MM-DD HH:MM:SS": the device clock stands at this time; "" = the real clock
  bool quiet = false;  // no readable transcript on standard output
  // The match the player record hands to an arena: robot keys and difficulty ("" = leave as is).
  std::string player, opponent, difficulty;
  // The training session the player record books for the training center (unset: leave as is).
  std::optional<int> session;
  ScreenshotOptions screenshots;  // PNGs of what the cameras show, at given real times

  // `krl play` only: the game in a window, paced in real time. Without --max-time it runs until
  // the window is closed (untilTime is infinite).
  bool play = false;
  // The process ends right after the run (the `krl` program): the world is left to the exit.
  bool leaveWorldToExit = false;
  int windowWidth = 1280, windowHeight = 720;
  double skipTo = 0;  // real seconds shown as fast as they can be, before the pacing starts
  // What the window shows, written as a PNG after the first frame at or past each real time, in
  // the order given.
  std::vector<ScreenshotRequest> windowShots;
};

// What a run in a window adds to the headless loop. Each call comes on the thread of the run.
class RunHooks {
 public:
  virtual ~RunHooks() = default;
  // Once every option, the script and the data folder have been checked, before the transcript
  // file is opened and the world is made: the reason the run cannot go on (it ends with status
  // 2, every file as it was), else nothing.
  virtual std::optional<std::string> Start() { return std::nullopt; }
  // Input from devices, taken each frame after the script's; nullptr for none.
  virtual std::shared_ptr<InputSource> Devices() { return nullptr; }
  // Before each frame of the loop (pacing).
  virtual void BeforeFrame(const World&) {}
  // After each frame: the reason to stop now ("window closed"), else nothing.
  virtual std::optional<std::string> AfterFrame(const World&) { return std::nullopt; }
  // After the loop, inside the world's lifetime: true when something of the hooks failed (the run
  // ends with status 1; the hooks said why).
  virtual bool Finish(const World&) { return false; }
};

// Parses the command line. Returns the exit status when the program should stop at once (help,
// a bad option), else nothing. Messages go to `out` and `err`.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, RunOptions& opts,
                                    std::ostream& out, std::ostream& err);

// Runs the game; returns the exit status: 2 for a bad script, option or data folder (nothing
// run), 1 for a failure (the first scene not loaded, the scene of `untilScene` not reached, a
// transcript that could not be written), else 0. Messages go to `err`.
int Run(const RunOptions& opts, std::ostream& out, std::ostream& err);
// The same run with the hooks of a window (nullptr: headless).
int Run(const RunOptions& opts, std::ostream& out, std::ostream& err, RunHooks* hooks);

// `krl play`: lives beside the display code, outside this library, so that programs without a
// display (the tests) need none.
using PlayFunction = int (*)(const RunOptions& opts, std::ostream& out, std::ostream& err);

// The `krl` program. `krl play` runs `play` where the program has the window built in; else the
// whole command line goes to `playProgram`, the program with the window that stands in the same
// folder as this one, which takes this process's place (so that the headless program loads no
// window library); with neither, the build has no display.
int Main(int argc, const char* const* argv, PlayFunction play = nullptr,
         const char* playProgram = nullptr);

}  // namespace krl::app

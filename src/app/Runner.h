#pragma once
// `krl run`: the game, headless, on the virtual clock.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/Screenshot.h"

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
};

// Parses the command line. Returns the exit status when the program should stop at once (help,
// a bad option), else nothing. Messages go to `out` and `err`.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, RunOptions& opts,
                                    std::ostream& out, std::ostream& err);

// Runs the game; returns the exit status: 2 for a bad script, option or data folder (nothing
// run), 1 for a failure (the first scene not loaded, the scene of `untilScene` not reached, a
// transcript that could not be written), else 0. Messages go to `err`.
int Run(const RunOptions& opts, std::ostream& out, std::ostream& err);

int Main(int argc, const char* const* argv);

}  // namespace krl::app

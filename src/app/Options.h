#pragma once
// What `krl run` checks of its options beyond their syntax, shared by the command line and Run.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Runner.h"
#include "platform/text/DateFormat.h"

namespace krl::app {

// The longest side of a window for `krl play`, in pixels (an 8K screen's width). A window may be
// larger than the game's screen (at most Screen::kMaxSide a side): the picture is drawn at the
// window's size.
inline constexpr int kMaxWindowSide = 7680;
inline constexpr std::string_view kWindowSideWhy = "an 8K display's width";

// What --after and --session need, for the help and the message that refuses them without it.
inline constexpr std::string_view kTrainingScene = "TrainingCenter";
inline constexpr const char* kAfterNeeds =
    "--after keeps a run going past the scene of --until scene=NAME, and needs one";
inline constexpr const char* kSessionNeeds =
    "--session books the session that --scene TrainingCenter starts, and needs it";

// The robot keys, comma-separated, for messages and the help.
std::string RobotKeyList();

// "WIDTHxHEIGHT" (1280x720) into its two numbers; nothing when the text is not that.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);

// What `--window` expects, for any value it does not take: not that form, a side out of 1 to
// kMaxWindowSide, or too large for a number at all.
std::string ExpectedWindowSize();

// The registered scene names, comma-separated, for messages and the help.
std::string SceneList();

// "YYYY-MM-DD HH:MM:SS", or nothing when the text is not such a date.
std::optional<text::DateTimeFields> ParseDeviceDate(const std::string& text);

// A seed as the command line gives it: a whole number from 0 to 2^64 - 1, digits only.
std::optional<unsigned long long> ParseSeed(const std::string& text);

// An option of `krl run` or `krl play` that takes one number. The command line declares, reads
// and stores each from this one table, and Run checks by it what a caller hands it.
struct NumericOption {
  std::string_view name;
  bool run, play;  // the commands that take it
  std::string_view typeName;
  std::string help;
  std::string playHelp = {};  // `krl play`'s, where it differs
  bool whole;                 // a whole number; else seconds
  double low, high;           // the values it takes, both ends included unless aboveLow
  bool aboveLow;
  std::string expected;  // what its message says it takes
  void (*store)(RunOptions&, double);
  // The value the options hold for it, or nothing when there is none to check (an endless play,
  // no session booked).
  std::optional<double> (*held)(const RunOptions&);
};

// Every numeric option, in the order of the help.
const std::vector<NumericOption>& NumericOptions();

// A numeric option's text (`--screen-width 1280`, `--after 2.5`) read as the number the option
// takes, into `value`; else what the option expects ("expected pixels from 1 to 3840"), for any
// text that is not such a number: too large or too small, not a number, past what 64 bits or a
// double hold. Whole numbers are digits with a minus at most; seconds are decimal ("2.5",
// "1e-3"), finite.
std::optional<std::string> RefusedNumber(const NumericOption& option, const std::string& text,
                                         double& value);

// `--until scene=NAME` or `--until time=SECONDS` into the options; false with the reason.
bool ParseUntil(const std::string& text, RunOptions& opts, std::string& why);

// Every option's value (times, sizes, names of scenes, robots, difficulties and services, the
// date): 2 with a message on `err` for the first bad one, else nothing.
std::optional<int> CheckRunOptions(const RunOptions& opts, std::ostream& err);

// Whether an output can be written at `path`: nothing there yet in a folder that can be
// written, or a plain file that may be replaced (not read-only, not a link, a folder, a FIFO or a
// device). A `stream` (the transcript) may also go to a pipe, a terminal or a socket. The reason
// when it cannot, else nothing.
std::optional<std::string> UnwritableOutput(const std::string& path, bool stream = false);

// Whether the data folder can be used: created if need be, a folder, writable, and so are the
// folders the game keeps in it where they stand already. The reason when it cannot, else nothing.
std::optional<std::string> UnusableDataFolder(const std::string& path);

}  // namespace krl::app

#pragma once
// What `krl run` checks of its options beyond their syntax, shared by the command line and Run.
#include <iosfwd>
#include <optional>
#include <string>

#include "app/Runner.h"
#include "platform/text/DateFormat.h"

namespace krl::app {

// The registered scene names, comma-separated, for messages and the help.
std::string SceneList();

// "YYYY-MM-DD HH:MM:SS", or nothing when the text is not such a date.
std::optional<text::DateTimeFields> ParseDeviceDate(const std::string& text);

// `--until scene=NAME` or `--until time=SECONDS` into the options; false with the reason.
bool ParseUntil(const std::string& text, RunOptions& opts, std::string& why);

// The options that name things (scenes, services, the date): 2 with a message on `err` for a
// bad one, else nothing.
std::optional<int> CheckRunOptions(const RunOptions& opts, std::ostream& err);

}  // namespace krl::app

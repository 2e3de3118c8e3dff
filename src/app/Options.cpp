#include "app/Options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <ostream>
#include <system_error>
#include <vector>

#include "core/PlayerDataFv.h"
#include "core/PlayerLocalData.h"
#include "core/RobotNames.h"
#include "fighter/kernel/Difficulty.h"
#include "frontend/IAPCenter.h"
#include "platform/engine/World.h"
#include "platform/input/Screen.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/services/SimulatedBackend.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Preferences.h"

namespace krl::app {

namespace {

// A number as messages show it: "-5", "0.25", "nan".
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

bool Takes(const NumericOption& r, double v) {
  return std::isfinite(v) && (r.aboveLow ? v > r.low : v >= r.low) && v <= r.high;
}

// What a value the options hold is refused for, with the value as the message shows it.
std::optional<std::string> RefusedValue(const NumericOption& r, double v) {
  if (Takes(r, v)) return std::nullopt;
  return std::string(r.name) + " " +
         (r.whole ? std::to_string(static_cast<long long>(v)) : Number(v)) + ": " + r.expected;
}

// The same file, whether or not it exists yet: a link or another spelling of a path counts.
bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::equivalent(a, b, ec) && !ec) return true;
  const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
  if (ec) return a == b;
  const fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
  if (ec) return a == b;
  return ca == cb;
}

// True when `file` is, or would be made, inside `folder` (links followed as far as they exist).
bool InsideFolder(const std::string& file, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  auto resolved = [&ec](const std::string& p) {
    fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec).lexically_normal();
    if (r.has_parent_path() && r.filename().empty()) r = r.parent_path();
    return r;
  };
  const fs::path f = resolved(file);
  if (ec) return false;
  const fs::path d = resolved(folder);
  if (ec) return false;
  auto [di, fi] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
  return di == d.end();
}

}  // namespace

std::optional<std::string> UnwritableOutput(const std::string& path, bool stream) {
  struct stat st;
  // A transcript is written line by line as the run goes, so a pipe or a terminal (even named
  // through a link) takes it as well as a file does, and so does one of the run's own open files
  // (/dev/stdout, /dev/fd/N): whoever started the run chose what stands behind it.
  if (stream) {
    for (const char* own : {"/dev/stdout", "/dev/stderr", "/dev/fd/", "/proc/self/fd/"})
      if (path.rfind(own, 0) == 0) return std::nullopt;
    if (::stat(path.c_str(), &st) == 0 &&
        (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) || S_ISSOCK(st.st_mode)))
      return std::nullopt;
  }
  if (::lstat(path.c_str(), &st) == 0) {
    // A picture is written beside its file and renamed over it, which would replace whatever
    // stands there: only a plain file the user may change is replaced.
    if (S_ISLNK(st.st_mode)) return std::string("is a symbolic link, not a file");
    if (S_ISDIR(st.st_mode)) return std::string("is a folder, not a file");
    // Another name of the same file may be one of the game's own files (a save in the data
    // folder) that no path check can see: writing through this one would change it too.
    if (S_ISREG(st.st_mode) && st.st_nlink > 1)
      return std::string("has more than one name (a hard link), not a file of its own");
    if (!S_ISREG(st.st_mode)) return std::string("is not a plain file (a FIFO, device or socket)");
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return std::string("is read-only");
    if (::access(path.c_str(), W_OK) != 0)
      return std::string("cannot be written: ") + std::strerror(errno);
  } else if (errno != ENOENT) {
    return std::string("cannot be looked at: ") + std::strerror(errno);
  }
  const std::size_t slash = path.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return "its folder " + folder + " does not exist";
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "its folder " + folder + " cannot be written: " + std::strerror(errno);
  return std::nullopt;
}

std::string SceneList() {
  std::string list;
  for (auto& n : SceneRegistry::Names()) list += (list.empty() ? "" : ", ") + n;
  return list;
}

std::optional<text::DateTimeFields> ParseDeviceDate(const std::string& s) {
  text::DateTimeFields f;
  char extra = 0;
  if (std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d%c", &f.year, &f.month, &f.day, &f.hour, &f.minute,
                  &f.second, &extra) != 6)
    return std::nullopt;
  if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.hour < 0 || f.hour > 23 ||
      f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59)
    return std::nullopt;
  // A day the month has: "2026-02-30" would be shown and saved as a date that never was.
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (f.year % 4 == 0 && f.year % 100 != 0) || f.year % 400 == 0;
  const int days = kDays[f.month - 1] + (f.month == 2 && leap ? 1 : 0);
  if (f.day < 1 || f.day > days) return std::nullopt;
  return f;
}

const std::vector<NumericOption>& NumericOptions() {
  constexpr double kEndless = std::numeric_limits<double>::max();
  constexpr int kMostMegabytes = std::numeric_limits<int>::max();
  const std::string side = std::to_string(Screen::kMaxSide);
  const std::string pixels = "expected pixels from 1 to " + side;
  // --max-time is kept as the run's end: beside --until time=SECONDS, which sets the same, the
  // command line refuses it; for a play without it the command line makes the end endless.
  static const std::vector<NumericOption> options = {
      {.name = "--after",
       .run = true,
       .play = false,
       .typeName = "SECONDS",
       .help = "Seconds of real time to keep running once the scene of --until scene=NAME has "
               "loaded (only with it)",
       .whole = false,
       .low = 0,
       .high = kEndless,
       .aboveLow = false,
       .expected = "expected seconds, 0 or more",
       .store = [](RunOptions& o, double v) { o.after = v; },
       .held = [](const RunOptions& o) -> std::optional<double> { return o.after; }},
      {.name = "--max-time",
       .run = true,
       .play = true,
       .typeName = "SECONDS",
       .help = "The longest run, in seconds of real time (default 60); with --until scene=NAME, "
               "a scene not loaded by then ends the run with exit status 1",
       .playHelp = "Quit after this many seconds of real time (default: play until the window is "
                   "closed)",
       .whole = false,
       .low = 0,
       .high = kEndless,
       .aboveLow = true,
       .expected = "expected seconds above 0",
       .store = [](RunOptions& o, double v) { o.untilTime = v; },
       .held = [](const RunOptions& o) -> std::optional<double> {
         if (o.play && o.untilTime == std::numeric_limits<double>::infinity()) return std::nullopt;
         return o.untilTime;
       }},
      {.name = "--skip-to",
       .run = false,
       .play = true,
       .typeName = "SECONDS",
       .help = "Play the first SECONDS of real time as fast as they can be shown, then in real "
               "time (to watch a scripted run from a later moment)",
       .whole = false,
       .low = 0,
       .high = kEndless,
       .aboveLow = false,
       .expected = "expected seconds, 0 or more",
       .store = [](RunOptions& o, double v) { o.skipTo = v; },
       .held = [](const RunOptions& o) -> std::optional<double> {
         if (!o.play) return std::nullopt;
         return o.skipTo;
       }},
      {.name = "--screen-width",
       .run = true,
       .play = true,
       .typeName = "INT",
       .help = "Screen width in pixels, 1 to " + side + " (default 1920)",
       .whole = true,
       .low = 1,
       .high = Screen::kMaxSide,
       .aboveLow = false,
       .expected = pixels,
       .store = [](RunOptions& o, double v) { o.screenWidth = static_cast<int>(v); },
       .held = [](const RunOptions& o) -> std::optional<double> { return o.screenWidth; }},
      {.name = "--screen-height",
       .run = true,
       .play = true,
       .typeName = "INT",
       .help = "Screen height in pixels, 1 to " + side + " (default 1080)",
       .whole = true,
       .low = 1,
       .high = Screen::kMaxSide,
       .aboveLow = false,
       .expected = pixels,
       .store = [](RunOptions& o, double v) { o.screenHeight = static_cast<int>(v); },
       .held = [](const RunOptions& o) -> std::optional<double> { return o.screenHeight; }},
      {.name = "--memory",
       .run = true,
       .play = true,
       .typeName = "INT",
       .help = "Device memory in megabytes (default 4096)",
       .whole = true,
       .low = 1,
       .high = kMostMegabytes,
       .aboveLow = false,
       .expected = "expected megabytes from 1 to " + std::to_string(kMostMegabytes),
       .store = [](RunOptions& o, double v) { o.memoryMB = static_cast<int>(v); },
       .held = [](const RunOptions& o) -> std::optional<double> { return o.memoryMB; }},
      {.name = "--session",
       .run = true,
       .play = true,
       .typeName = "INT",
       .help = "Training session, 1 to 36, that the player record books for --scene "
               "TrainingCenter (only with it)",
       .whole = true,
       .low = 1,
       .high = 36,
       .aboveLow = false,
       .expected = "expected a training session, 1 to 36",
       .store = [](RunOptions& o, double v) { o.session = static_cast<int>(v); },
       .held = [](const RunOptions& o) -> std::optional<double> {
         if (!o.session) return std::nullopt;
         return *o.session;
       }},
  };
  return options;
}

std::optional<std::string> RefusedNumber(const NumericOption& option, const std::string& text,
                                         double& value) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  double v = 0;
  bool read = false;
  if (option.whole) {
    long long whole = 0;
    auto [at, ec] = std::from_chars(begin, end, whole);
    read = ec == std::errc() && at == end;
    v = static_cast<double>(whole);
  } else {
    auto [at, ec] = std::from_chars(begin, end, v, std::chars_format::general);
    read = ec == std::errc() && at == end;
  }
  if (text.empty() || !read || !Takes(option, v)) return option.expected;
  value = v;
  return std::nullopt;
}

std::optional<unsigned long long> ParseSeed(const std::string& text) {
  unsigned long long v = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;  // no sign
  auto [at, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || at != end) return std::nullopt;
  return v;
}

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto side = [](std::string_view digits) -> std::optional<int> {
    int v = 0;
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    auto [at, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec != std::errc() || at != digits.data() + digits.size()) return std::nullopt;
    return v;
  };
  const std::string_view all = text;
  auto w = side(all.substr(0, x)), h = side(all.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

std::string ExpectedWindowSize() {
  return "expected WIDTHxHEIGHT, each from 1 to " + std::to_string(kMaxWindowSide) + " pixels (" +
         std::string(kWindowSideWhy) + ")";
}

std::string RobotKeyList() {
  std::string list;
  for (const RobotName& r : RobotNames::kAll)
    list += (list.empty() ? "" : ", ") + std::string(r.key);
  return list;
}

bool ParseUntil(const std::string& text, RunOptions& o, std::string& why) {
  auto eq = text.find('=');
  if (eq == std::string::npos) {
    why = "expected scene=NAME or time=SECONDS";
    return false;
  }
  std::string key = text.substr(0, eq), val = text.substr(eq + 1);
  if (key == "scene") {
    if (val.empty()) {
      why = "scene= needs a scene name";
      return false;
    }
    o.untilScene = val;
    return true;
  }
  if (key == "time") {
    char* end = nullptr;
    double t = std::strtod(val.c_str(), &end);
    if (val.empty() || *end != '\0' || !std::isfinite(t) || t <= 0) {
      why = "time= needs a positive number of seconds";
      return false;
    }
    o.untilTime = t;
    return true;
  }
  why = "expected scene=NAME or time=SECONDS, not " + key + "=";
  return false;
}

std::optional<int> CheckRunOptions(const RunOptions& o, std::ostream& err) {
  auto bad = [&err](const char* option, const std::string& value, const std::string& expected) {
    err << "krl: " << option << " " << value << ": " << expected << "\n";
    return 2;
  };
  auto refused = [&err](std::optional<std::string> why) {
    if (why) err << "krl: " << *why << "\n";
    return why.has_value();
  };
  for (const NumericOption& option : NumericOptions())
    if (const std::optional<double> v = option.held(o); v && refused(RefusedValue(option, *v)))
      return 2;
  if (o.play) {
    if (o.windowWidth < 1 || o.windowWidth > kMaxWindowSide || o.windowHeight < 1 ||
        o.windowHeight > kMaxWindowSide)
      return bad("--window", std::to_string(o.windowWidth) + "x" + std::to_string(o.windowHeight),
                 ExpectedWindowSize());
    for (const ScreenshotRequest& shot : o.windowShots)
      if (!(shot.at >= 0) || !std::isfinite(shot.at))
        return bad("--screenshot", Number(shot.at), "expected seconds, 0 or more");
  }
  const std::string robot = "not a robot key (" + RobotKeyList() + "; letter case counts)";
  if (!o.player.empty() && !RobotNames::IsKey(o.player)) return bad("--player", o.player, robot);
  if (!o.opponent.empty() && !RobotNames::IsKey(o.opponent))
    return bad("--opponent", o.opponent, robot);
  if (!o.player.empty() && o.player == o.opponent)
    return bad("--opponent", o.opponent, "the player's robot cannot fight itself");
  if (!o.difficulty.empty() && !fighterkernel::ParseDifficulty(o.difficulty))
    return bad("--difficulty", o.difficulty, "expected Easy, Normal or Hard");
  if (!o.scene.empty() && !SceneRegistry::Find(o.scene)) {
    err << "krl: --scene " << o.scene << ": no such scene (" << SceneList() << ")\n";
    return 2;
  }
  if (!o.untilScene.empty() && !SceneRegistry::Find(o.untilScene)) {
    err << "krl: --until scene=" << o.untilScene << ": no such scene (" << SceneList() << ")\n";
    return 2;
  }
  // An option that would change nothing is a slip: the run it starts is not the one asked for.
  if (o.after != 0 && o.untilScene.empty()) return bad("--after", Number(o.after), kAfterNeeds);
  if (o.session && o.scene != kTrainingScene)
    return bad("--session", std::to_string(*o.session), kSessionNeeds);
  if (!o.date.empty() && !ParseDeviceDate(o.date)) {
    err << "krl: --date " << o.date
        << ": expected a date and time that exist, \"YYYY-MM-DD "
           "HH:MM:SS\"\n";
    return 2;
  }
  // Outputs are checked before anything runs: none may stand in for the script or another.
  auto shotFiles = [&o] {
    std::vector<std::string> files;
    for (const ScreenshotRequest& shot : o.screenshots.shots) files.push_back(shot.file);
    if (o.play)
      for (const ScreenshotRequest& shot : o.windowShots) files.push_back(shot.file);
    return files;
  }();
  // Nor may one land among the game's own files: a transcript over a save is a lost career.
  const std::string folder = o.dataDir.empty() ? DataFolder::Default() : o.dataDir;
  const std::string inside =
      "inside the data folder " + folder + ": the game's files would be lost";
  if (!o.transcriptFile.empty()) {
    if (!o.script.empty() && SameFile(o.script, o.transcriptFile))
      return bad("--transcript", o.transcriptFile, "the same file as --script: it would be lost");
    if (InsideFolder(o.transcriptFile, folder))
      return bad("--transcript", o.transcriptFile, inside);
    if (auto why = UnwritableOutput(o.transcriptFile, true))
      return bad("--transcript", o.transcriptFile, *why);
  }
  for (const std::string& file : shotFiles) {
    if (!o.script.empty() && SameFile(file, o.script))
      return bad("--screenshot", file, "the same file as --script: it would be lost");
    if (!o.transcriptFile.empty() && SameFile(file, o.transcriptFile))
      return bad("--screenshot", file, "the same file as --transcript");
    if (InsideFolder(file, folder)) return bad("--screenshot", file, inside);
    if (auto why = UnwritableOutput(file)) return bad("--screenshot", file, *why);
  }
  ServiceOutcomes probe;
  for (const auto& s : o.services) {
    std::string why = ParseServiceOption(s, probe);
    if (!why.empty()) {
      err << "krl: --service " << s << ": " << why << "\n";
      return 2;
    }
  }
  return std::nullopt;
}

std::optional<std::string> UnusableDataFolder(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A link to nothing would only be answered "File exists" by the folder's creation.
  if (fs::is_symlink(path, ec) && !fs::exists(path, ec))
    return "is a symbolic link to " + fs::read_symlink(path, ec).string() +
           ", which does not exist";
  fs::create_directories(path, ec);
  if (ec) return "cannot be created: " + ec.message();
  if (!fs::is_directory(path, ec)) return std::string("is not a folder");
  if (access(path.c_str(), W_OK | X_OK) != 0)
    return std::string("cannot be written: ") + std::strerror(errno);
  // The folders the game keeps in it are checked the same way, but not made: one that is missing
  // is made when it is first written to, in a folder that can be written. One that stands there
  // and cannot take a file would lose every save of the run while the run went on.
  for (const std::string& kept : SimulatedBackend::KeptFolders()) {
    const std::string at = path + "/" + kept;
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0) {
      if (errno == ENOENT) continue;
      return at + " cannot be looked at: " + std::strerror(errno);
    }
    if (!fs::is_directory(at, ec)) return at + " is not a folder";
    if (access(at.c_str(), W_OK | X_OK) != 0)
      return at + " cannot be written: " + std::strerror(errno);
  }
  // A file is written beside itself and renamed over the old one, which a folder standing in its
  // place refuses: that file would never be saved in the run.
  std::vector<std::string> files = {
      std::string(Preferences::kFileName), std::string(PlayerLocalData::kFileName).substr(1),
      std::string(PlayerDataFv::kFileName).substr(1), IAPCenter::kLedgerFile};
  for (const std::string& f : SimulatedBackend::KeptFiles()) files.push_back(f);
  for (const std::string& kept : files) {
    const std::string at = path + "/" + kept;
    if (fs::is_directory(at, ec)) return at + " is a folder where the game keeps a file";
  }
  return std::nullopt;
}

}  // namespace krl::app

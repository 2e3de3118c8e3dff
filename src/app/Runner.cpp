#include "app/Runner.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <system_error>
#include <vector>

#include "app/JsonLines.h"
#include "app/Options.h"
#include "app/Screenshot.h"
#include "app/TapLocator.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/services/Permissions.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/store/DataFolder.h"
#include "platform/text/DateFormat.h"
#include "platform/text/Utf8.h"
#include "scenes/ArenaScene.h"
#include "scenes/Scenes.h"
#include "scenes/TrainingCenterScene.h"

namespace krl::app {

namespace {

// A readable line stays one line and says nothing to the terminal: line breaks inside a text
// are shown as "\n", other control characters (typed by a script, read from a file) and bytes
// that are not UTF-8 as "\xNN"; carriage returns are dropped.
std::string OneLine(const std::string& text) {
  auto plain = [](unsigned char c) { return c >= 0x20 && c != 0x7f && c < 0x80; };
  if (std::all_of(text.begin(), text.end(), plain)) return text;
  std::string out;
  auto hex = [&out](unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
  };
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
    } else if (c < 0x80) {
      if (plain(c)) {
        out += static_cast<char>(c);
      } else {
        hex(c);
      }
    } else {
      // One whole UTF-8 sequence stays as it is, unless it is a C1 control (U+0080 to U+009F).
      const std::size_t len = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
      if (len > 0 && i + len <= n && text::IsValidUtf8(std::string_view(text).substr(i, len)) &&
          !(c == 0xc2 && p[i + 1] < 0xa0)) {
        out.append(text, i, len);
        i += len;
        continue;
      }
      hex(c);
    }
    ++i;
  }
  return out;
}

// Writes out what the stream holds; false when that fails.
bool Flushed(std::ostream& s) {
  errno = 0;
  return static_cast<bool>(s.flush());
}

// The reason the last write failed, as ": reason", or nothing when the system gave none.
std::string WriteError() {
  const int e = errno;
  return e != 0 ? std::string(": ") + std::strerror(e) : std::string();
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// The script's input first, then the devices': a person's keys and the script's actions of the
// same frame reach the game together.
class MixedInput : public InputSource {
 public:
  MixedInput(std::shared_ptr<InputSource> first, std::shared_ptr<InputSource> second)
      : first_(std::move(first)), second_(std::move(second)) {}
  void Poll(double realTime, InputSystem& input) override {
    first_->Poll(realTime, input);
    second_->Poll(realTime, input);
  }

 private:
  std::shared_ptr<InputSource> first_, second_;
};

constexpr const char* kNoDisplay = "this build has no display: install libsdl2-dev and rebuild";

// Runs `program`, from this program's own folder, with this command line in this process's place.
// Returns only when it cannot be started: 2, with the reason.
int HandOver(const char* program, int argc, const char* const* argv) {
  // The list execv takes ends in a null: made here, so a caller's list of argc words is enough.
  std::vector<char*> words;
  for (int i = 0; i < argc; ++i) words.push_back(const_cast<char*>(argv[i]));
  words.push_back(nullptr);
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string path = (ec ? std::filesystem::path(argv[0]) : self).parent_path() / program;
  std::cout.flush();
  std::cerr.flush();
  execv(path.c_str(), words.data());
  std::cerr << "krl: " << path << " cannot be started: " << std::strerror(errno)
            << " (it holds the window: make play builds it)\n";
  return 2;
}

// The input script, read and checked: false, with its bad lines said, when it cannot be played.
bool ReadScript(const std::string& file, InputScript& script, std::ostream& err) {
  if (file.empty()) return true;
  ScriptParseOptions parseOptions;
  parseOptions.isBindingName = scenes::IsBindingName;
  ScriptParseResult parsed = LoadInputScript(file, parseOptions);
  if (!parsed.ok()) {
    for (const auto& e : parsed.errors) err << "krl: " << e.message() << "\n";
    if (parsed.moreErrors > 0)
      err << "krl: " << file << ": " << parsed.moreErrors << " more bad line"
          << (parsed.moreErrors == 1 ? "" : "s") << " not shown\n";
    return false;
  }
  script = std::move(parsed.script);
  return true;
}

// The data folder, checked and locked for the whole run: false, said, when it cannot be used. A
// folder that cannot be written would lose every save of the run; a second run on it would
// write over the first one's saves.
bool TakeDataFolder(const std::string& dataDir, DataFolderLock& lock, std::ostream& err) {
  if (!dataDir.empty()) DataFolder::Set(dataDir);
  const std::string folder = DataFolder::Path();
  if (auto why = UnusableDataFolder(folder)) {
    err << "krl: data folder " << folder << ": " << *why << "\n";
    return false;
  }
  if (std::string why = lock.Take(folder); !why.empty()) {
    err << "krl: data folder " << folder << ": " << why
        << " (one run at a time may use it; --data-dir DIR chooses another)\n";
    return false;
  }
  return true;
}

// The --transcript file, opened only once the run is sure to start: a refused run leaves the
// transcript of the run before it as it was. False, said, when it cannot be opened.
bool OpenTranscriptFile(const std::string& file, std::unique_ptr<std::ofstream>& json,
                        std::ostream& err) {
  if (file.empty()) return true;
  json = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::trunc);
  if (!*json) {
    err << "krl: --transcript " << file << ": cannot write the file\n";
    return false;
  }
  return true;
}

// What the whole run shares, set from the options: the device clock, the random generator, the
// simulated services' answers, the screen, the device's memory, the main-thread queue.
void SetUpRunState(const RunOptions& o) {
  text::SetClockOverride(o.date.empty() ? std::nullopt : ParseDeviceDate(o.date));
  Random::Seed(o.seed);
  Random::ClearScript();
  ServiceOutcomes::Reset();
  ServiceOutcomes::Get().platform =
      o.platform == "android" ? PlatformKind::Android : PlatformKind::Desktop;
  for (const auto& s : o.services) ParseServiceOption(s);
  Screen::SetSize(o.screenWidth, o.screenHeight);
  scenes::SetDeviceMemory(o.memoryMB);
  MainThreadQueue::Get().Clear();
}

// The transcript's two outputs for the run's length: readable lines on `out` (unless quiet) and
// JSON lines in the --transcript file. Each line reaches its output as it is written, so a run
// that stops abnormally keeps every line up to the fault. A write that fails is said once, and
// the run ends in a failure.
class TranscriptOutputs {
 public:
  TranscriptOutputs(const RunOptions& o, std::ostream& out, std::ofstream* json, std::ostream& err)
      : o_(o), out_(out), json_(json), err_(err) {
    Transcript& tr = Transcript::Get();
    tr.Clear();
    tr.SetKeep(false);
    tr.AddListener([this](const TranscriptEntry& e) { Write(e); });
  }
  TranscriptOutputs(const TranscriptOutputs&) = delete;
  TranscriptOutputs& operator=(const TranscriptOutputs&) = delete;
  ~TranscriptOutputs() {
    Transcript& tr = Transcript::Get();
    tr.ClearListeners();
    tr.SetKeep(true);
  }
  bool failed() const { return outFailed_ || jsonFailed_; }

 private:
  void Write(const TranscriptEntry& e) {
    if (!o_.quiet && !outFailed_) {
      out_ << "[" << e.frame << " " << Fixed(e.real, 3) << "s " << Fixed(e.game, 3) << "s] "
           << e.kind << ": " << OneLine(e.text) << "\n";
      if (!Flushed(out_)) {
        outFailed_ = true;
        err_ << "krl: the transcript cannot be written to standard output" << WriteError() << "\n";
      }
    }
    if (json_ && !jsonFailed_) {
      *json_ << JsonLine(e) << "\n";
      if (!Flushed(*json_)) {
        jsonFailed_ = true;
        err_ << "krl: --transcript " << o_.transcriptFile << ": cannot be written" << WriteError()
             << "\n";
      }
    }
  }

  const RunOptions& o_;
  std::ostream& out_;
  std::ofstream* json_;
  std::ostream& err_;
  bool outFailed_ = false, jsonFailed_ = false;
};

// The script's input, and the devices' where the hooks have some, as the world's input.
void ConnectInput(World& world, InputScript script, RunHooks* hooks) {
  Transcript& tr = Transcript::Get();
  InputSystem& input = InputSystem::Get();
  input.Reset();
  auto source = std::make_shared<ScriptedInput>(std::move(script));
  source->SetBindingResolver(scenes::ResolveBinding);
  source->SetObjectLocator([&world](std::string_view name) { return LocateTap(world, name); });
  source->SetProblemHandler([&tr](const std::string& p) { tr.Note(TranscriptKind::Problem, p); });
  source->SetActionListener(
      [&tr](const TimedAction& a) { tr.Note(TranscriptKind::Input, a.source); });
  // A script's wait goes on at the line it waits for.
  tr.AddListener([source](const TranscriptEntry& e) {
    if (source->waiting()) source->Notice(std::string(e.kind) + ": " + e.text);
  });
  std::shared_ptr<InputSource> devices = hooks ? hooks->Devices() : nullptr;
  if (devices) {
    input.SetSource(std::make_shared<MixedInput>(source, devices));
  } else {
    input.SetSource(source);
  }
}

// The run's first line, and its first scene: "StartUp", or --scene with the objects the start-up
// keeps. False when the scene cannot be loaded.
bool LoadFirstScene(World& world, const RunOptions& o) {
  Transcript::Get().Note(TranscriptKind::Run, "seed ", o.seed, ", platform ",
                         PlatformName(ServiceOutcomes::Get().platform), ", screen ", o.screenWidth,
                         "x", o.screenHeight);
  bool loaded;
  if (o.scene.empty()) {
    loaded = world.LoadSceneNow(scenes::kFirstScene);
  } else {
    world.Build([&] { scenes::BuildKeptObjects(world); });
    loaded = world.LoadSceneNow(o.scene);
  }
  // Before the first frame, so an arena's director reads them when it starts.
  scenes::SetMatchRecord(o.player, o.opponent, o.difficulty);
  if (o.session) scenes::SetTrainingRecord(*o.session);
  if (scenes::IsFightScene(o.scene)) scenes::NamePlayerOfSceneAlone();
  return loaded;
}

// Why the frames stopped, as the stop line says it: the hooks' reason, the scene waited for, or
// the time limit.
std::string StopReason(const RunOptions& o, const std::optional<std::string>& stopped,
                       bool sceneReached) {
  if (stopped) return *stopped;
  if (sceneReached) return "reached scene " + o.untilScene;
  return "reached time " + Fixed(o.untilTime, 3) + " s";
}

// Frames until the run's end: the time limit, --after seconds past the scene waited for, or the
// hooks' reason; then the stop line. 1 when the scene waited for was not reached or a screenshot
// failed, else 0.
int PlayFrames(World& world, const RunOptions& o, RunHooks* hooks, std::ostream& err) {
  int status = 0;
  double stopAt = -1;
  std::optional<std::string> stopped;
  ScreenshotTaker shots(o.screenshots.shots);
  while (world.time.realTime + 1e-9 < o.untilTime) {
    if (hooks) hooks->BeforeFrame(world);
    world.Frame();
    if (hooks && (stopped = hooks->AfterFrame(world))) break;
    if (!shots.AfterFrame(world, o.screenshots.width, o.screenshots.height, err)) status = 1;
    if (stopAt < 0 && !o.untilScene.empty() && world.sceneName() == o.untilScene)
      stopAt = world.time.realTime + o.after;
    if (stopAt >= 0 && world.time.realTime + 1e-9 >= stopAt) break;
  }
  Transcript::Get().Note(TranscriptKind::Stop, StopReason(o, stopped, stopAt >= 0), " after ",
                         world.time.frameCount, " frames, scene ", world.sceneName());
  if (!o.untilScene.empty() && stopAt < 0) {
    err << "krl: --until scene=" << o.untilScene << ": not reached in " << Fixed(o.untilTime, 3)
        << " s of real time (--max-time SECONDS waits longer)\n";
    status = 1;
  }
  if (!shots.Finish(world.time.realTime, err)) status = 1;
  return status;
}

// The world of the run, from its first scene to its last frame.
int PlayWorld(const RunOptions& o, InputScript script, RunHooks* hooks, std::ostream& err) {
  int status = 0;
  auto owned = std::make_unique<World>();
  World& world = *owned;
  ConnectInput(world, std::move(script), hooks);
  if (!LoadFirstScene(world, o)) {
    err << "krl: the first scene could not be loaded\n";
    status = 1;
  } else {
    status = PlayFrames(world, o, hooks, err);
  }
  if (hooks && hooks->Finish(world)) status = 1;
  InputSystem::Get().SetSource(nullptr);
  // A process about to end hands the world's memory back at once; destroying each object first
  // would change nothing anyone could see.
  if (o.leaveWorldToExit) (void)owned.release();
  return status;
}

}  // namespace

int Run(const RunOptions& o, std::ostream& out, std::ostream& err) {
  return Run(o, out, err, nullptr);
}

// Everything outside the game is settled before the first frame: the options, the script, the
// data folder, the window, the transcript file, in that order, each refusing the run (status 2)
// before the next is touched.
int Run(const RunOptions& o, std::ostream& out, std::ostream& err, RunHooks* hooks) {
  scenes::RegisterAll();
  if (auto bad = CheckRunOptions(o, err)) return *bad;
  InputScript script;
  if (!ReadScript(o.script, script, err)) return 2;
  DataFolderLock lock;  // held until the run is over
  if (!TakeDataFolder(o.dataDir, lock, err)) return 2;
  if (hooks) {
    if (auto why = hooks->Start()) {
      err << "krl: " << *why << "\n";
      return 2;
    }
  }
  std::unique_ptr<std::ofstream> json;
  if (!OpenTranscriptFile(o.transcriptFile, json, err)) return 2;

  SetUpRunState(o);
  TranscriptOutputs outputs(o, out, json.get(), err);
  const int status = PlayWorld(o, std::move(script), hooks, err);
  return outputs.failed() ? 1 : status;
}

int Main(int argc, const char* const* argv, PlayFunction play, const char* playProgram) {
  // Past a file-size limit (ulimit -f) a write then fails with EFBIG, which every writer reports
  // and survives, instead of the signal ending the run in the middle of a save.
  std::signal(SIGXFSZ, SIG_IGN);
  RunOptions o;
  if (auto s = ParseCommandLine(argc, argv, o, std::cout, std::cerr)) return *s;
  if (o.play) {
    if (play) return play(o, std::cout, std::cerr);
    if (playProgram) return HandOver(playProgram, argc, argv);
    std::cerr << "krl: " << kNoDisplay << "\n";
    return 2;
  }
  o.leaveWorldToExit = true;
  return Run(o, std::cout, std::cerr);
}

}  // namespace krl::app

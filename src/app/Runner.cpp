#include "app/Runner.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/TapLocator.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/store/DataFolder.h"
#include "platform/text/DateFormat.h"
#include "scenes/ArenaScene.h"
#include "scenes/Scenes.h"

namespace krl::app {

namespace {

constexpr const char* kScriptHelp = R"(Input scripts (--script FILE): one action a line, "<real seconds> <action> <arguments>";
'#' starts a comment. NAME is a key-code name ("Return", "K", "JoystickButton0") or a binding
("select", "back", "reverse", "pause"); X Y are pixels from the bottom-left of the screen;
OBJECT is the name of a button's collider.
  press NAME | release NAME | hold NAME SECONDS | tap NAME | tap OBJECT
  axis Horizontal|Vertical VALUE           (-1..1, stays until set again)
  touch FINGER began|moved|stationary|ended|canceled X Y  (or OBJECT instead of X Y)
  mouse move X Y | mouse press|release|tap N | mouse click X Y | click OBJECT
  type TEXT | keyboard done | keyboard cancel
A bad line stops the run before it starts (exit status 2).)";

// A readable line stays one line: line breaks inside a text are shown as "\n".
std::string OneLine(const std::string& text) {
  if (text.find_first_of("\r\n") == std::string::npos) return text;
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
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

std::optional<text::DateTimeFields> ParseDate(const std::string& s) {
  text::DateTimeFields f;
  char extra = 0;
  if (std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d%c", &f.year, &f.month, &f.day, &f.hour, &f.minute,
                  &f.second, &extra) != 6)
    return std::nullopt;
  if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31 ||
      f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59)
    return std::nullopt;
  return f;
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, const char* const* argv, RunOptions& o,
                                    std::ostream& out, std::ostream& err) {
  scenes::RegisterAll();
  CLI::App app{"krl: the robot fighting game, headless", "krl"};
  app.require_subcommand(1);
  CLI::App* run = app.add_subcommand("run", "Run the game from the start-up portal (or --scene)");
  std::string until;
  std::string sceneList;
  for (auto& n : SceneRegistry::Names()) sceneList += (sceneList.empty() ? "" : ", ") + n;
  run->add_option("--scene", o.scene, "Start in this scene, with the objects the start-up keeps (" +
                                          sceneList + ")");
  run->add_option("--script", o.script, "Timed input script (format below)");
  run->add_option("--until", until,
                  "Stop at scene=NAME (once it has loaded) or time=SECONDS of real time "
                  "(default time=60; with scene=, time= still caps the run)");
  run->add_option("--after", o.after, "Seconds of real time to keep running after scene=NAME");
  run->add_option("--seed", o.seed, "Seed of the random generator (default 1)");
  run->add_option("--data-dir", o.dataDir,
                  "Persistent data folder (default $XDG_DATA_HOME/krl or ~/.local/share/krl)");
  run->add_option("--platform", o.platform, "android or desktop (default desktop)")
      ->check(CLI::IsMember({"android", "desktop"}));
  std::string serviceHelp = "Service outcome KEY=VALUE (repeatable):";
  for (const auto& h : ServiceOptionList())
    serviceHelp += std::string("\n      ") + h.key + "=" + h.values + "  " + h.meaning;
  run->add_option("--service", o.services, serviceHelp);
  run->add_option("--transcript", o.transcriptFile, "Also write the transcript as JSON lines");
  run->add_option("--screen-width", o.screenWidth, "Screen width in pixels (default 1920)")
      ->check(CLI::PositiveNumber);
  run->add_option("--screen-height", o.screenHeight, "Screen height in pixels (default 1080)")
      ->check(CLI::PositiveNumber);
  run->add_option("--memory", o.memoryMB, "Device memory in megabytes (default 4096)")
      ->check(CLI::PositiveNumber);
  run->add_option("--date", o.date,
                  "The device clock stands at \"YYYY-MM-DD HH:MM:SS\" (save descriptions, daily "
                  "resets); default the real clock");
  run->add_flag("--quiet", o.quiet, "Print no readable transcript");
  run->add_option("--player", o.player, "Robot key of the player's robot in the next match");
  run->add_option("--opponent", o.opponent, "Robot key of the opponent's robot");
  run->add_option("--difficulty", o.difficulty, "Difficulty of the next match: Easy, Normal, Hard");
  run->footer(kScriptHelp);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "krl: " << e.what() << "\n";
    return 2;
  }
  if (!until.empty()) {
    std::string why;
    if (!ParseUntil(until, o, why)) {
      err << "krl: --until " << until << ": " << why << "\n";
      return 2;
    }
  }
  if (!o.scene.empty() && !SceneRegistry::Find(o.scene)) {
    err << "krl: --scene " << o.scene << ": no such scene (" << sceneList << ")\n";
    return 2;
  }
  if (!o.untilScene.empty() && !SceneRegistry::Find(o.untilScene)) {
    err << "krl: --until scene=" << o.untilScene << ": no such scene (" << sceneList << ")\n";
    return 2;
  }
  if (!o.date.empty() && !ParseDate(o.date)) {
    err << "krl: --date " << o.date << ": expected \"YYYY-MM-DD HH:MM:SS\"\n";
    return 2;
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

int Run(const RunOptions& o, std::ostream& out, std::ostream& err) {
  scenes::RegisterAll();

  // Everything outside the game is settled before the first frame.
  ScriptParseOptions parseOptions;
  parseOptions.isBindingName = scenes::IsBindingName;
  InputScript script;
  if (!o.script.empty()) {
    ScriptParseResult parsed = LoadInputScript(o.script, parseOptions);
    if (!parsed.ok()) {
      for (const auto& e : parsed.errors) err << "krl: " << e.message() << "\n";
      return 2;
    }
    script = std::move(parsed.script);
  }
  std::unique_ptr<std::ofstream> json;
  if (!o.transcriptFile.empty()) {
    json = std::make_unique<std::ofstream>(o.transcriptFile, std::ios::binary | std::ios::trunc);
    if (!*json) {
      err << "krl: --transcript " << o.transcriptFile << ": cannot write the file\n";
      return 2;
    }
  }

  text::SetClockOverride(o.date.empty() ? std::nullopt : ParseDate(o.date));
  Random::Seed(o.seed);
  Random::ClearScript();
  if (!o.dataDir.empty()) DataFolder::Set(o.dataDir);
  ServiceOutcomes::Reset();
  ServiceOutcomes::Get().platform = o.platform == "android" ? PlatformKind::Android : PlatformKind::Desktop;
  for (const auto& s : o.services) ParseServiceOption(s);
  Screen::SetSize(o.screenWidth, o.screenHeight);
  scenes::SetDeviceMemory(o.memoryMB);
  MainThreadQueue::Get().Clear();

  Transcript& tr = Transcript::Get();
  tr.Clear();
  tr.SetKeep(false);
  tr.AddListener([&](const TranscriptEntry& e) {
    if (!o.quiet)
      out << "[" << e.frame << " " << Fixed(e.real, 3) << "s " << Fixed(e.game, 3) << "s] " << e.kind
          << ": " << OneLine(e.text) << "\n";
    if (json) {
      nlohmann::json j = {{"frame", e.frame}, {"real", e.real}, {"game", e.game},
                          {"kind", e.kind},   {"text", e.text}};
      *json << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    }
  });

  int status = 0;
  {
    World world;
    InputSystem& input = InputSystem::Get();
    input.Reset();
    auto source = std::make_shared<ScriptedInput>(std::move(script));
    source->SetBindingResolver(scenes::ResolveBinding);
    source->SetObjectLocator([&world](std::string_view name) { return LocateTap(world, name); });
    source->SetProblemHandler([&tr](const std::string& p) { tr.Note("problem", p); });
    source->SetActionListener([&tr](const TimedAction& a) { tr.Note("input", a.source); });
    input.SetSource(source);

    tr.Note("run", "seed " + std::to_string(o.seed) + ", platform " + o.platform + ", screen " +
                       std::to_string(o.screenWidth) + "x" + std::to_string(o.screenHeight));
    bool loaded;
    if (o.scene.empty()) {
      loaded = world.LoadSceneNow(scenes::kFirstScene);
    } else {
      world.Build([&] { scenes::BuildKeptObjects(world); });
      loaded = world.LoadSceneNow(o.scene);
    }
    // Before the first frame, so an arena's director reads them when it starts.
    scenes::SetMatchRecord(o.player, o.opponent, o.difficulty);
    if (!loaded) {
      err << "krl: the first scene could not be loaded\n";
      status = 1;
    } else {
      double stopAt = -1;
      while (world.time.realTime + 1e-9 < o.untilTime) {
        world.Frame();
        if (stopAt < 0 && !o.untilScene.empty() && world.sceneName() == o.untilScene)
          stopAt = world.time.realTime + o.after;
        if (stopAt >= 0 && world.time.realTime + 1e-9 >= stopAt) break;
      }
      std::string why = stopAt >= 0 ? "reached scene " + o.untilScene
                                    : "reached time " + Fixed(o.untilTime, 3) + " s";
      tr.Note("stop", why + " after " + std::to_string(world.time.frameCount) + " frames, scene " +
                          world.sceneName());
      if (!o.untilScene.empty() && stopAt < 0) status = 1;  // the scene was never reached
    }
    input.SetSource(nullptr);
  }
  tr.ClearListeners();
  tr.SetKeep(true);
  if (json) json->flush();
  return status;
}

int Main(int argc, const char* const* argv) {
  RunOptions o;
  if (auto s = ParseCommandLine(argc, argv, o, std::cout, std::cerr)) return *s;
  return Run(o, std::cout, std::cerr);
}

}  // namespace krl::app

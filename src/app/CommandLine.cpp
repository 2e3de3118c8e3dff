// The `krl` command line. CLI11 is a heavy header: it stays in this unit alone.
#include <CLI/CLI.hpp>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "app/Screenshot.h"
#include "core/InputManager.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Screen.h"
#include "platform/services/ServiceOutcomes.h"
#include "scenes/Scenes.h"

namespace krl::app {

namespace {

// Shown as the footer of run's help and, followed by the window's keys, of play's and the
// program's own. As a raw string it reaches the help exactly as laid out here, the quotes and the
// "\b" included.
constexpr const char* kScriptHelp =
    R"(Input scripts (--script FILE): one action a line, "<real seconds> <action> <arguments>";
'#' starts a comment. NAME is a key-code name ("Return", "K", "JoystickButton0") or a binding
("select", "back", "reverse", "pause"); X Y are pixels from the bottom-left of the screen;
OBJECT is the name of a button's collider.
  press NAME | release NAME | hold NAME SECONDS | tap NAME | tap OBJECT
  axis Horizontal|Vertical VALUE           (-1..1, stays until set again)
  touch FINGER began|moved|stationary|ended|canceled X Y  (or OBJECT instead of X Y)
  mouse move X Y | mouse press|release|tap N | mouse click X Y | click OBJECT
  type TEXT | keyboard done | keyboard cancel
  wait "LINE" SECONDS   hold the script until a transcript line begins with LINE ("kind: text",
                        e.g. "knockdown: Rhyno gets up") or SECONDS have passed (a problem);
                        the later actions keep their distance from the wait: one written T s
                        after it is applied T s after the line came
  repeat "LINE" SECONDS ... end   the actions between, pass after pass (a pass lasts from the
                        repeat's time to the end's, a frame (1/30 s) or more), until a line
                        begins with LINE or SECONDS have passed; the actions after the end keep
                        their distance from it
A key pressed by press, hold or tap types as on a keyboard: Backspace deletes the last character
typed (as "type \b"), Return confirms.
A bad line stops the run before it starts (exit status 2).)";

// The window's keys: the keys that give the default bindings' buttons, then those the window
// and the menu take by themselves.
std::string WindowKeysHelp() {
  std::string help =
      "Keys in the window: the bindings start as controller buttons, and without a controller\n"
      "these keys give them (while no binding is the key itself):\n";
  // The lines come from the input manager's own table, so a changed desk key changes the help with
  // it.
  for (const InputManager::DeskKey& k : InputManager::kDeskKeys) {
    const std::string key(KeyCodeName(k.key));
    // Key names are padded to eight columns: "Return" gets 2 spaces. A name of eight letters or
    // more gets one space, which also keeps the unsigned 8 - size from wrapping to a huge count.
    help += "  " + key + std::string(key.size() < 8 ? 8 - key.size() : 1, ' ') +
            std::string(KeyCodeName(k.button)) + "  " + std::string(k.binding) + ": " +
            std::string(k.does) + "\n";
  }
  help +=
      "The main menu also takes Return for select and Tab for back. On the screens that take\n"
      "only touches (the start-up portal's panels, the nickname entry) Tab, Shift+Tab and the\n"
      "arrows move the focus (a white frame) and Return presses the focused button. The arrows\n"
      "and a controller's left stick are the Horizontal and Vertical axes; the mouse's left\n"
      "button is a finger. Settings, Controls rebinds each binding to any key or button.";
  return help;
}

}  // namespace

// Fills o from the arguments in stages: the options are declared, CLI11 parses them, the texts
// that need more than CLI11's own conversion are turned into values, and CheckRunOptions judges
// the result as a whole. The value returned is the exit status to stop with: 0 after help was
// printed to out, 2 after a message to err. An empty optional means nothing was refused. After a
// refusal o may be partly filled.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, RunOptions& o,
                                    std::ostream& out, std::ostream& err) {
  // Comes before the options are declared, because the help of --scene lists the registered names,
  // and CheckRunOptions looks scenes up in the same registry.
  scenes::RegisterAll();
  CLI::App app{"krl: the robot fighting game, headless or in a window", "krl"};
  // Exactly one command is accepted, which is what lets the code below treat "not play" as run.
  app.require_subcommand(1);
  CLI::App* run = app.add_subcommand("run", "Run the game from the start-up portal (or --scene)");
  CLI::App* play = app.add_subcommand(
      "play", "Play the game in a window, in real time, from the start-up portal (or --scene)");
  // CLI11 keeps references to the variables bound to options and writes them during the parse, so
  // these locals must outlive it. A text still empty afterwards means the option was not given.
  std::string until;
  run->add_option("--until", until,
                  "Stop at scene=NAME (once it has loaded) or time=SECONDS of real time "
                  "(default time=60)");
  std::string window;
  play->add_option("--window", window,
                   "Window size in pixels, each side 1 to " + std::to_string(kMaxWindowSide) +
                       " (" + std::string(kWindowSideWhy) + "; default 1280x720)")
      ->type_name("WxH");
  std::vector<std::pair<std::string, std::string>> windowShots;
  play->add_option("--screenshot", windowShots,
                   "Write what the window shows at SECONDS of real time to FILE as a PNG "
                   "(repeatable)")
      ->type_name("SECONDS FILE");
  std::string seed;
  // The options both ways of running take, meaning the same.
  for (CLI::App* cmd : {run, play}) {
    // Both commands bind the same field. They cannot overwrite each other, since one command at
    // most is parsed.
    cmd->add_option(
        "--scene", o.scene,
        "Start in this scene, with the objects the start-up keeps (" + SceneList() + ")");
    cmd->add_option("--script", o.script, "Timed input script (its format below)");
    cmd->add_option("--seed", seed, "Seed of the random generator, 0 to 2^64-1 (default 1)")
        ->type_name("UINT");
    cmd->add_option("--data-dir", o.dataDir,
                    "Persistent data folder (default $XDG_DATA_HOME/krl or ~/.local/share/krl)");
    cmd->add_option("--platform", o.platform, "android or desktop (default desktop)")
        ->check(CLI::IsMember({"android", "desktop"}));
    std::string serviceHelp = "Service outcome KEY=VALUE (repeatable):";
    for (const auto& h : ServiceOptionList())
      serviceHelp += std::string("\n      ") + h.key + "=" + h.values + "  " + h.meaning;
    // Kept as KEY=VALUE texts here; CheckRunOptions puts each through ParseServiceOption and
    // refuses a bad one.
    cmd->add_option("--service", o.services, serviceHelp);
    cmd->add_option("--transcript", o.transcriptFile, "Also write the transcript as JSON lines");
    cmd->add_option("--date", o.date,
                    "The device clock stands at \"YYYY-MM-DD HH:MM:SS\" (save descriptions, daily "
                    "resets); default the real clock");
    cmd->add_flag("--quiet", o.quiet, "Print no readable transcript");
    cmd->add_option("--player", o.player,
                    "Robot key of the player's robot in the next match (" + RobotKeyList() + ")");
    cmd->add_option("--opponent", o.opponent,
                    "Robot key of the opponent's robot (" + RobotKeyList() + ")");
    cmd->add_option("--difficulty", o.difficulty,
                    "Difficulty of the next match: Easy, Normal, Hard");
  }
  // The numeric options are read as texts and then as numbers, so that any value out of what an
  // option takes (too large for its type too) gets that option's own message.
  std::map<std::string_view, std::string> numberTexts;
  for (const NumericOption& n : NumericOptions()) {
    for (CLI::App* cmd : {run, play}) {
      const bool isPlay = cmd == play;
      // The table says which command takes an option: --after is for run alone, --skip-to for play
      // alone, --max-time for both.
      if (!(isPlay ? n.play : n.run)) continue;
      // CLI11 holds a reference to the mapped text. Inserting into a std::map leaves its other
      // entries where they are, so the earlier references stay valid; elements of a growing vector
      // could move.
      cmd->add_option(std::string(n.name), numberTexts[n.name],
                      isPlay && !n.playHelp.empty() ? n.playHelp : n.help)
          ->type_name(std::string(n.typeName));
    }
  }
  std::vector<std::pair<std::string, std::string>> shots;
  std::string shotSize;
  run->add_option("--screenshot", shots,
                  "Write a PNG of what the cameras show to FILE after the first frame at or past "
                  "SECONDS of real time (repeatable)")
      ->type_name("SECONDS FILE");
  run->add_option("--screenshot-size", shotSize,
                  "Size of the screenshots in pixels, each side 1 to " +
                      std::to_string(Screen::kMaxSide) + " (" + std::string(kShotSideWhy) +
                      "; default 1280x720)")
      ->type_name("WxH");
  // Each help ends in what its options point to: the script format, and the window's keys.
  const std::string playFooter = std::string(kScriptHelp) + "\n\n" + WindowKeysHelp();
  run->footer(kScriptHelp);
  play->footer(playFooter);
  app.footer(playFooter);
  // The command comes first: any other first word would only get "A subcommand is required".
  // The word is named, and so are the commands there are.
  const std::string first = argc > 1 ? argv[1] : "";
  const bool help = first == "-h" || first == "--help";
  if (!help && first != run->get_name() && first != play->get_name()) {
    // With no argument a command is asked for; "--seed" as the first word is told that the command
    // comes first; "fight" is quoted as not a command.
    err << "krl: "
        << (argc < 2                   ? std::string("a command is required")
            : first.rfind('-', 0) == 0 ? first + ": the command comes before its options"
                                       : "\"" + first + "\" is not a command")
        << "; the commands are " << run->get_name() << " and " << play->get_name()
        << " (krl --help says more)\n";
    return 2;
  }
  // The help exceptions derive from ParseError in CLI11, so their handlers must stand before the
  // general one. Otherwise a request for help would be reported as an error with status 2.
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
  // An empty value is a slip (an unset shell variable, a stray pair of quotes): taken as the
  // default, it would run something else than was asked for.
  for (CLI::App* cmd : {run, play}) {
    if (!cmd->parsed()) continue;
    for (const CLI::Option* opt : cmd->get_options()) {
      if (opt->count() == 0 || opt->get_type_size() == 0) continue;  // not given, or a flag
      // The results are the raw texts, so both halves of a pair are looked at: --screenshot 5 ""
      // is refused for its empty file name.
      for (const std::string& value : opt->results()) {
        if (!value.empty()) continue;
        err << "krl: " << opt->get_name() << ": expected a value, not an empty text\n";
        return 2;
      }
    }
  }
  // Each numeric option given, as the number it takes.
  CLI::App* const given = play->parsed() ? play : run;
  for (const NumericOption& n : NumericOptions()) {
    // The lookup gives null, not an exception, for an option this command does not declare, such
    // as --skip-to under run.
    const CLI::Option* option = given->get_option_no_throw(std::string(n.name));
    if (!option || option->count() == 0) continue;  // not given, or not this command's
    const std::string& text = numberTexts[n.name];
    double v = 0;
    // RefusedNumber writes v only when it accepts the text. "--session 37" is refused by the
    // range, and "--screen-width 1e3" because a whole number must be read to its last character.
    if (auto why = RefusedNumber(n, text, v)) {
      err << "krl: " << n.name << " " << text << ": " << *why << "\n";
      return 2;
    }
    // The accepted range has already bounded v, so the casts to int inside the store functions
    // cannot overflow.
    n.store(o, v);
  }
  if (!seed.empty()) {
    // Parsed as unsigned from a text that must start with a digit, so "-1" is refused instead of
    // wrapping to the largest seed.
    std::optional<unsigned long long> s = ParseSeed(seed);
    if (!s) {
      err << "krl: --seed " << seed << ": expected a whole number from 0 to "
          << std::numeric_limits<unsigned long long>::max() << "\n";
      return 2;
    }
    o.seed = *s;
  }
  if (auto why = ParseScreenshotOptions(shots, shotSize, o.screenshots)) {
    err << "krl: " << *why << "\n";
    return 2;
  }
  if (!until.empty()) {
    std::string why;
    // Runs after the numeric options: time=SECONDS writes the same untilTime as --max-time and
    // replaces it, while scene=NAME leaves that time standing as the cap.
    if (!ParseUntil(until, o, why)) {
      err << "krl: --until " << until << ": " << why << "\n";
      return 2;
    }
  }
  // Given, even as 0, --after asks for a scene to wait for.
  if (run->count("--after") > 0 && o.untilScene.empty()) {
    // CheckRunOptions tests o.after != 0 and so cannot tell a given 0 from the default; the count
    // can.
    err << "krl: --after " << numberTexts["--after"] << ": " << kAfterNeeds << "\n";
    return 2;
  }
  if (play->parsed()) {
    // Set before CheckRunOptions, which checks the window's size, its screenshots and --skip-to
    // only for a play.
    o.play = true;
    // The table's range check refuses an infinite time, but --max-time reports no held value for a
    // play with this one, so it passes.
    if (play->count("--max-time") == 0) o.untilTime = std::numeric_limits<double>::infinity();
    if (!window.empty()) {
      // Judges the form alone: "1280" fails here, while "0x720" is read as a size and refused by
      // the range check in CheckRunOptions.
      std::optional<std::pair<int, int>> size = ParseWindowSize(window);
      if (!size) {
        err << "krl: --window " << window << ": " << ExpectedWindowSize() << "\n";
        return 2;
      }
      o.windowWidth = size->first;
      o.windowHeight = size->second;
    }
    if (auto why = ParseScreenshots(windowShots, o.windowShots)) {
      err << "krl: " << *why << "\n";
      return 2;
    }
  } else if (run->count("--max-time") > 0 && o.untilScene.empty() && !until.empty()) {
    // With --until time=30 --max-time 10 the end is already 30 and the 10 is lost, so the pair is
    // refused. --max-time alone is accepted.
    err << "krl: --max-time caps a run that waits for a scene (--until scene=NAME); with "
           "--until time=SECONDS, give the time alone\n";
    return 2;
  }
  // Comes last because its checks compare options with one another, such as output files against
  // the script and the data folder, and need the final values.
  return CheckRunOptions(o, err);
}

}  // namespace krl::app

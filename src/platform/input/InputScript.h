#pragma once
// Input scripts: timed input for tests and `krl run --script FILE`.
//
// One action a line:   <real seconds> <action> <arguments>
//
// Blank lines, and lines whose first non-blank character is '#', are skipped. On every line, a
// word that starts with '#' begins a comment that runs to the end of the line.
// Words are separated by spaces or tabs. A time is seconds of real time since the start of the run
// (a plain decimal number >= 0: 0, 1.5, .25, 2e1), and times never go backwards from one action
// line to the next. An action is applied at the start of the first frame whose real time has
// reached its time (to within a microsecond, so 1.0 is reached by the 30th frame at 30 per second).
//
// NAME is a key-code name ("Return", "K", "JoystickButton0"; exact, letter case counts) or a
// binding name ("select"); a binding is turned into its key when the action is applied, so a
// rebinding during the run is followed. X and Y are pixels from the bottom-left corner of the
// screen. OBJECT is the name of a collider; its screen point is looked up when the action is
// applied.
//
//   press NAME               press the key and keep it held
//   release NAME             let it go
//   hold NAME SECONDS        press it now and let it go SECONDS of real time later
//   tap NAME                 press it for one frame. A name that is neither a key nor a binding
//                            is a collider: a touch at its screen point, began in one frame and
//                            ended in the next, with the lowest free finger id
//   axis AXIS VALUE          set the controller stick: AXIS "Horizontal" or "Vertical", VALUE in
//                            [-1, 1]; it stays until set again (0 is at rest)
//   touch FINGER PHASE X Y   finger 0..31; PHASE began, moved, stationary, ended or canceled
//   touch FINGER PHASE OBJECT  the same at the screen point of a collider
//   mouse move X Y           move the pointer
//   mouse press N            mouse button N (0..6) down; also mouse release N, mouse tap N
//   mouse click X Y          move the pointer there and tap button 0
//   click OBJECT             a mouse click at the screen point of a collider
//   type TEXT                type the rest of the line up to its comment, trailing blanks
//                            dropped. Escapes: \b backspace, \n line feed, \r return, \t tab,
//                            \s space, \# a '#' (one that starts a word), \\ backslash.
//                            The characters go to the open on-screen keyboard when one is active,
//                            otherwise into the frame's typed string; typing presses no keys
//   keyboard done            the player finishes the on-screen keyboard
//   keyboard cancel          the player dismisses it
//   wait "LINE" SECONDS      hold the script until the transcript writes a line that begins
//                            with LINE ("kind: text", e.g. "knockdown: Rhyno gets up"), or until
//                            SECONDS of real time have passed; escapes in LINE: \" and \\.
//                            Only lines written from the wait's own start count. Every action
//                            after it moves by as much as the script waited: an action written
//                            T seconds after the wait's time is applied T seconds after the
//                            line came (or the time ran out, which is reported as a problem).
//                            Holds already running are let go on time.
//   repeat "LINE" SECONDS    the actions up to the next `end` are played over and over, each pass
//   ...                      as long as from the repeat's time to the end's, until a transcript
//   end                      line begins with LINE (as for wait) or SECONDS have passed; then the
//                            script goes on after the `end`, an action written T seconds after it
//                            applied T seconds after the line came. A pass cut short by the line
//                            is not finished. A pass lasts a frame (1/30 s) or more. No repeat
//                            or wait inside a repeat.
//
// For example:
//   1.5 press select
//   2.0 axis Horizontal 1
//   2.5 touch 0 began 540 1200
//   3.0 tap SignInButton
//   4.0 type Robo
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/input/Screen.h"
#include "platform/input/Touch.h"

namespace krl {

// A key named in a script: `key` is set when the name is a key-code name; otherwise the name is
// a binding (or, for a tap, possibly a collider).
struct ScriptKey {
  std::string name;
  std::optional<KeyCode> key;
  bool operator==(const ScriptKey&) const = default;
};

struct PressAction {
  ScriptKey target;
  bool operator==(const PressAction&) const = default;
};
struct ReleaseAction {
  ScriptKey target;
  bool operator==(const ReleaseAction&) const = default;
};
struct HoldAction {
  ScriptKey target;
  double seconds = 0;
  bool operator==(const HoldAction&) const = default;
};
struct TapAction {
  ScriptKey target;
  bool operator==(const TapAction&) const = default;
};
struct AxisAction {
  std::string axis;
  float value = 0;
  bool operator==(const AxisAction&) const = default;
};
struct TouchAction {
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  std::optional<ScreenPoint> at;  // or, when empty, the screen point of `object`
  std::string object;
  bool operator==(const TouchAction&) const = default;
};
struct MouseMoveAction {
  ScreenPoint at;
  bool operator==(const MouseMoveAction&) const = default;
};
struct MouseButtonAction {
  enum class Kind { Press, Release, Tap };
  Kind kind = Kind::Press;
  int button = 0;
  bool operator==(const MouseButtonAction&) const = default;
};
struct ClickAction {
  std::optional<ScreenPoint> at;  // or, when empty, the screen point of `object`
  std::string object;
  bool operator==(const ClickAction&) const = default;
};
struct TypeAction {
  std::string text;  // escapes already decoded
  bool operator==(const TypeAction&) const = default;
};
struct KeyboardAction {
  bool done = true;  // false: cancel
  bool operator==(const KeyboardAction&) const = default;
};
struct WaitAction {
  std::string line;    // the start of the transcript line waited for, "kind: text"
  double seconds = 0;  // the longest wait
  bool operator==(const WaitAction&) const = default;
};
struct RepeatAction {
  std::string line;    // the line that ends the repeating
  double seconds = 0;  // the longest it repeats
  bool operator==(const RepeatAction&) const = default;
};
struct EndAction {
  bool operator==(const EndAction&) const = default;
};

using InputAction = std::variant<PressAction, ReleaseAction, HoldAction, TapAction, AxisAction,
                                 TouchAction, MouseMoveAction, MouseButtonAction, ClickAction,
                                 TypeAction, KeyboardAction, WaitAction, RepeatAction, EndAction>;

struct TimedAction {
  double realTime = 0;
  InputAction action;
  int line = 0;        // 1-based line of the script
  std::string source;  // the line's text without the time, for messages and the transcript
};

struct InputScript {
  std::string file;  // the name messages give
  std::vector<TimedAction> actions;
};

struct ScriptError {
  std::string file;
  int line = 0;  // 0: the file itself (it could not be read)
  std::string reason;
  // "FILE:LINE: REASON" (or "FILE: REASON" for line 0).
  std::string message() const;
};

struct ScriptParseOptions {
  // When set, a name in press, release and hold that is not a key-code name must satisfy it.
  // (A tap's name may also be a collider, which only the running scene knows.)
  std::function<bool(std::string_view)> isBindingName;
};

struct ScriptParseResult {
  // Bad lines kept with their reasons; the rest are only counted, so that a file of another
  // kind gives a screenful, not a line per line of it.
  static constexpr std::size_t kErrorsKept = 20;
  InputScript script;               // the good lines
  std::vector<ScriptError> errors;  // one for each of the first kErrorsKept bad lines, in order
  int moreErrors = 0;               // bad lines after those
  bool ok() const { return errors.empty(); }
};

ScriptParseResult ParseInputScript(std::string_view text, std::string_view fileName,
                                   const ScriptParseOptions& options = {});
// The shortest pass of a repeat: one frame at the game's 30 frames a second. Times within
// kScriptTimeTolerance of each other count as the same.
inline constexpr double kShortestRepeatPass = 1.0 / 30;
inline constexpr double kScriptTimeTolerance = 1e-6;

// A script is text written by hand or by a tool; anything larger is refused unread, so an endless
// or huge stream cannot exhaust the memory. A million actions fit in a fraction of it.
inline constexpr std::size_t kMaxInputScriptBytes = std::size_t{32} << 20;

// Reads and parses a file; an unreadable file, and one over kMaxInputScriptBytes, is one error
// with line 0.
ScriptParseResult LoadInputScript(const std::string& path, const ScriptParseOptions& options = {});

}  // namespace krl

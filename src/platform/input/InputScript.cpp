/*
 * Turns the text of an input script, one timed action a line, into a list of actions and a capped
 * list of errors with their line numbers. LoadInputScript reads a file up to a size cap and hands
 * its text to ParseInputScript, which cuts off the time and the verb of a line and lets LineParser
 * build the action from the rest. LineParser knows one line at a time; the rules that span lines
 * (times in order, repeat and end in pairs) are kept by ParseInputScript in its local variables. A
 * bad line is reported and skipped, so a result can hold both actions and errors, and callers must
 * look at the errors before playing it.
 */
#include "platform/input/InputScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/input/InputSystem.h"

namespace krl {
namespace {

// A '\r' is not a blank here: ParseInputScript takes it off the line's end before words are split.
constexpr std::string_view kBlanks = " \t";

// A word as messages show it: quoted, unprintable bytes escaped, long words cut.
std::string Quote(std::string_view word) {
  // Counts bytes of the word before escaping, so 40 unprintable bytes still show as 160
  // characters.
  constexpr std::size_t kMaxShown = 40;
  std::string out = "'";
  for (std::size_t i = 0; i < word.size() && i < kMaxShown; ++i) {
    // Where char is signed, a byte such as 0xC3 would be negative and c >> 4 would index before
    // kHex. As unsigned it gives \xc3.
    unsigned char c = static_cast<unsigned char>(word[i]);
    if (c < 0x20 || c >= 0x7F) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (word.size() > kMaxShown) out += "...";
  out += "'";
  return out;
}

// The result points into the text of s and must not outlive it. Text of blanks alone gives an
// empty view.
std::string_view Trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(kBlanks);
  return s.substr(b, e - b + 1);
}

// The words of s up to a word starting with '#'.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (true) {
    i = s.find_first_not_of(kBlanks, i);
    if (i == std::string_view::npos) break;
    std::size_t e = s.find_first_of(kBlanks, i);
    if (e == std::string_view::npos) e = s.size();
    std::string_view w = s.substr(i, e - i);
    // Only a '#' at the front of a word ends the list: "Door#2 #x" gives the one word "Door#2".
    if (w.front() == '#') break;
    words.push_back(w);
    i = e;
  }
  return words;
}

// The whole word must be a number, so "1.5s" is refused, and so is a leading '+', which from_chars
// does not take. "1e3" is 1000. from_chars also reads "inf" and "nan", hence the isfinite test;
// the range checks of the callers rely on it. The locale plays no part.
std::optional<double> ParseNumber(std::string_view w) {
  double v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v, std::chars_format::general);
  if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Decimal and whole-word, so "1.0" and numbers too large for an int are refused. A minus sign is
// accepted, which is why callers check the lower bound too.
std::optional<int> ParseInt(std::string_view w) {
  int v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || end != w.data() + w.size()) return std::nullopt;
  return v;
}

std::optional<float> ParseCoordinate(std::string_view w) {
  std::optional<double> v = ParseNumber(w);
  // The range is checked while the value is still a double, because converting one beyond float's
  // range is undefined: 1e39 is refused here, not cast.
  if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*v);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only, whatever the locale.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The result of parsing one line: an action, or the reason it is bad.
struct LineResult {
  // Empty means the line is bad, and only then does reason count.
  std::optional<InputAction> action;
  std::string reason;
};

LineResult Bad(std::string reason) { return {std::nullopt, std::move(reason)}; }
LineResult Good(InputAction action) { return {std::move(action), {}}; }

class LineParser {
 public:
  explicit LineParser(const ScriptParseOptions& options) : options_(options) {}

  // type, wait and repeat get the raw rest of the line: split into words, their text would lose
  // its runs of blanks and be cut at a '#' that belongs to it. The other verbs work on words,
  // which also drops a trailing comment.
  LineResult Parse(std::string_view verb, std::string_view rest) {
    if (verb == "type") return Type(rest);
    if (verb == "wait" || verb == "repeat") return Wait(verb, rest);
    if (verb == "end") {
      if (!Words(rest).empty()) return Bad("expected: end");
      return Good(EndAction{});
    }
    std::vector<std::string_view> args = Words(rest);
    if (verb == "press" || verb == "release" || verb == "tap") return KeyAction(verb, args);
    if (verb == "hold") return Hold(args);
    if (verb == "axis") return Axis(args);
    if (verb == "touch") return TouchLine(args);
    if (verb == "mouse") return Mouse(args);
    if (verb == "click") return Click(args);
    if (verb == "keyboard") return Keyboard(args);
    return Bad("unknown action " + Quote(verb) +
               " (press, release, hold, tap, axis, touch, mouse, click, type, keyboard, wait, "
               "repeat or end)");
  }

 private:
  // A key or binding name; a tap also takes a collider name.
  std::optional<ScriptKey> Key(std::string_view verb, std::string_view name, std::string& reason) {
    // Key codes are tried before bindings, so a binding that shares a key's name cannot be reached
    // from a script. The result carries a code for a key and only the name otherwise.
    if (std::optional<KeyCode> k = ParseKeyCode(name)) {
      if (*k == KeyCode::None) {
        reason = "None is not a key to " + std::string(verb);
        return std::nullopt;
      }
      return ScriptKey{std::string(name), k};
    }
    // A tap's name may be an object's, which cannot be checked while parsing, so it is accepted as
    // it stands. The same goes for press, release and hold when the options give no isBindingName.
    if (verb != "tap" && options_.isBindingName && !options_.isBindingName(name)) {
      reason = "unknown key or binding " + Quote(name);
      for (KeyCode c : AllKeyCodes()) {
        // Looks for a key that differs from the word only in case, to offer it in the message.
        if (EqualsIgnoringCase(KeyCodeName(c), name)) {
          reason += " (did you mean '" + std::string(KeyCodeName(c)) + "'?)";
          break;
        }
      }
      return std::nullopt;
    }
    return ScriptKey{std::string(name), std::nullopt};
  }

  LineResult KeyAction(std::string_view verb, const std::vector<std::string_view>& args) {
    if (args.size() != 1) {
      return Bad("expected: " + std::string(verb) +
                 (verb == "tap" ? " KEY, BINDING or OBJECT" : " KEY or BINDING"));
    }
    std::string reason;
    std::optional<ScriptKey> key = Key(verb, args[0], reason);
    if (!key) return Bad(reason);
    if (verb == "press") return Good(PressAction{*key});
    if (verb == "release") return Good(ReleaseAction{*key});
    // Parse sends only press, release and tap here, so what is left is a tap.
    return Good(TapAction{*key});
  }

  LineResult Hold(const std::vector<std::string_view>& args) {
    if (args.size() != 2) return Bad("expected: hold KEY SECONDS");
    std::string reason;
    std::optional<ScriptKey> key = Key("hold", args[0], reason);
    if (!key) return Bad(reason);
    std::optional<double> s = ParseNumber(args[1]);
    if (!s || *s <= 0) return Bad("bad duration " + Quote(args[1]) + ": expected seconds above 0");
    return Good(HoldAction{*key, *s});
  }

  LineResult Axis(const std::vector<std::string_view>& args) {
    if (args.size() != 2) return Bad("expected: axis AXIS VALUE");
    if (!IsInputAxis(args[0])) {
      return Bad("unknown axis " + Quote(args[0]) + " (Horizontal or Vertical)");
    }
    std::optional<double> v = ParseNumber(args[1]);
    // Both ends are allowed. A NaN would slip through these comparisons, but ParseNumber has
    // refused it already.
    if (!v || *v < -1 || *v > 1) {
      return Bad("bad axis value " + Quote(args[1]) + ": expected a number from -1 to 1");
    }
    return Good(AxisAction{std::string(args[0]), static_cast<float>(*v)});
  }

  std::optional<ScreenPoint> Point(std::string_view x, std::string_view y, std::string& reason) {
    std::optional<float> px = ParseCoordinate(x);
    std::optional<float> py = ParseCoordinate(y);
    if (!px || !py) {
      // Names one bad word: x if it is bad, even when y is bad as well, otherwise y.
      reason = "bad coordinate " + Quote(px ? y : x) + ": expected pixels";
      return std::nullopt;
    }
    return ScreenPoint{*px, *py};
  }

  LineResult TouchLine(const std::vector<std::string_view>& args) {
    if (args.size() != 3 && args.size() != 4) {
      return Bad("expected: touch FINGER PHASE X Y, or touch FINGER PHASE OBJECT");
    }
    std::optional<int> finger = ParseInt(args[0]);
    if (!finger || *finger < 0 || *finger >= kMaxFingers) {
      return Bad("bad finger " + Quote(args[0]) + ": expected 0 to " +
                 std::to_string(kMaxFingers - 1));
    }
    std::optional<TouchPhase> phase = ParseTouchPhase(args[1]);
    if (!phase) {
      return Bad("unknown touch phase " + Quote(args[1]) +
                 " (began, moved, stationary, ended or canceled)");
    }
    TouchAction a{*finger, *phase, std::nullopt, {}};
    // The number of words decides the form: "touch 0 began Door" aims at an object, "touch 0 began
    // 100 200" at a point. An object's name therefore cannot hold blanks here.
    if (args.size() == 3) {
      a.object = std::string(args[2]);
      return Good(a);
    }
    std::string reason;
    a.at = Point(args[2], args[3], reason);
    if (!a.at) return Bad(reason);
    return Good(a);
  }

  LineResult Mouse(const std::vector<std::string_view>& args) {
    if (args.empty())
      return Bad("expected: mouse move X Y, mouse press|release|tap N or mouse click X Y");
    std::string_view what = args[0];
    std::string reason;
    if (what == "move" || what == "click") {
      if (args.size() != 3) return Bad("expected: mouse " + std::string(what) + " X Y");
      std::optional<ScreenPoint> at = Point(args[1], args[2], reason);
      if (!at) return Bad(reason);
      if (what == "move") return Good(MouseMoveAction{*at});
      // A click carries either a point or an object name: this form leaves the name empty, and
      // Click leaves the point unset.
      return Good(ClickAction{at, {}});
    }
    static constexpr std::array<std::pair<std::string_view, MouseButtonAction::Kind>, 3> kKinds = {{
        {"press", MouseButtonAction::Kind::Press},
        {"release", MouseButtonAction::Kind::Release},
        {"tap", MouseButtonAction::Kind::Tap},
    }};
    // A word not in the table falls out of the loop to the message below it.
    for (const auto& [word, kind] : kKinds) {
      if (what != word) continue;
      if (args.size() != 2) return Bad("expected: mouse " + std::string(word) + " N");
      std::optional<int> n = ParseInt(args[1]);
      if (!n || *n < 0 || *n >= kMouseButtons) {
        return Bad("bad mouse button " + Quote(args[1]) + ": expected 0 to " +
                   std::to_string(kMouseButtons - 1));
      }
      return Good(MouseButtonAction{kind, *n});
    }
    return Bad("unknown mouse action " + Quote(what) + " (move, press, release, tap or click)");
  }

  LineResult Click(const std::vector<std::string_view>& args) {
    if (args.size() != 1) return Bad("expected: click OBJECT");
    return Good(ClickAction{std::nullopt, std::string(args[0])});
  }

  LineResult Keyboard(const std::vector<std::string_view>& args) {
    if (args.size() == 1 && args[0] == "done") return Good(KeyboardAction{true});
    if (args.size() == 1 && args[0] == "cancel") return Good(KeyboardAction{false});
    return Bad("expected: keyboard done, or keyboard cancel");
  }

  // Shared by wait and repeat, whose lines have the same form and differ in the action built and
  // the wording of errors. For wait "a\"b" 5 the line is a"b and the limit is 5 seconds.
  LineResult Wait(std::string_view verb, std::string_view rest) {
    const std::string kUsage = "expected: " + std::string(verb) + " \"LINE\" SECONDS";
    std::string_view raw = Trim(rest);
    if (raw.empty() || raw.front() != '"') return Bad(kUsage);
    std::string line;
    // Starts after the opening quote and stops on the first unescaped quote; reaching the end of
    // raw instead means the quote was never closed.
    std::size_t i = 1;
    for (; i < raw.size() && raw[i] != '"'; ++i) {
      if (raw[i] == '\\') {
        // The length is tested first, so a backslash at the very end is reported without reading
        // past the text.
        if (i + 1 == raw.size() || (raw[i + 1] != '"' && raw[i + 1] != '\\')) {
          return Bad("unknown escape in the line waited for (\\\" or \\\\)");
        }
        ++i;
      }
      line += raw[i];
    }
    if (i == raw.size()) return Bad("the line waited for has no closing quote");
    if (line.empty()) return Bad("the line waited for is empty");
    if (verb == "repeat") {
      // i is on the closing quote, so i + 1 is at most raw.size() and substr cannot throw; with
      // nothing after the quote there are no words and the usage is shown.
      std::vector<std::string_view> args = Words(raw.substr(i + 1));
      if (args.size() != 1) return Bad(kUsage);
      std::optional<double> s = ParseNumber(args[0]);
      if (!s || *s <= 0)
        return Bad("bad longest repeat " + Quote(args[0]) + ": expected seconds above 0");
      return Good(RepeatAction{std::move(line), *s});
    }
    std::vector<std::string_view> args = Words(raw.substr(i + 1));
    if (args.size() != 1) return Bad(kUsage);
    std::optional<double> s = ParseNumber(args[0]);
    if (!s || *s <= 0)
      return Bad("bad longest wait " + Quote(args[0]) + ": expected seconds above 0");
    return Good(WaitAction{std::move(line), *s});
  }

  // Works in two passes: the comment is cut off while escapes are still written out, then they are
  // decoded. The other way round, a typed '#' could not be told from a comment's. "a#b # note"
  // types "a#b", and "a \# b" types "a # b". Trim drops blanks at both ends, so \s is the way to
  // type one there.
  LineResult Type(std::string_view rest) {
    std::string_view raw = Trim(rest);
    // A comment begins at a word starting with '#', as on every line; \# types one.
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '\\') {
        // Steps over the escaped character, so the '#' of \# is not tested as the start of a
        // comment.
        ++i;
      } else if (raw[i] == '#' && (i == 0 || kBlanks.find(raw[i - 1]) != std::string_view::npos)) {
        raw = Trim(raw.substr(0, i));
        break;
      }
    }
    if (raw.empty()) return Bad("expected: type TEXT");
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '\\') {
        text += raw[i];
        continue;
      }
      if (i + 1 == raw.size()) return Bad("the text ends with a lone backslash (\\\\ types one)");
      char e = raw[++i];
      switch (e) {
        case 'b':
          text += '\b';
          break;
        case 'n':
          text += '\n';
          break;
        case 'r':
          text += '\r';
          break;
        case 't':
          text += '\t';
          break;
        case 's':
          text += ' ';
          break;
        case '\\':
          text += '\\';
          break;
        case '#':
          text += '#';
          break;
        default:
          // i has already moved on to the escape's letter, so i - 1 takes in its backslash too.
          return Bad("unknown escape " + Quote(raw.substr(i - 1, 2)) +
                     " (\\b, \\n, \\r, \\t, \\s, \\# or \\\\)");
      }
    }
    return Good(TypeAction{std::move(text)});
  }

  // A reference, so the options must outlive the parser; ParseInputScript keeps the parser as a
  // local within its own call.
  const ScriptParseOptions& options_;
};

}  // namespace

std::string ScriptError::message() const {
  if (line <= 0) return file + ": " + reason;
  return file + ":" + std::to_string(line) + ": " + reason;
}

ScriptParseResult ParseInputScript(std::string_view text, std::string_view fileName,
                                   const ScriptParseOptions& options) {
  ScriptParseResult result;
  result.script.file = std::string(fileName);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte-order mark

  LineParser parser(options);
  // The time of the last accepted action. A refused line does not move it: after 1, a bad line at
  // 5 and then 2, the 2 is still in order.
  std::optional<double> lastTime;
  int lineNo = 0;
  // The repeat whose `end` has not come yet: its line (0: none) and time.
  int openRepeatLine = 0;
  // Holds a meaningful value only while openRepeatLine is above 0.
  double openRepeatTime = 0;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // A last line without a newline takes all that is left, which ends the loop. Lines are counted
    // before blank and comment lines are skipped, so the numbers match the file.
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++lineNo;
    if (line.ends_with('\r')) line.remove_suffix(1);

    std::string_view body = Trim(line);
    if (body.empty() || body.front() == '#') continue;
    auto fail = [&](std::string reason) {
      // Past the cap errors are only counted, so a file that is no script at all cannot fill the
      // list.
      if (result.errors.size() < ScriptParseResult::kErrorsKept)
        result.errors.push_back({result.script.file, lineNo, std::move(reason)});
      else
        ++result.moreErrors;
    };

    std::size_t e = body.find_first_of(kBlanks);
    std::string_view timeWord = body.substr(0, e);
    std::string_view afterTime = e == std::string_view::npos ? std::string_view{} : body.substr(e);
    std::optional<double> time = ParseNumber(timeWord);
    if (!time) {
      fail("bad time " + Quote(timeWord) + ": expected seconds");
      continue;
    }
    if (*time < 0) {
      fail("time " + std::string(timeWord) + " is negative");
      continue;
    }
    std::string_view source = Trim(afterTime);
    if (source.empty() || source.front() == '#') {
      fail("missing action after the time");
      continue;
    }
    std::size_t ve = source.find_first_of(kBlanks);
    std::string_view verb = source.substr(0, ve);
    std::string_view rest = ve == std::string_view::npos ? std::string_view{} : source.substr(ve);

    LineResult parsed = parser.Parse(verb, rest);
    if (!parsed.action) {
      fail(std::move(parsed.reason));
      continue;
    }
    // Equal times are allowed, and such actions stay in script order. This comes after Parse, so a
    // line with a bad action gets just that one message.
    if (lastTime && *time < *lastTime) {
      std::ostringstream reason;
      reason << "time " << *time << " is before the previous action's time " << *lastTime;
      fail(reason.str());
      continue;
    }
    const bool isRepeat = std::holds_alternative<RepeatAction>(*parsed.action);
    const bool isEnd = std::holds_alternative<EndAction>(*parsed.action);
    // Neither a repeat nor a wait may stand inside a repeat, so one open line and time are state
    // enough and no stack is needed.
    if (openRepeatLine > 0 && (isRepeat || std::holds_alternative<WaitAction>(*parsed.action))) {
      fail("a " + std::string(verb) + " inside the repeat of line " +
           std::to_string(openRepeatLine));
      continue;
    }
    if (isEnd && openRepeatLine == 0) {
      fail("an end with no repeat before it");
      continue;
    }
    // A frame plays every pass that falls due in it: passes shorter than a frame would pile up
    // without end (a pass of a ten-millionth of a second is millions a frame).
    if (isEnd && *time - openRepeatTime < kShortestRepeatPass - kScriptTimeTolerance) {
      fail("an end less than a frame (1/30 s) after its repeat: a pass must last a frame or more");
      openRepeatLine = 0;  // it is the end of that repeat all the same: one fault, one message
      continue;
    }
    if (isRepeat) {
      openRepeatLine = lineNo;
      openRepeatTime = *time;
    }
    if (isEnd) openRepeatLine = 0;
    lastTime = time;
    // The transcript shows the action, not its comment (a wait's quoted line may hold a '#').
    std::size_t from = 0;
    // Moves from to the closing quote, so the search for a comment skips the quoted line: wait "a
    // #1" 5 # note is kept as wait "a #1" 5. The scan needs no bounds check, since Parse has
    // accepted the line: the quote is closed and each backslash in it has a character after it.
    if (verb == "wait" || verb == "repeat") {
      from = source.find('"') + 1;
      while (source[from] != '"') from += source[from] == '\\' ? 2 : 1;
    }
    for (std::size_t c = source.find('#', from); c != std::string_view::npos;
         c = source.find('#', c + 1)) {
      // c is at least 1, as a source that begins with '#' was refused above. The '#' of \# follows
      // a backslash, not a blank, so it stays.
      if (kBlanks.find(source[c - 1]) != std::string_view::npos) {
        source = Trim(source.substr(0, c));
        break;
      }
    }
    // The source is copied into a string because the view points into the caller's text, which may
    // be gone before the script is.
    result.script.actions.push_back(
        {*time, std::move(*parsed.action), lineNo, std::string(source)});
  }
  // Reported at the repeat's own line, so this error can come after ones with higher line numbers.
  if (openRepeatLine > 0) {
    if (result.errors.size() < ScriptParseResult::kErrorsKept)
      result.errors.push_back({result.script.file, openRepeatLine, "a repeat with no end"});
    else
      ++result.moreErrors;
  }
  return result;
}

ScriptParseResult LoadInputScript(const std::string& path, const ScriptParseOptions& options) {
  auto unreadable = [&](std::string reason) {
    ScriptParseResult result;
    result.script.file = path;
    result.errors.push_back({path, 0, std::move(reason)});
    return result;
  };
  std::error_code ec;
  // On some systems a folder opens like a file and fails only when read, so it is tested first.
  // With ec the test does not throw; a path that does not exist gives false and fails at the open
  // below.
  if (std::filesystem::is_directory(path, ec)) return unreadable("is a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return unreadable("cannot read the file");
  // Read in pieces up to one byte past the cap, so an endless stream (/dev/zero, a pipe that
  // never closes its end) stops at the cap instead of filling the memory.
  std::string content;
  constexpr std::size_t kPiece = 1 << 16;
  while (content.size() <= kMaxInputScriptBytes) {
    const std::size_t had = content.size();
    // Grows by a full piece, then shrinks to what was read, so a short last piece leaves no
    // padding zeros. At most one piece beyond the cap is held.
    content.resize(had + kPiece);
    in.read(content.data() + had, static_cast<std::streamsize>(kPiece));
    content.resize(had + static_cast<std::size_t>(in.gcount()));
    if (!in) break;
  }
  // Tests bad() alone: reaching the end of the file also sets the fail state, so testing !in would
  // refuse each file read to its end.
  if (in.bad()) return unreadable("cannot read the file");
  if (content.size() > kMaxInputScriptBytes) {
    return unreadable("is larger than " + std::to_string(kMaxInputScriptBytes >> 20) +
                      " MiB: not an input script");
  }
  // content dies with this call, which is fine because the result owns its strings.
  return ParseInputScript(content, path, options);
}

}  // namespace krl

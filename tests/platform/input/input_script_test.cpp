#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input/InputScript.h"
#include "support/TempFolder.h"

namespace krl {
namespace {

// Takes the word from KeyCodeName, so a match needs both the exact spelling in the script and the
// right key code.
ScriptKey Key(KeyCode k) { return {std::string(KeyCodeName(k)), k}; }
// A word that names no key has no code. A tap on an object such as SignInButton parses to this
// same form, so the parser does not tell bindings and objects apart here.
ScriptKey Binding(const char* name) { return {name, std::nullopt}; }

// Time is compared exactly, so the rows use times that a double holds without rounding, such as
// 0.25 and 1.5.
struct GoodLine {
  const char* line;
  double time;
  InputAction action;
};

TEST(InputScriptTest, EachActionParses) {
  // The type rows fix where a comment starts: a '#' after a space or tab cuts the text and the
  // blanks before it, while the one in "Ro#bo" stays and \# gives a plain '#'. Since blanks at the
  // ends are trimmed, \s is the way to type a space there. Both "mouse click 5 6" and "click
  // TextBoxButton" give a ClickAction, one with a point and the other with a name.
  const GoodLine cases[] = {
      {"1.5 press select", 1.5, PressAction{Binding("select")}},
      {"0 press Return", 0, PressAction{Key(KeyCode::Return)}},
      {".25 release JoystickButton0", 0.25, ReleaseAction{Key(KeyCode::JoystickButton0)}},
      {"2 hold K 0.5", 2, HoldAction{Key(KeyCode::K), 0.5}},
      {"2 tap Joystick3Button19", 2, TapAction{Key(KeyCode::Joystick3Button19)}},
      {"3.0 tap SignInButton", 3, TapAction{Binding("SignInButton")}},
      {"2.0 axis Horizontal 1", 2, AxisAction{"Horizontal", 1}},
      {"2.0 axis Vertical -0.5", 2, AxisAction{"Vertical", -0.5f}},
      {"2.5 touch 0 began 540 1200", 2.5,
       TouchAction{0, TouchPhase::Began, ScreenPoint{540, 1200}, {}}},
      {"2.5 touch 31 canceled -3.5 0", 2.5,
       TouchAction{31, TouchPhase::Canceled, ScreenPoint{-3.5f, 0}, {}}},
      {"2.5 touch 1 moved PunchButton", 2.5,
       TouchAction{1, TouchPhase::Moved, std::nullopt, "PunchButton"}},
      {"1 mouse move 10 20", 1, MouseMoveAction{{10, 20}}},
      {"1 mouse press 0", 1, MouseButtonAction{MouseButtonAction::Kind::Press, 0}},
      {"1 mouse release 6", 1, MouseButtonAction{MouseButtonAction::Kind::Release, 6}},
      {"1 mouse tap 1", 1, MouseButtonAction{MouseButtonAction::Kind::Tap, 1}},
      {"1 mouse click 5 6", 1, ClickAction{ScreenPoint{5, 6}, {}}},
      {"1 click TextBoxButton", 1, ClickAction{std::nullopt, "TextBoxButton"}},
      {"4.0 type Robo", 4, TypeAction{"Robo"}},
      {"4 type Robo Cop # a comment, not typed  ", 4, TypeAction{"Robo Cop"}},
      {"4 type Robo\t# a comment", 4, TypeAction{"Robo"}},
      {"4 type Ro#bo \\# \\#1", 4, TypeAction{"Ro#bo # #1"}},
      {"4 type \\sa\\b\\n\\r\\t\\\\\\s", 4, TypeAction{" a\b\n\r\t\\ "}},
      {"5 keyboard done", 5, KeyboardAction{true}},
      {"5 keyboard cancel", 5, KeyboardAction{false}},
      {"\t 6\tpress\t\tselect   # trailing comment", 6, PressAction{Binding("select")}},
      {"1e1 press A", 10, PressAction{Key(KeyCode::A)}},
      {"3 wait \"knockdown: Rhyno gets up\" 30", 3, WaitAction{"knockdown: Rhyno gets up", 30}},
      {"3 wait \"text: a \\\"#1\\\" \\\\ b\" 2.5 # a comment", 3,
       WaitAction{"text: a \"#1\" \\ b", 2.5}},
  };
  for (const GoodLine& c : cases) {
    ScriptParseResult r = ParseInputScript(c.line, "t.krs");
    // The text after << is built only when the check fails, so front() is not called on the empty
    // error list of a good line.
    ASSERT_TRUE(r.ok()) << c.line << ": " << r.errors.front().message();
    ASSERT_EQ(r.script.actions.size(), 1u) << c.line;
    EXPECT_EQ(r.script.actions[0].realTime, c.time) << c.line;
    EXPECT_EQ(r.script.actions[0].action, c.action) << c.line;
    EXPECT_EQ(r.script.actions[0].line, 1);
  }
}

TEST(InputScriptTest, CommentsBlankLinesLineEndsAndTheByteOrderMarkAreSkipped) {
  // The three bytes of the mark stand right before the '#'. Left in place, they would make the
  // first line start with something other than a comment sign. Both kinds of line end are mixed on
  // purpose.
  std::string text =
      "\xEF\xBB\xBF# a script\r\n"
      "\r\n"
      "   \t\n"
      "  # indented comment\n"
      "1 press select # why\r\n"
      "2 type Ann\r\n"
      "3 release select";  // no final line break
  ScriptParseResult r = ParseInputScript(text, "s.krs");
  ASSERT_TRUE(r.ok()) << r.errors.front().message();
  ASSERT_EQ(r.script.actions.size(), 3u);
  EXPECT_EQ(r.script.file, "s.krs");
  EXPECT_EQ(r.script.actions[0].line, 5);
  EXPECT_EQ(r.script.actions[0].source, "press select") << "the comment is not part of it";
  // The text of a type action runs to the end of its line, so a '\r' left from the line end would
  // show up here as "Ann\r".
  EXPECT_EQ(r.script.actions[1].action, InputAction{TypeAction{"Ann"}});
  EXPECT_EQ(r.script.actions[2].line, 7);
}

// The reason is the bare text, without the file and line that message() puts before it. The repeat
// test below reuses this type with several script lines in one string.
struct BadLine {
  const char* line;
  const char* reason;
};

TEST(InputScriptTest, BadLinesNameTheFileTheLineAndTheReason) {
  // Rows sit just outside the accepted ranges: finger 32, mouse button 7, duration 0. Words are
  // matched with their case, so "Press" and "horizontal" fail. In the row ending in "# 5" the
  // comment is cut first and takes the seconds with it, so the complaint is about the form of the
  // line and not about a bad number.
  const BadLine cases[] = {
      {"x press select", "bad time 'x': expected seconds"},
      {"1.5s press select", "bad time '1.5s': expected seconds"},
      {"+1 press select", "bad time '+1': expected seconds"},
      {"nan press select", "bad time 'nan': expected seconds"},
      {"inf press select", "bad time 'inf': expected seconds"},
      {"-1 press select", "time -1 is negative"},
      {"1", "missing action after the time"},
      {"1 # only a comment", "missing action after the time"},
      {"1 jump",
       "unknown action 'jump' (press, release, hold, tap, axis, touch, mouse, click, "
       "type, keyboard, wait, repeat or end)"},
      {"1 Press select",
       "unknown action 'Press' (press, release, hold, tap, axis, touch, mouse, "
       "click, type, keyboard, wait, repeat or end)"},
      {"1 press", "expected: press KEY or BINDING"},
      {"1 release a b", "expected: release KEY or BINDING"},
      {"1 tap", "expected: tap KEY, BINDING or OBJECT"},
      {"1 press None", "None is not a key to press"},
      {"1 tap None", "None is not a key to tap"},
      {"1 hold K", "expected: hold KEY SECONDS"},
      {"1 hold K 0", "bad duration '0': expected seconds above 0"},
      {"1 hold K soon", "bad duration 'soon': expected seconds above 0"},
      {"1 axis Horizontal", "expected: axis AXIS VALUE"},
      {"1 axis horizontal 1", "unknown axis 'horizontal' (Horizontal or Vertical)"},
      {"1 axis Vertical 1.5", "bad axis value '1.5': expected a number from -1 to 1"},
      {"1 axis Vertical up", "bad axis value 'up': expected a number from -1 to 1"},
      {"1 touch 0 began", "expected: touch FINGER PHASE X Y, or touch FINGER PHASE OBJECT"},
      {"1 touch 32 began 1 2", "bad finger '32': expected 0 to 31"},
      {"1 touch -1 began 1 2", "bad finger '-1': expected 0 to 31"},
      {"1 touch one began 1 2", "bad finger 'one': expected 0 to 31"},
      {"1 touch 0 start 1 2",
       "unknown touch phase 'start' (began, moved, stationary, ended or "
       "canceled)"},
      {"1 touch 0 began 1 y", "bad coordinate 'y': expected pixels"},
      {"1 touch 0 began 1e99 2", "bad coordinate '1e99': expected pixels"},
      {"1 mouse", "expected: mouse move X Y, mouse press|release|tap N or mouse click X Y"},
      {"1 mouse jump", "unknown mouse action 'jump' (move, press, release, tap or click)"},
      {"1 mouse move 1", "expected: mouse move X Y"},
      {"1 mouse press 7", "bad mouse button '7': expected 0 to 6"},
      {"1 mouse tap", "expected: mouse tap N"},
      {"1 click", "expected: click OBJECT"},
      {"1 type", "expected: type TEXT"},
      {"1 type    ", "expected: type TEXT"},
      {"1 type a\\q", "unknown escape '\\q' (\\b, \\n, \\r, \\t, \\s, \\# or \\\\)"},
      {"1 type # only a comment", "expected: type TEXT"},
      {"1 type a\\", "the text ends with a lone backslash (\\\\ types one)"},
      {"1 keyboard", "expected: keyboard done, or keyboard cancel"},
      {"1 keyboard close", "expected: keyboard done, or keyboard cancel"},
      {"1 wait knockdown 5", "expected: wait \"LINE\" SECONDS"},
      {"1 wait \"knockdown\"", "expected: wait \"LINE\" SECONDS"},
      {"1 wait \"knockdown\" 5 6", "expected: wait \"LINE\" SECONDS"},
      {"1 wait \"knockdown 5", "the line waited for has no closing quote"},
      {"1 wait \"\" 5", "the line waited for is empty"},
      {"1 wait \"a\\b\" 5", "unknown escape in the line waited for (\\\" or \\\\)"},
      {"1 wait \"knockdown\" 0", "bad longest wait '0': expected seconds above 0"},
      {"1 wait \"knockdown\" # 5", "expected: wait \"LINE\" SECONDS"},
      {"1 repeat \"knockdown\"", "expected: repeat \"LINE\" SECONDS"},
      {"1 repeat \"knockdown\" -1", "bad longest repeat '-1': expected seconds above 0"},
      {"1 end", "an end with no repeat before it"},
  };
  for (const BadLine& c : cases) {
    std::string reason = c.reason;
    // Two good lines first, so the line number is not 1 by chance.
    std::string text = std::string("# header\n0 press select\n") + c.line + "\n9 press select\n";
    ScriptParseResult r = ParseInputScript(text, "dir/bad.krs");
    // One bad line gives exactly one error. The line after it is at 9 seconds, later than the
    // times used in the rows, so it cannot add an error about time order. The row at -1 follows an
    // action at 0, yet is reported as negative, not as out of order.
    ASSERT_EQ(r.errors.size(), 1u) << c.line;
    EXPECT_EQ(r.errors[0].file, "dir/bad.krs");
    EXPECT_EQ(r.errors[0].line, 3) << c.line;
    EXPECT_EQ(r.errors[0].reason, reason) << c.line;
    EXPECT_EQ(r.errors[0].message(), "dir/bad.krs:3: " + reason);
    EXPECT_EQ(r.script.actions.size(), 2u) << "the good lines are kept";
  }
}

// A repeat's actions run up to its end: the pairs must match, take time and hold no other wait.
TEST(InputScriptTest, ARepeatNeedsItsEndAndNoWaitInside) {
  // Shared by the three rows whose end comes 0, 0.000000000001 and 0.0333 seconds after the
  // repeat. The last falls short of 1/30 (0.033333...) by only about 0.00003.
  constexpr const char* kShortPass =
      "an end less than a frame (1/30 s) after its repeat: a pass must last a frame or more";
  const BadLine cases[] = {
      {"1 repeat \"a\" 9\n1 tap select\n", "a repeat with no end"},
      {"1 repeat \"a\" 9\n1 tap select\n1 end\n", kShortPass},
      {"1 repeat \"a\" 9\n1 tap select\n1.000000000001 end\n", kShortPass},
      {"1 repeat \"a\" 9\n1 tap select\n1.0333 end\n", kShortPass},
      {"1 repeat \"a\" 9\n1.5 repeat \"b\" 9\n2 end\n", "a repeat inside the repeat of line 1"},
      {"1 repeat \"a\" 9\n1.5 wait \"b\" 9\n2 end\n", "a wait inside the repeat of line 1"},
  };
  for (const BadLine& c : cases) {
    ScriptParseResult r = ParseInputScript(c.line, "r.krs");
    ASSERT_EQ(r.errors.size(), 1u) << c.line;
    EXPECT_EQ(r.errors[0].reason, c.reason) << c.line;
  }
  ScriptParseResult good =
      ParseInputScript("1 repeat \"scene: loaded MainMenu\" 900\n1 tap select\n2 end\n", "r.krs");
  ASSERT_TRUE(good.ok()) << good.errors.front().message();
  ASSERT_EQ(good.script.actions.size(), 3u);
  EXPECT_EQ(good.script.actions[0].action,
            InputAction(RepeatAction{"scene: loaded MainMenu", 900}));
  EXPECT_EQ(good.script.actions[2].action, InputAction(EndAction{}));
  // A pass of one frame: 1/30 s to seven places, or rounded up.
  for (const char* end : {"1.0333333 end", "1.034 end"}) {
    // 0.0333333 is still slightly below 1/30, by about 0.00000003, so the length check needs a
    // small tolerance: wide enough for this, but too narrow for the 0.0333 refused above.
    ScriptParseResult frame =
        ParseInputScript(std::string("1 repeat \"a\" 9\n1 tap select\n") + end + "\n", "r.krs");
    EXPECT_TRUE(frame.ok()) << end << ": " << frame.errors.front().message();
  }
  // The first end closes the repeat, so the second finds none open, although an earlier line does
  // hold a repeat.
  ScriptParseResult r = ParseInputScript("1 repeat \"a\" 9\n1 tap select\n2 end\n3 end\n", "r.krs");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].message(), "r.krs:4: an end with no repeat before it");
}

TEST(InputScriptTest, AWaitsCommentIsCutFromTheTranscriptButNotAHashInsideItsLine) {
  // The escaped quote must not close the line waited for. If it did, the '#' of "#2", which
  // follows a space, would start the comment and cut the rest.
  ScriptParseResult r = ParseInputScript("1 wait \"text: #1 \\\" #2\" 5 # why\n", "t.krs");
  ASSERT_TRUE(r.ok()) << r.errors.front().message();
  // The source keeps the escapes as written in the script; only the parsed action holds the plain
  // characters.
  EXPECT_EQ(r.script.actions[0].source, "wait \"text: #1 \\\" #2\" 5");
}

TEST(InputScriptTest, TouchWithThreeWordsTakesACollider) {
  ScriptParseResult r = ParseInputScript("1 touch 0 began 5", "t.krs");
  ASSERT_TRUE(r.ok());
  // One word after the phase is a name even when it looks like a number, so "5" is not taken for
  // an X that lacks its Y.
  InputAction expected = TouchAction{0, TouchPhase::Began, std::nullopt, "5"};
  EXPECT_EQ(r.script.actions[0].action, expected);
}

TEST(InputScriptTest, TimesNeverGoBackwards) {
  ScriptParseResult r = ParseInputScript("1 press A\n2 press B\n1.5 press C\n2 press D\n", "t.krs");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].message(), "t.krs:3: time 1.5 is before the previous action's time 2");
  // A, B and D remain. D's time equals B's, the latest time accepted, and only C is dropped.
  EXPECT_EQ(r.script.actions.size(), 3u) << "equal times are fine";
}

TEST(InputScriptTest, EveryBadLineIsReported) {
  // The good line between the two bad ones shows that line numbers and parsing carry on after an
  // error.
  ScriptParseResult r = ParseInputScript("1 jump\n2 press A\nx y\n", "t.krs");
  ASSERT_EQ(r.errors.size(), 2u);
  EXPECT_EQ(r.errors[0].line, 1);
  EXPECT_EQ(r.errors[1].line, 3);
  EXPECT_FALSE(r.ok());
}

TEST(InputScriptTest, KnownBindingNamesCatchTyposBeforeTheRun) {
  ScriptParseOptions options;
  // The other tests parse without this callback, and there a word that is no key passes as a
  // binding unchecked.
  options.isBindingName = [](std::string_view n) {
    return n == "select" || n == "back" || n == "reverse" || n == "pause";
  };
  ScriptParseResult r = ParseInputScript(
      "1 press select\n2 press selct\n3 hold return 1\n4 release \x01\xff\n5 tap SignInButton\n",
      "t.krs", options);
  ASSERT_EQ(r.errors.size(), 3u);
  EXPECT_EQ(r.errors[0].message(), "t.krs:2: unknown key or binding 'selct'");
  EXPECT_EQ(r.errors[1].message(),
            "t.krs:3: unknown key or binding 'return' (did you mean 'Return'?)");
  EXPECT_EQ(r.errors[2].message(), "t.krs:4: unknown key or binding '\\x01\\xff'");
  EXPECT_EQ(r.script.actions.size(), 2u) << "a tap may name a collider";
}

TEST(InputScriptTest, LongWordsAreCutInMessages) {
  std::string word(200, 'z');
  ScriptParseResult r = ParseInputScript("1 " + word, "t.krs");
  ASSERT_EQ(r.errors.size(), 1u);
  // Uncut, the word of 200 letters would pass this limit by itself. The check below finds the dots
  // inside the closing quote, so the reader sees that the word was shortened and not merely
  // misspelt.
  EXPECT_LT(r.errors[0].reason.size(), 160u);
  EXPECT_NE(r.errors[0].reason.find("...'"), std::string::npos);
}

TEST(InputScriptTest, LoadsAFileAndReportsOneThatCannotBeRead) {
  // A folder of its own: suites of other builds may run this test at the same time.
  test::TempFolder temp;
  ASSERT_TRUE(temp.Create("krl_input_script_test"));
  const std::filesystem::path dir = temp.path();
  std::filesystem::path file = dir / "good.krs";
  {
    // The inner block closes the stream, so the text is on disk before it is loaded. Binary mode
    // writes the line breaks unchanged.
    std::ofstream out(file, std::ios::binary);
    out << "# start\n0.5 press select\n1 jump\n";
  }
  ScriptParseResult r = LoadInputScript(file.string());
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].message(), file.string() +
                                       ":3: unknown action 'jump' (press, release, "
                                       "hold, tap, axis, touch, mouse, click, type, "
                                       "keyboard, wait, repeat or end)");
  EXPECT_EQ(r.script.actions.size(), 1u);

  std::string missing = (dir / "missing.krs").string();
  ScriptParseResult m = LoadInputScript(missing);
  ASSERT_EQ(m.errors.size(), 1u);
  EXPECT_EQ(m.errors[0].line, 0);
  EXPECT_EQ(m.errors[0].message(), missing + ": cannot read the file");

  ScriptParseResult d = LoadInputScript(dir.string());
  ASSERT_EQ(d.errors.size(), 1u);
  // A folder does exist, so it gets a reason of its own instead of the one for an unreadable file.
  EXPECT_EQ(d.errors[0].message(), dir.string() + ": is a folder, not a file");
}

// An endless stream or a huge file is refused once the cap is passed, without reading it all.
TEST(InputScriptTest, AFileOverTheSizeCapIsRefused) {
  // A folder of its own: suites of other builds may run this test at the same time.
  test::TempFolder temp;
  ASSERT_TRUE(temp.Create("krl_input_script_cap_test"));
  const std::filesystem::path dir = temp.path();
  std::filesystem::path file = dir / "huge.krs";
  {
    std::ofstream out(file, std::ios::binary);
    out << "0.5 press select\n";
  }
  // One byte over the cap, the smallest size that must be refused. The added bytes are zeros after
  // the one good line.
  std::filesystem::resize_file(file, kMaxInputScriptBytes + 1);  // sparse: costs no disk
  std::vector<std::string> paths = {file.string()};
  // This device never ends, so a check of the file's size beforehand is not enough: the cap has to
  // hold while reading. It is tried only on systems that have it.
  if (std::filesystem::exists("/dev/zero")) paths.push_back("/dev/zero");
  for (const std::string& p : paths) {
    ScriptParseResult r = LoadInputScript(p);
    ASSERT_EQ(r.errors.size(), 1u) << p;
    EXPECT_EQ(r.errors[0].line, 0);
    EXPECT_EQ(r.errors[0].message(), p + ": is larger than 32 MiB: not an input script");
    // Unlike a bad line, a refused file yields nothing, not even the valid action on its first
    // line.
    EXPECT_TRUE(r.script.actions.empty());
  }
  // At the cap it is still read (and here refused for its line of zero bytes, not its size).
  std::filesystem::resize_file(file, kMaxInputScriptBytes);
  ScriptParseResult r = LoadInputScript(file.string());
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].line, 2);
  EXPECT_EQ(r.script.actions.size(), 1u);
}

}  // namespace
}  // namespace krl

/*
 * Plays input scripts through the process-wide InputSystem and checks what a game would read from
 * Input. Load() parses the text, connects the lookups for bindings and colliders, and installs the
 * script as the input source; each Frame() then moves time on by 1/30 s and lets the due actions
 * apply. Expected frame numbers are therefore seconds times 30, so 1.5 s is frame 45. Waits and
 * repeats shift the actions after them, and end when a test passes a matching line to Notice() or
 * when their longest time runs out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace krl {
namespace {

// Runs a script on the process-wide input at 30 frames a second, the way the engine does:
// real time grows by one frame length each frame, added up in floating point.
class ScriptedInputTest : public ::testing::Test {
 protected:
  void SetUp() override {}

  // The callbacks look into the fixture's maps at each call, so a test can change a binding or
  // collider after loading. They are set before the script becomes the source, so they are in
  // place for its first frame.
  ScriptedInput& Load(const std::string& text) {
    ScriptParseResult r = ParseInputScript(text, "play.krs");
    // The message is built only when the check fails, so front() is not called on an empty error
    // list.
    EXPECT_TRUE(r.ok()) << r.errors.front().message();
    script = std::make_shared<ScriptedInput>(std::move(r.script));
    // No value means the name is unknown, whereas KeyCode::None means a known binding without a
    // key. The script reports the two differently.
    script->SetBindingResolver([this](std::string_view name) -> std::optional<KeyCode> {
      auto it = bindings.find(std::string(name));
      if (it == bindings.end()) return std::nullopt;
      return it->second;
    });
    script->SetObjectLocator([this](std::string_view name) -> std::optional<ScreenPoint> {
      auto it = colliders.find(std::string(name));
      if (it == colliders.end()) return std::nullopt;
      return it->second;
    });
    script->SetProblemHandler([this](const std::string& m) { reported.push_back(m); });
    InputSystem::Get().SetSource(script);
    return *script;
  }

  void Frame() {
    ++frame;
    realTime += 1.0 / 30.0;
    InputSystem::Get().BeginFrame(realTime);
  }
  // Runs frames until `pred` holds; returns the frame number (0 when it never did in 200).
  template <typename Pred>
  int FrameWhen(Pred pred) {
    // A frame is run before the first test of the predicate, so a second call never finds the
    // frame the first one returned. 200 frames are about 6.7 s of script.
    for (int i = 0; i < 200; ++i) {
      Frame();
      if (pred()) return frame;
    }
    return 0;
  }

  std::shared_ptr<ScriptedInput> script;
  std::map<std::string, KeyCode> bindings = {{"select", KeyCode::JoystickButton0},
                                             {"pause", KeyCode::JoystickButton7},
                                             {"unbound", KeyCode::None}};
  std::map<std::string, ScreenPoint> colliders = {{"SignInButton", {960, 300}},
                                                  {"TextBoxButton", {400, 800}}};
  std::vector<std::string> reported;
  int frame = 0;
  double realTime = 0;
};

TEST_F(ScriptedInputTest, ActionsApplyAtTheFirstFrameThatReachesTheirTime) {
  // 2.01 s falls between frame 60 (2.0 s) and frame 61 (about 2.033 s), so the last action has to
  // wait for frame 61.
  Load("1.0 press select\n2 release select\n2.01 press K\n");
  EXPECT_EQ(FrameWhen([] { return Input::GetKeyDown(KeyCode::JoystickButton0); }), 30)
      << "1.0 s is frame 30, even with the rounding of adding up 1/30";
  EXPECT_EQ(FrameWhen([] { return Input::GetKeyUp(KeyCode::JoystickButton0); }), 60);
  EXPECT_EQ(FrameWhen([] { return Input::GetKeyDown(KeyCode::K); }), 61);
  EXPECT_TRUE(script->finished());
  EXPECT_EQ(script->appliedCount(), 3u);
}

TEST_F(ScriptedInputTest, ActionsDueBeforeTheFirstFrameApplyInIt) {
  // The first frame is at about 0.033 s, so all three actions are already due. Typed text lasts
  // for one frame, unlike the axis.
  Load("0 press A\n0 axis Horizontal -1\n0.01 type hi\n");
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  EXPECT_EQ(Input::inputString(), "hi");
  Frame();
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f) << "an axis stays until set again";
}

TEST_F(ScriptedInputTest, TapPressesForExactlyOneFrame) {
  // The script has no release line; the tap itself lets go in frame 31.
  Load("1 tap select\n");
  int down = FrameWhen([] { return Input::GetKeyDown(KeyCode::JoystickButton0); });
  EXPECT_EQ(down, 30);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton0));
  EXPECT_FALSE(Input::GetKey(KeyCode::JoystickButton0));
}

TEST_F(ScriptedInputTest, HoldLetsGoWhenItsTimeIsReached) {
  Load("1 hold pause 0.5\n");
  EXPECT_EQ(FrameWhen([] { return Input::GetKeyDown(KeyCode::JoystickButton7); }), 30);
  // All the script's lines have been applied by now, but finished() also waits for keys still
  // being held.
  EXPECT_FALSE(script->finished()) << "the hold is still running";
  EXPECT_EQ(FrameWhen([] { return Input::GetKeyUp(KeyCode::JoystickButton7); }), 45);
  EXPECT_TRUE(script->finished());
}

TEST_F(ScriptedInputTest, AHoldEndingWhenTheSameKeyIsPressedAgainLetsGoFirst) {
  // The hold ends at 1 + 1 = 2 s, exactly when the press is due. The release takes frame 60 and
  // the press moves to frame 61, so the game sees the key go up before it goes down again.
  Load("1 hold K 1\n2 press K\n");
  EXPECT_EQ(FrameWhen([] { return Input::GetKeyUp(KeyCode::K); }), 60);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::K)) << "the press comes one frame after the release";
}

// The actions after a wait keep their distance from it, counted from the frame that wrote the
// line waited for; lines written before the wait, or not beginning with its line, do not end it.
TEST_F(ScriptedInputTest, AWaitHoldsTheLaterActionsUntilItsLineComes) {
  // Script time stands still at 1 s during the wait. The line comes after frame 70, so A, at no
  // distance from the wait, applies in frame 71, and B, half a second later, in frame 70 + 15 =
  // 85. The hold runs on real time and ends at 1.5 s regardless.
  Load("0.5 hold K 1\n1 wait \"knockdown: Rhyno is down\" 20\n1 press A\n1.5 press B\n");
  ASSERT_EQ(FrameWhen([] { return true; }), 1);
  script->Notice("knockdown: Rhyno is down");  // before the wait: too early
  EXPECT_EQ(FrameWhen([this] { return script->waiting(); }), 30);
  EXPECT_EQ(FrameWhen([] { return Input::GetKeyUp(KeyCode::K); }), 45)
      << "a hold running through the wait is let go on time";
  while (frame < 70) Frame();
  // Neither line may end the wait: the first has the text but not at its start, the second is cut
  // short. A line that goes on after the text, as the third does, is a match.
  script->Notice("text: knockdown: Rhyno is down");
  script->Notice("knockdown: Rhyno is");
  EXPECT_TRUE(script->waiting());
  script->Notice("knockdown: Rhyno is down, count 1");
  // Notice() ends the wait at once, but actions are applied only within a frame, so A is still up.
  EXPECT_FALSE(script->waiting());
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_EQ(FrameWhen([] { return Input::GetKeyDown(KeyCode::A); }), 71);
  EXPECT_EQ(FrameWhen([] { return Input::GetKeyDown(KeyCode::B); }), 85);
  EXPECT_TRUE(script->finished());
  EXPECT_TRUE(reported.empty());
}

TEST_F(ScriptedInputTest, AWaitThatRunsOutIsAProblemAndTheScriptGoesOn) {
  // The wait gives up at 1 + 2 = 3 s, frame 90. The press stays 0.5 s behind it, giving 3.5 s,
  // frame 105.
  Load("1 wait \"scene: loaded MainMenu\" 2\n1.5 press A\n");
  EXPECT_EQ(FrameWhen([] { return Input::GetKeyDown(KeyCode::A); }), 105)
      << "2 s of waiting from 1 s, then half a second";
  ASSERT_EQ(reported.size(), 1u);
  // A problem reads as file, line, the action as written, and then the reason.
  EXPECT_EQ(reported[0],
            "play.krs:1: wait \"scene: loaded MainMenu\" 2: no line \"scene: loaded MainMenu\" "
            "came in the longest wait");
  EXPECT_TRUE(script->finished());
}

// A repeat plays its pass (1 s: A at its start, B half-way) until the line comes mid-pass; the
// rest of that pass is dropped and the action after the end keeps its distance from the line.
TEST_F(ScriptedInputTest, ARepeatPlaysItsPassesUntilItsLineComes) {
  Load("1 repeat \"scene: loaded MainMenu\" 60\n1 tap A\n1.5 tap B\n2 end\n2.5 tap C\n");
  std::vector<int> a, b;
  // The last frame run here is 100, so the line arrives in the middle of the third pass, which
  // began at frame 90.
  while (frame < 100) {
    Frame();
    if (Input::GetKeyDown(KeyCode::A)) a.push_back(frame);
    if (Input::GetKeyDown(KeyCode::B)) b.push_back(frame);
  }
  EXPECT_EQ(a, (std::vector<int>{30, 60, 90}));
  EXPECT_EQ(b, (std::vector<int>{45, 75}));
  script->Notice("scene: loaded MainMenu");  // frame 100, before the pass's B at 105
  EXPECT_FALSE(script->waiting());
  // B is in the predicate so that a leftover tap from the dropped pass would stop the search at
  // frame 105 and fail the check for 115.
  int c = FrameWhen([] { return Input::GetKeyDown(KeyCode::C) || Input::GetKeyDown(KeyCode::B); });
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::C));
  EXPECT_EQ(c, 115) << "half a second after the line, as 2.5 is after the end at 2";
  EXPECT_TRUE(script->finished());
}

TEST_F(ScriptedInputTest, ARepeatWhoseLineNeverComesStopsAtItsLongestAndSaysSo) {
  // The repeat may last from 1 s to 3.2 s, frame 96. With passes of 1 s, the third starts at 3 s
  // and is cut short. C has the same time as the end, so it follows without delay.
  Load("1 repeat \"x\" 2.2\n1 tap A\n2 end\n2 tap C\n");
  std::vector<int> a;
  int c = 0;
  // Runs well past frame 96 to show that A is not tapped again once the repeat has stopped.
  while (frame < 150) {
    Frame();
    if (Input::GetKeyDown(KeyCode::A)) a.push_back(frame);
    if (Input::GetKeyDown(KeyCode::C)) c = frame;
  }
  EXPECT_EQ(a, (std::vector<int>{30, 60, 90}));
  EXPECT_EQ(c, 96) << "stopped at 3.2 s, and the action after the end follows at once";
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], "play.krs:1: repeat \"x\" 2.2: no line \"x\" came while it repeated");
}

TEST_F(ScriptedInputTest, BindingsAreResolvedWhenTheActionIsApplied) {
  // Both taps are parsed up front with the same name, so the second can reach the new key only if
  // the name is looked up when it is due.
  Load("1 tap select\n2 tap select\n");
  EXPECT_EQ(FrameWhen([] { return Input::GetKeyDown(KeyCode::JoystickButton0); }), 30);
  bindings["select"] = KeyCode::Return;  // the player rebinds in between
  EXPECT_EQ(FrameWhen([] { return Input::GetKeyDown(KeyCode::Return); }), 60);
}

TEST_F(ScriptedInputTest, TapOnAColliderIsATouchBeganThenEnded) {
  // The name is neither a key nor a binding, so the tap falls to the collider and becomes a touch
  // at its position. It begins in frame 30, ends in frame 31 at the same point, and is gone in
  // frame 32.
  Load("1 tap SignInButton\n");
  EXPECT_EQ(FrameWhen([] { return Input::touchCount() > 0; }), 30);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, (ScreenPoint{960, 300}));
  EXPECT_EQ(t.fingerId, 0);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, (ScreenPoint{960, 300}));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedInputTest, TouchesSlideBetweenPointsAndColliders) {
  Load(
      "1 touch 0 began SignInButton\n"
      "1.5 touch 0 moved 100 100\n"
      "1.5 touch 1 began 1800 50\n"
      "2 touch 0 ended TextBoxButton\n");
  EXPECT_EQ(FrameWhen([] { return Input::touchCount() == 2; }), 45);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The distance from the collider's point: 100 - 960 = -860 across and 100 - 300 = -200 up or
  // down.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (ScreenPoint{-860, -200}));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Frame();
  // No action mentions finger 1 in this frame; a touch left alone turns from Began to Stationary
  // by itself.
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  EXPECT_EQ(FrameWhen([] { return Input::GetTouch(0).phase == TouchPhase::Ended; }), 60);
  EXPECT_EQ(Input::GetTouch(0).position, (ScreenPoint{400, 800}));
  // The touch that has just ended is still listed in this frame, so finger 1 keeps index 1.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

TEST_F(ScriptedInputTest, MouseActionsAndClicksOnColliders) {
  // A press holds its button until a release, while a click moves the pointer, presses, and lets
  // go one frame later. Button 1 therefore stays down through both clicks of button 0.
  Load("1 mouse move 5 6\n1 mouse press 1\n2 click TextBoxButton\n3 mouse click 7 8\n");
  EXPECT_EQ(FrameWhen([] { return Input::GetMouseButtonDown(1); }), 30);
  EXPECT_EQ(Input::mousePosition(), (ScreenPoint{5, 6}));
  EXPECT_EQ(FrameWhen([] { return Input::GetMouseButtonDown(0); }), 60);
  EXPECT_EQ(Input::mousePosition(), (ScreenPoint{400, 800}));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(FrameWhen([] { return Input::GetMouseButtonDown(0); }), 90);
  EXPECT_EQ(Input::mousePosition(), (ScreenPoint{7, 8}));
  EXPECT_TRUE(Input::GetMouseButton(1)) << "button 1 was never released";
}

TEST_F(ScriptedInputTest, TypingFillsTheOnScreenKeyboardAndFinishesIt) {
  // The doubled backslashes put a written \b into the script, which its reader turns into a
  // backspace. With a limit of 6, "RoboCop" is cut to "RoboCo"; two backspaces and "X" then make
  // "RoboX". The last typing comes after the keyboard is finished and goes to the typed string.
  Load("1 type RoboCop\n1.5 type \\b\\bX\n2 keyboard done\n3 type after\n");
  Frame();
  auto kb = TouchScreenKeyboard::Open("", TouchScreenKeyboardType::Default, true, false, false,
                                      false, "", 6);
  EXPECT_EQ(FrameWhen([&] { return !kb->text().empty(); }), 30);
  EXPECT_EQ(kb->text(), "RoboCo");
  EXPECT_EQ(FrameWhen([&] { return kb->text() != "RoboCo"; }), 45);
  EXPECT_EQ(kb->text(), "RoboX");
  EXPECT_EQ(FrameWhen([&] { return kb->done(); }), 60);
  EXPECT_EQ(FrameWhen([] { return !Input::inputString().empty(); }), 90);
  EXPECT_EQ(Input::inputString(), "after");
  EXPECT_EQ(kb->text(), "RoboX");
}

TEST_F(ScriptedInputTest, KeysThatTypeDeleteAndConfirmAsOnAKeyboard) {
  // Each of press, hold and tap of Backspace takes one character off; Return confirms. A key
  // that types nothing (K) adds nothing, and the key itself is pressed as any other.
  Load(
      "1 type Robzzz\n1.2 tap Backspace\n1.4 press Backspace\n1.5 release Backspace\n"
      "1.6 hold Backspace 0.1\n1.8 tap K\n1.9 type o\n2 tap Return\n3 tap Backspace\n");
  Frame();
  auto kb = TouchScreenKeyboard::Open("", TouchScreenKeyboardType::Default, false, false, false,
                                      false, "", 0);
  std::vector<std::string> texts;
  bool backspaceDown = false;
  while (!kb->done() && frame < 200) {
    Frame();
    // A key-down shows for one frame only, so it is gathered over the whole loop.
    backspaceDown |= Input::GetKeyDown(KeyCode::Backspace);
    // Texts are noted only when they change, so each entry is one edit. The tap of K leaves no
    // entry, and a backspace that removed two characters would skip one.
    if (texts.empty() || texts.back() != kb->text()) texts.push_back(kb->text());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"", "Robzzz", "Robzz", "Robz", "Rob", "Robo"}));
  EXPECT_TRUE(kb->done()) << "Return confirms";
  EXPECT_EQ(frame, 60);
  EXPECT_TRUE(backspaceDown);
  // With no keyboard open the backspace goes into the frame's typed text, as a window's would.
  EXPECT_EQ(FrameWhen([] { return !Input::inputString().empty(); }), 90);
  EXPECT_EQ(Input::inputString(), "\b");
  EXPECT_EQ(kb->text(), "Robo");
}

TEST_F(ScriptedInputTest, NamesThatResolveToNothingAreReportedAndSkipped) {
  // The actions accept different names: press takes a key or binding, tap also a collider, and
  // touch and click a collider or a point. The five that fail share a frame and are reported in
  // script order, and none leaves a touch or button behind.
  Load(
      "1 press selct\n"
      "1 tap Nowhere\n"
      "1 press unbound\n"
      "1 touch 2 began Nowhere\n"
      "1 click Nowhere\n"
      "2 press K\n");
  EXPECT_EQ(FrameWhen([] { return Input::GetKeyDown(KeyCode::K); }), 60) << "the run goes on";
  const std::vector<std::string> expected = {
      "play.krs:1: press selct: no key or binding named 'selct'",
      "play.krs:2: tap Nowhere: no key, binding or collider named 'Nowhere'",
      "play.krs:3: press unbound: the binding 'unbound' has no key",
      "play.krs:4: touch 2 began Nowhere: no collider named 'Nowhere' on the screen",
      "play.krs:5: click Nowhere: no collider named 'Nowhere' on the screen",
  };
  EXPECT_EQ(reported, expected);
  // The script keeps its own list of problems besides calling the handler, and both must agree.
  EXPECT_EQ(script->problems(), expected);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(ScriptedInputTest, TheListenerHearsEachActionAsItIsApplied) {
  // The source text handed to the listener leaves out the trailing remark and the blank before it,
  // but keeps the blank inside "a b".
  Load("1 press K # go\n2 type a b # the name\n");
  std::vector<std::string> heard;
  script->SetActionListener(
      [&](const TimedAction& a) { heard.push_back(std::to_string(frame) + " " + a.source); });
  while (!script->finished() && frame < 100) Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"30 press K", "60 type a b"}));
}

TEST_F(ScriptedInputTest, ActionsBuiltInCodeOutOfOrderAreSortedByTime) {
  // An action built in code gives its time, the action, its line and its source text. The keys
  // carry their codes already, so this script runs without a binding resolver.
  InputScript s;
  s.file = "code";
  s.actions.push_back({2, PressAction{{"B", KeyCode::B}}, 1, "press B"});
  s.actions.push_back({1, PressAction{{"A", KeyCode::A}}, 2, "press A"});
  InputSystem::Get().SetSource(std::make_shared<ScriptedInput>(std::move(s)));
  EXPECT_EQ(FrameWhen([] { return Input::GetKeyDown(KeyCode::A); }), 30);
  EXPECT_EQ(FrameWhen([] { return Input::GetKeyDown(KeyCode::B); }), 60);
}

// Only a script built in code can hold a pass shorter than a frame (the reader refuses one),
// even one of no length: a frame plays a bounded number of its passes, and the script still goes
// on after its longest repeat. A frame that applies actions without end fails here, not hangs.
TEST_F(ScriptedInputTest, AFramePlaysABoundedNumberOfPassesHoweverShortThePass) {
  // At 1e-3 s about 33 passes fit into one frame, at 2e-7 s more than 160000, and at zero length
  // time never moves on, so the number of passes has to be limited by count.
  for (double pass : {0.0, 1e-12, 2e-7, 1e-3}) {
    SCOPED_TRACE(pass);
    // Each pass length starts again at time zero on the same process-wide input, so the state of
    // the previous run has to be cleared first.
    InputSystem::Get().Reset();
    frame = 0;
    realTime = 0;
    InputScript s;
    s.file = "code";
    s.actions.push_back({1, RepeatAction{"never", 2}, 1, "repeat \"never\" 2"});
    s.actions.push_back({1, TapAction{{"A", KeyCode::A}}, 2, "tap A"});
    // The end and the tap of C have the same time, so C is due as soon as the repeat stops.
    s.actions.push_back({1 + pass, EndAction{}, 3, "end"});
    s.actions.push_back({1 + pass, TapAction{{"C", KeyCode::C}}, 4, "tap C"});
    script = std::make_shared<ScriptedInput>(std::move(s));
    int applied = 0, most = 0;
    script->SetActionListener([&applied](const TimedAction&) {
      // The count restarts each frame. Throwing is how a callback can break out of a loop running
      // inside BeginFrame().
      if (++applied > 100000) throw std::runtime_error("a frame that applies actions without end");
    });
    std::vector<std::string> problems;
    script->SetProblemHandler([&problems](const std::string& m) { problems.push_back(m); });
    InputSystem::Get().SetSource(script);
    int c = 0;
    while (frame < 120) {
      applied = 0;
      Frame();
      most = std::max(most, applied);
      if (Input::GetKeyDown(KeyCode::C)) c = frame;
    }
    // The listener counts actions, not passes. A pass holds one tap, and the two extra leave room
    // for actions outside the passes.
    EXPECT_LE(most, ScriptedInput::kMostPassesAFrame + 2);
    // The repeat starts at 1 s and may last 2 s, so it ends at 3 s, frame 90, whatever the length
    // of its pass.
    EXPECT_EQ(c, 90) << "the longest repeat ends at 3 s, and the tap after the end follows";
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "code:1: repeat \"never\" 2: no line \"never\" came while it repeated"}));
  }
}

}  // namespace
}  // namespace krl

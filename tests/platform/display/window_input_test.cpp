// The desktop window's keyboard and mouse as the game's input, without a window: the mapping's
// own rules on a bare input system, then a keyboard-only and a mouse-only player on the real
// scenes, each event going through the mapping as the window would send it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/TapLocator.h"
#include "core/InputManager.h"
#include "platform/display/WindowInput.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/media/RenderImage.h"
#include "platform/media/RenderList.h"
#include "platform/media/Visual.h"
#include "platform/physics/Collider.h"
#include "scenes/Scenes.h"
#include "support/KrlRun.h"
#include "support/TempFolder.h"

namespace krl::display {
namespace {

namespace fs = std::filesystem;

// --- the mapping on a bare input --------------------------------------------------------------

// The keys the game hands the window: Z, X, C and Escape give buttons 0, 1, 2 and 7.
std::vector<ButtonKey> GameButtonKeys() {
  std::vector<ButtonKey> keys;
  for (const InputManager::DeskKey& k : InputManager::kDeskKeys) keys.push_back({k.key, k.button});
  return keys;
}

struct Bare {
  Bare() { desk.SetButtonKeys(GameButtonKeys()); }
  InputSystem input;
  WindowInput desk{input};
  double t = 0;
  // One frame: the window's poll, then the frame's input taken.
  void Frame(const std::function<void()>& events = {}) {
    desk.BeginPoll();
    if (events) events();
    t += 1.0 / 30;
    input.BeginFrame(t);
  }
};

TEST(WindowInputKeys, AKeyGivesItsButtonAFrameLaterUnlessTheGameBoundTheKey) {
  Bare b;
  bool zBound = false;
  b.desk.SetKeyBound([&](KeyCode k) { return zBound && k == KeyCode::Z; });
  b.Frame([&] { b.desk.KeyDown(KeyCode::Z, false, false); });
  EXPECT_TRUE(b.input.GetKeyDown(KeyCode::Z));
  // The rebinding screen takes the key that went down: the key alone in its first frame.
  EXPECT_FALSE(b.input.GetKey(KeyCode::JoystickButton0));
  b.Frame();
  EXPECT_TRUE(b.input.GetKeyDown(KeyCode::JoystickButton0));
  b.Frame([&] { b.desk.KeyUp(KeyCode::Z); });
  EXPECT_TRUE(b.input.GetKeyUp(KeyCode::Z));
  EXPECT_TRUE(b.input.GetKeyUp(KeyCode::JoystickButton0));

  // Bound by the game in the frame it went down (a rebinding to Z): Z is only Z from then on.
  b.Frame([&] { b.desk.KeyDown(KeyCode::Z, false, false); });
  zBound = true;
  b.Frame();
  b.Frame();
  EXPECT_TRUE(b.input.GetKey(KeyCode::Z));
  EXPECT_FALSE(b.input.GetKey(KeyCode::JoystickButton0));
  b.Frame([&] { b.desk.KeyUp(KeyCode::Z); });
}

TEST(WindowInputKeys, TheKeysAndTheirButtons) {
  struct Case {
    KeyCode key;
    KeyCode button;  // None: no button
  } cases[] = {
      {KeyCode::Z, KeyCode::JoystickButton0}, {KeyCode::X, KeyCode::JoystickButton1},
      {KeyCode::C, KeyCode::JoystickButton2}, {KeyCode::Escape, KeyCode::JoystickButton7},
      {KeyCode::Return, KeyCode::None},       {KeyCode::K, KeyCode::None},
      {KeyCode::Tab, KeyCode::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(KeyCodeName(c.key)));
    Bare b;
    // Pressed and let go within one poll: the button still comes, for one frame.
    b.Frame([&] {
      b.desk.KeyDown(c.key, false, false);
      b.desk.KeyUp(c.key);
    });
    b.Frame();
    for (KeyCode k : AllKeyCodes()) {
      if (k >= KeyCode::JoystickButton0) {
        EXPECT_EQ(b.input.GetKeyDown(k), k == c.button) << KeyCodeName(k);
      }
    }
    b.Frame();
    b.Frame();
    EXPECT_FALSE(b.input.anyKey());
  }
}

TEST(WindowInputKeys, AButtonHeldByAKeyAndAControllerStaysHeldUntilBothLetGo) {
  // The controller's button as the window names it: a numbered controller's, or the
  // any-controller code of one without a number. Either may go down first, and either let go
  // first; the button goes down once and up once, when the last of the two lets go.
  struct Case {
    KeyCode pad;
    bool keyFirst, keyLetsGoFirst;
  } cases[] = {
      {KeyCode::Joystick1Button0, true, true}, {KeyCode::Joystick1Button0, false, false},
      {KeyCode::JoystickButton0, true, true},  {KeyCode::JoystickButton0, true, false},
      {KeyCode::JoystickButton0, false, true}, {KeyCode::JoystickButton0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(KeyCodeName(c.pad)) + (c.keyFirst ? ", Z first" : ", pad first") +
                 (c.keyLetsGoFirst ? ", Z let go first" : ", pad let go first"));
    Bare b;
    int downs = 0, ups = 0;
    auto frame = [&](const std::function<void()>& events) {
      b.Frame(events);
      downs += b.input.GetKeyDown(KeyCode::JoystickButton0);
      ups += b.input.GetKeyUp(KeyCode::JoystickButton0);
    };
    auto key = [&](bool down) {
      frame([&] { down ? b.desk.KeyDown(KeyCode::Z, false, false) : b.desk.KeyUp(KeyCode::Z); });
      frame({});  // the key's button comes a frame after the key
    };
    auto pad = [&](bool down) { frame([&] { b.desk.ControllerButton(c.pad, down); }); };
    c.keyFirst ? key(true) : pad(true);
    c.keyFirst ? pad(true) : key(true);
    c.keyLetsGoFirst ? key(false) : pad(false);
    EXPECT_TRUE(b.input.GetKey(KeyCode::JoystickButton0)) << "the other still holds it";
    c.keyLetsGoFirst ? pad(false) : key(false);
    EXPECT_FALSE(b.input.GetKey(KeyCode::JoystickButton0));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
  }
  // A key pressed and let go within one poll still gives its one-frame press, and leaves a
  // controller's hold alone.
  Bare b;
  b.Frame([&] { b.desk.ControllerButton(KeyCode::JoystickButton0, true); });
  b.Frame([&] {
    b.desk.KeyDown(KeyCode::Z, false, false);
    b.desk.KeyUp(KeyCode::Z);
  });
  b.Frame();
  b.Frame();
  EXPECT_TRUE(b.input.GetKey(KeyCode::JoystickButton0));
  b.Frame([&] { b.desk.ControllerButton(KeyCode::JoystickButton0, false); });
  EXPECT_TRUE(b.input.GetKeyUp(KeyCode::JoystickButton0));
}

TEST(WindowInputKeys, WhileTheOnScreenKeyboardIsOpenTheKeysAreItsOwn) {
  using S = TouchScreenKeyboard::Status;
  struct Case {
    const char* what;
    KeyCode key;
    bool repeat;
    const char* text;  // the keyboard's text afterwards (it starts as "Ro")
    S status;
  } cases[] = {
      {"a bound letter", KeyCode::Z, false, "Ro", S::Visible},
      {"Return", KeyCode::Return, false, "Ro", S::Done},
      {"keypad Enter", KeyCode::KeypadEnter, false, "Ro", S::Done},
      {"Backspace", KeyCode::Backspace, false, "R", S::Visible},
      {"a held Backspace's repeat", KeyCode::Backspace, true, "R", S::Visible},
      {"Escape", KeyCode::Escape, false, "Ro", S::Canceled},
      {"a held Escape's repeat", KeyCode::Escape, true, "Ro", S::Visible},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bare b;
    auto keyboard =
        b.input.OpenKeyboard("Ro", TouchScreenKeyboardType::Default, false, false, "", 6);
    b.Frame([&] { b.desk.KeyDown(c.key, c.repeat, false); });
    b.Frame();
    EXPECT_FALSE(b.input.anyKey()) << "no press for the game, nor a button";
    EXPECT_EQ(keyboard->text(), c.text);
    EXPECT_EQ(keyboard->status(), c.status);
  }
}

TEST(WindowInputKeyboard, ClicksOnTheDrawnKeysTypeAndTouchNothingUnderThem) {
  Bare b;
  Screen::SetSize(1920, 1080);
  auto keyboard = b.input.OpenKeyboard("", TouchScreenKeyboardType::Default, false, false, "", 6);
  auto click = [&](std::string_view label) {
    for (const KeyboardKey& k : KeyboardKeys(1920, 1080, b.desk.capitals()))
      if (k.label == label) {
        b.Frame([&] { b.desk.MouseButton(0, true, k.box.centre(), true); });
        EXPECT_EQ(b.input.touchCount(), 0) << label;
        EXPECT_FALSE(b.input.GetMouseButton(0)) << label;
        b.Frame([&] { b.desk.MouseButton(0, false, k.box.centre(), true); });
        return;
      }
    ADD_FAILURE() << "no key " << label;
  };
  click("R");
  click("Shift");
  click("o");
  click("b");
  click("Delete");
  click("7");
  click("Space");
  EXPECT_EQ(keyboard->text(), "Ro7 ");
  click("Done");
  EXPECT_TRUE(keyboard->done());
  // Closed, the keyboard is no longer drawn: a click there is a finger again.
  b.Frame([&] { b.desk.MouseButton(0, true, {100, 100}, true); });
  EXPECT_EQ(b.input.touchCount(), 1);
  EXPECT_TRUE(b.input.GetMouseButton(0));
  // A click in the bars beside the picture touches nothing, but is the mouse button.
  b.Frame([&] { b.desk.MouseButton(0, false, {100, 100}, true); });
  b.Frame([&] { b.desk.MouseButton(0, true, {0, 0}, false); });
  EXPECT_EQ(b.input.touchCount(), 0);
  EXPECT_TRUE(b.input.GetMouseButton(0));
}

// --- a player at a desk, on the real game ----------------------------------------------------

// Window events at real times, sent through the mapping before the frame they are due in, with
// the mapping shown each frame's world as the window would be.
class Desk final : public app::RunHooks {
 public:
  using Act = std::function<void(Desk&)>;
  Desk() { window.SetButtonKeys(GameButtonKeys()); }
  WindowInput window{InputSystem::Get()};
  World* world = nullptr;

  void At(double t, Act act) { events_.push_back({t, std::move(act)}); }
  // A player who looks at the screen: called every poll after the timed actions.
  std::function<void(Desk&, double realTime)> each;
  bool done = false;  // the run ends after this frame

  std::shared_ptr<InputSource> Devices() override { return std::make_shared<Source>(*this); }
  void BeforeFrame(const World& w) override { world = const_cast<World*>(&w); }
  std::optional<std::string> AfterFrame(const World& w) override {
    window.See(w);
    for (auto& watch : watches_) watch(w);
    if (done) return std::string("done");
    return std::nullopt;
  }
  void Watch(std::function<void(const World&)> f) { watches_.push_back(std::move(f)); }

  // What a person does.
  void Key(KeyCode k) {
    window.KeyDown(k, false, false);
    window.KeyUp(k);
  }
  void Type(std::string_view text) {
    for (char c : text) {
      // A key down and the text it types, as the window system sends them.
      const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
      if (auto k = ParseKeyCode(std::string(1, upper))) window.KeyDown(*k, false, false);
      InputSystem::Get().TypeText(std::string(1, c));
      if (auto k = ParseKeyCode(std::string(1, upper))) window.KeyUp(*k);
    }
  }
  std::string Focused() const {
    const Collider* c = window.focused();
    for (const FocusTarget& t : window.targets())
      if (t.collider == c) return c->gameObject().name;
    return "";
  }
  // Tab to the button, then Return on it.
  void PressButton(const std::string& name) {
    // The focus moves as the key goes down.
    for (std::size_t i = 0; i <= window.targets().size() && Focused() != name; ++i)
      Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), name) << "at " << InputSystem::Get().realTime();
    Key(KeyCode::Return);
  }
  void MouseDown(ScreenPoint p) {
    window.MouseMove(p);
    window.MouseButton(0, true, p, true);
  }
  void MouseUp(ScreenPoint p) {
    window.MouseMove(p);
    window.MouseButton(0, false, p, true);
  }
  ScreenPoint Where(const std::string& name) {
    std::optional<ScreenPoint> p = app::LocateTap(*world, name);
    EXPECT_TRUE(p) << name << " not on the screen at " << InputSystem::Get().realTime();
    return p.value_or(ScreenPoint{});
  }
  ScreenPoint KeyAt(std::string_view label) {
    for (const KeyboardKey& k : KeyboardKeys(Screen::width(), Screen::height(), window.capitals()))
      if (k.label == label) return k.box.centre();
    ADD_FAILURE() << "no key " << label;
    return {};
  }

 private:
  struct Event {
    double at;
    Act act;
  };
  class Source final : public InputSource {
   public:
    explicit Source(Desk& d) : d_(d) {}
    void Poll(double realTime, InputSystem&) override {
      d_.window.BeginPoll();
      while (d_.next_ < d_.events_.size() && d_.events_[d_.next_].at <= realTime + 1e-6)
        d_.events_[d_.next_++].act(d_);
      if (d_.each && d_.world) d_.each(d_, realTime);
    }

   private:
    Desk& d_;
  };
  std::vector<Event> events_;
  std::size_t next_ = 0;
  std::vector<std::function<void(const World&)>> watches_;
};

using test::ReadAll;

struct DeskRun {
  test::TempFolder dir;
  std::string transcript;
  app::RunOptions o;
  DeskRun(double seconds) {
    EXPECT_TRUE(dir.Create("krl-desk"));
    transcript = dir.path() + "/run.jsonl";
    o.untilTime = seconds;
    o.seed = 1;
    o.date = "2026-01-01 00:00:00";
    o.quiet = true;
    o.dataDir = dir.path() + "/data";
    o.transcriptFile = transcript;
  }
  int Run(Desk& desk) {
    std::ostringstream out, err;
    const int status = app::Run(o, out, err, &desk);
    EXPECT_EQ(err.str(), "");
    return status;
  }
};

// A script's actions as the keys a player would press through the window: the bindings as the
// keys that give their buttons, the stick as the arrows, taps as Tab to the button and Return,
// typing as keys, the keyboard's done as Return. `swap` replaces one key the script names.
// `reverse` is the key the reverse binding is on (C until a rebinding moves it). A wait or
// repeat follows the transcript line it names; `comes` says when that line comes (as the scripted
// run shows), so the keys can be laid out beforehand: a repeat's passes up to then, and the
// actions after it moved as the scripted run moves them. A wait not in `comes` is passed over.
void PlayWithKeys(Desk& desk, const InputScript& script,
                  std::pair<KeyCode, KeyCode> swap = {KeyCode::None, KeyCode::None},
                  KeyCode reverse = KeyCode::C, const std::map<std::string, double>& comes = {}) {
  auto bindingKey = [swap, reverse](const ScriptKey& s) {
    if (s.key) return *s.key == swap.first ? swap.second : *s.key;
    if (s.name == "select") return KeyCode::Z;
    if (s.name == "back") return KeyCode::X;
    if (s.name == "reverse") return reverse;
    return KeyCode::Escape;
  };
  std::vector<TimedAction> actions;
  double shift = 0;
  for (std::size_t i = 0; i < script.actions.size(); ++i) {
    const TimedAction& a = script.actions[i];
    if (auto* w = std::get_if<WaitAction>(&a.action)) {
      if (auto it = comes.find(w->line); it != comes.end()) shift = it->second - a.realTime;
      continue;
    }
    if (auto* r = std::get_if<RepeatAction>(&a.action)) {
      auto it = comes.find(r->line);
      std::size_t end = i + 1;
      while (end < script.actions.size() &&
             !std::holds_alternative<EndAction>(script.actions[end].action))
        ++end;
      if (it == comes.end() || end == script.actions.size()) {
        ADD_FAILURE() << "line " << a.line << ": when does \"" << r->line << "\" come?";
        return;
      }
      const double period = script.actions[end].realTime - a.realTime;
      for (int pass = 0;; ++pass) {
        for (std::size_t k = i + 1; k < end; ++k) {
          TimedAction b = script.actions[k];
          b.realTime += shift + pass * period;
          if (b.realTime > it->second) break;
          actions.push_back(b);
        }
        if (a.realTime + shift + (pass + 1) * period > it->second) break;
      }
      shift = it->second - script.actions[end].realTime;
      i = end;
      continue;
    }
    TimedAction b = a;
    b.realTime += shift;
    actions.push_back(b);
  }
  for (const TimedAction& a : actions) {
    const double t = a.realTime;
    if (auto* p = std::get_if<PressAction>(&a.action)) {
      const KeyCode k = bindingKey(p->target);
      desk.At(t, [k](Desk& d) { d.window.KeyDown(k, false, false); });
    } else if (auto* r = std::get_if<ReleaseAction>(&a.action)) {
      const KeyCode k = bindingKey(r->target);
      desk.At(t, [k](Desk& d) { d.window.KeyUp(k); });
    } else if (auto* h = std::get_if<HoldAction>(&a.action)) {
      const KeyCode k = bindingKey(h->target);
      desk.At(t, [k](Desk& d) { d.window.KeyDown(k, false, false); });
      desk.At(t + h->seconds, [k](Desk& d) { d.window.KeyUp(k); });
    } else if (auto* ax = std::get_if<AxisAction>(&a.action)) {
      const bool h = ax->axis == "Horizontal";
      const KeyCode plus = h ? KeyCode::RightArrow : KeyCode::UpArrow;
      const KeyCode minus = h ? KeyCode::LeftArrow : KeyCode::DownArrow;
      const float v = ax->value;
      desk.At(t, [=](Desk& d) {
        d.window.KeyUp(plus);
        d.window.KeyUp(minus);
        if (v > 0) d.window.KeyDown(plus, false, false);
        if (v < 0) d.window.KeyDown(minus, false, false);
      });
    } else if (auto* tap = std::get_if<TapAction>(&a.action);
               tap && tap->target.name == "SRButton") {
      // The arena's results are skipped by the select key as well as by their touch button.
      desk.At(t, [](Desk& d) { d.Key(KeyCode::Z); });
    } else if (tap) {
      const std::string name = tap->target.name;
      desk.At(t, [name](Desk& d) { d.PressButton(name); });
    } else if (auto* type = std::get_if<TypeAction>(&a.action)) {
      const std::string text = type->text;
      desk.At(t, [text](Desk& d) { d.Type(text); });
    } else if (std::get_if<KeyboardAction>(&a.action)) {
      desk.At(t, [](Desk& d) { d.Key(KeyCode::Return); });  // the keyboard's Return: done
    } else {
      ADD_FAILURE() << "line " << a.line << " has no keyboard form: " << a.source;
    }
  }
}

// The training desk's script (a first start to a passed training session and the menu again),
// played with the keyboard alone: each of its actions as the key a player would press.
TEST(KeyboardOnlyPlayer, FromThePortalThroughANameTheMenuATrainingBoutAndBack) {
  ScriptParseResult parsed =
      LoadInputScript(std::string(KRL_SOURCE_DIR) + "/scripts/training-desk.krs");
  ASSERT_TRUE(parsed.ok());
  Desk desk;
  desk.window.SetKeyBound([](KeyCode k) { return scenes::IsBoundKey(k); });
  PlayWithKeys(desk, parsed.script);
  // The consent panel, drawn with its focus on "I Agree".
  bool sawConsentFocus = false;
  desk.Watch([&](const World& w) {
    if (sawConsentFocus || w.time.realTime < 3.9 || w.time.realTime > 4.0) return;
    sawConsentFocus = desk.Focused() == "IAgreeButton" && desk.window.targets().size() == 3;
  });
  DeskRun run(60);
  ASSERT_EQ(run.Run(desk), 0);
  EXPECT_TRUE(sawConsentFocus);

  const std::string lines = ReadAll(run.transcript);
  EXPECT_NE(lines.find("UserName: Robo"), std::string::npos);
  const size_t panel = lines.find("ResultPannelNew TCResultPannel");
  ASSERT_NE(panel, std::string::npos) << "the session was not passed";
  EXPECT_NE(lines.find("loaded MainMenu", panel), std::string::npos);
}

// The name's keyboard opened again from the text box and closed with Return: the focus goes to
// OK, so the next Return confirms the name instead of opening the keyboard a third time.
TEST(KeyboardOnlyPlayer, TheNamesKeyboardClosedAgainLeavesTheFocusOnOk) {
  Desk desk;
  desk.At(4.0, [](Desk& d) { d.PressButton("IAgreeButton"); });
  desk.At(6.0, [](Desk& d) { d.PressButton("SignInButton"); });
  desk.At(11.8, [](Desk& d) { d.Type("Rob"); });
  desk.At(12.0, [](Desk& d) { d.Key(KeyCode::Return); });  // the keyboard closed
  desk.At(12.2, [](Desk& d) { d.PressButton("TextBoxButton"); });
  bool reopened = false;
  desk.At(12.4, [&](Desk& d) { reopened = d.window.keyboardShown(); });
  desk.At(12.5, [](Desk& d) { d.Type("o"); });
  desk.At(12.7, [](Desk& d) { d.Key(KeyCode::Return); });  // closed again
  std::string focused;
  desk.At(12.9, [&](Desk& d) {
    focused = d.Focused();
    d.Key(KeyCode::Return);
  });
  bool keyboardAfter = true;
  desk.At(13.3, [&](Desk& d) { keyboardAfter = d.window.keyboardShown(); });
  DeskRun run(14);
  ASSERT_EQ(run.Run(desk), 0);
  EXPECT_TRUE(reopened);
  EXPECT_EQ(focused, "ConfirmNameButton");
  EXPECT_FALSE(keyboardAfter);
  EXPECT_NE(ReadAll(run.transcript).find("UserName: Robo"), std::string::npos);
}

// A mouse-only player's hand: the left button clicked on a button where the player sees it, on a
// key of the drawn keyboard, held on a button, or dragged; each at a time of the run.
struct Hand {
  Desk& desk;
  // A click: down and up again 50 ms later on the button.
  void Click(double t, std::string name) const { Hold(t, 0.05, std::move(name)); }
  void Hold(double t, double seconds, std::string name) const {
    desk.At(t, [name](Desk& d) { d.MouseDown(d.Where(name)); });
    desk.At(t + seconds, [name](Desk& d) { d.MouseUp(d.Where(name)); });
  }
  void Key(double t, std::string label) const {
    desk.At(t, [label](Desk& d) { d.MouseDown(d.KeyAt(label)); });
    desk.At(t + 0.04, [label](Desk& d) { d.MouseUp(d.KeyAt(label)); });
  }
  // A quick drag of (dx, dy) pixels from low in the middle of the screen, where the menu has no
  // button.
  void Swipe(double t, float dx, float dy) const {
    auto from = std::make_shared<ScreenPoint>();
    desk.At(t, [=](Desk& d) {
      *from = {Screen::width() * 0.5f, Screen::height() * 0.8f};
      d.MouseDown(*from);
    });
    desk.At(t + 0.05, [=](Desk& d) { d.window.MouseMove({from->x + dx / 2, from->y + dy / 2}); });
    desk.At(t + 0.1, [=](Desk& d) { d.MouseUp({from->x + dx, from->y + dy}); });
  }
  // The on-screen stick taken, pushed (dx, dy) pixels and held there, let go after `seconds`.
  void Stick(double t, double seconds, float dx, float dy) const {
    auto from = std::make_shared<ScreenPoint>();
    desk.At(t, [=](Desk& d) {
      *from = d.Where("JoystickButton");
      d.MouseDown(*from);
    });
    desk.At(t + 0.1, [=](Desk& d) { d.window.MouseMove({from->x + dx, from->y + dy}); });
    desk.At(t + seconds, [=](Desk& d) { d.MouseUp({from->x + dx, from->y + dy}); });
  }
};

// A first start with the mouse alone, to the main menu: the portal's buttons clicked, the name
// clicked on the drawn keyboard and confirmed (saved at about 12.3 s), the swipe hint ended by a
// drag and the focus back on the career (14.6 s).
void FirstStartByMouse(const Hand& m) {
  m.Click(4.0, "IAgreeButton");
  m.Click(6.0, "SignInButton");
  // The entry opens the keyboard, drawn over the bottom of the screen.
  m.Key(12.0, "R");
  m.Key(12.05, "Shift");
  m.Key(12.1, "o");
  m.Key(12.15, "b");
  m.Key(12.2, "o");
  m.Key(12.25, "Done");
  m.Click(12.4, "ConfirmNameButton");
  m.Swipe(14.2, 300, 0);   // the swipe hint ends: focus on the exhibition
  m.Swipe(14.5, -300, 0);  // back to the career
}

// The same first start with the mouse alone, on to a training session played with the on-screen
// controls and back: the menu moved by drags and worked by its on-screen buttons up to the
// training session, the session's intro turned by its NEXT button, ten punches landed by PUNCH
// with the stick and REV between (the first session keeps GRAB shut), the result panel's MAIN
// MENU and its YES, the main menu again.
void MouseFromThePortalToATrainingSessionAndBack(int screenWidth, int screenHeight) {
  ASSERT_TRUE(Screen::SetSize(screenWidth, screenHeight));
  Desk desk;
  const Hand m{desk};
  bool keyboardDrawn = false;
  desk.Watch([&](const World&) { keyboardDrawn = keyboardDrawn || desk.window.keyboardShown(); });
  FirstStartByMouse(m);
  m.Click(15.0, "SelectButton");  // the first letter, page one
  m.Click(16.5, "AtLoanButton1");
  m.Click(18.0, "AtLoanButton");  // the career view
  m.Swipe(19.5, 300, 0);          // its training tile
  m.Click(20.0, "SelectButton");  // the desk: the Basic membership offer
  m.Click(21.0, "SelectButton");  // its question
  m.Click(22.5, "AcceptButton");  // yes: bought
  m.Swipe(24.0, 0, -300);         // the desk's hint ends; slot 2
  m.Swipe(24.4, 0, 300);          // slot 1
  m.Click(25.0, "SelectButton");  // session 1 booked: the training center at about 27.5 s
  // The intro comes in 3 s after the scene: its two pages.
  m.Click(31.0, "IntroNextButton");
  m.Click(31.5, "IntroNextButton");
  // The bout, every 5 s: the stick pushed toward the opponent, five punches, the block held on
  // REV, three punches.
  for (double t = 32.5; t < 45; t += 5) {
    m.Stick(t, 0.4, 100, 0);
    for (int i = 0; i < 5; ++i) m.Click(t + 0.5 + 0.5 * i, "PunchButton");
    m.Hold(t + 3.0, 0.3, "ReverseButton");
    for (int i = 0; i < 3; ++i) m.Click(t + 3.5 + 0.5 * i, "PunchButton");
  }
  // The tenth lands at about 47.2 s; the result panel comes in at 48 s and takes choices 3 s
  // later: MAIN MENU, its question's YES.
  m.Click(51.0, "MainMenuIndex");
  m.Click(52.0, "AcceptButton");
  DeskRun run(60);
  run.o.screenWidth = screenWidth;
  run.o.screenHeight = screenHeight;
  ASSERT_EQ(run.Run(desk), 0);
  EXPECT_TRUE(keyboardDrawn);

  const std::string lines = ReadAll(run.transcript);
  EXPECT_NE(lines.find("UserName: Robo"), std::string::npos);
  // Each in its turn: the session's scene, its intro in and out by NEXT, ten punches landed
  // with the stick walking the robot in between (a knob let go is there to take again), the
  // result panel, the question of MAIN MENU, the main menu on the training desk.
  std::size_t at = 0;
  for (const char* line :
       {"loaded TrainingCenter", "TCIntro TC-IntroIn", "TCIntro TC-IntroOut", "Player Walk",
        "DoNum: 5/10", "Player Walk", "DoNum: 10/10", "ResultPannelNew TCResultPannel",
        "QestioneText: Are you sure you want to go Back to Main Menu?", "loaded MainMenu",
        "MenuTitle: Training Center"}) {
    at = lines.find(line, at);
    ASSERT_NE(at, std::string::npos) << line;
  }
}

TEST(MouseOnlyPlayer, FromThePortalThroughANameTheMenuATrainingSessionAndBack) {
  MouseFromThePortalToATrainingSessionAndBack(1920, 1080);
}

// The same on a 4:3 tablet's screen, where the picture stands between bars above and below it:
// every button clicked where it is drawn, the drags and the stick as on a 16:9 screen.
TEST(MouseOnlyPlayer, OnAFourByThreeScreenFromThePortalToATrainingSessionAndBack) {
  MouseFromThePortalToATrainingSessionAndBack(1024, 768);
}

// The window's focus frames a button the player sees, and only on the picture: it goes with the
// name's entry as the entry leaves, and on a 4:3 screen a portal panel sliding in over the
// picture's edge is framed up to that edge, never in the bar beside it. The default script's first
// start at each screen shape, looked at after every frame.
TEST(WindowFocus, FramesOnlyADrawnButtonAndOnlyOnThePicture) {
  const std::pair<int, int> shapes[] = {{1920, 1080}, {1280, 720}, {1024, 768}, {2400, 1080}};
  for (const auto& [width, height] : shapes) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Desk desk;
    DeskRun run(15);
    run.o.script = std::string(KRL_SOURCE_DIR) + "/scripts/default.krs";
    run.o.screenWidth = width;
    run.o.screenHeight = height;
    RenderList list;
    RenderImage image;
    std::string unframed, inBar;
    desk.Watch([&](const World& w) {
      if (!desk.window.focus() || !desk.window.focused()) return;
      const std::string at = desk.Focused() + " at " + std::to_string(w.time.realTime) + " s";
      list.Build(w);
      bool drawn = false;
      for (const Visual* v : desk.window.focused()->gameObject().GetComponents<Visual>())
        for (const RenderPass& pass : list.passes())
          for (const DrawItem& item : pass.items)
            drawn |= item.kind == DrawItem::Kind::Polygon && item.sequence == v->instanceId();
      if (!drawn && unframed.empty()) unframed = at;
      const ScreenRect pic = Screen::picture();
      if (pic.width == width && pic.height == height) return;
      image.Resize(width, height);
      DrawWindowParts(w, desk.window, image);
      for (int y = 0; y < height && inBar.empty(); ++y)
        for (int x = 0; x < width; ++x) {
          if (x >= pic.x && x < pic.x + pic.width && y >= pic.y && y < pic.y + pic.height) continue;
          const Color32 c = image.GetPixel(x, y);
          if (c.r != 0 || c.g != 0 || c.b != 0) {
            inBar = at;
            break;
          }
        }
    });
    ASSERT_EQ(run.Run(desk), 0);
    EXPECT_EQ(unframed, "") << "the focus framed a button not drawn";
    EXPECT_EQ(inBar, "") << "the focus was drawn in the bars beside the picture";
  }
}

// The default script's rebinding, with Z for its K: Z, which gives the select button while it is
// no binding, becomes the reverse binding itself, and from then on is only that: a Z on the main
// menu no longer selects its tile.
TEST(KeyboardOnlyPlayer, RebindingToAKeyThatGivesAButtonTakesTheKeyItself) {
  ScriptParseResult parsed = LoadInputScript(std::string(KRL_SOURCE_DIR) + "/scripts/default.krs");
  ASSERT_TRUE(parsed.ok());
  Desk desk;
  desk.window.SetKeyBound([](KeyCode k) { return scenes::IsBoundKey(k); });
  PlayWithKeys(desk, parsed.script, {KeyCode::K, KeyCode::Z});
  desk.At(19.0, [](Desk& d) { d.window.KeyDown(KeyCode::Z, false, false); });
  desk.At(19.2, [](Desk& d) { d.window.KeyUp(KeyCode::Z); });
  DeskRun run(20);
  ASSERT_EQ(run.Run(desk), 0);
  const std::string lines = ReadAll(run.transcript);
  const size_t bound = lines.find("ReverseText: Z");
  ASSERT_NE(bound, std::string::npos);
  const size_t menu = lines.find("MenuTitle: Main Menu", bound);
  ASSERT_NE(menu, std::string::npos);
  EXPECT_EQ(lines.find("MenuTitle: Settings", menu), std::string::npos);
}

// The options of a run on a career test's data folder.
app::RunOptions CareerRun(const test::TempFolder& dir, double seconds) {
  app::RunOptions o;
  o.untilTime = seconds;
  o.date = "2026-01-01 00:00:00";
  o.quiet = true;
  o.dataDir = dir.path() + "/data";
  o.transcriptFile = dir.path() + "/run.jsonl";
  return o;
}

// A first start by the default script's keys (reverse rebound to K on the way), then the career
// moved on as scripts/career-seed.sh moves it: the newest save edited to level 3, the "Rookie
// Contract" signed (goal 6, none fought), the first letter read.
void StartACareer(const test::TempFolder& dir) {
  ScriptParseResult first = LoadInputScript(std::string(KRL_SOURCE_DIR) + "/scripts/default.krs");
  ASSERT_TRUE(first.ok());
  {
    Desk desk;
    desk.window.SetKeyBound([](KeyCode k) { return scenes::IsBoundKey(k); });
    PlayWithKeys(desk, first.script);
    std::ostringstream out, err;
    ASSERT_EQ(app::Run(CareerRun(dir, 18.2), out, err, &desk), 0) << err.str();
  }
  ASSERT_TRUE(test::EditNewestSave(dir.path() + "/data", test::kNewCareer));
}

// A career's first fight with the keyboard alone: a first start by keys and the career moved on
// as above, then the first fight of scripts/career.krs by keys: the offer accepted, the match
// card, the whole match in the arena, the results skipped, back on the main menu with the fight
// counted.
TEST(KeyboardOnlyPlayer, ACareerFightInTheArenaAndBack) {
  ScriptParseResult career = LoadInputScript(std::string(KRL_SOURCE_DIR) + "/scripts/career.krs");
  ASSERT_TRUE(career.ok());
  test::TempFolder dir;
  ASSERT_TRUE(dir.Create("krl-desk-career"));
  StartACareer(dir);
  if (HasFatalFailure()) return;

  Desk desk;
  desk.window.SetKeyBound([](KeyCode k) { return scenes::IsBoundKey(k); });
  InputScript fight1;
  for (const TimedAction& a : career.script.actions)
    if (a.realTime < 61) fight1.actions.push_back(a);
  // When the scripted run leaves the arena and closes the after-match panel.
  PlayWithKeys(
      desk, fight1, {KeyCode::None, KeyCode::None}, KeyCode::K,
      {{"scene: loaded LoadEmpty", 529.067}, {"clip: AfterMatchPannel AMResultsOut", 533.067}});
  app::RunOptions o = CareerRun(dir, 552);
  std::ostringstream out, err;
  ASSERT_EQ(app::Run(o, out, err, &desk), 0) << err.str();
  const std::string lines = ReadAll(o.transcriptFile);
  const size_t arena = lines.find("loaded TorontoStage");
  ASSERT_NE(arena, std::string::npos);
  // The player's punches, from Z, land.
  EXPECT_NE(lines.find("iRobot RightPunch lands on", arena), std::string::npos);
  const size_t menu = lines.find("loaded MainMenu", arena);
  ASSERT_NE(menu, std::string::npos);
  EXPECT_NE(lines.find("ContractGoal: 1 / 6", menu), std::string::npos);
}

// The same career's first fight with the mouse alone: the menu by drags and its on-screen
// buttons to the match, then in the arena whatever the screen offers: the show's SKIP, the
// stick pushed toward the opponent between PUNCH clicks, now and then GRAB and a held REV, the
// results' skip while it is shown; back on the main menu, the after-match panel's OK, the fight
// counted and the panel closed.
TEST(MouseOnlyPlayer, ACareerFightInTheArenaAndBack) {
  test::TempFolder dir;
  ASSERT_TRUE(dir.Create("krl-desk-career-mouse"));
  StartACareer(dir);
  if (HasFatalFailure()) return;

  Desk desk;
  const Hand m{desk};
  // A returning player: the main menu at about 6.5 s, the focus on the career.
  m.Click(8.0, "SelectButton");   // the career view, the upcoming fight focused
  m.Swipe(9.0, 300, 0);           // training
  m.Swipe(9.3, 300, 0);           // fight offers
  m.Click(9.6, "SelectButton");   // the offers: the first card synchronizes
  m.Click(10.6, "SelectButton");  // the first offer: its question
  m.Click(11.6, "AcceptButton");  // accepted: the fee paid and saved
  m.Click(12.6, "BackButton");    // back to the career view
  m.Swipe(13.1, -300, 0);         // training
  m.Swipe(13.4, -300, 0);         // the upcoming fight
  m.Click(14.4, "SelectButton");  // the match card
  m.Click(15.1, "SelectButton");  // the match starts: the arena loads

  // In the arena the hand looks at the screen: one gesture at a time, each a list of moments.
  struct Player {
    std::vector<std::pair<double, Desk::Act>> plan;
    int cycle = 0;
    bool inArena = false, skippedShow = false, panelClosed = false;
    int skips = 0, punches = 0, grabs = 0, reverses = 0, pushes = 0;
    double backOnMenu = -1;
  };
  auto p = std::make_shared<Player>();
  // A button the player sees: its object on, its own quad drawn, and a camera that shows it.
  auto shown = [](Desk& d, const char* name) -> std::optional<ScreenPoint> {
    const GameObject* go = d.world->Find(name);
    if (!go || !go->activeInHierarchy()) return std::nullopt;
    const Visual* look = go->GetComponent<Visual>();
    if (!look || !look->enabled()) return std::nullopt;
    return app::LocateTap(*d.world, name);
  };
  auto click = [p](double now, ScreenPoint at, double hold = 0.05) {
    p->plan.push_back({now, [at](Desk& d) { d.MouseDown(at); }});
    p->plan.push_back({now + hold, [at](Desk& d) { d.MouseUp(at); }});
    p->plan.push_back({now + hold + 0.15, [](Desk&) {}});  // a moment before the next gesture
  };
  desk.each = [p, shown, click](Desk& d, double now) {
    while (!p->plan.empty() && p->plan.front().first <= now + 1e-6) {
      auto act = std::move(p->plan.front().second);
      p->plan.erase(p->plan.begin());
      act(d);
    }
    if (!p->plan.empty()) return;
    const std::string& scene = d.world->sceneName();
    if (scene == "TorontoStage") p->inArena = true;
    if (!p->inArena) return;  // the menu's clicks are timed above
    if (scene == "MainMenu") {
      // The after-match panel comes in a few seconds after the menu; its OK closes it (the
      // on-screen select does nothing meanwhile, and is not drawn).
      if (p->backOnMenu < 0) p->backOnMenu = now;
      if (!p->panelClosed && now > p->backOnMenu + 3.0) {
        if (auto at = shown(d, "AfterMatchButton")) {
          click(now, *at);
          p->panelClosed = true;
          p->plan.push_back({now + 2.0, [](Desk& dd) { dd.done = true; }});
        }
      }
      return;
    }
    if (auto at = shown(d, "SRButton")) {
      ++p->skips;
      click(now, *at);
      return;
    }
    if (!p->skippedShow) {
      if (auto at = shown(d, "SkipDemoButton")) {
        p->skippedShow = true;
        click(now, *at);
      }
      return;
    }
    const auto punch = shown(d, "PunchButton");
    if (!punch) return;
    const int k = p->cycle++;
    if (k % 4 == 0) {
      // The stick: taken, pushed toward the opponent, held, let go.
      if (auto knob = shown(d, "JoystickButton")) {
        ++p->pushes;
        const ScreenPoint from = *knob, to{from.x + 100, from.y};
        p->plan.push_back({now, [from](Desk& dd) { dd.MouseDown(from); }});
        p->plan.push_back({now + 0.1, [to](Desk& dd) { dd.window.MouseMove(to); }});
        p->plan.push_back({now + 0.7, [to](Desk& dd) { dd.MouseUp(to); }});
        p->plan.push_back({now + 0.8, [](Desk&) {}});
        return;
      }
    }
    if (k % 17 == 5) {
      if (auto at = shown(d, "GrabButton")) {
        ++p->grabs;
        click(now, *at);
        return;
      }
    }
    if (k % 13 == 7) {
      if (auto at = shown(d, "ReverseButton")) {
        ++p->reverses;
        click(now, *at, 0.4);
        return;
      }
    }
    ++p->punches;
    click(now, *punch);
  };
  app::RunOptions o = CareerRun(dir, 900);
  std::ostringstream out, err;
  ASSERT_EQ(app::Run(o, out, err, &desk), 0) << err.str();
  EXPECT_TRUE(desk.done) << "the run did not come back to the after-match panel";
  EXPECT_TRUE(p->skippedShow);
  EXPECT_GT(p->skips, 0);
  EXPECT_GT(p->pushes, 0);
  EXPECT_GT(p->grabs, 0);
  EXPECT_GT(p->reverses, 0);
  const std::string lines = ReadAll(o.transcriptFile);
  const size_t arena = lines.find("loaded TorontoStage");
  ASSERT_NE(arena, std::string::npos);
  // The show skipped, the robot walked by the stick, punches from PUNCH landed.
  EXPECT_NE(lines.find("SkipDemo SkipDemo", arena), std::string::npos);
  EXPECT_NE(lines.find("iRobot Walk", arena), std::string::npos);
  EXPECT_NE(lines.find("iRobot RightPunch lands on", arena), std::string::npos);
  const size_t menu = lines.find("loaded MainMenu", arena);
  ASSERT_NE(menu, std::string::npos);
  EXPECT_NE(lines.find("ContractGoal: 1 / 6", menu), std::string::npos);
  EXPECT_NE(lines.find("AfterMatchPannel AMResultsOut", menu), std::string::npos);
}

}  // namespace
}  // namespace krl::display

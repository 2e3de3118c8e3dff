/*
 * Checks how queued input turns into the state that one frame sees. Presses, releases, axis
 * values, mouse moves, touches and typed text wait until BeginFrame, which takes them in and fixes
 * what the getters return until the next frame. Key changes are spread out, at most one a frame
 * for each key, while mouse moves collapse to the last and typed text is joined. The fixture
 * drives an InputSystem of its own; the tests after it use the process-wide input and screen
 * settings, which they must reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace krl {
namespace {

class InputSystemTest : public ::testing::Test {
 protected:
  // Steps time by 1/30 s, the first frame being at 1/30 and not 0. What a test has queued shows
  // only after this call.
  void Frame() { in.BeginFrame(++frame / 30.0); }

  // "held, down, up" of one key in the current frame, e.g. "H D -".
  std::string KeyState(KeyCode k) const {
    std::string s;
    s += in.GetKey(k) ? 'H' : '-';
    s += in.GetKeyDown(k) ? 'D' : '-';
    s += in.GetKeyUp(k) ? 'U' : '-';
    return s;
  }

  // GoogleTest builds a new fixture for each test, so no held key or queued change passes from one
  // test to another.
  InputSystem in;
  int frame = 0;
};

TEST_F(InputSystemTest, PressedAndReleasedLastExactlyOneFrame) {
  Frame();
  EXPECT_EQ(KeyState(KeyCode::K), "---");
  in.PressKey(KeyCode::K);
  EXPECT_EQ(KeyState(KeyCode::K), "---") << "nothing changes before the next frame";
  Frame();
  EXPECT_EQ(KeyState(KeyCode::K), "HD-");
  Frame();
  EXPECT_EQ(KeyState(KeyCode::K), "H--");
  in.PressKey(KeyCode::K);  // already held: no second press
  Frame();
  EXPECT_EQ(KeyState(KeyCode::K), "H--");
  in.ReleaseKey(KeyCode::K);
  Frame();
  EXPECT_EQ(KeyState(KeyCode::K), "--U");
  Frame();
  EXPECT_EQ(KeyState(KeyCode::K), "---");
}

TEST_F(InputSystemTest, PressAndReleaseBetweenTwoFramesAreNeitherLostNorMerged) {
  Frame();
  in.PressKey(KeyCode::Return);
  in.ReleaseKey(KeyCode::Return);
  in.PressKey(KeyCode::Return);
  // The three changes take three frames, down, up and down again. The fourth frame finds the queue
  // empty and the key simply held.
  Frame();
  EXPECT_EQ(KeyState(KeyCode::Return), "HD-");
  Frame();
  EXPECT_EQ(KeyState(KeyCode::Return), "--U");
  Frame();
  EXPECT_EQ(KeyState(KeyCode::Return), "HD-");
  Frame();
  EXPECT_EQ(KeyState(KeyCode::Return), "H--");
}

TEST_F(InputSystemTest, TapIsDownInOneFrameAndUpInTheNext) {
  in.TapKey(KeyCode::JoystickButton0);
  Frame();
  EXPECT_EQ(KeyState(KeyCode::JoystickButton0), "HD-");
  EXPECT_TRUE(in.anyKeyDown());
  Frame();
  EXPECT_EQ(KeyState(KeyCode::JoystickButton0), "--U");
  // The frame that reports the release no longer counts the key as held.
  EXPECT_FALSE(in.anyKey());
}

TEST_F(InputSystemTest, KeysChangeIndependentlyInOneFrame) {
  in.PressKey(KeyCode::A);
  Frame();
  in.ReleaseKey(KeyCode::A);
  in.PressKey(KeyCode::B);
  Frame();
  // The limit of one change a frame is per key, so the release of A does not delay the press of B.
  EXPECT_EQ(KeyState(KeyCode::A), "--U");
  EXPECT_EQ(KeyState(KeyCode::B), "HD-");
}

// A script far ahead of the frames queues many changes at once: each key still takes one a frame,
// in order, and changes that change nothing are dropped.
TEST_F(InputSystemTest, ALongQueueOfChangesIsTakenOneAFramePerKey) {
  for (int i = 0; i < 500; ++i) {
    in.PressKey(KeyCode::A);
    // Whether a press changes anything is judged against the end of the queue, not the current
    // state: A is still up here, since no frame has run.
    in.PressKey(KeyCode::A);  // already going to be down: no change
    in.ReleaseKey(KeyCode::A);
  }
  in.TapKey(KeyCode::B);
  in.ReleaseKey(KeyCode::B);  // already going to be up
  in.PressKey(KeyCode::C);
  for (int f = 0; f < 1000; ++f) {
    Frame();
    // A has 500 presses and 500 releases left, 1000 changes for 1000 frames: even frames press it,
    // odd ones release it, and frame 999 is the last release.
    ASSERT_EQ(KeyState(KeyCode::A), f % 2 == 0 ? "HD-" : "--U") << "frame " << f;
    ASSERT_EQ(KeyState(KeyCode::B), f == 0 ? "HD-" : (f == 1 ? "--U" : "---")) << "frame " << f;
    ASSERT_EQ(KeyState(KeyCode::C), f == 0 ? "HD-" : "H--") << "frame " << f;
  }
  Frame();
  EXPECT_EQ(KeyState(KeyCode::A), "---");
  in.ReleaseKey(KeyCode::C);
  in.PressKey(KeyCode::A);
  Frame();
  EXPECT_EQ(KeyState(KeyCode::A), "HD-");
  EXPECT_EQ(KeyState(KeyCode::C), "--U");
}

TEST_F(InputSystemTest, NumberedControllerButtonAlsoHoldsTheAnyControllerButton) {
  in.PressKey(KeyCode::Joystick2Button7);
  Frame();
  EXPECT_EQ(KeyState(KeyCode::Joystick2Button7), "HD-");
  EXPECT_EQ(KeyState(KeyCode::JoystickButton7), "HD-");
  in.PressKey(KeyCode::Joystick5Button7);
  Frame();
  // The shared button is held while at least one controller holds its own, and goes down or up
  // only when the first press or the last release arrives.
  EXPECT_EQ(KeyState(KeyCode::JoystickButton7), "H--") << "a second controller is no new press";
  in.ReleaseKey(KeyCode::Joystick2Button7);
  Frame();
  EXPECT_EQ(KeyState(KeyCode::JoystickButton7), "H--") << "still held on controller 5";
  in.ReleaseKey(KeyCode::Joystick5Button7);
  Frame();
  EXPECT_EQ(KeyState(KeyCode::JoystickButton7), "--U");
  EXPECT_EQ(KeyState(KeyCode::Joystick6Button7), "---");
}

TEST_F(InputSystemTest, EachNumberedButtonHoldsItsOwnAnyControllerButtonOnly) {
  struct Case {
    KeyCode numbered, any, neighbour;
  };
  // Takes the first and last controller and button and one pair between. The neighbour would be
  // held if the mapping were off by one.
  const Case cases[] = {
      {KeyCode::Joystick1Button0, KeyCode::JoystickButton0, KeyCode::JoystickButton1},
      {KeyCode::Joystick3Button12, KeyCode::JoystickButton12, KeyCode::JoystickButton13},
      {KeyCode::Joystick8Button19, KeyCode::JoystickButton19, KeyCode::JoystickButton18},
  };
  for (const Case& c : cases) {
    const std::string name(KeyCodeName(c.numbered));
    in.PressKey(c.numbered);
    Frame();
    EXPECT_EQ(KeyState(c.any), "HD-") << name;
    EXPECT_EQ(KeyState(c.neighbour), "---") << name;
    in.ReleaseKey(c.numbered);
    Frame();
    EXPECT_EQ(KeyState(c.any), "--U") << name;
  }
  in.TapKey(KeyCode::Joystick4Button5);  // down, then up at the next frame
  Frame();
  EXPECT_EQ(KeyState(KeyCode::JoystickButton5), "HD-");
  Frame();
  EXPECT_EQ(KeyState(KeyCode::JoystickButton5), "--U");
}

TEST_F(InputSystemTest, NoneAndValuesOutsideTheListAreNeverHeld) {
  in.PressKey(KeyCode::None);
  in.PressKey(static_cast<KeyCode>(kKeyCodeCount + 5));
  Frame();
  EXPECT_FALSE(in.anyKey());
  // The query needs its own range check as well, since it can be asked about a value that was
  // never queued.
  EXPECT_FALSE(in.GetKey(static_cast<KeyCode>(kKeyCodeCount + 5)));
}

struct AxisCase {
  const char* what;
  float stickH;
  std::vector<KeyCode> keys;
  float horizontal;
  float vertical;
};

TEST_F(InputSystemTest, AxesComeFromTheStickOrTheArrowsWhicheverIsFurtherOut) {
  // The source with the larger absolute value wins: the left arrow's -1 beats a stick at 0.3, but
  // both arrows sum to 0 and lose to -0.5. The stick is first clamped to -1..1, and NaN reads as
  // 0.
  const AxisCase cases[] = {
      {"at rest", 0, {}, 0, 0},
      {"stick", 0.4f, {}, 0.4f, 0},
      {"stick clamped", 3, {}, 1, 0},
      {"stick clamped low", -7, {}, -1, 0},
      {"stick NaN", std::numeric_limits<float>::quiet_NaN(), {}, 0, 0},
      {"right arrow", 0, {KeyCode::RightArrow}, 1, 0},
      {"left arrow over a small stick", 0.3f, {KeyCode::LeftArrow}, -1, 0},
      {"both arrows cancel", 0, {KeyCode::LeftArrow, KeyCode::RightArrow}, 0, 0},
      {"both arrows leave the stick", -0.5f, {KeyCode::LeftArrow, KeyCode::RightArrow}, -0.5f, 0},
      {"up and down", 0, {KeyCode::UpArrow}, 0, 1},
      {"letters do not drive axes", 0, {KeyCode::A, KeyCode::W}, 0, 0},
  };
  for (const AxisCase& c : cases) {
    // The arrows held in one case would otherwise still drive the axis in the next.
    in.Reset();
    ASSERT_TRUE(in.SetAxis("Horizontal", c.stickH));
    for (KeyCode k : c.keys) in.PressKey(k);
    Frame();
    EXPECT_EQ(in.GetAxis("Horizontal"), c.horizontal) << c.what;
    // No smoothing is applied: the plain and the raw value agree in the first frame already.
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), c.horizontal) << c.what;
    EXPECT_EQ(in.GetAxis("Vertical"), c.vertical) << c.what;
  }
}

TEST_F(InputSystemTest, AxisStaysUntilSetAgainAndUnknownAxesReadZero) {
  in.SetAxis("Vertical", -0.25f);
  Frame();
  Frame();
  EXPECT_EQ(in.GetAxis("Vertical"), -0.25f);
  // An axis is a level, not an event, so going back to rest takes an explicit 0.
  in.SetAxis("Vertical", 0);
  Frame();
  EXPECT_EQ(in.GetAxis("Vertical"), 0.0f);
  EXPECT_FALSE(in.SetAxis("vertical", 1));
  EXPECT_FALSE(in.SetAxis("Mouse X", 1));
  Frame();
  EXPECT_EQ(in.GetAxis("vertical"), 0.0f);
  EXPECT_EQ(in.GetAxis("Vertical"), 0.0f);
}

TEST_F(InputSystemTest, MouseButtonsAreMouseKeysAndThePositionIsTheLastQueued) {
  in.MoveMouse({10, 20});
  in.MoveMouse({300, 400});
  in.PressKey(KeyCode::Mouse0);
  Frame();
  EXPECT_EQ(in.mousePosition(), (ScreenPoint{300, 400}));
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_FALSE(in.GetMouseButton(1));
  // Buttons run from 0 to 6; a number on either side reads as not held.
  EXPECT_FALSE(in.GetMouseButton(7));
  EXPECT_FALSE(in.GetMouseButton(-1));
  in.ReleaseKey(KeyCode::Mouse0);
  Frame();
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_EQ(in.mousePosition(), (ScreenPoint{300, 400}));
}

TEST_F(InputSystemTest, TypedCharactersLastOneFrameWithoutAKeyboard) {
  in.TypeText("Ro");
  in.TypeText("bo\b");
  Frame();
  // The backspace is passed on as a character, and does not delete the 'o' before it.
  EXPECT_EQ(in.inputString(), "Robo\b");
  EXPECT_FALSE(in.anyKeyDown()) << "typing presses no keys";
  Frame();
  EXPECT_EQ(in.inputString(), "");
}

TEST_F(InputSystemTest, ResetForgetsEverything) {
  in.PressKey(KeyCode::K);
  in.SetAxis("Horizontal", 1);
  in.TouchEvent(0, TouchPhase::Began, {1, 1});
  Frame();
  in.PressKey(KeyCode::L);  // still queued
  in.SetKeyboardSupported(false);
  in.Reset();
  // A frame is needed after the reset: had the press of L stayed in the queue, it would show only
  // now.
  Frame();
  EXPECT_FALSE(in.anyKey());
  EXPECT_EQ(in.GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_TRUE(in.keyboardSupported());
}

TEST(InputFacadeTest, ReadsTheProcessWideInput) {
  InputSystem& in = InputSystem::Get();
  // This object is shared by the whole process, so it is reset both before and after, to neither
  // inherit nor leave state.
  in.Reset();
  in.PressKey(KeyCode::P);
  in.SetAxis("Horizontal", -1);
  in.TouchEvent(3, TouchPhase::Began, {5, 6});
  in.TypeText("x");
  in.BeginFrame(0);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
  EXPECT_TRUE(Input::GetKey(KeyCode::P));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::P));
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  EXPECT_EQ(Input::touchCount(), 1);
  // The argument is a position in the list of touches, not a finger: the only touch is at 0 and
  // carries finger 3.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::inputString(), "x");
  in.Reset();
}

TEST(ScreenTest, SizeIsASettingWithAFullHdDefault) {
  Screen::Reset();
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_TRUE(Screen::SetSize(1080, 2340));
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 2340);
  EXPECT_FALSE(Screen::SetSize(0, 100));
  EXPECT_FALSE(Screen::SetSize(100, -1));
  // A refused size changes nothing, so the last good one stays.
  EXPECT_EQ(Screen::width(), 1080);
  Screen::Reset();
  EXPECT_EQ(Screen::width(), 1920);
}

TEST(ScreenTest, NoSideIsLongerThanADevicesScreen) {
  Screen::Reset();
  EXPECT_TRUE(Screen::SetSize(3840, 3840));
  // The limit of 3840 is inclusive and applies to each side alone. A call with one bad side is
  // refused whole: the valid 1080 is not taken over either.
  EXPECT_FALSE(Screen::SetSize(3841, 1080));
  EXPECT_FALSE(Screen::SetSize(1080, 1 << 20));
  EXPECT_EQ(Screen::width(), 3840);
  EXPECT_EQ(Screen::height(), 3840);
  Screen::Reset();
}

}  // namespace
}  // namespace krl

/*
 * Checks the two conversions between key codes and names, and the lookups that turn a mouse or
 * joystick button number into a code. One round trip starts from names written out by hand,
 * another from the codes in AllKeyCodes(). The hand-written names catch a spelling mistake that a
 * round trip over the list alone would accept. The tests share no state, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"

namespace krl {
namespace {

// Every name the bindings and the menus rely on, spelled out independently of the table.
std::vector<std::string> RequiredNames() {
  // Long runs such as F1 to F12 are given by their two ends here, while the loops below spell out
  // theirs in full.
  std::vector<std::string> names = {"None",        "Backspace",    "Tab",       "Return",
                                    "Escape",      "Space",        "UpArrow",   "DownArrow",
                                    "RightArrow",  "LeftArrow",    "LeftShift", "RightShift",
                                    "LeftControl", "RightControl", "Delete",    "F1",
                                    "F12",         "Keypad0",      "Keypad9"};
  for (int i = 0; i <= 9; ++i) names.push_back("Alpha" + std::to_string(i));
  for (char c = 'A'; c <= 'Z'; ++c) names.push_back(std::string(1, c));
  for (int i = 0; i <= 6; ++i) names.push_back("Mouse" + std::to_string(i));
  for (int b = 0; b <= 19; ++b) names.push_back("JoystickButton" + std::to_string(b));
  // Controllers count from 1 but their buttons from 0, so this adds 8 x 20 = 160 names, from
  // Joystick1Button0 to Joystick8Button19.
  for (int j = 1; j <= 8; ++j) {
    for (int b = 0; b <= 19; ++b) {
      names.push_back("Joystick" + std::to_string(j) + "Button" + std::to_string(b));
    }
  }
  return names;
}

TEST(KeyCodeTest, EveryRequiredNameConvertsBothWays) {
  for (const std::string& name : RequiredNames()) {
    std::optional<KeyCode> code = ParseKeyCode(name);
    // The assert ends the test on a missing name, because the next line reads the optional's
    // value.
    ASSERT_TRUE(code.has_value()) << name;
    EXPECT_EQ(KeyCodeName(*code), name);
  }
}

TEST(KeyCodeTest, EveryCodeInTheListHasAUniqueNameThatParsesBack) {
  std::set<std::string_view> seen;
  ASSERT_EQ(AllKeyCodes().size(), kKeyCodeCount);
  for (KeyCode code : AllKeyCodes()) {
    std::string_view name = KeyCodeName(code);
    ASSERT_FALSE(name.empty());
    // insert() reports false for a name already seen, which would mean two codes share it. The set
    // holds views, so the characters behind each name must outlive the loop.
    EXPECT_TRUE(seen.insert(name).second) << name;
    EXPECT_EQ(ParseKeyCode(name), code) << name;
  }
}

TEST(KeyCodeTest, NamesMatchExactlyOrNotAtAll) {
  // Near misses: wrong case, stray blanks, bare numbers, and numbers one past a run's end, such as
  // Mouse7 when the last is Mouse6. The zero-byte case further down passes its length, 2, because
  // a view made from the bare literal would stop at the zero and be the valid name "A".
  const char* unknown[] = {"",
                           "a",
                           "return",
                           "RETURN",
                           " Return",
                           "Return ",
                           "Return\n",
                           "13",
                           "0",
                           "none",
                           "Alpha10",
                           "Mouse7",
                           "JoystickButton20",
                           "Joystick0Button0",
                           "Joystick9Button0",
                           "Joystick1Button20",
                           "joystickbutton0",
                           "KeyCode.A",
                           "AA"};
  for (const char* name : unknown)
    EXPECT_FALSE(ParseKeyCode(name).has_value()) << '"' << name << '"';
  // A name followed by a zero byte is not the name.
  EXPECT_FALSE(ParseKeyCode(std::string_view("A\0", 2)).has_value());
}

TEST(KeyCodeTest, ValuesOutsideTheListHaveNoName) {
  // Both sides of the range are tried, the count itself and a negative value, and each gives an
  // empty name.
  EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(kKeyCodeCount)), "");
  EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(-1)), "");
}

TEST(KeyCodeTest, MouseAndControllerButtonsByNumber) {
  EXPECT_EQ(MouseButtonKey(0), KeyCode::Mouse0);
  EXPECT_EQ(MouseButtonKey(6), KeyCode::Mouse6);
  EXPECT_FALSE(MouseButtonKey(-1));
  EXPECT_FALSE(MouseButtonKey(7));
  // Controller 0 stands for any controller and gives the unnumbered code; 1 to 8 give the numbered
  // ones. A controller or button outside its range gives no code, as 9 and 20 show below.
  EXPECT_EQ(JoystickButtonKey(0, 7), KeyCode::JoystickButton7);
  EXPECT_EQ(JoystickButtonKey(3, 19), KeyCode::Joystick3Button19);
  EXPECT_EQ(JoystickButtonKey(8, 0), KeyCode::Joystick8Button0);
  EXPECT_FALSE(JoystickButtonKey(9, 0));
  EXPECT_FALSE(JoystickButtonKey(1, 20));
  EXPECT_FALSE(JoystickButtonKey(-1, 0));
}

TEST(KeyCodeTest, WalkingOrderStartsWithNoneAndPutsNumberedControllersLast) {
  std::span<const KeyCode> all = AllKeyCodes();
  EXPECT_EQ(all.front(), KeyCode::None);
  EXPECT_EQ(all.back(), KeyCode::Joystick8Button19);
  // Gives a code's index in the list. A code that is absent would get the list's length, since
  // find() then returns the end.
  auto pos = [&](KeyCode c) { return std::find(all.begin(), all.end(), c) - all.begin(); };
  // When a numbered controller's button goes down, the any-controller code goes down with it;
  // the numbered one comes later, so "last in the list" picks the numbered one.
  EXPECT_LT(pos(KeyCode::JoystickButton3), pos(KeyCode::Joystick1Button3));
}

}  // namespace
}  // namespace krl

/*
 * Answers questions about key codes from tables built at compile time out of one macro list. Names
 * and codes expand from that same list, so a code's number is also its index in both arrays.
 * Parsing a name searches a third array, sorted by name, while mouse and controller codes are
 * computed by offset from the first button of their run.
 */
#include "platform/input/KeyCode.h"

#include <algorithm>
#include <array>

namespace krl {
namespace {

#define KRL_KEY_CODE_NAME(name) std::string_view{#name},
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {KRL_KEY_CODES(KRL_KEY_CODE_NAME)};
#undef KRL_KEY_CODE_NAME

#define KRL_KEY_CODE_VALUE(name) KeyCode::name,
constexpr std::array<KeyCode, kKeyCodeCount> kCodes = {KRL_KEY_CODES(KRL_KEY_CODE_VALUE)};
#undef KRL_KEY_CODE_VALUE

// Codes ordered by name, for the look-up by name.
constexpr std::array<KeyCode, kKeyCodeCount> SortedByName() {
  std::array<KeyCode, kKeyCodeCount> sorted = kCodes;
  std::sort(sorted.begin(), sorted.end(),
            [](KeyCode a, KeyCode b) { return kNames[KeyIndex(a)] < kNames[KeyIndex(b)]; });
  return sorted;
}
constexpr std::array<KeyCode, kKeyCodeCount> kByName = SortedByName();

// Equal names would be neighbours after the sort, so comparing adjacent pairs is enough.
constexpr bool NamesAreUnique() {
  for (std::size_t i = 1; i < kByName.size(); ++i) {
    if (kNames[KeyIndex(kByName[i - 1])] == kNames[KeyIndex(kByName[i])]) return false;
  }
  return true;
}
static_assert(NamesAreUnique());
static_assert(kNames[KeyIndex(KeyCode::None)] == "None");
static_assert(kNames[KeyIndex(KeyCode::Joystick8Button19)] == "Joystick8Button19");
// JoystickButtonKey relies on this spacing: the any-controller block comes directly before
// controller 1, each block being 20 long.
static_assert(KeyIndex(KeyCode::Joystick1Button0) ==
              KeyIndex(KeyCode::JoystickButton0) + kJoystickButtons);
static_assert(KeyIndex(KeyCode::Mouse6) == KeyIndex(KeyCode::Mouse0) + kMouseButtons - 1);

}  // namespace

std::string_view KeyCodeName(KeyCode code) {
  // A negative code turns into a huge unsigned index, so the one upper bound check rejects it too.
  std::size_t i = KeyIndex(code);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
  auto it = std::lower_bound(kByName.begin(), kByName.end(), name,
                             [](KeyCode c, std::string_view n) { return kNames[KeyIndex(c)] < n; });
  // The search stops at the first name not below the one asked for: "Mouse" lands on Mouse0, and
  // only the comparison turns it away.
  if (it == kByName.end() || kNames[KeyIndex(*it)] != name) return std::nullopt;
  return *it;
}

std::span<const KeyCode> AllKeyCodes() { return kCodes; }

std::string_view TypedByKey(KeyCode code) {
  switch (code) {
    case KeyCode::Backspace:
      return "\b";
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
      return "\n";
    default:
      return {};
  }
}

std::optional<KeyCode> MouseButtonKey(int button) {
  if (button < 0 || button >= kMouseButtons) return std::nullopt;
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

std::optional<KeyCode> JoystickButtonKey(int joystick, int button) {
  if (joystick < 0 || joystick > kJoysticks || button < 0 || button >= kJoystickButtons) {
    return std::nullopt;
  }
  // Controller 2, button 3 is 2 * 20 + 3 = 43 places after JoystickButton0, which is
  // Joystick2Button3.
  return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) +
                              joystick * kJoystickButtons + button);
}

}  // namespace krl

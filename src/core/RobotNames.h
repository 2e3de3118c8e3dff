#pragma once
// The eleven robots: the key the scenes, the player record and the command line use, and the name
// a player reads. Two keys differ from their names ("Purple" is Pelog, "White" is Wreck).
#include <array>
#include <string_view>

#include "platform/media/Color.h"

// The one list of the robots, for the tables whose fields are named after them:
// X(key, name, picture), in the order the arenas build their per-robot objects (entrance and
// studio robots, plates, music): the objects are created, and so run, in this order. `key`
// names the fields a robot key selects (`PurpleIRC`, `PurpleWin`), `name` those named after the
// robot's name (the theme `Pelog`), `picture` the menu's pictures of the robot (`PelogPicL`):
// its name, but the player's own robot's pictures carry its key (`iRobotPicL`).
#define KRL_ROBOTS(X)       \
  X(Purple, Pelog, Pelog)   \
  X(White, Wreck, Wreck)    \
  X(iRobot, iRobo, iRobot)  \
  X(Blue, Blue, Blue)       \
  X(Buster, Buster, Buster) \
  X(Sonic, Sonic, Sonic)    \
  X(Soman, Soman, Soman)    \
  X(Shawo, Shawo, Shawo)    \
  X(Piret, Piret, Piret)    \
  X(Rebel, Rebel, Rebel)    \
  X(Rhyno, Rhyno, Rhyno)

namespace krl {

// Each robot's own colour, by its key: its figure on the arena's overlays and its plate in the
// menu's pickers, cards and match card, so that a player knows a robot by it on every screen.
// Far enough apart that the two robots of a match never look alike. A key of the list without a
// colour here does not compile.
namespace robot_colors {
inline constexpr Color Purple{0.62f, 0.30f, 0.85f};
inline constexpr Color White{0.92f, 0.92f, 0.95f};
inline constexpr Color iRobot{0.25f, 0.60f, 1.00f};
inline constexpr Color Blue{0.15f, 0.30f, 0.90f};
inline constexpr Color Buster{0.90f, 0.25f, 0.15f};
inline constexpr Color Sonic{0.20f, 0.85f, 0.85f};
inline constexpr Color Soman{0.95f, 0.60f, 0.15f};
inline constexpr Color Shawo{0.35f, 0.35f, 0.40f};
inline constexpr Color Piret{0.85f, 0.75f, 0.20f};
inline constexpr Color Rebel{0.85f, 0.15f, 0.50f};
inline constexpr Color Rhyno{0.45f, 0.70f, 0.25f};
}  // namespace robot_colors

struct RobotName {
  std::string_view key;
  std::string_view displayName;
  std::string_view picture;  // the stem of the menu's picture objects
  Color color;
};

class RobotNames {
 public:
#define KRL_ROBOT_NAME_ROW(key, name, picture) RobotName{#key, #name, #picture, robot_colors::key},
  static constexpr std::array<RobotName, 11> kAll{{KRL_ROBOTS(KRL_ROBOT_NAME_ROW)}};
#undef KRL_ROBOT_NAME_ROW

  // The player's own robot: no fight offer is against it and no win unlocks it.
  static constexpr std::string_view kPlayersRobot = "iRobot";

  // Exact keys, letter case included.
  static constexpr bool IsKey(std::string_view key) { return Find(key) != nullptr; }

  // The name a player reads for `key`; empty for a text that is no key.
  static constexpr std::string_view DisplayName(std::string_view key) {
    const RobotName* r = Find(key);
    return r ? r->displayName : std::string_view();
  }

  // The key of a robot known by its display name (a fight offer's opponent); a text that is no
  // display name comes back as it is.
  static constexpr std::string_view KeyOf(std::string_view displayName) {
    for (const RobotName& r : kAll)
      if (r.displayName == displayName) return r.key;
    return displayName;
  }

  // The robot of `key`; null for a text that is no key.
  static constexpr const RobotName* Find(std::string_view key) {
    for (const RobotName& r : kAll)
      if (r.key == key) return &r;
    return nullptr;
  }

  // The robot a table of the code names, found as the program is compiled: a key or a display
  // name that is no robot's does not compile. No pointer is tested against null on the way:
  // under the undefined-behaviour sanitizer GCC cannot evaluate such a test as it compiles.
  static consteval const RobotName& OfKey(std::string_view key) {
    for (const RobotName& r : kAll)
      if (r.key == key) return r;
    throw "not a robot key";
  }
  static consteval const RobotName& OfName(std::string_view displayName) {
    for (const RobotName& r : kAll)
      if (r.displayName == displayName) return r;
    throw "not a robot's name";
  }

  // Whether a table of the code holds every robot but the player's own, each once; `robotOf`
  // finds a row's robot (by key or by display name), so a row naming no robot does not compile.
  template <class Row, size_t N, class RobotOf>
  static consteval bool ListsEachOpponentOnce(const Row (&rows)[N], RobotOf robotOf) {
    if (N != kAll.size() - 1) return false;
    for (size_t i = 0; i < N; ++i) {
      if (robotOf(rows[i]).key == kPlayersRobot) return false;
      for (size_t j = 0; j < i; ++j)
        if (robotOf(rows[j]).key == robotOf(rows[i]).key) return false;
    }
    return true;
  }
};

}  // namespace krl

#pragma once
// The eleven robots: the key the scenes, the player record and the command line use, and the name
// a player reads. Two keys differ from their names ("Purple" is Pelog, "White" is Wreck).
#include <array>
#include <string_view>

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

struct RobotName {
  std::string_view key;
  std::string_view displayName;
  std::string_view picture;  // the stem of the menu's picture objects
};

class RobotNames {
 public:
#define KRL_ROBOT_NAME_ROW(key, name, picture) RobotName{#key, #name, #picture},
  static constexpr std::array<RobotName, 11> kAll{{KRL_ROBOTS(KRL_ROBOT_NAME_ROW)}};
#undef KRL_ROBOT_NAME_ROW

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
};

}  // namespace krl

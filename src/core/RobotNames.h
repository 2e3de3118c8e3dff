#pragma once
// The eleven robots: the key the scenes, the player record and the command line use, and the name
// a player reads. Two keys differ from their names ("Purple" is Pelog, "White" is Wreck).
#include <array>
#include <string_view>

namespace krl {

struct RobotName {
  std::string_view key;
  std::string_view displayName;
};

class RobotNames {
 public:
  // In the order the arenas build their per-robot objects (entrance and studio robots, plates,
  // music): the objects are created, and so run, in this order.
  static constexpr std::array<RobotName, 11> kAll{{
      {"Purple", "Pelog"},
      {"White", "Wreck"},
      {"iRobot", "iRobo"},
      {"Blue", "Blue"},
      {"Buster", "Buster"},
      {"Sonic", "Sonic"},
      {"Soman", "Soman"},
      {"Shawo", "Shawo"},
      {"Piret", "Piret"},
      {"Rebel", "Rebel"},
      {"Rhyno", "Rhyno"},
  }};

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

 private:
  static constexpr const RobotName* Find(std::string_view key) {
    for (const RobotName& r : kAll)
      if (r.key == key) return &r;
    return nullptr;
  }
};

}  // namespace krl

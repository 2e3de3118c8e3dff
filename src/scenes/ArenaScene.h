#pragma once
// The four arenas: one definition, each city with its own values.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/World.h"
#include "scenes/SceneDef.h"

namespace krl::scenes {

struct ArenaCity {
  std::string_view scene;  // "TorontoStage", ...
  bool HasCredits = false;
};

Definition ArenaDefinition(const ArenaCity& city);
// The arena's objects, built into the world (inside a build), without the checks of a load.
void BuildArena(World& w, const ArenaCity& city);

// Writes the next match into the live player record: the two robot keys and the exhibition
// difficulty; an empty text leaves that field as it is.
void SetMatchRecord(const std::string& player, const std::string& opponent,
                    const std::string& difficulty);

// The clips every fighting robot carries, one shared set (the same objects for all robots).
const std::vector<std::shared_ptr<AnimationClip>>& RobotClipSet();

// Where the robots' bodies, hit boxes and fists sit; the tests read these to check that a punch
// reaches and that the bodies keep apart until then.
namespace arena {
inline constexpr float kBodySize = 1.0f;  // solid body box, square in x and z
inline constexpr float kBodyHeight = 2.4f;
inline constexpr float kHitBoxSize = 1.2f;  // the hit box trigger around the body
inline constexpr float kFistRadius = 0.2f;
inline constexpr float kFistRestZ = 0.15f;  // fist at rest, in front of the chest
inline constexpr float kFistReachZ = 1.8f;  // fist at the height of a punch
inline constexpr float kFistY = 1.6f;
inline constexpr float kFistX = 0.3f;
inline constexpr float kStartSpread = 4.0f;  // the two start markers, along x
inline constexpr float kRingHalf = 5.0f;     // the walls stand at +-kRingHalf on x and z
inline constexpr float kRobotSpeed = 0.06f;  // moveSpeed and moveLRSpeed: 1.5 units a second
}  // namespace arena

}  // namespace krl::scenes

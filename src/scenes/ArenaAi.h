#pragma once
// The arena's data for blocking and for the computer opponent: the events placed in the robots'
// clips, and the wander points with their triggers.
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace krl::scenes {

// Adds to a robot clip the events that end a block and steer the computer, by the clip's name;
// other clips are left as they are.
void AddDefenceAndAiEvents(AnimationClip& c);

// The four wander points under `parent`, each carrying a trigger tagged "AiPos" that tells the
// computer's robot it has reached a point.
std::vector<Ref<Transform>> BuildAiPoints(World& w, GameObject& parent);

}  // namespace krl::scenes

#pragma once
// The clips every training robot carries, one shared set, with the events the training fighter
// expects in them.
#include <memory>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace krl::scenes::training {

const std::vector<std::shared_ptr<AnimationClip>>& TrainingRobotClips();

}  // namespace krl::scenes::training

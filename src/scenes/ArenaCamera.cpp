// The arena's fight camera: its rig, the action camera's shots (the replay's slam shot among
// them), the audience flash, the round-start shots and the shake.
#include "fighter/CameraTarget.h"
#include "scenes/ArenaParts.h"
#include "scenes/FightCameraRig.h"

namespace krl::scenes::arena {

std::vector<Obj> FightCamera() {
  // Switched on by the set-up once it has tagged the robots.
  return rig::FightCameraRig(rig::FightCameraTarget<CameraTarget>().Off(),
                             {{"PlayerGrabIn", 1.0f},
                              {"PlayerGrabOut", 0.5f},
                              {"CamPlayerSlamRT", 2.0f},
                              {"CamKD2", 3.0f},
                              {"CamSetZero", 0.1f},
                              {"CamSlam1", 2.0f},
                              {"CamSlam2", 2.0f}});
}

}  // namespace krl::scenes::arena

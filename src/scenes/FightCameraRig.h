#pragma once
// The fight camera's rig, the same in the arenas and in the training center: the object "Camera
// Switcher" (under "CameraRig") with the camera, its focus effect and the fight camera's component,
// the action camera's holder, the audience flash, the round-start shots, the shake, and the focus
// object "DOF". Each scene gives its own camera component and the shots its action camera plays.
#include <vector>

#include "scenes/SceneDef.h"
#include "scenes/SceneLook.h"

namespace krl::scenes::rig {

// The fight camera's component, with the framing and the rig's references both scenes give it.
template <class Target>
Comp<Target> FightCameraTarget() {
  Comp<Target> target;
  // In front of the framing centre by the views' aim (see look::kLensAim); the targets stand at
  // 1.5, the aim a little above a robot's mid-height, so that the robots stand low in the
  // picture, under the HUD's top rows.
  target.Set(&Target::offset, {0.0f, -0.2f, look::kLensAim})
      .Set(&Target::NewVec, {0.5f, 0.5f, 0.5f})
      .Set(&Target::ActionClips, {"CamSlam1", "CamSlam2"})
      .Set(&Target::StartNextRound, {"StartNextRound1", "StartNextRound2"})
      .Ref("cam", ".")
      .Ref("ActionCamHolder", "./ActionCamHolder")
      .Ref("ActionCam", "./ActionCamHolder/ActionCam")
      .Ref("PeopleFlash", "./PeopleFlash")
      .Ref("PeopleFlashSPR", "./PeopleFlash/PeopleFlashSprite")
      .Ref("CamInside", "./CamInside")
      .Ref("DOF", "DOF");
  return target;
}

// The rig around `target`, whose action camera holds `actionShots`.
std::vector<Obj> FightCameraRig(ComponentDef target, std::vector<ClipDef> actionShots);

}  // namespace krl::scenes::rig

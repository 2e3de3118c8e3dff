// The arena's fight camera: its rig, the action camera's shots (the replay's slam shot among
// them), the audience flash, the round-start shots and the shake; and the knock-down shot's aim,
// made before the rig so that it places the shot in each frame before the camera takes it.
#include "fighter/CameraTarget.h"
#include "scenes/ArenaParts.h"
#include "scenes/FightCameraRig.h"
#include "scenes/FighterRobot.h"
#include "scenes/SceneLook.h"
#include "scenes/glue/KnockDownShotAim.h"

namespace krl::scenes::arena {

std::vector<Obj> FightCamera() {
  // The count's shot looks toward the equalizer row, whose bars flash on every tick: toward the
  // row's middle. Kept 35 degrees off the robots' line, the one on the floor shows
  // beside the one standing over it; looking 3 degrees higher than the fight's shots, the bars
  // stand below the HUD's top rows even at their highest, the robots below them.
  Obj aim("KnockDownShot");
  aim.With(Comp<KnockDownShotAim>()
               .Ref("Camera", "CameraRig/Camera Switcher")
               .Set(&KnockDownShotAim::Aim, robot::kKnockDownAim)
               .Set(&KnockDownShotAim::Toward, {0.0f, 0.0f, kEqualizerRowZ})
               .Set(&KnockDownShotAim::Least, 35.0f)
               .Set(&KnockDownShotAim::Pitch, -3.0f)
               .Set(&KnockDownShotAim::Distance, look::kLensAim));
  std::vector<ClipDef> shots = {
      {"PlayerGrabIn", 1.0f}, {"PlayerGrabOut", 0.5f}, {"CamPlayerSlamRT", 2.0f}, {"CamKD2", 3.0f},
      {"CamSetZero", 0.1f},   {"CamSlam1", 2.0f},      {"CamSlam2", 2.0f}};
  // Switched on by the set-up once it has tagged the robots.
  std::vector<Obj> out =
      rig::FightCameraRig(rig::FightCameraTarget<CameraTarget>().Off(), std::move(shots));
  out.insert(out.begin(), std::move(aim));
  return out;
}

}  // namespace krl::scenes::arena

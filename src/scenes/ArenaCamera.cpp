// The arena's fight camera: its rig, the action camera's shots, the audience flash, the
// round-start shots and the shake.
#include "fighter/CameraTarget.h"
#include "platform/anim/Animation.h"
#include "platform/media/Camera.h"
#include "platform/media/PostEffects.h"
#include "scenes/ArenaParts.h"
#include "scenes/SceneLook.h"

namespace krl::scenes::arena {

namespace {

Obj Shots(std::string name, std::vector<ClipDef> clips) {
  Obj o(std::move(name));
  o.With(Clips(std::move(clips)));
  return o;
}

}  // namespace

std::vector<Obj> FightCamera() {
  Comp<CameraTarget> target;
  // Switched on by the set-up once it has tagged the robots.
  target
      .Off()
      // In front of the framing centre by the views' aim (see look::kLensAim); the targets stand
      // at 1.5, the aim is a robot's mid-height.
      .Set(&CameraTarget::offset, {0.0f, -0.35f, look::kLensAim})
      .Set(&CameraTarget::NewVec, {0.5f, 0.5f, 0.5f})
      .Set(&CameraTarget::ActionClips, {"CamSlam1", "CamSlam2"})
      .Set(&CameraTarget::StartNextRound, {"StartNextRound1", "StartNextRound2"})
      .Ref("cam", ".")
      .Ref("ActionCamHolder", "./ActionCamHolder")
      .Ref("ActionCam", "./ActionCamHolder/ActionCam")
      .Ref("PeopleFlash", "./PeopleFlash")
      .Ref("PeopleFlashSPR", "./PeopleFlash/PeopleFlashSprite")
      .Ref("CamInside", "./CamInside")
      .Ref("DOF", "DOF");

  Obj shots = Shots("ActionCam", {{"PlayerGrabIn", 1.0f},
                                  {"PlayerGrabOut", 0.5f},
                                  {"CamPlayerSlamRT", 2.0f},
                                  {"CamKD2", 3.0f},
                                  {"CamSetZero", 0.1f},
                                  {"CamSlam1", 2.0f},
                                  {"CamSlam2", 2.0f}});
  // What a person sees: both robots whole, from behind the near ropes (see CameraLens).
  shots.Holds({look::FightLens("CameraRig/Camera Switcher", look::kLensBehind, look::kLensTilt)});
  Obj holder("ActionCamHolder");
  holder.Holds({std::move(shots)});
  Obj sprite("PeopleFlashSprite");
  sprite.Inactive();
  Obj flash = Shots("PeopleFlash", {{"PeopleFlash", 0.5f}});
  flash.Holds({std::move(sprite)});

  Obj camera("Camera Switcher");
  camera.Tag("MainCamera")
      .AtWorld({0.0f, 3.5f, 8.0f})
      // The camera the game drives; its lens draws.
      .With(Comp<Camera>().Set(&Camera::fieldOfView, 40.0f).Set(&Camera::nearClipPlane, 0.3f).Off(),
            Comp<DepthOfField>(), std::move(target))
      .Holds({std::move(holder), std::move(flash),
              Shots("CamInside", {{"StartNextRound1", 2.0f}, {"StartNextRound2", 2.0f}}),
              Shots("CamShake", {{"CamShake", 0.3f}})});

  // The rig turns the camera to look down -z, so that the robots' input axes read as the screen's
  // (a side input of 1 moves a robot toward smaller x, which is to the screen's right).
  Obj rig("CameraRig");
  rig.Turned({0.0f, 180.0f, 0.0f}).Holds({std::move(camera)});
  std::vector<Obj> out;
  out.push_back(std::move(rig));
  out.push_back(Obj("DOF"));
  return out;
}

}  // namespace krl::scenes::arena

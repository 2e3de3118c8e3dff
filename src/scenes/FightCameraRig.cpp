#include "scenes/FightCameraRig.h"

#include "platform/anim/Animation.h"
#include "platform/media/Camera.h"
#include "platform/media/PostEffects.h"

namespace krl::scenes::rig {

namespace {

Obj Shots(std::string name, std::vector<ClipDef> clips) {
  Obj o(std::move(name));
  o.With(Clips(std::move(clips)));
  return o;
}

}  // namespace

std::vector<Obj> FightCameraRig(ComponentDef target, std::vector<ClipDef> actionShots) {
  Obj shots = Shots("ActionCam", std::move(actionShots));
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

}  // namespace krl::scenes::rig

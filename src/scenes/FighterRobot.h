#pragma once
// The fighting robot of both fighting scenes: the arena's eleven and the training center's two
// stand in the same body with the same colliders, probe, reach, camera points and references.
// A scene passes in what is its own: the controller (with its own fields set), the hit box's
// relay, the slam marker, the clips, and any component that goes beside the controller.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/ArenaScene.h"
#include "scenes/RobotBody.h"
#include "scenes/SceneDef.h"
#include "scenes/SceneLook.h"

namespace krl::scenes::robot {

// Where the knock-down shot aims, in the slammer's frame: the robot it laid in front of it.
inline constexpr Vec3 kKnockDownAim{0.0f, 1.2f, 0.9f};

// A named point of the robot: a camera target, a marker.
Obj Point(const char* name, Vec3 at);
// A fist's collider: drawn by the body's own fist, which the punches move with it.
Obj Fist(const char* name, float x);
// The grab probe, switched on by the grab clips.
Obj Probe();
// The reach sphere, which the other robot's body entering counts as in range.
Obj Range();

// What a scene's fighter holds of its own.
template <class Controller, class Relay>
struct FighterParts {
  const char* name;
  const std::vector<std::shared_ptr<AnimationClip>>& clips;  // the first is "Idle"
  Comp<Controller> controller;                               // with the scene's own fields
  Comp<Relay> hitRelay;                                      // on the hit box
  Obj slamMarker;                                            // "SlamPos"
};

// The fighter: its controller given the fields and references every fighter has, then `beside`
// after the controller, the solid body and its looks; the children the rules read, and the robot's
// own fists and probe kept from its own body, hit box and range.
template <class Controller, class Relay, class... Beside>
Obj Fighter(FighterParts<Controller, Relay> parts, Beside&&... beside) {
  using R = Controller;
  using Names = std::vector<std::string>;
  // Each punch stage draws its plain or its "Down" variant, so every row of the hit table occurs.
  parts.controller.Set(&R::RandomRightPunch, Names{"RightPunch", "RightPunchDown"})
      .Set(&R::RandomLeftPunch, Names{"LeftPunch", "LeftPunchDown"})
      .Set(&R::RandomRightPunchI, Names{"RightPunchI", "RightPunchIDown"})
      .Set(&R::RandomLeftPunchI, Names{"LeftPunchI", "LeftPunchIDown"})
      .Set(&R::RandomRightPunchII, Names{"RightPunchII", "RightPunchII 1"})
      .Set(&R::PunchSlam, Names{"PunchSlam1", "PunchSlam2"})
      .Set(&R::AiSlam, Names{"AiSlam1", "AiSlam2"})
      .Set(&R::PlayerIntro, Names{"Intro"})
      .Set(&R::OponentIntro, Names{"Intro1"})
      // The arena's pace: a full axis moves a robot 1.5 units a second.
      .Set(&R::moveSpeed, arena::kRobotSpeed)
      .Set(&R::moveLRSpeed, arena::kRobotSpeed)
      .Ref("Torso", std::string("./") + kTorsoPath)
      .Ref("Head", std::string("./") + kHeadPath)
      .Ref("TransObject", "./Body")
      .Ref("Root", ".")
      .Ref("GrabCol", "./GrabCol")
      .Ref("GrabPos", "./GrabPos")
      .Ref("CamShake", "CameraRig/Camera Switcher/CamShake")
      .Ref("RangeCol", "./Range")
      .Ref("FistBoxSC", "./HitBox")
      .Ref("CamTargetTS", "./CamTargetTS")
      .Ref("CamActionPos", "./CamActionPos")
      .Ref("CamKDPos", "./CamKDPos")
      .Ref("SlamPos", "./SlamPos")
      .Ref("AiPos", "AiPos/AiPoint");

  Obj hitBox("HitBox");
  hitBox.With(
      Comp<BoxCollider>()
          .Set(&BoxCollider::size, {arena::kHitBoxSize, arena::kBodyHeight, arena::kHitBoxSize})
          .Set(&Collider::center, {0.0f, arena::kBodyHeight / 2.0f, 0.0f})
          .Set(&Collider::isTrigger, true),
      std::move(parts.hitRelay.Ref("ThisAC", "..").Ref("ThisIR", "..")));

  const std::vector<std::shared_ptr<AnimationClip>>* clips = &parts.clips;
  Obj robot(parts.name);
  robot
      .With(Comp<Animation>().Do([clips](Animation& a) {
        for (const auto& c : *clips) a.AddClip(c);
        a.SetDefaultClip(clips->front());  // "Idle"
      }),
            std::move(parts.controller), std::forward<Beside>(beside)...,
            // The solid body, pushed out of the walls and of the other robot's body.
            Comp<BoxCollider>()
                .Set(&BoxCollider::size, {arena::kBodySize, arena::kBodyHeight, arena::kBodySize})
                .Set(&Collider::center, {0.0f, arena::kBodyHeight / 2.0f, 0.0f}),
            Comp<Rigidbody>(), look::SidePaint(), CarriesHeld(), EasesFromHold())
      .Holds({Body(), CarryPoint(), std::move(hitBox), Fist("RightFist", arena::kFistX),
              Fist("LeftFist", -arena::kFistX), Probe(), Range(),
              Point("GrabPos", {0.0f, 0.0f, 1.1f}), Point("CamTargetTS", {0.0f, 1.5f, 0.0f}),
              look::ShotPoint("CamActionPos", {0.0f, 1.15f, 0.6f}, 270.0f),
              look::ShotPoint("CamKDPos", kKnockDownAim, 135.0f), std::move(parts.slamMarker)})
      // A robot's own fists and probe never meet its own body, hit box or range.
      .NeverTouch({"./RightFist", "./LeftFist", "./GrabCol"}, {".", "./HitBox", "./Range"});
  return robot;
}

}  // namespace krl::scenes::robot

#pragma once
// What the arena's hit box and the training center's have in common: the references both find,
// the start, the readiness for contacts, the hit table's answer to a fist, the grapple's wait,
// and the steps of the start-up chain
// that settles the two bodies. `Robot` is the scene's fighter, `CameraRig` its fight camera,
// `Director` its director. Each hit box keeps its own operation table, its own punch and grab
// rules, and its own chain: the clock the chain waits on and what it starts on the way, which is
// where the two scenes differ.
//
// The members are defined in HitBoxSteps.h and made once for each hit box in its source file.
#include <optional>

#include "fighter/kernel/HitTable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace krl {

class Animation;
class Collider;
class FXManager;

template <class Robot, class CameraRig, class Director>
class HitBox : public Component {
 public:
  bool Player = false;
  Ref<Animation> OponentAC;  // found by the start-up chain
  Ref<Animation> ThisAC;     // set on the robot
  Ref<Robot> ThisIR;
  Ref<Robot> OponentIR;       // found by the start-up chain
  Ref<CameraRig> CT;          // found by the start-up chain
  Ref<FXManager> fx;          // "HitClips", found at start
  Ref<Director> gameManager;  // the director of the bout, found by the start-up chain

  void Start() override;

  // Ready once the chain has found the attacker and the director: contacts count from then on.
  bool Ready() const;

  // The player's grapple may be chosen 0.5 s (game time) after the hold takes.
  Routine WaitDoGrapple();

 protected:
  // The hit table's answer to a fist contact, from this robot's hold and guard and the
  // attacker's playing clips and armed fists; none when the contact counts for nothing (this
  // robot held or holding, or the chain not done). Otherwise this robot has turned to face the
  // attacker, and the caller applies the rows by its own scene's rules.
  std::optional<fighterkernel::HitResolution> ResolvePunch();

  // A grab probe's contact that did not take: this robot shoves the grabber off, the grabber's
  // lunge plays, and this robot faces it. Both robots are there (the caller has checked).
  void RefuseHold();
  // The hold takes: this robot faces the grabber, its clips stop and its body rides on the
  // grabber's probe, and the grabber plays its hold.
  void TakeHold(Collider& probe);

  // The steps of the start-up chain, in its order; each hit box waits between them on its own
  // clock. First the partners: the camera, the director and the other robot.
  void FindPartners();
  // The hit box never meets its own robot's grab probe.
  void IgnoreOwnProbe();
  // This robot's body rides on the other robot for a moment, and the other robot's clips start.
  void OwnBodyOnOponent();
  void OwnBodyHome();
  // Then the other way round, with this robot's clips.
  void OponentBodyOnOwn();
  // The other robot's body goes home and the director learns both rest heights.
  void OponentBodyHomeAndMeasure();
};

}  // namespace krl

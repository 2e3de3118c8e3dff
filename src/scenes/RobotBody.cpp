#include "scenes/RobotBody.h"

#include <cmath>
#include <string>

#include "fighter/FighterClips.h"
#include "scenes/ArenaScene.h"
#include "scenes/SceneLook.h"

namespace krl::scenes::robot {

namespace {

using P = CurveProperty;

constexpr float kFistSide = 1.7f * arena::kFistRadius;
constexpr float kArmSide = 0.16f;
constexpr float kRadToDeg = 180.0f / 3.14159265f;

// The arm from the shoulder (at the fist's rest height) to a fist at `y` and `z` from the torso:
// its length and its pitch (negative: raised).
float ArmLength(float y, float z) { return std::sqrt((y - kHandY) * (y - kHandY) + z * z); }
float ArmPitch(float y, float z) { return -std::atan2(y - kHandY, z) * kRadToDeg; }

}  // namespace

Obj Body() {
  Obj head("Head");
  head.At({0.0f, 0.9f, 0.0f}).With(look::BoxVisual({0.45f, 0.42f, 0.45f}, look::kRobotPlain));
  auto hand = [](const char* name, float x) {
    Obj o(name);
    o.Tag(kHandTag)
        .At({x, kHandY, kHandRestZ})
        .With(look::BoxVisual(Vec3::one() * kFistSide, look::kRobotPlainFists));
    return o;
  };
  // At rest an arm is as short as the fist's reach, inside the chest.
  auto arm = [](const char* name, float x) {
    Obj o(name);
    o.At({x, kHandY, 0.0f})
        .Scaled({1.0f, 1.0f, kHandRestZ})
        .With(look::BoxVisual({kArmSide, kArmSide, 1.0f}, look::kRobotPlain, {0.0f, 0.0f, 0.5f}));
    return o;
  };
  // The torso spans the chest and the shoulders, the fists' height; the legs stand below it.
  Obj torso("Torso");
  torso.At({0.0f, kTorsoY, 0.0f})
      .With(look::BoxVisual({0.9f, 1.1f, 0.6f}, look::kRobotPlain, {0.0f, 0.15f, 0.0f}))
      .Holds({std::move(head), hand("RightHand", arena::kFistX), hand("LeftHand", -arena::kFistX),
              arm("RightArm", arena::kFistX), arm("LeftArm", -arena::kFistX)});
  // Stands on its feet: a fall tips it about them.
  Obj pose("Pose");
  pose.With(look::BoxVisual({0.7f, 0.7f, 0.45f}, look::kRobotPlain, {0.0f, 0.35f, 0.0f}))
      .Holds({std::move(torso)});
  Obj body(kBodyName);
  body.Holds({std::move(pose)});
  return body;
}

Obj CarryPoint() { return Obj(kCarryPath); }

Comp<HoldCarry> CarriesHeld() {
  return std::move(
      Comp<HoldCarry>().Ref("Carry", std::string("./") + kCarryPath).Ref("OwnBody", "./Body"));
}

Comp<ReleaseEase> EasesFromHold() {
  return std::move(Comp<ReleaseEase>().Ref("OwnBody", "./Body"));
}

namespace {

// Where a held robot's body stands in one moment of a slam, by the carry point.
struct Carried {
  float time;
  float lift;
  float lean;
};

void AddCarryCurves(AnimationClip& clip, std::initializer_list<Carried> keys) {
  std::vector<Keyframe> lift, lean;
  for (const Carried& k : keys) {
    lift.push_back({k.time, k.lift});
    lean.push_back({k.time, k.lean});
  }
  clip.AddCurve(kCarryPath, P::LocalPositionY, std::move(lift));
  clip.AddCurve(kCarryPath, P::LocalEulerX, std::move(lean));
}

// A slam: the holder heaves the held robot up over its shoulder, throws it down flat on its back
// as the floor first shakes (a bounce on the next shake), and it lies there until it is let go
// and gets up (or is counted) by its own clips. The holder leans back under the weight, then
// bows after it with its fists low, and straightens.
void AddSlamCurves(AnimationClip& clip, const SlamBeats& slam) {
  const float L = clip.length;
  const float land = slam.groundHits.empty() ? 0.8f : slam.groundHits.front();
  const float bounce = slam.groundHits.size() > 1 ? slam.groundHits[1] : land + 0.2f;
  const float lifted = 0.55f * land;
  Pose heave = kStanding;
  heave.bend = -15.0f;
  heave.rightY = heave.leftY = 0.95f;
  heave.rightZ = heave.leftZ = 0.45f;
  Pose throwDown = kStanding;
  throwDown.bend = 40.0f;
  throwDown.rightY = throwDown.leftY = 0.05f;
  throwDown.rightZ = throwDown.leftZ = 0.6f;
  Pose after = kStanding;
  after.bend = 20.0f;
  // The holder bows as it lets go and straightens by the clip's end; where the director ends the
  // slam first (and so stops the clip), it has straightened by then.
  const bool directorFirst = slam.end < slam.release;
  const float bowAt = directorFirst ? 0.5f * (bounce + slam.end) : slam.release;
  const float standAt = directorFirst ? slam.end : L;
  AddPoseCurves(clip, {{0.0f, kStanding},
                       {lifted, heave},
                       {land, throwDown},
                       {bowAt, after},
                       {standAt, kStanding},
                       {L, kStanding}});
  AddCarryCurves(clip, {{0.0f, 0.0f, 0.0f},
                        {lifted, 1.0f, -30.0f},
                        {land, kLying.lift, kLying.lean},
                        {0.5f * (land + bounce), kLying.lift + 0.2f, kLying.lean + 10.0f},
                        {bounce, kLying.lift, kLying.lean},
                        {L, kLying.lift, kLying.lean}});
}

}  // namespace

std::vector<CurveDef> PoseCurves(const std::vector<PoseKey>& keys, bool skipRightZ,
                                 bool skipLeftZ) {
  auto curve = [&](const char* path, CurveProperty property, float Pose::*field) {
    CurveDef c{path, property, {}};
    for (const PoseKey& k : keys) c.keys.push_back({k.time, k.pose.*field});
    return c;
  };
  std::vector<CurveDef> out;
  out.push_back(curve(kPosePath, P::LocalPositionY, &Pose::lift));
  out.push_back(curve(kPosePath, P::LocalEulerX, &Pose::lean));
  out.push_back(curve(kTorsoPath, P::LocalEulerX, &Pose::bend));
  out.push_back(curve(kRightHandPath, P::LocalPositionY, &Pose::rightY));
  if (!skipRightZ) out.push_back(curve(kRightHandPath, P::LocalPositionZ, &Pose::rightZ));
  out.push_back(curve(kLeftHandPath, P::LocalPositionY, &Pose::leftY));
  if (!skipLeftZ) out.push_back(curve(kLeftHandPath, P::LocalPositionZ, &Pose::leftZ));
  // Each arm follows its fist; a fist a punch drives takes its arm along (ArmCurve).
  auto arm = [&](const char* path, float Pose::*y, float Pose::*z) {
    CurveDef length{path, P::LocalScaleZ, {}};
    CurveDef pitch{path, P::LocalEulerX, {}};
    for (const PoseKey& k : keys) {
      length.keys.push_back({k.time, ArmLength(k.pose.*y, k.pose.*z)});
      pitch.keys.push_back({k.time, ArmPitch(k.pose.*y, k.pose.*z)});
    }
    out.push_back(std::move(length));
    out.push_back(std::move(pitch));
  };
  if (!skipRightZ) arm(kRightArmPath, &Pose::rightY, &Pose::rightZ);
  if (!skipLeftZ) arm(kLeftArmPath, &Pose::leftY, &Pose::leftZ);
  return out;
}

void AddPoseCurves(AnimationClip& clip, const std::vector<PoseKey>& keys, bool skipRightZ,
                   bool skipLeftZ) {
  for (CurveDef& c : PoseCurves(keys, skipRightZ, skipLeftZ))
    clip.AddCurve(std::move(c.path), c.property, std::move(c.keys));
}

std::shared_ptr<AnimationClip> MakeFighterClip(const ClipRow& row,
                                               std::span<const ClipEvent> events,
                                               const SlamBeats& slam) {
  const float L = row.length;
  auto c = AnimationClip::Make(std::string(row.name), L, row.wrap);
  // A pose a little off the rest one, for the moments between.
  auto bent = [](float bend) {
    Pose p;
    p.bend = bend;
    return p;
  };
  switch (row.shape) {
    case Shape::Plain:
      AddPoseCurves(*c, {{0.0f, kStanding}});
      break;
    case Shape::Slam:
      AddSlamCurves(*c, slam);
      break;
    case Shape::Guard:
      AddPoseCurves(*c, {{0.0f, kGuard}});
      break;
    case Shape::GuardHit: {
      Pose rocked = kGuard;
      rocked.bend = -12.0f;
      AddPoseCurves(*c, {{0.0f, kGuard}, {0.3f * L, rocked}, {L, kGuard}});
      break;
    }
    case Shape::Reaction:
      AddPoseCurves(*c, {{0.0f, kStanding}, {0.3f * L, bent(-15.0f)}, {L, kStanding}});
      break;
    case Shape::HeavyReaction: {
      Pose reel = bent(-25.0f);
      reel.lean = -10.0f;
      AddPoseCurves(
          *c, {{0.0f, kStanding}, {0.3f * L, reel}, {0.8f * L, kDoubledOver}, {L, kDoubledOver}});
      break;
    }
    case Shape::RightPunch:
    case Shape::LeftPunch:
    case Shape::Blow: {
      const bool right = row.shape != Shape::LeftPunch;
      AddPoseCurves(*c, {{0.0f, kStanding}, {fighter::kPunchReach * L, bent(6.0f)}, {L, kStanding}},
                    right, !right);
      break;
    }
    case Shape::Probe: {
      Pose reach = bent(10.0f);
      reach.rightZ = reach.leftZ = 0.6f;
      AddPoseCurves(*c, {{0.0f, kStanding}, {0.3f, reach}, {0.6f, kStanding}});
      break;
    }
    case Shape::Escape:
      AddPoseCurves(*c, {{0.0f, kStanding}, {0.3f, bent(10.0f)}, {0.6f, kStanding}}, true);
      break;
    case Shape::Fall: {
      Pose tipping = kStanding;
      tipping.lean = -30.0f;
      tipping.rightY = tipping.leftY = 0.7f;
      AddPoseCurves(*c, {{0.0f, kStanding}, {0.25f * L, tipping}, {0.5f * L, kLying}, {L, kLying}});
      break;
    }
    case Shape::Lying:
      AddPoseCurves(*c, {{0.0f, kLying}});
      break;
    case Shape::RiseHalf:
      AddPoseCurves(*c, {{0.0f, kLying}, {0.6f * L, kHalfUp}});
      break;
    case Shape::Half:
      AddPoseCurves(*c, {{0.0f, kHalfUp}});
      break;
    case Shape::RiseFromHalf:
      // It ends where a get-up begins: the arena's knock-down goes on into "GetUp".
      AddPoseCurves(*c, {{0.0f, kHalfUp}, {0.9f * L, kDoubledOver}});
      break;
    case Shape::GetUp:
      // The one get-up for a knock-down's end, a finisher's reel and a slam's release: each
      // leaves the robot doubled over (a slammed robot drops to it as it is let go).
      AddPoseCurves(*c, {{0.0f, kDoubledOver}, {0.8f * L, kStanding}});
      break;
    case Shape::Hold:
      AddPoseCurves(*c, {{0.0f, kStanding}, {0.3f, kClasp}});
      break;
    case Shape::HoldLoop: {
      Pose strain = kClasp;
      strain.bend = 20.0f;
      strain.rightZ = strain.leftZ = 0.8f;
      AddPoseCurves(*c, {{0.0f, kClasp}, {0.5f * L, strain}, {L, kClasp}});
      break;
    }
  }
  // Outside a slam a robot this one holds stands at rest, upright in the holder's arms.
  if (row.shape != Shape::Slam) AddCarryCurves(*c, {{0.0f, 0.0f, 0.0f}});
  switch (row.shape) {
    case Shape::RightPunch:
    case Shape::LeftPunch:
    case Shape::Blow: {
      // The punch swings: the fist goes out to its reach and back, its drawn fist with it; the
      // events open the attack, step the attacker in and let a press during the swing chain the
      // next stage. A blow only swings.
      const std::vector<Keyframe> swing{{0.0f, arena::kFistRestZ},
                                        {fighter::kPunchReach * L, arena::kFistReachZ},
                                        {0.75f * L, arena::kFistRestZ}};
      const bool right = row.shape != Shape::LeftPunch;
      c->AddCurve(right ? "RightFist" : "LeftFist", P::LocalPositionZ, swing);
      c->AddCurve(right ? kRightHandPath : kLeftHandPath, P::LocalPositionZ, swing);
      c->AddCurve(right ? kRightArmPath : kLeftArmPath, P::LocalScaleZ, swing);
      c->AddCurve(right ? kRightArmPath : kLeftArmPath, P::LocalEulerX, {{0.0f, 0.0f}});
      if (row.shape == Shape::Blow) break;
      c->AddEvent(fighter::kAttackModeTrueAt * L, "AttackModeTrue");
      c->AddEvent(0.1f * L, "MoveForwardTrue");
      c->AddEvent(0.35f * L, "MoveForwardFalse");
      c->AddEvent(fighter::kPunchTrackerAt * L, "PunchTracker");
      break;
    }
    case Shape::Reaction:
    case Shape::GuardHit:
      // A struck robot steps back about as far as a punch stepped the attacker in.
      c->AddEvent(0.05f * L, "MoveBackwardTrue");
      c->AddEvent(0.4f * L, "MoveBackwardFalse");
      break;
    case Shape::HeavyReaction:
      // Further back than a plain reaction: out of the attacker's range.
      c->AddEvent(0.05f * L, "MoveBackwardTrue");
      c->AddEvent(0.6f * L, "MoveBackwardFalse");
      break;
    case Shape::Probe:
      c->AddCurve("GrabCol", P::LocalPositionZ,
                  {{0.0f, kProbeRestZ}, {0.3f, kProbeLungeZ}, {0.6f, kProbeRestZ}});
      break;
    case Shape::Escape: {
      // The escape shoves the grabber with a fist, then steps back out of its reach.
      const std::vector<Keyframe> shove{
          {0.0f, arena::kFistRestZ}, {0.3f, arena::kFistReachZ}, {0.6f, arena::kFistRestZ}};
      c->AddCurve("RightFist", P::LocalPositionZ, shove);
      c->AddCurve(kRightHandPath, P::LocalPositionZ, shove);
      c->AddCurve(kRightArmPath, P::LocalScaleZ, shove);
      c->AddCurve(kRightArmPath, P::LocalEulerX, {{0.0f, 0.0f}});
      c->AddEvent(0.5f, "MoveBackwardFastTrue");
      c->AddEvent(0.6f, "MoveBackwardFastFalse");
      break;
    }
    case Shape::Slam:
      c->AddEvent(0.0f, "TransitionPosition", "Idle");
      // The fall shakes the floor as the held robot lands (and bounces).
      for (float t : slam.groundHits) c->AddEvent(t, "PlayGroundHit");
      c->AddEvent(slam.release, "GrabReleaseSlam");
      // The end of the slam for the director's knock-down flow. Whichever of the two ends comes
      // first with play on judges the slam; the other then finds the hold over (or play stopped).
      c->AddEvent(slam.end, "SetACZero");
      break;
    default:
      break;
  }
  for (const ClipEvent& e : events) {
    if (e.clip != row.name) continue;
    if (e.arg.empty()) {
      c->AddEvent(e.time, std::string(e.op));
    } else {
      c->AddEvent(e.time, std::string(e.op), std::string(e.arg));
    }
  }
  return c;
}

}  // namespace krl::scenes::robot

#pragma once
// Movement math of a fighter: input turned by the camera's side, the diagonal slow-down, the input
// heading, the walk clips, the movement gate, the body-contact rule, the computer's steering, and
// the world and clip-driven steps. Every function here is pure; the controllers own the state.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "fighter/kernel/ViewFlags.h"
#include "platform/engine/Math.h"

namespace krl::fighterkernel {

// One frame's movement input: the straight axis and the side axis, each -1 to 1.
struct MoveAxes {
  float moveStrightAxis = 0;
  float moveLeftRightAxis = 0;

  constexpr bool operator==(const MoveAxes&) const = default;
};

// -1, 0 or 1 (NaN counts as 0).
constexpr int SignOf(float v) { return (v > 0.0f) - (v < 0.0f); }

// --- Input turned by the camera's side ---------------------------------------------------------

// V is the forward axis, H the sideways axis. The front view (or holding a grab) reads them as
// they are; the side views turn them a quarter. The three tests run in order and each one that
// holds overwrites; when none holds the result is empty and last frame's values stay.
std::optional<MoveAxes> AxesForView(float V, float H, ViewFlags view, bool GrabMove);

// The on-screen stick snaps each component: above the dead zone 1, below minus it -1, else 0.
inline constexpr float kStickDeadZone = 0.1f;
float SnapStick(float v);

// The stick's offset `direction` (x sideways, y forward), snapped, then turned as AxesForView.
std::optional<MoveAxes> AxesFromStick(Vec2 direction, ViewFlags view, bool GrabMove);

// --- Diagonal slow-down -------------------------------------------------------------------------

inline constexpr float kDiagonalSlowDown = 1.5f;

struct MoveSpeedState {
  float moveSpeed = 1;
  float moveLRSpeed = 1;
  bool SpeedDoer = false;
  float iSpeed = 0;

  constexpr bool operator==(const MoveSpeedState&) const = default;
};

// Both axes non-zero: divide both speeds once per diagonal spell. Exactly one non-zero: restore the
// captured start speeds. Both zero: `iSpeed` = 0 and the speeds stay as they are.
MoveSpeedState DiagonalSlowDown(MoveSpeedState s, float moveSpeedStart, float moveLRSpeedStart,
                                MoveAxes axes, float factor = kDiagonalSlowDown);

// --- Heading of the input -----------------------------------------------------------------------

struct DirectionAngelRow {
  int straightSign;
  int sideSign;
  float DirectionAngel;
};

inline constexpr std::array<DirectionAngelRow, 8> kDirectionAngelTable{{
    {1, 1, 225.0f},
    {-1, -1, 45.0f},
    {1, -1, 135.0f},
    {-1, 1, 315.0f},
    {0, 1, 270.0f},
    {0, -1, 90.0f},
    {-1, 0, 0.0f},
    {1, 0, 180.0f},
}};

// `DirectionAngel` from the signs of the two axes; empty when both are zero (it keeps its value).
std::optional<float> DirectionAngelFor(MoveAxes axes);

// --- Walking toward or away, and which walk clip -------------------------------------------------

// Walking toward the opponent plays "Walk" forward, walking away plays it backward.
inline constexpr float kWalkClipSpeed = 0.9f;

struct WalkDirection {
  bool MovingToward = true;
  float iSpeed = 1;
  float WalkAnimationSpeed = kWalkClipSpeed;

  constexpr bool operator==(const WalkDirection&) const = default;
};

// B = |DirectionAngel - euler y|: toward when B <= 120 or B >= 240, away in between.
WalkDirection WalkDirectionFor(float DirectionAngel, float eulerY);

// The walk angle A: |DirectionAngel - R|, R being the y of the robot's Euler angles transformed as
// a direction by its own rotation (its yaw while it stands upright).
float WalkAngle(float DirectionAngel, Quat rotation);

// The side band of the walk angle: [sideFrom, sideTo] and [backSideFrom, backSideTo] pick
// "WalkSide", the rest "Walk". Starting from idle uses the narrow band, switching while walking the
// wider one, so a walk does not flicker at the edge.
struct WalkBounds {
  float sideFrom;
  float sideTo;
  float backSideFrom;
  float backSideTo;
};
inline constexpr WalkBounds kWalkStartBounds{55.0f, 125.0f, 235.0f, 305.0f};
inline constexpr WalkBounds kWalkSwitchBounds{65.0f, 115.0f, 245.0f, 295.0f};

enum class WalkClip { None, Walk, WalkSide };

bool WantsWalk(float A, const WalkBounds& b);
bool WantsWalkSide(float A, const WalkBounds& b);
// Walk, WalkSide, or None when neither test holds (a NaN angle).
WalkClip ChooseWalkClip(float A, const WalkBounds& b);

// --- "WalkSide" playback speed by quadrant and input signs
// ----------------------------------------

enum class Quadrant { None, XSmallerZSmaller, XLargerZSmaller, XLargerZLarger, XSmallerZLarger };

// Where this robot stands against the other on world x and z; an equal x or z is no quadrant.
Quadrant QuadrantOf(Vec3 self, Vec3 other);

struct InputSigns {
  int straightSign;
  int sideSign;
};

// The input sign combinations the table lists, in column order.
inline constexpr std::array<InputSigns, 6> kWalkSideColumns{{
    {1, 0},
    {-1, 0},
    {-1, -1},
    {1, 1},
    {0, -1},
    {0, 1},
}};

struct WalkSideRow {
  Quadrant quadrant;
  std::array<float, 6> speeds;  // one per column of kWalkSideColumns
};

inline constexpr std::array<WalkSideRow, 4> kWalkSideSpeedTable{{
    {Quadrant::XSmallerZSmaller, {-0.9f, 0.9f, -0.9f, 0.9f, -0.9f, 0.9f}},
    {Quadrant::XLargerZSmaller, {0.9f, -0.9f, -0.9f, 0.9f, -0.9f, 0.9f}},
    {Quadrant::XLargerZLarger, {0.9f, -0.9f, 0.9f, -0.9f, 0.9f, -0.9f}},
    {Quadrant::XSmallerZLarger, {-0.9f, 0.9f, 0.9f, -0.9f, 0.9f, -0.9f}},
}};

// The speed the table gives; empty (leave the speed unchanged) for no quadrant, both inputs zero
// and the mixed diagonals.
std::optional<float> WalkSideSpeed(Quadrant q, MoveAxes input);

// While any of these clips plays, a released input does not stop the walk clip.
inline constexpr std::array<std::string_view, 9> kWalkStopBlockingClips{
    "Grabed",
    "NoGrab",
    "Grab",
    "Defence",
    "DefenceHit",
    "GrabLoop",
    "Idle",
    "RightPunchHitMove",
    "RightPunchHitMoveDown",
};

// The clips an attack opens with from a stance: the grab attempt, the first punch of a
// combination and the computer's single jab. An attack cross-fades over the idle or the walk,
// which still plays while it fades out; none of the three walk rules starts a walk clip over
// these, so the attack keeps playing once started, until its own end or a hit, instead of
// trading places with "Idle", "Walk" or "WalkSide" every frame until the stance has faded.
inline constexpr std::array<std::string_view, 4> kAttackStartClips{
    "GrabAiPart1",
    "RightPunch",
    "RightPunchDown",
    "LeftPunch",
};

// The clips the other robot's blows and a robot's escape from its grab start: the shove off a
// grab attempt and the hit reactions. Each is cross-faded over the stance it interrupts, and none
// of the walk rules cuts it while that stance fades out under it: the shove keeps the robot out
// of the hold it escaped, and the struck robot reels until the reaction's end or the next hit
// instead of walking, and so acting, in the same frame.
inline constexpr std::array<std::string_view, 10> kReactionClips{
    "NoGrab",
    "LeftPunchHit",
    "RightPunchHit",
    "RightPunchHitMove",
    "RightPunchIII",
    "RightPunchIII 1",
    "RightPunchIIIDown",
    "LeftPunchHitDown",
    "RightPunchHitDown",
    "RightPunchHitMoveDown",
};

// --- Movement gate ------------------------------------------------------------------------------

// While any of these clips plays, input does not move the robot.
inline constexpr std::array<std::string_view, 30> kMovementGateClips{
    "Defence",
    "DefenceHit",
    "LeftPunchHit",
    "RightPunchHit",
    "RightPunchHitMove",
    "LeftPunchHitDown",
    "RightPunchHitDown",
    "RightPunchHitMoveDown",
    "RightPunchIII",
    "RightPunchIII 1",
    "GetUp",
    "GetUp1",
    "GrabReversed",
    "GrabReverse",
    "LeftPunch",
    "LeftPunchI",
    "RightPunch",
    "RightPunchI",
    "RightPunchII",
    "RightPunchII 1",
    "LeftPunchDown",
    "LeftPunchIDown",
    "RightPunchDown",
    "RightPunchIDown",
    "Grab",
    "GrabAiPart1",
    "KDStage1",
    "KDStage2",
    "KDStage3",
    "NoGrab",
};

// True when isPlaying(name) holds for any of the names.
template <class IsPlaying>
bool AnyPlaying(std::span<const std::string_view> clips, IsPlaying&& isPlaying) {
  for (std::string_view c : clips)
    if (isPlaying(c)) return true;
  return false;
}

struct MovementGateFlags {
  bool AttackMode = false;
  bool GrabMove = false;
  bool MoveForward = false;
  bool MoveBackward = false;
  bool MoveBackwardFast = false;
  bool BeenGrabed = false;
  bool knockDownRuns = false;  // the director's PlayerKD or CPUKD
};

bool MovementGateOpen(const MovementGateFlags& f, bool gateClipPlaying);

// --- Body contact -------------------------------------------------------------------------------

// While the body touches the other robot, the input stored at the moment of contact (`LastZInput`
// straight, `LastXInput` side) no longer moves it; any other input does. Nothing moves when the
// stored input was zero.
bool ContactAllowsInput(MoveAxes stored, MoveAxes now);

// --- The computer's steering --------------------------------------------------------------------

inline constexpr float kSteerDeadZone = 0.1f;

// -1 below target - dead zone, 1 above target + dead zone, 0 in between (ends included).
float SteerAxis(float own, float target);

// Straight from world z, side from world x: with the world move factor below these carry the
// robot toward the target.
MoveAxes SteerToward(Vec3 self, Vec3 target);

// --- Steps --------------------------------------------------------------------------------------

// Input moves the robot in world space: a straight input of 1 toward smaller z, a side input of 1
// toward smaller x.
inline constexpr float kWorldMoveFactor = -25.0f;
Vec3 MoveStraightDelta(float moveSpeed, float input, float dt);
Vec3 MoveLeftRightDelta(float moveLRSpeed, float input, float dt);

// Clip-driven steps along the robot's own forward axis. The fast step back is per frame on
// purpose: it is a shove, the same distance at any frame rate.
inline constexpr float kMoveForwardStep = 0.15f;
inline constexpr float kMoveBackwardStep = -0.11f;
inline constexpr float kMoveBackwardFastStep = -0.18f;
inline constexpr float kClipStepRate = 25.0f;

// Distance this frame; 0 when blocked (this robot touches the other, or the other is at a wall).
float MoveForwardDistance(float dt, bool LimitForwardMove, bool otherWalled);
// Distance this frame (negative: backward); 0 when this robot is at a wall.
float MoveBackwardDistance(float dt, bool Walled);

// --- Facing -------------------------------------------------------------------------------------

inline constexpr float kMoveTurnRate = 5.0f;    // while input moves the robot
inline constexpr float kAttackTurnRate = 9.0f;  // while an attack clip runs
inline constexpr float kRestPoseRate = 3.0f;    // torso and head back to rest

// The turn about the vertical axis that faces `other` from `self`; `current` when they stand on
// one vertical line.
Quat FacingToward(Vec3 self, Vec3 other, Quat current);

// One frame of blending toward that facing by factor t (clamped to [0, 1]).
Quat TurnToward(Quat current, Vec3 self, Vec3 other, float t);

}  // namespace krl::fighterkernel

/*
 * Turns input, camera side and positions into one frame of fighter movement: axes, speeds,
 * heading, walk clip, steps and facing. Nothing here keeps state: callers pass the stored values
 * in and keep what comes back, and an empty optional means there is no new value. Stick offsets go
 * through SnapStick and then AxesForView. SteerToward builds the same kind of axes from two
 * positions, with signs that count on the negative kWorldMoveFactor in the step functions.
 */
#include "fighter/kernel/Movement.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

namespace krl::fighterkernel {

std::optional<MoveAxes> AxesForView(float V, float H, ViewFlags view, bool GrabMove) {
  std::optional<MoveAxes> out;
  if (view.Turn || GrabMove) out = MoveAxes{V, H};
  // The right view maps forward (V = 1, H = 0) to side -1, the left view to side 1. With both side
  // flags set the left view wins, because it is tested last.
  if (view.TurnRight && !GrabMove) out = MoveAxes{H, -V};
  if (view.TurnLeft && !GrabMove) out = MoveAxes{-H, V};
  return out;
}

float SnapStick(float v) {
  if (v > kStickDeadZone) return 1.0f;
  if (v < -kStickDeadZone) return -1.0f;
  return 0.0f;
}

std::optional<MoveAxes> AxesFromStick(Vec2 direction, ViewFlags view, bool GrabMove) {
  return AxesForView(SnapStick(direction.y), SnapStick(direction.x), view, GrabMove);
}

MoveSpeedState DiagonalSlowDown(MoveSpeedState s, float moveSpeedStart, float moveLRSpeedStart,
                                MoveAxes axes, float factor) {
  bool straight = axes.moveStrightAxis != 0.0f;
  bool side = axes.moveLeftRightAxis != 0.0f;
  if (straight && side) {
    // SpeedDoer limits this to one division: with factor 1.5 a speed of 3 becomes 2, and without
    // the flag it would fall to 1.33 on the next frame. The flag survives frames with both axes
    // zero, so resuming the diagonal does not divide again.
    if (!s.SpeedDoer) {
      s.moveLRSpeed /= factor;
      s.moveSpeed /= factor;
      s.SpeedDoer = true;
    }
  } else if (straight != side) {
    if (s.SpeedDoer) {
      s.moveLRSpeed = moveLRSpeedStart;
      s.moveSpeed = moveSpeedStart;
      s.SpeedDoer = false;
    }
  } else {
    s.iSpeed = 0.0f;
  }
  return s;
}

namespace {

// The table by its two signs, each from -1 to 1, laid out as the program compiles: it is read
// every frame for each robot. The first row for a pair of signs holds, as in a walk down the table.
constexpr std::size_t SignsSlot(int straightSign, int sideSign) {
  return static_cast<std::size_t>((straightSign + 1) * 3 + (sideSign + 1));
}

// Slot 4, both signs zero, has no row in the table and stays empty. Straight -1 with side 0 lands
// in slot 1, heading 0.
constexpr auto kDirectionAngelBySigns = [] {
  std::array<std::optional<float>, 9> bySigns{};
  for (const DirectionAngelRow& row : kDirectionAngelTable) {
    std::optional<float>& slot = bySigns[SignsSlot(row.straightSign, row.sideSign)];
    if (!slot) slot = row.DirectionAngel;
  }
  return bySigns;
}();

}  // namespace

std::optional<float> DirectionAngelFor(MoveAxes axes) {
  return kDirectionAngelBySigns[SignsSlot(SignOf(axes.moveStrightAxis),
                                          SignOf(axes.moveLeftRightAxis))];
}

WalkDirection WalkDirectionFor(float DirectionAngel, float eulerY) {
  // For angles within 0 to 360 the difference needs no wrapping, because the away band is
  // symmetric about 180: 315 against 45 gives 270, really 90 apart, and both values count as
  // toward.
  float b = std::fabs(DirectionAngel - eulerY);
  if (b > 120.0f && b < 240.0f) return {false, -1.0f, -kWalkClipSpeed};
  return {true, 1.0f, kWalkClipSpeed};
}

float WalkAngle(float DirectionAngel, Quat rotation) {
  // An upright robot's Euler angles are (0, yaw, 0), which a turn about the vertical axis leaves
  // unchanged; once it tilts, y can differ from the yaw.
  Vec3 turned = rotation * rotation.eulerAngles();
  return std::fabs(DirectionAngel - turned.y);
}

bool WantsWalk(float A, const WalkBounds& b) {
  // Strict here and inclusive in WantsWalkSide, so ordered bounds leave no gap or overlap: with
  // kWalkStartBounds, 55 is side while 54 and 180 are walk.
  return A < b.sideFrom || A > b.backSideTo || (b.sideTo < A && A < b.backSideFrom);
}

bool WantsWalkSide(float A, const WalkBounds& b) {
  return (b.sideFrom <= A && A <= b.sideTo) || (b.backSideFrom <= A && A <= b.backSideTo);
}

WalkClip ChooseWalkClip(float A, const WalkBounds& b) {
  if (WantsWalk(A, b)) return WalkClip::Walk;
  if (WantsWalkSide(A, b)) return WalkClip::WalkSide;
  return WalkClip::None;
}

Quadrant QuadrantOf(Vec3 self, Vec3 other) {
  bool xSmaller = self.x<other.x, xLarger = self.x> other.x;
  bool zSmaller = self.z<other.z, zLarger = self.z> other.z;
  if (xSmaller && zSmaller) return Quadrant::XSmallerZSmaller;
  if (xLarger && zSmaller) return Quadrant::XLargerZSmaller;
  if (xLarger && zLarger) return Quadrant::XLargerZLarger;
  if (xSmaller && zLarger) return Quadrant::XSmallerZLarger;
  return Quadrant::None;  // equal on x or z
}

std::optional<float> WalkSideSpeed(Quadrant q, MoveAxes input) {
  if (q == Quadrant::None) return std::nullopt;
  int st = SignOf(input.moveStrightAxis);
  int sd = SignOf(input.moveLeftRightAxis);
  for (const WalkSideRow& row : kWalkSideSpeedTable) {
    if (row.quadrant != q) continue;
    for (std::size_t c = 0; c < kWalkSideColumns.size(); ++c)
      if (kWalkSideColumns[c].straightSign == st && kWalkSideColumns[c].sideSign == sd)
        return row.speeds[c];
  }
  return std::nullopt;
}

bool MovementGateOpen(const MovementGateFlags& f, bool gateClipPlaying) {
  return !f.AttackMode && !f.GrabMove && !f.MoveForward && !f.MoveBackward && !f.MoveBackwardFast &&
         !f.BeenGrabed && !f.knockDownRuns && !gateClipPlaying;
}

bool ContactAllowsInput(MoveAxes stored, MoveAxes now) {
  float lastX = stored.moveLeftRightAxis;
  float lastZ = stored.moveStrightAxis;
  float side = now.moveLeftRightAxis;
  float straight = now.moveStrightAxis;
  // Releasing the input also counts as different from a non-zero stored one, but the step
  // functions then multiply by zero.
  if (lastX != 0.0f && lastZ != 0.0f) return side != lastX || straight != lastZ;
  if (lastX != 0.0f) return side != lastX || straight != 0.0f;
  if (lastZ != 0.0f) return straight != lastZ || side != 0.0f;
  return false;
}

float SteerAxis(float own, float target) {
  if (own < target - kSteerDeadZone) return -1.0f;
  if (own > target + kSteerDeadZone) return 1.0f;
  return 0.0f;
}

MoveAxes SteerToward(Vec3 self, Vec3 target) {
  return {SteerAxis(self.z, target.z), SteerAxis(self.x, target.x)};
}

Vec3 MoveStraightDelta(float moveSpeed, float input, float dt) {
  return {0.0f, 0.0f, moveSpeed * input * dt * kWorldMoveFactor};
}

Vec3 MoveLeftRightDelta(float moveLRSpeed, float input, float dt) {
  return {moveLRSpeed * input * dt * kWorldMoveFactor, 0.0f, 0.0f};
}

float MoveForwardDistance(float dt, bool LimitForwardMove, bool otherWalled) {
  if (LimitForwardMove || otherWalled) return 0.0f;
  // The constants make 3.75 units a second, so a frame of 0.04 s moves 0.15.
  return kMoveForwardStep * dt * kClipStepRate;
}

float MoveBackwardDistance(float dt, bool Walled) {
  if (Walled) return 0.0f;
  return kMoveBackwardStep * dt * kClipStepRate;
}

Quat FacingToward(Vec3 self, Vec3 other, Quat current) {
  Vec3 d = other - self;
  d.y = 0.0f;
  // Closer than about 1e-6 units horizontally there is no usable direction to look along; the
  // negated test also catches NaN.
  if (!(d.sqrMagnitude() > 1e-12f)) return current;
  return Quat::LookRotation(d, Vec3::up(), current).yawOnly();
}

Quat TurnToward(Quat current, Vec3 self, Vec3 other, float t) {
  return Quat::Slerp(current, FacingToward(self, other, current), t);
}

}  // namespace krl::fighterkernel

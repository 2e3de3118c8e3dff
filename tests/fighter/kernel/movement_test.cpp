/*
 * Checks the rules that turn input into a fighter's movement. Keys or a stick become a pair of
 * axes turned to the camera side; the axes give a direction angle, and that angle against the
 * fighter's yaw picks the walk clip and its direction. Gate flags, playing clips and a stored
 * contact input can hold the movement back. The speed state is passed in and handed back, so a
 * caller has to carry it from frame to frame. Clip lists are compared with copies typed out here,
 * so a changed rule needs both updated.
 */
#include "fighter/kernel/Movement.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "ClipNames.h"

namespace krl::fighterkernel {
namespace {

constexpr ViewFlags kFront{true, false, false};
constexpr ViewFlags kRight{false, true, false};
constexpr ViewFlags kLeft{false, false, true};
constexpr ViewFlags kNone{false, false, false};

float Above(float v) { return std::nextafter(v, INFINITY); }
float Below(float v) { return std::nextafter(v, -INFINITY); }

// With V forward and H sideways, front gives (V, H), the right side (H, -V) and the left side (-H,
// V). An empty result tells the caller to keep its last axes, which is not the same as a released
// input of zero.
TEST(Movement, InputTurnsWithTheCameraSide) {
  struct Case {
    const char* name;
    ViewFlags view;
    bool grab;
    std::optional<MoveAxes> expected;
  };
  // V = 1 (forward), H = 0.5 (sideways).
  const Case cases[] = {
      {"front", kFront, false, MoveAxes{1.0f, 0.5f}},
      {"right side", kRight, false, MoveAxes{0.5f, -1.0f}},
      {"left side", kLeft, false, MoveAxes{-0.5f, 1.0f}},
      {"holding reads as front", kRight, true, MoveAxes{1.0f, 0.5f}},
      {"no flag keeps last values", kNone, false, std::nullopt},
      {"no flag but holding", kNone, true, MoveAxes{1.0f, 0.5f}},
      {"later flag overwrites", ViewFlags{true, true, false}, false, MoveAxes{0.5f, -1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AxesForView(1.0f, 0.5f, c.view, c.grab), c.expected);
  }
}

TEST(Movement, StickSnapsAtTheDeadZoneAndTurnsLikeTheAxes) {
  EXPECT_EQ(SnapStick(0.1f), 0.0f);
  EXPECT_EQ(SnapStick(-0.1f), 0.0f);
  // The limit 0.1 itself still counts as rest, and anything beyond it is a full 1, so a
  // half-pushed stick gives no half value.
  EXPECT_EQ(SnapStick(Above(0.1f)), 1.0f);
  EXPECT_EQ(SnapStick(Below(-0.1f)), -1.0f);
  EXPECT_EQ(SnapStick(0.0f), 0.0f);
  EXPECT_EQ(SnapStick(0.25f), 1.0f);

  // Stick x is sideways, y forward.
  EXPECT_EQ(AxesFromStick({0.2f, -0.05f}, kFront, false), (MoveAxes{0.0f, 1.0f}));
  EXPECT_EQ(AxesFromStick({0.2f, -0.2f}, kRight, false), (MoveAxes{1.0f, 1.0f}));
  EXPECT_EQ(AxesFromStick({0.2f, -0.2f}, kLeft, false), (MoveAxes{-1.0f, -1.0f}));
  EXPECT_FALSE(AxesFromStick({0.2f, 0.2f}, kNone, false).has_value());
}

TEST(Movement, DiagonalDividesOnceAndSingleAxisRestoresExactly) {
  const float start = 0.07f, startLR = 0.05f;
  MoveSpeedState s{start, startLR, false, 1.0f};
  // SpeedDoer marks the speeds as already divided. Without it three diagonal frames would take
  // 0.07 to about 0.047, 0.031 and 0.021.
  for (int frame = 0; frame < 3; ++frame) s = DiagonalSlowDown(s, start, startLR, {1.0f, -1.0f});
  EXPECT_TRUE(s.SpeedDoer);
  EXPECT_FLOAT_EQ(s.moveSpeed, start / 1.5f);
  EXPECT_FLOAT_EQ(s.moveLRSpeed, startLR / 1.5f);
  EXPECT_EQ(s.iSpeed, 1.0f);

  // Released: the walk stops, the speeds stay divided.
  s = DiagonalSlowDown(s, start, startLR, {0.0f, 0.0f});
  EXPECT_EQ(s.iSpeed, 0.0f);
  // The mark has to stay with the divided speeds, or a diagonal pressed again would divide them a
  // second time.
  EXPECT_TRUE(s.SpeedDoer);
  EXPECT_FLOAT_EQ(s.moveSpeed, start / 1.5f);

  s = DiagonalSlowDown(s, start, startLR, {0.0f, 0.3f});
  EXPECT_FALSE(s.SpeedDoer);
  // Compared exactly because the start value is put back; multiplying the divided speed by 1.5
  // could be off by rounding.
  EXPECT_EQ(s.moveSpeed, start);
  EXPECT_EQ(s.moveLRSpeed, startLR);
}

// Only the signs count, so (0.3, 0.7) gives 225 although the two sizes differ. A straight axis of
// -1 alone is angle 0 and a negative side axis alone is 90.
TEST(Movement, DirectionAngelBySigns) {
  struct Case {
    float straight, side, angle;
  };
  const Case cases[] = {
      {0.3f, 0.7f, 225}, {-1, -0.2f, 45}, {1, -1, 135}, {-0.5f, 0.5f, 315},
      {0, 1, 270},       {0, -0.4f, 90},  {-1, 0, 0},   {0.1f, 0, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.straight << "," << c.side);
    EXPECT_EQ(DirectionAngelFor({c.straight, c.side}), c.angle);
  }
  // A released input can't be reported as 0, since 0 is a real direction.
  EXPECT_FALSE(DirectionAngelFor({0.0f, 0.0f}).has_value());
}

// Both edges count as toward. They mirror each other around 180, so a difference of 270 gives the
// same answer as the 90 it would be if wrapped.
TEST(Movement, TowardOrAwayAtThe120And240Edges) {
  struct Case {
    float directionAngel;
    bool toward;
  };
  // Facing yaw 0: B is the direction itself.
  const Case cases[] = {
      {0, true},           {120, true}, {Above(120), false}, {180, false},
      {Below(240), false}, {240, true}, {315, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directionAngel);
    WalkDirection w = WalkDirectionFor(c.directionAngel, 0.0f);
    EXPECT_EQ(w.MovingToward, c.toward);
    EXPECT_EQ(w.iSpeed, c.toward ? 1.0f : -1.0f);
    EXPECT_EQ(w.WalkAnimationSpeed, c.toward ? 0.9f : -0.9f);
  }
  // The difference is taken as it is, not wrapped.
  EXPECT_TRUE(WalkDirectionFor(315.0f, 45.0f).MovingToward);   // B = 270
  // The sign is dropped: 45 - 225 = -180 is read as 180, which is away. Kept negative, it would
  // pass as below 120.
  EXPECT_FALSE(WalkDirectionFor(45.0f, 225.0f).MovingToward);  // B = 180
}

// The start bands for WalkSide run from 55 to 125 and 235 to 305, the switch bands from 65 to 115
// and 245 to 295, ends included. At 60 a walk therefore starts as WalkSide, while the switch
// bounds give Walk.
TEST(Movement, WalkOrWalkSideWithStartAndSwitchBands) {
  struct Case {
    float A;
    WalkClip start, walking;
  };
  using W = WalkClip;
  const Case cases[] = {
      {0, W::Walk, W::Walk},           {Below(55), W::Walk, W::Walk},
      {55, W::WalkSide, W::Walk},      {Below(65), W::WalkSide, W::Walk},
      {65, W::WalkSide, W::WalkSide},  {90, W::WalkSide, W::WalkSide},
      {115, W::WalkSide, W::WalkSide}, {Above(115), W::WalkSide, W::Walk},
      {125, W::WalkSide, W::Walk},     {Above(125), W::Walk, W::Walk},
      {180, W::Walk, W::Walk},         {Below(235), W::Walk, W::Walk},
      {235, W::WalkSide, W::Walk},     {245, W::WalkSide, W::WalkSide},
      {295, W::WalkSide, W::WalkSide}, {Above(295), W::WalkSide, W::Walk},
      {305, W::WalkSide, W::Walk},     {Above(305), W::Walk, W::Walk},
      {359, W::Walk, W::Walk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.A);
    EXPECT_EQ(ChooseWalkClip(c.A, kWalkStartBounds), c.start);
    EXPECT_EQ(ChooseWalkClip(c.A, kWalkSwitchBounds), c.walking);
  }
  // No ordered comparison with NaN holds, and the answer must then be None, not one of the walk
  // clips.
  EXPECT_EQ(ChooseWalkClip(NAN, kWalkStartBounds), WalkClip::None);
}

TEST(Movement, WalkAngleUsesTheYawOfAnUprightRobot) {
  EXPECT_NEAR(WalkAngle(45.0f, Quat::identity()), 45.0f, 1e-4f);
  EXPECT_NEAR(WalkAngle(270.0f, Quat::Euler(0, 90, 0)), 180.0f, 1e-3f);
  EXPECT_NEAR(WalkAngle(0.0f, Quat::Euler(0, 300, 0)), 300.0f, 1e-3f);
}

TEST(Movement, WalkSideSpeedByQuadrantAndInput) {
  const Vec3 other{0, 0, 0};
  EXPECT_EQ(QuadrantOf({-1, 0, -1}, other), Quadrant::XSmallerZSmaller);
  EXPECT_EQ(QuadrantOf({1, 0, -1}, other), Quadrant::XLargerZSmaller);
  EXPECT_EQ(QuadrantOf({1, 0, 1}, other), Quadrant::XLargerZLarger);
  EXPECT_EQ(QuadrantOf({-1, 0, 1}, other), Quadrant::XSmallerZLarger);
  // Both axes have to differ; a fighter level with the other on x or z belongs to no quadrant.
  EXPECT_EQ(QuadrantOf({0, 0, 1}, other), Quadrant::None);
  EXPECT_EQ(QuadrantOf({1, 0, 0}, other), Quadrant::None);

  struct Case {
    Quadrant q;
    MoveAxes input;
    std::optional<float> speed;
  };
  const Case cases[] = {
      {Quadrant::XSmallerZSmaller, {0.4f, 0}, -0.9f},
      {Quadrant::XSmallerZSmaller, {0, 1}, 0.9f},
      {Quadrant::XLargerZSmaller, {1, 0}, 0.9f},
      {Quadrant::XLargerZSmaller, {-1, -1}, -0.9f},
      {Quadrant::XLargerZLarger, {-1, -1}, 0.9f},
      {Quadrant::XLargerZLarger, {0, -1}, 0.9f},
      {Quadrant::XSmallerZLarger, {1, 1}, -0.9f},
      {Quadrant::XSmallerZLarger, {-1, 0}, 0.9f},
      // Mixed diagonals, no input and no quadrant leave the speed.
      {Quadrant::XSmallerZSmaller, {1, -1}, std::nullopt},
      {Quadrant::XLargerZLarger, {-1, 1}, std::nullopt},
      {Quadrant::XLargerZLarger, {0, 0}, std::nullopt},
      {Quadrant::None, {1, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.q) << " " << c.input.moveStrightAxis
                                    << "," << c.input.moveLeftRightAxis);
    EXPECT_EQ(WalkSideSpeed(c.q, c.input), c.speed);
  }
}

// The thirty clips of the movement gate, as the rule lists them.
constexpr auto kGateRule = std::to_array<std::string_view>({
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
});

TEST(Movement, TheGateRuleMatchesItsTranscriptionAndEveryClipAndFlagCloses) {
  ASSERT_EQ(kGateRule.size(), 30u);
  EXPECT_TRUE(SameClipNames(kMovementGateClips, kGateRule));
  for (std::string_view clip : kGateRule) {
    SCOPED_TRACE(std::string(clip));
    bool playing = AnyPlaying(kMovementGateClips, [&](std::string_view c) { return c == clip; });
    EXPECT_FALSE(MovementGateOpen({}, playing));
  }
  // GrabLoop and DefenceLoop are close in name to the gated Grab and Defence but must leave the
  // gate open, so the list can't be widened to whole families of clips.
  for (std::string_view free : {"Idle", "Walk", "WalkSide", "GrabLoop", "Grabed", "DefenceLoop"}) {
    bool playing = AnyPlaying(kMovementGateClips, [&](std::string_view c) { return c == free; });
    EXPECT_TRUE(MovementGateOpen({}, playing)) << free;
  }
  // Member pointers let the loop set one flag at a time; a flag added to the struct is tested only
  // once it is listed here.
  bool MovementGateFlags::*flags[] = {
      &MovementGateFlags::AttackMode,       &MovementGateFlags::GrabMove,
      &MovementGateFlags::MoveForward,      &MovementGateFlags::MoveBackward,
      &MovementGateFlags::MoveBackwardFast, &MovementGateFlags::BeenGrabed,
      &MovementGateFlags::knockDownRuns,
  };
  for (auto flag : flags) {
    MovementGateFlags f;
    f.*flag = true;
    EXPECT_FALSE(MovementGateOpen(f, false));
  }
}

// The walk stops on a released input unless one of these plays.
TEST(Movement, WalkStopRuleSparesTheClipsOfTheRule) {
  // Grabed, GrabLoop and Idle are on this list yet leave the movement gate open, so the two lists
  // can't be merged.
  constexpr auto kStopRule = std::to_array<std::string_view>({
      "Grabed",
      "NoGrab",
      "Grab",
      "Defence",
      "DefenceHit",
      "GrabLoop",
      "Idle",
      "RightPunchHitMove",
      "RightPunchHitMoveDown",
  });
  EXPECT_TRUE(SameClipNames(kWalkStopBlockingClips, kStopRule));
}

// No walk rule starts a walk clip over an attack opened from a stance: the grab attempt, the
// first punches and the computer's jab.
TEST(Movement, WalkRulesSpareTheAttacksStartedFromAStance) {
  constexpr auto kAttacks = std::to_array<std::string_view>({
      "GrabAiPart1",
      "RightPunch",
      "RightPunchDown",
      "LeftPunch",
  });
  EXPECT_TRUE(SameClipNames(kAttackStartClips, kAttacks));
}

// Nor over the escape shove or a hit reaction: the hit table's reactions, the light and heavy
// reactions that block punching, and the shove.
TEST(Movement, WalkRulesSpareTheShoveAndTheHitReactions) {
  // RightPunchIIIDown is the reaction of the hit table's last row, so it belongs here although the
  // movement gate's list doesn't hold it.
  constexpr auto kReactions = std::to_array<std::string_view>({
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
  });
  EXPECT_TRUE(SameClipNames(kReactionClips, kReactions));
}

TEST(Movement, ContactRuleStopsOnlyTheInputStoredAtContact) {
  struct Case {
    const char* name;
    MoveAxes stored, now;
    bool moves;
  };
  // A change on one axis is enough to release the fighter, even an added one, as from (1, 0) to
  // (1, 0.5). With nothing stored the answer is no, so the rule has a use only after a contact has
  // stored an input.
  const Case cases[] = {
      {"diagonal push held", {1, 1}, {1, 1}, false},
      {"diagonal, side changed", {1, 1}, {1, -1}, true},
      {"diagonal, released", {1, 1}, {0, 0}, true},
      {"side push held", {0, -1}, {0, -1}, false},
      {"side push plus straight", {0, -1}, {1, -1}, true},
      {"side push reversed", {0, -1}, {0, 1}, true},
      {"straight push held", {1, 0}, {1, 0}, false},
      {"straight push plus side", {1, 0}, {1, 0.5f}, true},
      {"straight pulled back", {1, 0}, {-1, 0}, true},
      {"nothing stored", {0, 0}, {1, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ContactAllowsInput(c.stored, c.now), c.moves);
  }
}

TEST(Movement, SteeringDeadZoneAndItCarriesTowardTheTarget) {
  EXPECT_EQ(SteerAxis(0.0f, 0.1f), 0.0f);
  EXPECT_EQ(SteerAxis(0.0f, -0.1f), 0.0f);
  EXPECT_EQ(SteerAxis(0.0f, 0.15f), -1.0f);
  EXPECT_EQ(SteerAxis(0.0f, -0.15f), 1.0f);

  const Vec3 self{0, 0, 0}, target{3, 0, -2};
  MoveAxes a = SteerToward(self, target);
  // SteerAxis answers a larger target coordinate with -1, so the move deltas have to turn the sign
  // back. The finished step shows whether the two agree: x must rise toward 3 and z fall toward
  // -2.
  Vec3 step = MoveStraightDelta(1.0f, a.moveStrightAxis, 0.02f) +
              MoveLeftRightDelta(1.0f, a.moveLeftRightAxis, 0.02f);
  EXPECT_LT(Vec3::Distance(self + step, target), Vec3::Distance(self, target));
  EXPECT_GT(step.x, 0.0f);
  EXPECT_LT(step.z, 0.0f);
}

TEST(Movement, ClipStepsPerSecondAndTheirBlocks) {
  float forward = 0, backward = 0;
  for (int i = 0; i < 30; ++i) {
    // Thirty steps of 1/30 make one second, so the sums are speeds per second. Backward distance
    // is negative, so a caller can add both along the same direction.
    forward += MoveForwardDistance(1.0f / 30.0f, false, false);
    backward += MoveBackwardDistance(1.0f / 30.0f, false);
  }
  EXPECT_NEAR(forward, 3.75f, 1e-4f);
  EXPECT_NEAR(backward, -2.75f, 1e-4f);
  EXPECT_EQ(MoveForwardDistance(0.1f, true, false), 0.0f);
  EXPECT_EQ(MoveForwardDistance(0.1f, false, true), 0.0f);  // the other robot is at a wall
  EXPECT_EQ(MoveBackwardDistance(0.1f, true), 0.0f);
}

TEST(Movement, FacingIsAPureYawTowardTheOther) {
  Quat q = FacingToward({0, 0, 0}, {2, 3, 0}, Quat::identity());
  // The other stands 3 higher, and no tilt may come from that; x and z of 0 keep the turn about
  // the vertical axis.
  EXPECT_EQ(q.x, 0.0f);
  EXPECT_EQ(q.z, 0.0f);
  Vec3 f = q * Vec3::forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-5f);
  EXPECT_NEAR(f.z, 0.0f, 1e-5f);
  EXPECT_NEAR(q.y * q.y + q.w * q.w, 1.0f, 1e-5f);

  Quat current = Quat::Euler(0, 30, 0);
  // A target straight above leaves no horizontal direction to face, so the current rotation is
  // kept.
  EXPECT_EQ(FacingToward({1, 0, 1}, {1, 5, 1}, current), current);

  Quat half = TurnToward(Quat::identity(), {0, 0, 0}, {1, 0, 0}, 0.5f);
  EXPECT_NEAR(half.eulerAngles().y, 45.0f, 1e-3f);
}

}  // namespace
}  // namespace krl::fighterkernel

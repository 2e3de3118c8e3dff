// Movement and player input on the small arena: the axes under the camera's side, the diagonal
// slow-down, the walk clips, body contact, walls and the clip-driven steps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FighterWorld.h"

namespace krl::fightertest {
namespace {

class Movement : public FighterWorld {
 protected:
  void SetUp() override {
    FighterWorld::SetUp();
    SetUpMatch();
  }
  Vec3 PlayerPos() const { return player.go->transform().position(); }
  void View(bool turn, bool right, bool left) {
    ct->Turn = turn;
    ct->TurnRight = right;
    ct->TurnLeft = left;
  }
};

TEST_F(Movement, ControllerAxesAreTurnedByTheCameraSide) {
  struct Case {
    const char* what;
    bool turn, right, left, grab;
    float straight, side;
  } cases[] = {
      // V = 1, H = 0.5 on the controller.
      {"front", true, false, false, false, 1.0f, 0.5f},
      {"right side", false, true, false, false, 0.5f, -1.0f},
      {"left side", false, false, true, false, -0.5f, 1.0f},
      {"right side holding a grab", false, true, false, true, 1.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    View(c.turn, c.right, c.left);
    player.ir->GrabMove = c.grab;
    Axes(1.0f, 0.5f);
    w.Frame();
    EXPECT_EQ(player.ir->moveStrightAxis, c.straight);
    EXPECT_EQ(player.ir->moveLeftRightAxis, c.side);
  }
}

TEST_F(Movement, HeldStickSnapsAndWithoutAViewFlagKeepsLastFramesAxes) {
  gm->JoystickButtonTouched = true;
  gm->direction = {0.05f, 0.2f};
  Axes(-1.0f, -1.0f);  // the controller is not read while the stick is held
  w.Frame();
  EXPECT_EQ(player.ir->moveStrightAxis, 1.0f);
  EXPECT_EQ(player.ir->moveLeftRightAxis, 0.0f);

  View(false, false, false);
  gm->direction = {-0.2f, -0.2f};
  w.Frame();
  EXPECT_EQ(player.ir->moveStrightAxis, 1.0f);
  EXPECT_EQ(player.ir->moveLeftRightAxis, 0.0f);
}

TEST_F(Movement, DiagonalDividesTheSpeedsOnceAndASingleAxisRestoresThem) {
  iRobotController& ir = *player.ir;
  Axes(1.0f, 1.0f);
  w.RunFrames(5);
  EXPECT_TRUE(ir.SpeedDoer);
  EXPECT_FLOAT_EQ(ir.moveSpeed, 0.08f / 1.5f);
  EXPECT_FLOAT_EQ(ir.moveLRSpeed, 0.08f / 1.5f);

  // Released: the walk stops but the speeds wait for a single-axis input.
  Axes(0.0f, 0.0f);
  w.Frame();
  EXPECT_EQ(ir.iSpeed, 0.0f);
  EXPECT_FLOAT_EQ(ir.moveSpeed, 0.08f / 1.5f);

  Axes(0.0f, 1.0f);
  w.Frame();
  EXPECT_FALSE(ir.SpeedDoer);
  EXPECT_EQ(ir.moveSpeed, 0.08f);
  EXPECT_EQ(ir.moveLRSpeed, 0.08f);
}

TEST_F(Movement, InputWalksInWorldSpaceWithTheMatchingClip) {
  struct Case {
    const char* what;
    float vertical, horizontal;
    const char* clip;
    float clipSpeed;  // "Walk" 0.9 toward, -0.9 away; "WalkSide" by the quadrant table
    Vec3 direction;   // of the move in world space
  } cases[] = {
      {"toward", 1.0f, 0.0f, "Walk", 0.9f, {0, 0, -1}},
      {"away", -1.0f, 0.0f, "Walk", -0.9f, {0, 0, 1}},
      // Once the first step puts the player at smaller x and larger z than the computer, the
      // quadrant table gives the side clip -0.9 for a (0, +) input.
      {"side", 0.0f, 1.0f, "WalkSide", -0.9f, {-1, 0, 0}},
  };
  cpu.ir->Playable = false;  // the computer stands, so its approach never meets the player
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player.go->transform().localPosition = {0.0f, 0.0f, 1.6f};
    player.go->transform().localRotation = Quat::Euler(0.0f, 180.0f, 0.0f);
    player.anim->Play("Idle");
    Axes(c.vertical, c.horizontal);
    const Vec3 start = PlayerPos();
    w.RunFrames(3);
    EXPECT_TRUE(player.anim->IsPlaying(c.clip));
    EXPECT_FLOAT_EQ((*player.anim)[c.clip]->speed, c.clipSpeed);
    const Vec3 moved = PlayerPos() - start;
    // Three frames at 2 units a second: the first moves and sets the walking direction, the
    // second starts the walk clip.
    EXPECT_NEAR(moved.x, c.direction.x * 2.0f * 3.0f / 30.0f, 1e-4f);
    EXPECT_NEAR(moved.z, c.direction.z * 2.0f * 3.0f / 30.0f, 1e-4f);

    // Released, the stop rule goes back to "Idle" once the old "Idle" has faded out.
    Axes(0.0f, 0.0f);
    w.Frame();
    EXPECT_EQ(player.ir->iSpeed, 0.0f);
    w.RunFor(0.3);
    EXPECT_TRUE(player.anim->IsPlaying("Idle"));
    EXPECT_FALSE(player.anim->IsPlaying(c.clip));
    w.RunFor(0.5);
  }
}

TEST_F(Movement, PressedAgainstTheOtherRobotTheSameInputNoLongerMoves) {
  iRobotController& ir = *player.ir;
  Axes(1.0f, 0.0f);
  // 1.6 apart, bodies 0.6 deep: they touch after about half a second at 2 units a second.
  ASSERT_TRUE(w.RunUntil([&] { return ir.LimitForwardMove; }, 2.0));
  EXPECT_EQ(ir.LastZInput, 1.0f);
  EXPECT_EQ(ir.LastXInput, 0.0f);
  const Vec3 touching = PlayerPos();
  w.RunFrames(10);
  EXPECT_EQ(PlayerPos(), touching);

  // Any other input moves again: a side step.
  Axes(1.0f, 1.0f);
  w.RunFrames(2);
  EXPECT_NE(PlayerPos().x, touching.x);

  // Back off: the contact ends.
  Axes(-1.0f, 0.0f);
  ASSERT_TRUE(w.RunUntil([&] { return !ir.LimitForwardMove; }, 2.0));
}

TEST_F(Movement, StoredContactInputDecidesWhatMoves) {
  struct Case {
    float lastZ, lastX, straight, side;
    bool moves;
  } cases[] = {
      {1, 1, 1, 1, false}, {1, 1, 1, 0, true},  {0, 1, 0, 1, false}, {0, 1, 1, 1, true},
      {1, 0, 1, 0, false}, {1, 0, 1, -1, true}, {0, 0, 1, 0, false},
  };
  iRobotController& ir = *player.ir;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.lastZ << "," << c.lastX << " -> " << c.straight << "," << c.side);
    player.go->transform().localPosition = {3.0f, 0.0f, 3.0f};  // clear of everything
    ir.LimitForwardMove = true;
    ir.LastZInput = c.lastZ;
    ir.LastXInput = c.lastX;
    Axes(c.straight, c.side);
    const Vec3 start = PlayerPos();
    w.Frame();
    EXPECT_EQ(PlayerPos() != start, c.moves);
  }
}

TEST_F(Movement, WallsCountOnlyDuringLivePlay) {
  GameObject* wall = nullptr;
  w.Build([&] {
    wall = &w.CreateObject("Wall");
    wall->tag = "Walls";
    wall->transform().localPosition = {0.0f, 1.0f, 2.0f};  // overlapping the player's body
    wall->AddComponent<BoxCollider>().size = {4.0f, 2.0f, 0.5f};
  });
  gm->PlayTime = false;
  w.Frame();
  EXPECT_FALSE(player.ir->Walled);

  wall->SetActive(false);
  w.Frame();
  gm->PlayTime = true;
  wall->SetActive(true);
  w.Frame();
  EXPECT_TRUE(player.ir->Walled);
  // A backward step is then held back.
  player.ir->MoveBackwardTrue();
  const Vec3 start = PlayerPos();
  w.Frame();
  EXPECT_EQ(PlayerPos(), start);
}

TEST_F(Movement, ForwardStepStopsWhenTheOtherRobotIsAtAWall) {
  player.ir->MoveForwardTrue();
  cpu.ir->Walled = true;
  Vec3 start = PlayerPos();
  w.Frame();
  EXPECT_EQ(PlayerPos(), start);

  // "Idle" ends the step every frame, so the clip event is repeated here.
  cpu.ir->Walled = false;
  player.ir->MoveForwardTrue();
  start = PlayerPos();
  w.Frame();
  // 0.15 x 25 units a second along the robot's facing (toward smaller z).
  EXPECT_NEAR(PlayerPos().z - start.z, -3.75f / 30.0f, 1e-4f);
}

TEST_F(Movement, FastStepBackIsTheSameDistanceAtAnyFrameRateAndLastsOneFrame) {
  for (int fps : {30, 60}) {
    SCOPED_TRACE(fps);
    Application::SetTargetFrameRate(fps);
    player.go->transform().localPosition = {0.0f, 0.0f, 1.6f};
    player.go->transform().localRotation = Quat::Euler(0.0f, 180.0f, 0.0f);
    player.ir->MoveBackwardFastTrue();
    const Vec3 start = PlayerPos();
    w.Frame();
    EXPECT_NEAR(PlayerPos().z - start.z, 0.18f, 1e-5f);
    EXPECT_FALSE(player.ir->MoveBackwardFast);
    w.Frame();
    EXPECT_NEAR(PlayerPos().z - start.z, 0.18f, 1e-5f);
  }
}

TEST_F(Movement, RestPoseEasesBackWhileStanding) {
  player.torso->localRotation = Quat::Euler(0.0f, 60.0f, 0.0f);
  w.RunFor(3.0);
  EXPECT_LT(Quat::Angle(player.torso->localRotation, player.ir->TorsoStart), 0.5f);
}

}  // namespace
}  // namespace krl::fightertest

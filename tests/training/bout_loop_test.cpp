// The training bout's physics step (clock, bars, exhaustion, early goals) and frame input (touch
// buttons, the stick, the pause).
#include <gtest/gtest.h>

#include "bout_world.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"

namespace krl::test {
namespace {

// These tests set bars, counters or flags on the director, run the bout for a few physics steps or
// frames, and read back what one pass of its loop did. The physics side covers the clock, stamina,
// exhaustion, early goals and posture. Steps of 0.02 s make the expected values exact enough to
// work out by hand. The touch tests add a camera and button colliders to the same scene, and send
// each touch through the input system before running a frame. Fight comes before the steps, as the
// loop only plays on while PlayTime is set.
class BoutLoop : public BoutWorld {};

// The text drops fractions of a second: 45 s less one step is 44.98 and shows as 0:44. The bout
// ends with about half a second still on the clock, when the text already reads 0:00.
TEST_F(BoutLoop, TimedClocksShowTheirSecondsAndEndOnce) {
  Build(10);  // 45 s
  Fight();
  Steps(1);
  EXPECT_EQ(TextOf(gm_->TimerText), "0:44");
  while (gm_->RoundTimer > 9.99f) Steps(1);
  EXPECT_EQ(TextOf(gm_->TimerText), "0:09");
  while (gm_->RoundTimer > 9.03f) Steps(1);
  EXPECT_EQ(TextOf(gm_->TimerText), "0:09") << "until 9 s are left";
  // At about 9 s the clock is inside the last 15 s, where slams no longer knock down, but not yet
  // near its end.
  EXPECT_TRUE(gm_->KDLimited);
  EXPECT_FALSE(gm_->NearEnd);
  while (gm_->RoundTimer > 0.5f) {
    // Stops the test if the bout ends early. The clock might then stand still and the loop would
    // never finish.
    ASSERT_TRUE(gm_->PlayTime) << gm_->RoundTimer;
    Steps(1);
  }
  EXPECT_TRUE(gm_->NearEnd);
  EXPECT_EQ(TextOf(gm_->TimerText), "0:00");
  EXPECT_FALSE(gm_->PlayTime);
  EXPECT_FALSE(p_->Playable || o_->Playable);
  // Another second of steps and ten frames, so that a second end would show as a second result
  // panel.
  Steps(50);
  world_->RunFrames(10);
  EXPECT_EQ(Clip("ResultPannelNew TCResultPannel"), 1) << "one end";

  Build(20);  // 60 s
  Fight();
  Steps(1);
  EXPECT_EQ(TextOf(gm_->TimerText), "0:59");
  // Tests the change of minute: one step leaves 60.98, 48 more leave 60.02, still 1:00, and the
  // last two leave 59.98, which shows 0:59.
  gm_->RoundTimer = 61.0f;
  Steps(1);
  EXPECT_EQ(TextOf(gm_->TimerText), "1:00");
  Steps(48);
  EXPECT_EQ(TextOf(gm_->TimerText), "1:00") << gm_->RoundTimer;
  Steps(2);
  EXPECT_EQ(TextOf(gm_->TimerText), "0:59");
}

TEST_F(BoutLoop, UntimedAndKnockDownSessionsKeepTheirFlags) {
  Build(11);  // untimed
  Fight();
  gm_->RoundTimer = 10.0f;  // even a short value never runs down untimed
  Steps(100);
  EXPECT_EQ(TextOf(gm_->TimerText), "N/A");
  EXPECT_FLOAT_EQ(gm_->RoundTimer, 10.0f);
  EXPECT_TRUE(gm_->PlayTime);
  for (int n : {16, 19, 24, 29, 31, 36}) {
    SCOPED_TRACE(n);
    Build(n);
    Fight();
    // 14 s is inside the last 15 s, where KDLimited would be set in an ordinary timed session such
    // as 17 below.
    gm_->RoundTimer = 14.0f;
    Steps(1);
    EXPECT_FALSE(gm_->KDLimited) << "slams still knock down late in a knock-down session";
  }
  Build(17);
  Fight();
  gm_->RoundTimer = 14.0f;
  Steps(1);
  EXPECT_TRUE(gm_->KDLimited);
  // Putting the clock back to 16 s clears the flag again, so it is worked out anew from the time
  // left and does not stick.
  gm_->RoundTimer = 16.0f;
  Steps(1);
  EXPECT_FALSE(gm_->KDLimited);
}

TEST_F(BoutLoop, DamageOnExhaustedAndFreshRobots) {
  Build(11);
  // Exhausted: twice a third of the draw, no stamina cost.
  gm_->PlayerEnergyLow = true;
  Random::ScriptFloat(0.3f);
  // The arguments are the range of the draw. The scripted 0.3 gives 0.3 / 3 x 2 = 0.2 off the
  // health.
  gm_->PlayerDamage(0.1f, 0.5f);
  EXPECT_NEAR(gm_->PlayerHealth->localScale.x, 1.2f - 0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(gm_->PlayerSTA->localScale.x, 1.12f);
  // Fresh: a third of the draw, and twice a second draw off the stamina.
  Random::ScriptFloat(0.3f);
  Random::ScriptFloat(0.25f);
  // The health draw comes first and the stamina draw second, so they are scripted in that order:
  // 0.3 / 3 = 0.1 off the health, 0.25 x 2 = 0.5 off the stamina.
  gm_->CPUDamage(0.1f, 0.5f);
  EXPECT_NEAR(gm_->CPUHealth->localScale.x, 1.2f - 0.1f, 1e-5f);
  EXPECT_NEAR(gm_->CPUSTA->localScale.x, 1.12f - 0.5f, 1e-5f);
  // Neither clamps: the next step brings the bars back to their floors.
  gm_->PlayerHealth->localScale.SetX(0.05f);
  gm_->CPUSTA->localScale.SetX(0.01f);
  Fight();
  // One step lifts health from 0.05 to 0.2 and stamina from 0.01 to 0.15, the lowest values the
  // loop lets stand.
  Steps(1);
  EXPECT_FLOAT_EQ(gm_->PlayerHealth->localScale.x, 0.2f);
  EXPECT_FLOAT_EQ(gm_->CPUSTA->localScale.x, 0.15f);
}

// Shows that points lose their fraction and that the multiplier can tip a result. A draw of 7
// gives 3 on the first counter, its plain half, and 4 on the second, where 7 x 1.15 / 2 = 4.025.
TEST_F(BoutLoop, PointsTruncate) {
  Build(11);
  gm_->multiplyer = 1.15f;
  struct Row {
    int draw, ro, rt;
  };
  for (Row r : {Row{5, 2, 2}, {6, 3, 3}, {7, 3, 4}, {9, 4, 5}}) {
    // The counters add up over calls, so both start from zero for each row.
    gm_->iROPoints = gm_->iRTPoints = 0;
    // Each counter makes one draw of its own, so the same value is scripted twice.
    Random::ScriptInt(r.draw);
    gm_->IROPointCounter(5, 10);
    Random::ScriptInt(r.draw);
    gm_->IRTPointCounter(5, 10);
    EXPECT_EQ(gm_->iROPoints, r.ro) << r.draw;
    EXPECT_EQ(gm_->iRTPoints, r.rt) << r.draw;
  }
}

// Each step adds a share of the gap between health and stamina. At 0.5 the gap is 0.7, which gives
// 0.7 x 0.02 x 0.2 = 0.0028 when free and 0.00112 in a hold.
TEST_F(BoutLoop, StaminaRecoversAtThreeRates) {
  Build(11);
  Fight();
  const float dt = 0.02f;
  struct Row {
    float stamina;
    bool held;
    float expected;
  };
  // Health 1.2: far below (more than 0.08) at 0.2, at 0.08 in a hold; close at 0.03; none in the
  // last 0.01, none close in a hold.
  const Row rows[] = {{0.5f, false, 0.5f + 0.7f * dt * 0.2f},
                      {0.5f, true, 0.5f + 0.7f * dt * 0.08f},
                      {1.15f, false, 1.15f + 0.05f * dt * 0.03f},
                      {1.195f, false, 1.195f},
                      {1.15f, true, 1.15f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stamina);
    // Both robots get both flags, because a step clears a held flag when the other robot is not
    // holding, and the slower rate would be lost.
    for (FakeFighter* f : {p_, o_}) f->BeenGrabed = r.held;
    for (FakeFighter* f : {p_, o_}) f->GrabMove = r.held;
    // Health is the level that stamina climbs towards, so it is set again for every row along with
    // the stamina.
    gm_->PlayerHealth->localScale.SetX(1.2f);
    gm_->CPUHealth->localScale.SetX(1.2f);
    gm_->PlayerSTA->localScale.SetX(r.stamina);
    gm_->CPUSTA->localScale.SetX(r.stamina);
    Steps(1);
    // The slowest gain is 0.05 x 0.02 x 0.03 = 0.00003, so the tolerance has to be well below that
    // to tell it from no gain.
    EXPECT_NEAR(gm_->PlayerSTA->localScale.x, r.expected, 1e-6f);
    EXPECT_NEAR(gm_->CPUSTA->localScale.x, r.expected, 1e-6f);
  }
}

// Exhaustion starts once stamina is under its floor and normally ends after five seconds. In
// session 9 the player stays exhausted, and in session 8 the computer does.
TEST_F(BoutLoop, ExhaustionLifecycle) {
  struct Row {
    int session;
    bool playerRecovers, cpuRecovers;
  };
  for (Row r : {Row{11, true, true}, {9, false, true}, {8, true, false}}) {
    SCOPED_TRACE(r.session);
    Build(r.session);
    Fight();
    gm_->PlayerEnergyLow = gm_->CPUEnergyLow = false;
    gm_->PlayerSTA->localScale.SetX(0.1f);
    gm_->CPUSTA->localScale.SetX(0.1f);
    o_->GrabMove = true;  // the computer holds the player: the player's five seconds wait
    p_->BeenGrabed = true;
    world_->RunFrames(1);
    EXPECT_TRUE(gm_->PlayerEnergyLow && gm_->CPUEnergyLow);
    EXPECT_TRUE(pFlash_->IsPlaying("StaminaFlash") && cFlash_->IsPlaying("StaminaFlash"));
    const float before = gm_->PlayerHealth->localScale.x;
    // A range of 0.3 to 0.3 fixes the draw without a script, and exhaustion makes it 0.3 / 3 x 2 =
    // 0.2.
    gm_->PlayerDamage(0.3f, 0.3f);
    EXPECT_NEAR(gm_->PlayerHealth->localScale.x, before - 0.2f, 1e-5f) << "double damage";
    EXPECT_FLOAT_EQ(gm_->PlayerSTA->localScale.x, 0.15f) << "no stamina cost";
    // More than the five seconds: the computer has had time to recover, while the player's wait
    // has not yet run because of the hold.
    Seconds(6.0);
    o_->GrabMove = false;
    p_->BeenGrabed = false;
    EXPECT_TRUE(gm_->PlayerEnergyLow) << "still held";
    EXPECT_EQ(gm_->CPUEnergyLow, r.cpuRecovers ? false : true);
    // Counted from the release, this is just over the player's five seconds.
    Seconds(5.2);
    EXPECT_EQ(gm_->PlayerEnergyLow, !r.playerRecovers);
    if (r.playerRecovers) {
      EXPECT_TRUE(pFlash_->IsPlaying("StaminaNormal"));
      EXPECT_GE(gm_->PlayerSTA->localScale.x, 0.151f);
    }
  }
}

TEST_F(BoutLoop, EarlyGoalsEndOnceWithTheCatalogueTargets) {
  struct Row {
    int session;
    int landed, missedOpp, grapples;
    bool ends;
  };
  // Several rows sit on either side of a goal: session 1 ends at 10 landed punches but not at 9,
  // and session 35 at 6 grapples but not at 5. Session 13 never ends in this step, however high
  // its counts; its third slam ends it in AfterKD.
  const Row rows[] = {{1, 10, 0, 0, true},   {1, 9, 0, 0, false},  {2, 0, 10, 0, true},
                      {12, 0, 9, 0, false},  {14, 10, 0, 0, true}, {15, 19, 0, 0, false},
                      {21, 25, 0, 0, true},  {23, 0, 0, 5, true},  {25, 13, 0, 0, true},
                      {33, 29, 0, 0, false}, {35, 0, 0, 5, false}, {35, 0, 0, 6, true},
                      {13, 30, 10, 9, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.session);
    Build(r.session);
    Fight();
    // The counts are written straight in, so the single step below judges the totals without any
    // blow being played.
    p_->Landed = r.landed;
    gm_->TCPunchMissedOpponent = r.missedOpp;
    gm_->TCGrappleDone = r.grapples;
    Steps(1);
    EXPECT_EQ(!gm_->PlayTime, r.ends);
    EXPECT_EQ(gm_->EndOfRound, r.ends);
  }
}

TEST_F(BoutLoop, PostureStanceAndTheGrappleWindDown) {
  Build(11);
  Fight();
  // The standing robot faces the one that is down; a held flag without a holder clears; the
  // player lying in the second stage rises once no longer down.
  gm_->CPUKD = true;
  o_->BeenGrabed = true;
  fpAnim_->Play("Idle");
  // The tilt about x and z must be taken out while the heading of 30 degrees stays. The height of
  // 3 must come back to FPY.
  p_->transform().SetLocalEulerAngles({10.0f, 30.0f, 5.0f});
  p_->transform().localPosition.SetY(3.0f);
  gm_->FPY = 0.5f;
  Steps(1);
  EXPECT_EQ(p_->Called("SetDirection"), 1);
  EXPECT_TRUE(fpAnim_->IsPlaying("KDsPart1"));
  EXPECT_FALSE(o_->BeenGrabed);
  const Vec3 e = p_->transform().localEulerAngles();
  EXPECT_NEAR(e.x, 0.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
  EXPECT_NEAR(e.y, 30.0f, 1e-3f);
  EXPECT_FLOAT_EQ(p_->transform().localPosition.y, 0.5f);
  gm_->CPUKD = false;
  fpAnim_->Play("KDStage2Loop");
  Steps(1);
  EXPECT_TRUE(fpAnim_->IsPlaying("KDStage3"));
  // Ended with the computer's robot in its hold: it winds down and the grab bar goes out.
  gm_->PlayTime = false;
  gm_->EndOfRound = true;
  foAnim_->Play("GrabLoop");
  // One flag on each robot, since winding down the hold has to clear both sides.
  o_->CamGrabMoveIn = p_->GrabMoveAction = true;
  Steps(1);
  EXPECT_TRUE(foAnim_->IsPlaying("ERGrabLoop"));
  EXPECT_FALSE(o_->CamGrabMoveIn || p_->GrabMoveAction);
}

// Touch controls: a camera looking at the buttons from the front, 108 pixels a world unit.
class BoutTouch : public BoutLoop {
 protected:
  // With an orthographic size of 5 the view is 10 units high, so 1080 pixels give the 108 pixels a
  // unit that At works with.
  void AddControls() {
    world_->Build([&] {
      GameObject& c = world_->CreateObject("HudCam");
      c.transform().localPosition = {0.0f, 0.0f, -10.0f};
      Camera& cam = c.AddComponent<Camera>();
      cam.orthographic = true;
      cam.orthographicSize = 5.0f;
      gm_->Cam = &cam;
      auto button = [&](const char* name, Vec3 at) {
        GameObject& b = world_->CreateObject(name);
        b.transform().localPosition = at;
        BoxCollider& box = b.AddComponent<BoxCollider>();
        box.size = {1.0f, 1.0f, 0.1f};
        box.isTrigger = true;
        return Ref<BoxCollider>(&box);
      };
      gm_->PunchButton = button("Punch", {5.0f, -2.0f, 0.0f});
      gm_->ReverseButton = button("Reverse", {7.0f, -2.0f, 0.0f});
      gm_->PauseButton = button("Pause", {7.0f, 4.0f, 0.0f});
      gm_->JoystickButton = button("Stick", {-6.0f, -2.0f, 0.0f});
      gm_->JoystickTrans = &gm_->JoystickButton->transform();
      gm_->JYBG = &world_->CreateObject("JYBG").transform();
      gm_->JYBG->localPosition = {-6.0f, -2.0f, 0.0f};
    });
    // Runs one frame with the new objects in place before a test sends its first touch.
    world_->Frame();
  }
  // World (0, 0) is the middle of the screen, so (5, -2) becomes pixel (1500, 324).
  static ScreenPoint At(float x, float y) { return {960.0f + 108.0f * x, 540.0f + 108.0f * y}; }
  // Each call is one frame with one touch event, so a finger held for several frames needs a
  // Stationary call for each of them.
  void Touch(int finger, TouchPhase phase, ScreenPoint at) {
    InputSystem::Get().TouchEvent(finger, phase, at);
    world_->Frame();
  }
};

TEST_F(BoutTouch, ALatchedButtonActsOncePerTouch) {
  Build(11);
  AddControls();
  Fight();
  Touch(0, TouchPhase::Began, At(5, -2));
  Touch(0, TouchPhase::Stationary, At(5, -2));
  Touch(0, TouchPhase::Stationary, At(5, -2));
  EXPECT_EQ(p_->Called("PlayerPunchAttack"), 1) << "a held finger punches once";
  Touch(0, TouchPhase::Ended, At(5, -2));
  world_->Frame();
  Touch(0, TouchPhase::Began, At(5, -2));
  EXPECT_EQ(p_->Called("PlayerPunchAttack"), 2);
  // A touch ending on no control lets every button go, the block with it.
  Touch(1, TouchPhase::Began, At(7, -2));
  // Set by hand so that letting go has a block to clear. The finger then slides off Reverse and
  // lifts over an empty spot.
  p_->DefenceIn = true;
  Touch(1, TouchPhase::Moved, At(0, 3));
  Touch(1, TouchPhase::Ended, At(0, 3));
  EXPECT_FALSE(gm_->PunchButtonTouched || gm_->ReverseButtonTouched || p_->DefenceIn);
}

// leftTouch is 99 while no finger has the stick, and otherwise the number of the finger that took
// it.
TEST_F(BoutTouch, TheStickTakesALeftFingerAndClampsItsReach) {
  Build(11);
  AddControls();
  Fight();
  // On the stick's collider but on the right half: the finger never takes the stick.
  gm_->JoystickButton->transform().localPosition = {2.0f, -2.0f, 0.0f};
  Touch(0, TouchPhase::Began, At(2, -2));
  Touch(0, TouchPhase::Moved, At(2.4f, -2));
  EXPECT_EQ(gm_->leftTouch, 99);
  EXPECT_FLOAT_EQ(gm_->direction.magnitude(), 0.0f);
  Touch(0, TouchPhase::Ended, At(2.4f, -2));
  world_->Frame();
  gm_->JoystickButton->transform().localPosition = {-6.0f, -2.0f, 0.0f};
  Touch(2, TouchPhase::Began, At(-6, -2));  // on the stick, on the left half
  EXPECT_EQ(gm_->leftTouch, 2);
  Touch(2, TouchPhase::Moved, At(-6.4f, -2));
  // The finger moves 0.4 units but the stick reaches only 0.25. A drag to the left gives a
  // positive x.
  EXPECT_NEAR(gm_->direction.magnitude(), 0.25f, 1e-4f);
  EXPECT_NEAR(gm_->direction.x, 0.25f, 1e-4f) << "the touch point is negated";
  EXPECT_FLOAT_EQ(gm_->JoystickTrans->position().z, -32.67574f);
  Touch(2, TouchPhase::Ended, At(-6.4f, -2));
  EXPECT_EQ(gm_->leftTouch, 99);
  EXPECT_FLOAT_EQ(gm_->direction.magnitude(), 0.0f);
}

// A pause needs both PlayTime and a running clock. The first two presses each lack one of them and
// must do nothing; the third has both.
TEST_F(BoutTouch, PauseOnlyWhileFightingAtFullSpeed) {
  Build(11);
  AddControls();
  Fight();
  world_->SetTimeScale(0.0f);  // a tutorial has stopped time
  Touch(0, TouchPhase::Began, At(7, 4));
  EXPECT_FALSE(gm_->Paused);
  // Lifts the finger after a refused press, so that the next Began counts as a new touch on the
  // button.
  Touch(0, TouchPhase::Ended, At(7, 4));
  world_->SetTimeScale(1.0f);
  gm_->PlayTime = false;
  Touch(0, TouchPhase::Began, At(7, 4));
  EXPECT_FALSE(gm_->Paused);
  Touch(0, TouchPhase::Ended, At(7, 4));
  Fight();
  Touch(0, TouchPhase::Began, At(7, 4));
  EXPECT_TRUE(gm_->Paused);
  EXPECT_FLOAT_EQ(world_->time.timeScale, 0.0f);
  EXPECT_FALSE(gm_->PlayTime || p_->Playable || o_->Playable);
  EXPECT_FALSE(cam_->DoTimeScale);
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_EQ(Clip("PauseMenu PauseMenuIn"), 1);
  EXPECT_TRUE(pm_->OnResumeIndex && pm_->AtMenu);
}

}  // namespace
}  // namespace krl::test

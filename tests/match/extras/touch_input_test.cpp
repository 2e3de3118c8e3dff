// The match's touch input: the held buttons act once per press, the stick takes only a finger that
// begins on the left half while the stick is held and never reaches past 0.25, the pause opens
// only in live play at full time scale, and the three skips each act once.
#include <gtest/gtest.h>

#include <functional>

#include "ExtrasWorld.h"
#include "support/SceneScope.h"

namespace krl::extrastest {
namespace {

using TouchInput = ExtrasWorld;

TEST_F(TouchInput, ARestingFingerPunchesOnceAndASecondFingerOnEmptySpaceReleasesIt) {
  Live();
  TouchAt(0, TouchPhase::Began, kPunch);
  w.Frame();
  EXPECT_EQ(fighter->punches, 1);
  EXPECT_TRUE(touch->PunchButtonTouched);
  w.RunFrames(5);  // the finger rests: stationary over the held button
  EXPECT_EQ(fighter->punches, 1);

  // A second finger on empty space lets go of every button, so the resting finger punches again
  // on the next frame, and again each frame while both fingers rest.
  TouchAt(1, TouchPhase::Began, kEmptyRight);
  w.Frame();
  EXPECT_EQ(fighter->punches, 1);
  w.Frame();
  EXPECT_EQ(fighter->punches, 2);
  w.Frame();
  EXPECT_EQ(fighter->punches, 3);
}

TEST_F(TouchInput, EachButtonActsOncePerPressAndLetsGoWhenTheTouchEndsOverIt) {
  struct Case {
    Vec3 at;
    int FighterSpy::*count;
    bool MatchTouchInput::*held;
    bool endsBlock;  // letting go ends the block hold
  };
  const Case cases[] = {
      {kPunch, &FighterSpy::punches, &MatchTouchInput::PunchButtonTouched, false},
      {kReverse, &FighterSpy::defences, &MatchTouchInput::ReverseButtonTouched, true},
      {kGrab, &FighterSpy::grabs, &MatchTouchInput::GrabButtonTouched, false},
  };
  Live();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "button at x " << c.at.x);
    const int before = fighter->*c.count;
    player->DefenceIn = true;
    TouchAt(0, TouchPhase::Began, c.at);
    w.Frame();
    w.Frame();
    EXPECT_EQ(fighter->*c.count, before + 1);
    EXPECT_TRUE(touch->*c.held);
    TouchAt(0, TouchPhase::Ended, c.at);
    w.Frame();
    EXPECT_FALSE(touch->*c.held);
    TouchAt(0, TouchPhase::Began, c.at);
    w.Frame();
    EXPECT_EQ(fighter->*c.count, before + 2);
    TouchAt(0, TouchPhase::Ended, c.at);
    w.Frame();
    w.Frame();  // no finger at all
    EXPECT_FALSE(touch->*c.held);
    // Only the reverse button's let-go ends the block hold; the others leave a held key's block.
    EXPECT_EQ(player->DefenceIn, !c.endsBlock);
  }
}

TEST_F(TouchInput, ABlockHeldWithTheKeysStaysUpWhateverTheFingersDo) {
  Live();
  player->DefenceIn = true;  // the reverse key's press put the block up
  w.RunFrames(3);            // no finger on the screen
  EXPECT_TRUE(player->DefenceIn);
  TouchAt(0, TouchPhase::Began, kEmptyRight);
  w.Frame();
  TouchAt(0, TouchPhase::Ended, kEmptyRight);
  w.Frame();
  w.Frame();
  EXPECT_TRUE(player->DefenceIn);
  EXPECT_FALSE(touch->ReverseButtonTouched);

  // A finger on the reverse button takes the block over: when it leaves the screen, the block
  // drops.
  TouchAt(1, TouchPhase::Began, kReverse);
  w.Frame();
  ASSERT_TRUE(touch->ReverseButtonTouched);
  player->DefenceIn = true;
  TouchAt(1, TouchPhase::Canceled, kReverse);
  w.Frame();
  w.Frame();
  EXPECT_FALSE(touch->ReverseButtonTouched);
  EXPECT_FALSE(player->DefenceIn);
}

// The grab button hands its press to the fighter's grab press, which alone judges whether the press
// decided the hold and so stops the grapple-choice timer: the touch itself leaves the timer be.
TEST_F(TouchInput, TheGrabButtonLeavesTheGrappleChoiceTimerToTheFightersGrabPress) {
  Live();
  actionTimer->Play("ActionUITimer");
  TouchAt(0, TouchPhase::Began, kGrab);
  w.Frame();
  EXPECT_EQ(fighter->grabs, 1);
  EXPECT_TRUE(actionTimer->IsPlaying());
}

TEST_F(TouchInput, NoButtonActsUnlessThePlayerIsPlayable) {
  gm->PlayTime = true;
  player->Playable = false;
  TouchAt(0, TouchPhase::Began, kPunch);
  TouchAt(1, TouchPhase::Began, kStick);
  w.Frame();
  EXPECT_EQ(fighter->punches, 0);
  EXPECT_FALSE(gm->JoystickButtonTouched);
}

TEST_F(TouchInput, TheStickFollowsTheFingerUpToAQuarterUnitAndCentresWhenLifted) {
  Live();
  // A touch that begins over the stick holds it in the button pass, and the stick pass of the
  // same frame takes the finger.
  TouchAt(3, TouchPhase::Began, kStick);
  w.Frame();
  EXPECT_TRUE(gm->JoystickButtonTouched);
  EXPECT_EQ(touch->leftTouch, 3);

  TouchAt(3, TouchPhase::Moved, kStick + Vec3{0.1f, 0.05f, 0.0f});
  w.Frame();
  EXPECT_NEAR(gm->direction.x, 0.1f, 1e-4f);
  EXPECT_NEAR(gm->direction.y, 0.05f, 1e-4f);
  const Vec3 knob = gm->JoystickButton->transform().position();
  EXPECT_NEAR(knob.x, kStick.x + 0.1f, 1e-4f);
  EXPECT_NEAR(knob.y, kStick.y + 0.05f, 1e-4f);
  EXPECT_NEAR(knob.z, 0.0f, 1e-4f);  // the arena's HUD depth

  TouchAt(3, TouchPhase::Moved, kStick + Vec3{-3.0f, 4.0f, 0.0f});
  w.Frame();
  EXPECT_NEAR(gm->direction.magnitude(), 0.25f, 1e-5f);
  EXPECT_NEAR(gm->direction.x, -0.15f, 1e-4f);
  EXPECT_NEAR(gm->direction.y, 0.2f, 1e-4f);

  TouchAt(3, TouchPhase::Ended, kStick + Vec3{-3.0f, 4.0f, 0.0f});
  w.Frame();
  EXPECT_EQ(touch->leftTouch, MatchTouchInput::kNoFinger);
  EXPECT_EQ(gm->direction, Vec2{});
  EXPECT_FALSE(gm->JoystickButtonTouched);
  const Vec3 home = gm->JoystickButton->transform().position();
  EXPECT_NEAR(home.x, kStick.x, 1e-5f);
  EXPECT_NEAR(home.y, kStick.y, 1e-5f);
}

TEST_F(TouchInput, WhileTheStickIsHeldOnlyAFingerBeganOnTheLeftHalfTakesIt) {
  Live();
  TouchAt(0, TouchPhase::Began, kStick);
  w.Frame();
  ASSERT_EQ(touch->leftTouch, 0);
  TouchAt(1, TouchPhase::Began, kEmptyRight);
  w.Frame();
  EXPECT_EQ(touch->leftTouch, 0);
  // Just right of the middle (960 of 1920 pixels) is the right half; just left of it is not.
  TouchPixel(2, TouchPhase::Began, {960.0f, 900.0f});
  w.Frame();
  EXPECT_EQ(touch->leftTouch, 0);
  TouchPixel(4, TouchPhase::Began, {959.5f, 900.0f});
  w.Frame();
  EXPECT_EQ(touch->leftTouch, 4);
}

TEST_F(TouchInput, ACanceledStickTouchLeavesTheOffsetUntilNoFingerReleasesTheStick) {
  Live();
  TouchAt(0, TouchPhase::Began, kStick);
  w.Frame();
  TouchAt(0, TouchPhase::Moved, kStick + Vec3{0.2f, 0.0f, 0.0f});
  w.Frame();
  TouchAt(0, TouchPhase::Canceled, kStick + Vec3{0.2f, 0.0f, 0.0f});
  w.Frame();
  EXPECT_EQ(touch->leftTouch, 0);
  EXPECT_NEAR(gm->direction.x, 0.2f, 1e-4f);
  // The canceled touch is listed in its own frame only; the next frame has no finger at all.
  w.Frame();
  EXPECT_FALSE(gm->JoystickButtonTouched);
  EXPECT_EQ(touch->leftTouch, 0);
  EXPECT_NEAR(gm->direction.x, 0.2f, 1e-4f);
}

TEST_F(TouchInput, PauseOpensOnlyInLivePlayAtFullTimeScale) {
  struct Case {
    const char* what;
    float timeScale;
    bool playTime;
    bool paused;
    bool opens;
  };
  const Case cases[] = {
      {"live", 1.0f, true, false, true},
      {"slowed for the action camera", 0.95f, true, false, false},
      {"replay", 0.0f, true, false, false},
      {"between rounds", 1.0f, false, false, false},
      {"already paused", 1.0f, true, true, false},
  };
  for (bool byButton : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (byButton ? " by button" : " by key"));
      spy->calls.clear();
      gm->PlayTime = c.playTime;
      gm->Paused = c.paused;
      w.SetTimeScale(c.timeScale);
      if (byButton)
        TouchAt(0, TouchPhase::Began, kPauseButton);
      else
        Press(kPause);
      w.Frame();
      EXPECT_EQ(spy->Count("PauseMenuIn"), c.opens ? 1 : 0);
      EXPECT_EQ(gm->Paused, c.paused || c.opens);
      if (byButton) TouchAt(0, TouchPhase::Ended, kPauseButton);
      w.Frame();
      w.Frame();
    }
  }
}

TEST_F(TouchInput, TheKeyAndTheButtonInOneFrameOpenThePauseOnce) {
  Live();
  Press(kPause);
  TouchAt(0, TouchPhase::Began, kPauseButton);
  w.Frame();
  EXPECT_EQ(spy->Count("PauseMenuIn"), 1);
  EXPECT_TRUE(gm->Paused);
}

TEST_F(TouchInput, WhilePausedTheLiveHudIsHidden) {
  gm->Paused = true;
  w.Frame();
  EXPECT_FALSE(gm->LiveH->gameObject().activeSelf());
}

TEST_F(TouchInput, TheShowSkipActsOnceAndOnlyBeforeTheFirstRound) {
  gm->SkipDemoButtonTouched = false;  // the show opened it
  TouchAt(0, TouchPhase::Began, kSkipDemo);
  Press(kSelect);
  w.Frame();
  EXPECT_EQ(spy->Count("SkipTheDemo"), 1);
  EXPECT_TRUE(gm->SkipDemoButtonTouched);
  EXPECT_TRUE(gm->SelectFx->isPlaying());
  w.Frame();  // the finger rests on the button
  Press(kSelect);
  w.Frame();
  EXPECT_EQ(spy->Count("SkipTheDemo"), 1);

  gm->SkipDemoButtonTouched = false;
  gm->RoundCounter = 1;
  Press(kSelect);
  w.Frame();
  EXPECT_EQ(spy->Count("SkipTheDemo"), 1);
}

TEST_F(TouchInput, TheResultsSkipByTouchActsOnce) {
  gm->CanSkipResults = true;
  TouchAt(0, TouchPhase::Began, kSkipResults);
  w.Frame();
  w.Frame();
  EXPECT_EQ(spy->Count("SkipMethod"), 1);
  EXPECT_FALSE(gm->CanSkipResults);
}

// Reads the director after the frame's input, before the frame's end changes the scene.
class LateProbe : public Component {
 public:
  std::function<void()> look;
  void LateUpdate() override { look(); }
};

TEST_F(TouchInput, TheCreditsSkipLoadsTheMainMenuOnceAndOnlyInAnArenaWithCredits) {
  test::SceneScope scenes;
  scenes.Add("MainMenu", [](World& m) { m.CreateObject("MainMenuStandIn"); });
  gm->SkipCreditsButtonTouched = false;  // the roll opened it
  TouchAt(0, TouchPhase::Began, kSkipCredits);
  w.Frame();
  EXPECT_NE(w.sceneName(), "MainMenu");

  bool closed = false;
  w.CreateObject("Probe").AddComponent<LateProbe>().look = [&] {
    closed = gm->SkipCreditsButtonTouched;
  };
  gm->HasCredits = true;
  Press(kSelect);  // the key and the resting finger in one frame: one load
  const long loads = w.scenesLoaded();
  w.Frame();
  EXPECT_TRUE(closed);
  EXPECT_EQ(w.sceneName(), "MainMenu");
  EXPECT_EQ(w.scenesLoaded(), loads + 1);
  EXPECT_EQ(Transcript::Get().Count("scene", "loaded MainMenu"), 1);
}

TEST_F(TouchInput, AStudioClipsMusicCutFadesTheChampionsTheme) {
  gm->CutTheMusic = true;
  w.Frame();
  EXPECT_TRUE(sm->iRoboOut);
  EXPECT_TRUE(gm->CRHoHa->isPlaying());
  EXPECT_FALSE(gm->CutTheMusic);
}

}  // namespace
}  // namespace krl::extrastest

// Knock-downs and the boundaries of a training bout: the computer's get-up draw, the count and
// its texts, the player's get-up marks, the short knock-down paths, the step after a slam, the
// start of fighting and the restart; and that no wait of an ended bout acts in the next one.
#include <gtest/gtest.h>

#include "bout_world.h"

namespace krl::test {
namespace {

// These tests put a training bout into a knock-down, a slam, a restart or the start of fighting,
// and check what it does next. Build sets up a session by number and Fight sets it going. The test
// then calls the director's own methods, such as CPUKDMethod or AfterKD, and moves time on with
// Steps or Seconds. Random results are scripted just before the call that draws them, so their
// order must match the order of the draws. Outcomes are read from the director's flags and bar
// scales, the fake fighters' and camera's call records, and the transcript.
class BoutKnockDown : public BoutWorld {
 protected:
  // Compares the whole text, because the exit clip TCResultPannelOut begins with the same words
  // and a prefix match would count it too.
  int Results() const {
    // The result panel's entry, not its exit.
    int n = 0;
    for (const TranscriptEntry& e : Transcript::Get().Entries())
      if (e.kind == "clip" && e.text == "ResultPannelNew TCResultPannel") ++n;
    return n;
  }
};

// Above health 0.6 no rise draw is made, so those rows script only the two stage times. At 0.6 and
// below the first draw decides: 0.3 gets up, while 0.29 and 0.299 stay down.
TEST_F(BoutKnockDown, ComputersGetUpIsDrawnAtTheBoundaries) {
  struct Row {
    float health;
    std::vector<float> draws;  // the rise draw (none above 0.6), then the stage times
    bool getsUp;
    float stage2, stage3;  // stage3 < 0: stays down
  };
  // A robot that stays down has no third stage, so its row scripts one stage time. In the last row
  // the draws of 9 come back as 8 for stage 2 and 5 for stage 3, the tops of their ranges.
  const Row rows[] = {
      {0.7f, {6.0f, 3.0f}, true, 6.0f, 3.0f},       {0.61f, {8.0f, 5.0f}, true, 8.0f, 5.0f},
      {0.6f, {0.3f, 7.0f, 4.0f}, true, 7.0f, 4.0f}, {0.6f, {0.29f, 4.0f}, false, 4.0f, -1},
      {0.2f, {0.3f, 6.5f, 3.5f}, true, 6.5f, 3.5f}, {0.2f, {0.299f, 5.0f}, false, 5.0f, -1},
      {0.2f, {9.0f, 9.0f, 9.0f}, true, 8.0f, 5.0f},  // draws clamp into their ranges
  };
  Build(11);
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.health << " " << r.draws[0]);
    // Rows script different numbers of draws. Without the clearing, a value one row left unused
    // would become the first draw of the next.
    Random::ClearScript();
    for (float d : r.draws) Random::ScriptFloat(d);
    gm_->CPUHealth->localScale.SetX(r.health);
    gm_->CPUKDCalculatore();
    EXPECT_EQ(gm_->CPUKDGetUp, r.getsUp);
    EXPECT_FLOAT_EQ(gm_->CPUStage2Time, r.stage2);
    EXPECT_TRUE(gm_->CPUStage2Do);
    EXPECT_EQ(gm_->CPUStage3Do, r.stage3 >= 0);
    if (r.stage3 >= 0) {
      EXPECT_FLOAT_EQ(gm_->CPUStage3Time, r.stage3);
    }
  }
}

// The count starts at 12 s but shows no more than 10, so "10" stands for the first two seconds and
// each later number for one. Health 0.2 with a rise draw of 0.0 keeps the computer down to the
// end.
TEST_F(BoutKnockDown, CountShowsItsSecondsAndCountsOutOnce) {
  Build(11);
  Fight();
  gm_->CPUHealth->localScale.SetX(0.2f);
  Random::ScriptFloat(0.0f);  // stays down
  Random::ScriptFloat(4.5f);
  gm_->CPUKDMethod();
  EXPECT_TRUE(gm_->CPUKD && gm_->KDCounting());
  EXPECT_EQ(gpac_->currentStateName(), "GPKDIn");
  EXPECT_TRUE(fpAnim_->IsPlaying("KDsPart1"));
  EXPECT_EQ(cam_->actions, std::vector<std::string>{"CamKD2"});
  EXPECT_EQ(p_->Called("SetDirection"), 1);
  std::vector<std::string> shown;
  int steps = 0;
  // The limit of 1000 steps ends the loop if the count never finishes; the check for 600 then
  // reports it.
  while (gm_->PlayTime && steps < 1000) {
    Steps(1);
    ++steps;
    const std::string t = TextOf(gm_->KDTimerText);
    // Keeps a text only when it differs from the last one, so the list holds the order of the
    // numbers and not how long each stood.
    if (shown.empty() || shown.back() != t) shown.push_back(t);
    // After 99 steps 12 - 1.98 = 10.02 s are left, one step short of the two-second mark.
    if (steps == 99) {
      EXPECT_EQ(t, "10") << "10 for the first two seconds";
    }
    // After 375 steps 12 - 7.5 = 4.5 s are left, which is the stage 2 time scripted above.
    if (steps == 375) {
      EXPECT_TRUE(foAnim_->IsPlaying("KDStage2")) << "at 4.5 s left";
    }
  }
  const std::vector<std::string> expected = {"10", "9", "8", "7", "6", "5",
                                             "4",  "3", "2", "1", "0"};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(steps, 600) << "12 s of 0.02-s steps";
  // Runs on for two more seconds and ten frames, so that a second count-out would show as a second
  // result panel.
  Steps(100);
  world_->RunFrames(10);
  EXPECT_EQ(Results(), 1);
}

// Health 0.7 is above the rise draw's limit, so the two scripted values are the stage times: 6 s
// and 3 s left on the count. The rise comes at the second.
TEST_F(BoutKnockDown, TheComputerRisesAtItsDrawnCount) {
  Build(11);
  Fight();
  gm_->CPUHealth->localScale.SetX(0.7f);
  Random::ScriptFloat(6.0f);
  Random::ScriptFloat(3.0f);
  gm_->CPUKDMethod();
  Steps(449);  // 8.98 s left... down to 3.02
  EXPECT_TRUE(gm_->CPUKD);
  // Step 450 brings the count from 3.02 to 3.00 s, the drawn time of the rise.
  Steps(1);
  EXPECT_FALSE(gm_->CPUKD);
  EXPECT_FALSE(gm_->KDCounting());
  EXPECT_EQ(gpac_->currentStateName(), "GPKDOut");
  EXPECT_EQ(p_->Called("PlayWhiteFlash"), 1);
  // Ten seconds are far more than the three that were left, so a count still running would have
  // ended the bout by now.
  Steps(500);
  EXPECT_TRUE(gm_->PlayTime) << "no count-out after the rise";
}

TEST_F(BoutKnockDown, PlayersGetUpMarksAndFill) {
  struct Row {
    float health, stage3, stage2, fv;
  };
  // The Stage3 mark is a quarter of the health. Stage2 is three quarters but not below 0.4: health
  // 0.8 gives 0.6, while 0.5 would give 0.375 and gets 0.4. FV falls as health falls.
  for (Row r : {Row{1.2f, 0.3f, 0.9f, 0.03f},
                {0.3f, 0.075f, 0.4f, 0.02f},
                {0.8f, 0.2f, 0.6f, 0.027f},
                {0.5f, 0.125f, 0.4f, 0.024f}}) {
    SCOPED_TRACE(r.health);
    Build(11);
    Fight();
    gm_->PlayerHealth->localScale.SetX(r.health);
    gm_->PlayerKDMethod();
    EXPECT_FLOAT_EQ(gm_->Stage3->localScale.x, r.stage3);
    EXPECT_FLOAT_EQ(gm_->Stage2->localScale.x, r.stage2);
    EXPECT_FLOAT_EQ(gm_->FV, r.fv);
    EXPECT_FLOAT_EQ(gm_->FillUpBar->localScale.x, 0.02f);
    EXPECT_TRUE(gm_->FillUpBox->activeSelf());
  }
  // The bar drains while down; the rise fades the HUD out except in session 9.
  for (int n : {11, 9}) {
    Build(n);
    Fight();
    gm_->PlayerKDMethod();
    gm_->FillUpBar->localScale.SetX(0.1f);
    Steps(10);
    // Ten steps are 0.2 s and take 0.005 off the bar, or 0.025 a second.
    EXPECT_NEAR(gm_->FillUpBar->localScale.x, 0.095f, 1e-5f);
    gm_->Stage3Method();
    EXPECT_FALSE(gm_->PlayerKD);
    // One comparison covers both sessions: 11 must have reached GPKDOut and 9 must not.
    EXPECT_EQ(gpac_->currentStateName() == "GPKDOut", n != 9) << n;
    Seconds(2.2);
    EXPECT_FALSE(gm_->FillUpBox->activeSelf());
  }
}

// In these sessions a knock-down of the given robot is enough to finish the bout: no count, get-up
// bar or camera move, and the round ends about a second later.
TEST_F(BoutKnockDown, ShortPathsRunNoCountAndEndASecondLater) {
  struct Row {
    int session;
    bool player;
  };
  for (Row r : {Row{16, true},
                {29, true},
                {8, false},
                {19, false},
                {24, false},
                {31, false},
                {36, false}}) {
    SCOPED_TRACE(r.session);
    Build(r.session);
    Fight();
    // A count that ran from -1 would be over at once. The timer and the text "5" serve as markers,
    // and both must still be there after five steps.
    gm_->KDTimer = -1.0f;  // where an earlier count-out of this visit left it
    gm_->KDTimerText->SetText("5");
    if (r.player) {
      gm_->PlayerKDMethod();
    } else {
      gm_->CPUKDMethod();
    }
    EXPECT_TRUE(r.player ? gm_->PlayerKD : gm_->CPUKD);
    EXPECT_FALSE(gm_->KDCounting());
    EXPECT_FALSE(gm_->FillUpBox->activeSelf());
    EXPECT_TRUE(cam_->actions.empty());
    Steps(5);
    EXPECT_TRUE(gm_->PlayTime) << "no count-out at once";
    EXPECT_FLOAT_EQ(gm_->KDTimer, -1.0f);
    EXPECT_EQ(TextOf(gm_->KDTimerText), "5");
    // With the five steps this makes 1.0 s, when the round must still be open; 0.3 s later it must
    // have ended.
    Seconds(0.9);
    EXPECT_FALSE(gm_->EndOfRound);
    Seconds(0.3);
    EXPECT_TRUE(gm_->EndOfRound);
    Seconds(1.0);
    EXPECT_EQ(Results(), 1);
  }
}

// In session 16 the player's knock-down ends the bout after a second. The pause comes half a
// second in, so that end is still waiting when the retry starts a new bout.
TEST_F(BoutKnockDown, APauseAndRetryInsideTheShortWindowPassesAndEndsNothing) {
  Build(16);
  Fight();
  gm_->PlayerKDMethod();
  Seconds(0.5);
  gm_->Paused = true;
  gm_->PauseMenuIn();
  // No frame runs between opening the menu and the first choice, so the menu is made available by
  // hand.
  pm_->Available = true;
  pm_->MoveDown();  // Try Again
  pm_->SelectQ();
  // The question opens on cancel, so the test must move up before the second select accepts it.
  EXPECT_TRUE(pm_->AtQuestion && pm_->OnCancel);
  pm_->MoveUp();
  pm_->SelectQ();  // accepted: the retry follows in a second of real time
  Seconds(1.2);
  EXPECT_FALSE(gm_->Paused);
  EXPECT_FALSE(gm_->PlayerKD);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f) << "the retry starts silent";
  EXPECT_FALSE(AudioListener::pause());
  // Long enough for the old bout's end and its result panel to have shown up, had they lived
  // through the retry.
  Seconds(4.0);
  EXPECT_FALSE(*TCGM::DoneFlag(*record_, 16)) << "a stale end must not pass the session";
  EXPECT_EQ(Results(), 0);
  EXPECT_FALSE(gm_->EndOfRound);
  EXPECT_EQ(gpac_->currentStateName(), "GPFadeIn") << "the new bout fades the HUD in";
}

TEST_F(BoutKnockDown, NoWaitOfAnEndedBoutActsInTheNext) {
  Build(11);
  Fight();
  // Exhaustion, a get-up panel and the start of fighting, each waiting when the retry comes.
  gm_->PlayerSTA->localScale.SetX(0.1f);
  // Stamina 0.1 lies under the floor of 0.15, so this one step starts the exhaustion and its wait.
  Steps(1);
  ASSERT_TRUE(gm_->PlayerEnergyLow);
  gm_->PlayerKDMethod();
  gm_->Stage3Method();
  gm_->PlayTimeTrue();
  gm_->RetryTraining();
  EXPECT_FALSE(gm_->PlayerEnergyLow);
  const float refilled = gm_->PlayerSTA->localScale.x;
  EXPECT_FLOAT_EQ(refilled, 1.2f - 0.08f);
  Fight();
  // Fight has set these flags. They are cleared again so that a start of fighting left from the
  // old bout would be seen setting them.
  gm_->PlayTime = false;  // the new bout has not begun
  p_->Playable = false;
  gm_->PlayerKDMethod();  // the new bout's own panel
  Seconds(0.3);
  EXPECT_FALSE(gm_->PlayTime) << "a stale start of fighting";
  // Outlasts the five seconds of exhaustion and the two or so of the panel's hiding, both begun
  // before the retry.
  Seconds(5.5);
  EXPECT_GE(gm_->PlayerSTA->localScale.x, refilled) << "a stale end of exhaustion";
  EXPECT_FALSE(pFlash_->IsPlaying("StaminaNormal"));
  EXPECT_TRUE(gm_->FillUpBox->activeSelf()) << "a stale panel hide";

  // A quick retry after the result: no blackout and no ended flag in the new bout.
  Build(11);
  Fight();
  gm_->EndAtOnce();
  Seconds(1.0);
  gm_->RetryTraining();
  Seconds(2.0);
  EXPECT_TRUE(gm_->GPCam->activeSelf());
  EXPECT_FALSE(gm_->EndOfRound);
}

TEST_F(BoutKnockDown, AfterASlam) {
  // Hangs a mark under the fighter at a world position and makes it the fighter's SlamPos. AfterKD
  // is expected to move each robot to its own mark, so the two get different coordinates.
  auto slamPos = [&](FakeFighter* r, Vec3 at) {
    world_->Build([&] {
      GameObject& s = world_->CreateObject("SlamPos", &r->transform());
      s.transform().SetPosition(at);
      r->SlamPos = &s.transform();
    });
  };
  // The player slams an exhausted computer: down outside the last 15 s, up again inside them.
  for (bool late : {false, true}) {
    SCOPED_TRACE(late);
    Build(11);
    slamPos(p_, {1.0f, 0.0f, 2.0f});
    slamPos(o_, {3.0f, 0.0f, 4.0f});
    Fight();
    gm_->CPUEnergyLow = true;
    // KDLimited stands for the last 15 s of a timed bout. With it set, the slammed robot gets up
    // at once, and neither the knock-down nor its camera position is set.
    gm_->KDLimited = late;
    gm_->TransPosCallAnim = "Idle";
    p_->GrabMove = true;
    o_->BeenGrabed = true;
    p_->AttackMode = true;
    gm_->AfterKD();
    EXPECT_EQ(gm_->CPUKD, !late);
    EXPECT_EQ(foAnim_->IsPlaying("GetUp1"), late);
    EXPECT_EQ(foAnim_->IsPlaying("KDStage1"), !late);
    EXPECT_EQ(p_->CamKdPosSet, !late);
    EXPECT_FALSE(p_->GrabMove || o_->BeenGrabed || p_->AttackMode);
    EXPECT_EQ(gm_->TCGrappleDone, 1);
    EXPECT_FLOAT_EQ(p_->transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(o_->transform().position().z, 4.0f);
    EXPECT_EQ(p_->Called("PlayWhiteFlashOut"), 1);
  }
  // Session 13: the third slam of the player ends it; the computer's slams count nothing.
  Build(13);
  Fight();
  // AfterKD takes the robot whose GrabMove is set as the one that slammed. Three slams by the
  // computer must leave the player's count at 0.
  for (int i = 0; i < 3; ++i) {
    o_->GrabMove = true;
    gm_->AfterKD();
  }
  EXPECT_EQ(gm_->TCGrappleDone, 0);
  for (int i = 0; i < 3; ++i) {
    // Checked before each slam, so the bout must live through the first two and end on the third.
    EXPECT_TRUE(gm_->PlayTime) << i;
    p_->GrabMove = true;
    gm_->AfterKD();
  }
  EXPECT_FALSE(gm_->PlayTime);
  EXPECT_TRUE(gm_->EndOfRound);
  // Session 5: every slam sets the bout back to its start; the third grapple ends it.
  Build(5);
  world_->Build([&] {
    gm_->PlayerPos = &world_->CreateObject("PlayerPos").transform();
    gm_->PlayerPos->localPosition = {-2.0f, 0.0f, 0.0f};
  });
  Fight();
  // Moves the player off the start and clears DoTC3A, so that both are seen to be put back by the
  // slam.
  p_->transform().localPosition = {5.0f, 0.0f, 5.0f};
  p_->DoTC3A = false;
  p_->GrabMove = true;
  gm_->AfterKD();
  EXPECT_FLOAT_EQ(p_->transform().localPosition.x, -2.0f);
  EXPECT_TRUE(p_->DoTC3A);
  EXPECT_TRUE(fpAnim_->IsPlaying("Idle"));
  EXPECT_EQ(p_->Called("InGameReset"), 1);
  EXPECT_EQ(o_->Called("InGameReset"), 1);
  EXPECT_EQ(cam_->toStart, 1);
  EXPECT_TRUE(gm_->PlayTime);
  Seconds(1.3);
  EXPECT_FALSE(p_->GrabMove);
  // Sets the count straight to the goal, so this single call must end the bout instead of
  // resetting it.
  gm_->TCGrappleDone = 3;
  gm_->AfterKD();
  EXPECT_FALSE(gm_->PlayTime);
  EXPECT_TRUE(gm_->EndOfRound);
}

// The two flags act apart: KDRelated keeps the exhaustion of both robots and HealthRelated keeps
// the health. With both false, exhaustion is cleared and health goes back to 1.2.
TEST_F(BoutKnockDown, StartNewRoundWithEachResetKind) {
  struct Row {
    bool kdRelated, healthRelated;
  };
  for (Row r : {Row{false, false}, {true, false}, {false, true}, {true, true}}) {
    SCOPED_TRACE(testing::Message() << r.kdRelated << r.healthRelated);
    Build(11);
    gm_->KDRelated = r.kdRelated;
    gm_->HealthRelated = r.healthRelated;
    gm_->PlayerEnergyLow = gm_->CPUEnergyLow = true;
    gm_->PlayerHealth->localScale.SetX(0.5f);
    gm_->CPUHealth->localScale.SetX(0.6f);
    gm_->TCLandedPunch = 7;
    gm_->TCGrab = gm_->TCPunchMissedPlayer = 3;
    p_->Landed = o_->Grappler = 4;
    gm_->RoundTimer = 3.0f;
    gm_->StartNewRound();
    EXPECT_EQ(gm_->PlayerEnergyLow, r.kdRelated);
    EXPECT_EQ(gm_->CPUEnergyLow, r.kdRelated);
    EXPECT_FLOAT_EQ(gm_->PlayerHealth->localScale.x, r.healthRelated ? 0.5f : 1.2f);
    EXPECT_FLOAT_EQ(gm_->CPUSTA->localScale.x, r.healthRelated ? 1.12f : 1.12f);
    EXPECT_FLOAT_EQ(gm_->RoundTimer, 180.0f) << "untimed";
    // The landed punches outlive the restart, while the four counters summed on the next line go
    // back to zero.
    EXPECT_EQ(gm_->TCLandedPunch, 7);
    EXPECT_EQ(gm_->TCGrab + gm_->TCPunchMissedPlayer + p_->Landed + o_->Grappler, 0);
    EXPECT_EQ(p_->Called("Reset") + o_->Called("Reset"), 2);
    EXPECT_EQ(p_->Called("InGameReset") + o_->Called("InGameReset"), 2);
    EXPECT_EQ(cam_->resets, 1);
    EXPECT_TRUE(cam_->DoTimeScale);
    EXPECT_EQ(Clip("ResultPannelNew TCResultPannelOut"), 1);
  }
}

// The player may act about half a second after the play event. The computer starts with it when
// `first` is false, and otherwise waits until some time between 1.6 and 1.9 s.
TEST_F(BoutKnockDown, FightingBeginsAfterThePlayEvent) {
  for (bool first : {true, false}) {
    SCOPED_TRACE(first);
    Build(1, first);
    gm_->PlayTimeTrue();
    EXPECT_TRUE(gm_->GPMusicHolder->activeSelf());
    Seconds(0.4);
    EXPECT_FALSE(gm_->PlayTime || p_->Playable);
    Seconds(0.2);
    EXPECT_TRUE(gm_->PlayTime && p_->Playable);
    EXPECT_EQ(o_->Playable, !first);
    Seconds(1.0);
    EXPECT_EQ(o_->Playable, !first) << "1.5 s after the play event";
    Seconds(0.3);
    EXPECT_TRUE(o_->Playable);
  }
  // Resuming after the pause menu: at once, at full speed.
  Build(11);
  // No time is run between the call and the checks, so resuming has to take effect inside
  // PlayTimeTrue, which also brings the time scale back from 0.
  world_->SetTimeScale(0.0f);
  gm_->ResumeTime = true;
  gm_->PlayTimeTrue();
  EXPECT_TRUE(gm_->PlayTime && p_->Playable && o_->Playable);
  EXPECT_FALSE(gm_->ResumeTime);
  EXPECT_FLOAT_EQ(world_->time.timeScale, 1.0f);
}

}  // namespace
}  // namespace krl::test

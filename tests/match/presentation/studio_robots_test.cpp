// The presentation robots: the studio robot's clips by request with its camera, its empty lists,
// its relays (music change once, results or champion scene, credits, cut music, cheers, the next
// studio step), and the entrance robot's relays with the gate's cheers.
#include <gtest/gtest.h>

#include "PresentationWorld.h"

namespace krl::presentationtest {
namespace {

using StudioRobots = PresentationWorld;

TEST_F(StudioRobots, EachRequestPlaysItsClipAndSwitchesTheStudioCamera) {
  struct Case {
    const char* op;
    // The round matters for the two "Higher" requests: in round 4 they play a fixed clip, in the
    // earlier rounds used here they draw from a list. The "Lower" requests draw from their list
    // even in round 4.
    int round;
    // Either flag alone is enough for Lost to choose "LoseAnimKD"; with both false it plays
    // "LoseAnim". Won draws from its list even with WonByKD set.
    bool wonByKD, wonByKO;
    int draw;  // the list index drawn, -1 for a fixed clip
    const char* clip;
    bool cameraOn;
  };
  constexpr Case kCases[] = {
      {"PlayIdle", 0, false, false, 1, "Idle2", true},
      {"PlayLower", 4, false, false, 0, "ROLower1", true},
      {"PlayHigher", 2, false, false, 1, "ROHigher2", true},
      {"PlayHigher", 4, false, false, -1, "ERRobotOneHigher", true},
      {"PlayLower1", 4, false, false, 1, "RTLower2", true},
      {"PlayHigher1", 3, false, false, 0, "RTHigher1", true},
      {"PlayHigher1", 4, false, false, -1, "ERRobotTwoHigher", true},
      {"Won", 4, true, false, 1, "Win2", true},
      {"Lost", 4, true, false, -1, "LoseAnimKD", false},
      {"Lost", 2, false, true, -1, "LoseAnimKD", false},
      {"Lost", 4, false, false, -1, "LoseAnim", false},
  };
  iRobotIdle& idle = Idle("Buster");
  idle.gameObject().SetActive(true);
  w.Frame();
  for (const Case& c : kCases) {
    idle.anim->Stop();
    // Set to the opposite of what the row expects, so a request that leaves the camera alone
    // fails. Only Lost turns it off.
    idle.DemoCam->SetActive(!c.cameraOn);
    gm->RoundCounter = c.round;
    gm->WonByKD = c.wonByKD;
    gm->WonByKO = c.wonByKO;
    // Drops a draw that an earlier row scripted but did not use, which would otherwise decide the
    // clip of a later row.
    Random::ClearScript();
    if (c.draw >= 0) Random::ScriptInt(c.draw);
    // The director asks by name.
    idle.gameObject().SendMessage(c.op);
    EXPECT_TRUE(idle.anim->IsPlaying(c.clip)) << c.op << " in round " << c.round;
    // IsPlaying on the expected clip would also hold if a second one ran beside it, so the playing
    // states are counted.
    int playing = 0;
    for (const auto& s : idle.anim->states()) playing += s->playing() ? 1 : 0;
    EXPECT_EQ(playing, 1) << c.op;
    EXPECT_EQ(idle.DemoCam->activeSelf(), c.cameraOn) << c.op;
  }
}

TEST_F(StudioRobots, AnEmptyClipListPlaysNothingAndSaysSo) {
  iRobotIdle& idle = Idle("Sonic");
  idle.gameObject().SetActive(true);
  idle.IdleAnims.clear();
  idle.ROLowerPoints.clear();
  idle.ROHigherPoints.clear();
  idle.RTLowerPoints.clear();
  idle.RTHigherPoints.clear();
  idle.WinClip.clear();
  w.Frame();
  // Any round but 4 will do: in round 4 the two "Higher" requests take their fixed clips and would
  // never look at the empty lists.
  gm->RoundCounter = 2;
  for (const char* op : {"PlayIdle", "PlayLower", "PlayHigher", "PlayLower1", "PlayHigher1", "Won"})
    idle.gameObject().SendMessage(op);
  EXPECT_FALSE(idle.anim->IsPlaying());
  // The camera does not depend on finding a clip; it is on even though none of the six requests
  // could play anything.
  EXPECT_TRUE(idle.DemoCam->activeSelf());
  for (const char* list : {"IdleAnims", "ROLowerPoints", "ROHigherPoints", "RTLowerPoints",
                           "RTHigherPoints", "WinClip"})
    EXPECT_EQ(Lines("log", std::string("\"SonicIdle\" has no clip in ") + list), 1) << list;
  // The fixed clips of the last round still play.
  gm->RoundCounter = 4;
  idle.PlayHigher();
  EXPECT_TRUE(idle.anim->IsPlaying("ERRobotOneHigher"));
}

TEST_F(StudioRobots, TheMusicChangeIsRelayedOnceAndOnlyWhileTheShowsSkipIsOpen) {
  iRobotIdle& idle = Idle("iRobot");
  w.Frame();
  // A call refused here must leave Done false. If it counted as the one relay, the call after the
  // skip opens again would do nothing.
  gm->SkipDemoButtonTouched = true;  // skipped, or the show is over
  idle.MusicChange();
  EXPECT_FALSE(idle.Done);
  EXPECT_EQ(sm->IR1, "");

  gm->SkipDemoButtonTouched = false;
  idle.MusicChange();
  EXPECT_TRUE(idle.Done);
  EXPECT_EQ(sm->IR1, "iRoboMHolder");  // the player's theme fades first
  // Emptied so that a second relay would be visible; with the old name still in place, a repeated
  // write of the same value would go unnoticed.
  sm->IR1.clear();
  idle.MusicChange();
  EXPECT_EQ(sm->IR1, "");

  // In the opponent-first order the opponent's theme fades first.
  gm->RnadomEntrance = true;
  // A different robot is needed, because Done is kept per robot and the first one has already used
  // its relay.
  Idle("Blue").MusicChange();
  EXPECT_EQ(sm->IR1, "RhynoMHolder");
}

TEST_F(StudioRobots, ResultsOrTheChampionSceneByTheDirectorsFlag) {
  iRobotIdle& idle = Idle("iRobot");
  idle.gameObject().SetActive(true);
  w.Frame();
  // Both events are sent in both halves, and the director's flag decides which one acts. With it
  // off only the results are requested, and the champion clip does not start.
  idle.ShowResults();
  idle.FinalCutScene();
  EXPECT_EQ(spy->calls, std::vector<std::string>{"ShowFinlaResults"});
  EXPECT_FALSE(idle.anim->IsPlaying("iRobotWinChamp"));

  spy->calls.clear();
  gm->FinalCutScene = true;
  // Starts as true so that the check below also fails if the director is never called. The
  // callback samples the clip during that call, which proves that the deactivation comes before
  // "iRobotWinChamp" starts.
  bool clipBefore = true;
  spy->onCall = [&](std::string_view) { clipBefore = idle.anim->IsPlaying("iRobotWinChamp"); };
  idle.ShowResults();
  idle.FinalCutScene();
  EXPECT_EQ(spy->calls, std::vector<std::string>{"FinalCSDeactivation"});
  EXPECT_FALSE(clipBefore);
  EXPECT_TRUE(idle.anim->IsPlaying("iRobotWinChamp"));
}

TEST_F(StudioRobots, TheOtherEventsStartTheCreditsCutTheMusicCheerAndGoOn) {
  iRobotIdle& idle = Idle("iRobot");
  GameObject& roll = w.CreateObject("CreditsRoll");
  Animator& credits = roll.AddComponent<Animator>();
  // Switched off first, since StartCredits works by enabling this animator. The first call, with
  // CreditsAC not set, must pass without touching it.
  credits.SetEnabled(false);
  w.Frame();
  idle.StartCredits();  // no roll on this robot
  EXPECT_FALSE(credits.enabled());
  idle.CreditsAC = &credits;
  idle.StartCredits();
  EXPECT_TRUE(credits.enabled());

  idle.CutTheMusic();
  EXPECT_TRUE(gm->CutTheMusic);
  idle.EndOfRoundP2();
  EXPECT_EQ(spy->calls, std::vector<std::string>{"EndRoundP2"});
  idle.PlayCheerAudio2();
  idle.PlayCheerAudio3();
  // The numbers in the sounds are one higher than those in the method names: the pair 2 and 3 is
  // heard as Cheer3 and Cheer4, once each.
  EXPECT_EQ(Lines("sound", "Cheer3 Cheer3"), 1);
  EXPECT_EQ(Lines("sound", "Cheer4 Cheer4"), 1);
}

// --- Entrance robots --------------------------------------------------------------------------

TEST_F(StudioRobots, TheEntranceRobotPassesTheShowsStepsOnlyWhileTheSkipIsOpen) {
  w.Frame();
  iRobotDemoController& demo = *Demo("iRobot").GetComponent<iRobotDemoController>();
  // While this flag is set both steps are dropped: FirstEntrance keeps its value and the
  // transition animation does not start.
  gm->SkipDemoButtonTouched = true;
  demo.Transition();
  demo.VSTransition();
  EXPECT_TRUE(gm->FirstEntrance);
  EXPECT_FALSE(gm->VsTransitionAnim->IsPlaying());

  gm->SkipDemoButtonTouched = false;
  gm->RnadomEntrance = true;
  demo.Transition();
  EXPECT_FALSE(gm->FirstEntrance);
  // RnadomEntrance selects the routine, and the two are alternatives: with it set only the 1B
  // variant may run, and the opponent's plate is the one shown.
  EXPECT_EQ(show->RunningRoutines("WaitFirstEnterancePart1B"), 1);
  EXPECT_EQ(show->RunningRoutines("WaitFirstEnterancePart1"), 0);
  EXPECT_EQ(ShownPlates(), std::vector<std::string>{"Rhyno"});  // the opponent's, first

  demo.VSTransition();
  // VSTransition sets the flag that it tests itself, so passing this step also closes the skip for
  // later events.
  EXPECT_TRUE(gm->SkipDemoButtonTouched);
  EXPECT_TRUE(gm->VsTransitionAnim->IsPlaying("VSTransition"));
}

TEST_F(StudioRobots, TheGateOpensAndTheCrowdCheersOneAndSixSecondsOfGameTimeLater) {
  // A bare object is enough, because the gate and the sounds are reached through the scene and not
  // through the robot's own parts.
  GameObject& walker = w.CreateObject("Walker");
  iRobotDemoController& demo = walker.AddComponent<iRobotDemoController>();
  w.Frame();
  // At half speed 1 s and 6 s of game time take 2 s and 12 s of real time. The checks fall at 1.9,
  // 2.1, 11.8 and 12.1 s, just before and just after each cheer; a wait on real time would fail
  // the first one.
  w.SetTimeScale(0.5f);
  demo.OpenTheGate();
  EXPECT_TRUE(Named("GateHolder")->GetComponent<Animation>()->IsPlaying("Gate"));
  w.RunFor(1.9);
  EXPECT_EQ(Lines("sound", "Cheer4 Cheer4"), 0);
  w.RunFor(0.2);
  EXPECT_EQ(Lines("sound", "Cheer4 Cheer4"), 1);
  EXPECT_EQ(Lines("sound", "Cheer1 Cheer1"), 0);
  w.RunFor(9.7);
  EXPECT_EQ(Lines("sound", "Cheer1 Cheer1"), 0);
  w.RunFor(0.3);
  EXPECT_EQ(Lines("sound", "Cheer1 Cheer1"), 1);

  // These two play at once, without a wait, and are again heard one number higher, as Cheer2 and
  // Cheer3.
  demo.PlayCheer1();
  demo.PlayCheer2();
  EXPECT_EQ(Lines("sound", "Cheer2 Cheer2"), 1);
  EXPECT_EQ(Lines("sound", "Cheer3 Cheer3"), 1);
}

}  // namespace
}  // namespace krl::presentationtest

// The training center's rules as a player meets them: the real scene, driven by the input
// scripts of scripts/ that `make reach` replays, read through the transcript and the director.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "RealSceneTest.h"
#include "app/TapLocator.h"
#include "core/LoadingManager.h"
#include "core/UserPref.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "scenes/Scenes.h"
#include "scenes/TrainingCenterScene.h"
#include "training/TCGM.h"
#include "training/TrainingResultPannl.h"
#include "training/iRobotControllerTC.h"

namespace krl {
namespace {

class TrainingScripts : public RealSceneTest {
 protected:
  TrainingScripts() : RealSceneTest("krl-training-scripts") {}

  // The training center on session `n`, the script scripts/`name` as the player.
  void Start(int n, const std::string& name) {
    ScriptParseResult parsed = LoadInputScript(std::string(KRL_SOURCE_DIR) + "/scripts/" + name);
    ASSERT_TRUE(parsed.ok()) << name;
    auto source = std::make_shared<ScriptedInput>(std::move(parsed.script));
    source->SetBindingResolver(scenes::ResolveBinding);
    world_ = std::make_unique<World>();
    World& w = *world_;
    source->SetObjectLocator([&w](std::string_view object) { return app::LocateTap(w, object); });
    // A script's wait goes on at the line it waits for, as in `krl run`.
    Transcript::Get().AddListener([source](const TranscriptEntry& e) {
      if (source->waiting()) source->Notice(std::string(e.kind) + ": " + e.text);
    });
    InputSystem::Get().SetSource(source);
    w.Build([&] { scenes::BuildKeptObjects(w); });
    ASSERT_TRUE(w.LoadSceneNow("TrainingCenter"));
    scenes::SetTrainingRecord(n);
    GameObject* director = w.Find("GameManager");
    ASSERT_NE(director, nullptr);
    gm = director->GetComponent<TCGM>();
    ASSERT_NE(gm, nullptr);
  }

  // Runs to `seconds` of real time, checking after every frame what must hold all through a run:
  // no lesson panel over a live bout, no question of the result panel while a bout runs.
  void RunTo(double seconds, const std::function<void()>& eachFrame = {}) {
    World& w = *world_;
    TrainingResultPannl* panel = gm->TCResult.get();
    while (w.time.realTime + 1e-9 < seconds) {
      w.Frame();
      if (gm->PlayTime) {
        ASSERT_NE(gm->TutorialPannel->currentStateName(), "PunchTutorial")
            << "a lesson panel over the live bout at " << w.time.realTime << " s";
        ASSERT_FALSE(panel && (panel->Available || panel->AtQuestion))
            << "the result panel answers during the bout at " << w.time.realTime << " s";
      }
      if (eachFrame) eachFrame();
    }
  }

  // The real times of the transcript's lines of this kind and text.
  static std::vector<double> Times(std::string_view kind, std::string_view text) {
    std::vector<double> out;
    for (const TranscriptEntry& e : Transcript::Get().Entries())
      if (e.kind == kind && e.text == text) out.push_back(e.real);
    return out;
  }
  static bool Passed(int n) {
    UserPref* record = UserPref::control.get();
    return record && *TCGM::DoneFlag(*record, n);
  }

  TCGM* gm = nullptr;
};

// Repeated reverse presses fill the get-up bar past both marks: the player rises and session 9
// passes on the rise; two presses only, and the count runs out: the session passes all the same,
// with its level notice and the first contract's letter. Both knock-downs are in the transcript
// as the arena writes them.
TEST_F(TrainingScripts, SessionNinePassesOnTheRiseAndOnACountOut) {
  Start(9, "training-09-rise.krs");
  RunTo(30.0);
  EXPECT_EQ(Times("clip", "Player KDStage2").size(), 1u);
  ASSERT_EQ(Times("clip", "Player KDStage3").size(), 1u);
  EXPECT_GT(Times("clip", "Player KDStage3")[0], Times("clip", "Player KDStage2")[0]);
  EXPECT_FALSE(gm->PlayerKD);
  EXPECT_TRUE(gm->FinalPlayer->anim->IsPlaying("Idle") ||
              gm->FinalPlayer->anim->IsPlaying("ERIdleLoop"))
      << "the player stands";
  EXPECT_EQ(Times("text", "KDTimerText: 0").size(), 0u) << "no count-out";
  ASSERT_EQ(Times("knockdown", "Player is down").size(), 1u);
  ASSERT_EQ(Times("knockdown", "Player gets up").size(), 1u);
  EXPECT_GT(Times("knockdown", "Player gets up")[0], Times("knockdown", "Player is down")[0]);
  EXPECT_EQ(Times("knockdown", "count-out").size(), 0u);
  EXPECT_TRUE(Passed(9));
  EXPECT_EQ(Times("clip", "ResultPannelNew TCResultPannel").size(), 1u);

  TearDown();
  SetUp();
  Start(9, "training-09-countout.krs");
  RunTo(34.0);
  EXPECT_EQ(Times("clip", "Player KDStage3").size(), 0u);
  EXPECT_EQ(Times("knockdown", "Player is down").size(), 1u);
  EXPECT_EQ(Times("knockdown", "Player gets up").size(), 0u);
  ASSERT_EQ(Times("knockdown", "count-out").size(), 1u);
  EXPECT_EQ(Times("clip", "ResultPannelNew TCResultPannel").size(), 1u);
  EXPECT_TRUE(Passed(9)) << "a count-out passes the basic lessons";
  ASSERT_EQ(Times("clip", "LevelUpPannle LevelUpIN").size(), 1u);
  EXPECT_GT(Times("clip", "LevelUpPannle LevelUpIN")[0], Times("knockdown", "count-out")[0]);
  EXPECT_EQ(Times("clip", "NotificationPannel ContractOffer").size(), 1u)
      << "the contract's letter";
}

// Session 1 tapped fast: the computer's block that the lesson raises for the finisher comes down
// with the blow it took, so no first to fourth punch is ever blocked and the tenth one lands.
TEST_F(TrainingScripts, SessionOneTappedFastBlocksOnlyFinishersAndPasses) {
  bool first = true;
  for (const char* script : {"training-01-taps-025.krs", "training-01-taps-04.krs"}) {
    SCOPED_TRACE(script);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    Start(1, script);
    RunTo(20.0);
    int landed = 0, blocked = 0;
    std::string lastPunch;
    for (const TranscriptEntry& e : Transcript::Get().Entries()) {
      if (e.kind == "clip" && e.text.rfind("Player ", 0) == 0 &&
          e.text.find("Punch") != std::string::npos && e.text.find("Hit") == std::string::npos)
        lastPunch = e.text;
      if (e.kind != "hit") continue;
      if (e.text.rfind("Player ", 0) == 0 && e.text.find(" lands on ") != std::string::npos)
        ++landed;
      if (e.text == "Oponent blocks Player") {
        ++blocked;
        EXPECT_TRUE(lastPunch == "Player RightPunchII" || lastPunch == "Player RightPunchII 1")
            << "blocked at " << e.real << " s during " << lastPunch;
      }
    }
    EXPECT_GE(landed, 10);
    EXPECT_GE(blocked, 1) << "the finisher is still blocked";
    EXPECT_TRUE(Passed(1));
    EXPECT_EQ(Times("clip", "ResultPannelNew TCResultPannel").size(), 1u);
  }
}

// The computer's slam lays the player flat on its back and lets go: the player gets up (session
// 10) or falls to be counted (session 9) by its own clips from there, without leaping out of the
// lying pose for a frame.
TEST_F(TrainingScripts, APlayerLetGoFromASlamMovesOnFromLyingWithoutAJump) {
  struct Case {
    int session;
    const char* script;
    const char* clip;
  };
  for (const Case& c : {Case{10, "training-10-held.krs", "Player GetUp"},
                        Case{9, "training-09.krs", "Player KDStage1"}}) {
    SCOPED_TRACE(c.script);
    if (c.session == 9) {
      TearDown();
      SetUp();
    }
    Start(c.session, c.script);
    const iRobotControllerTC& p = *gm->FinalPlayer;
    std::vector<float> torso;
    int releasedAt = -1;
    bool lyingHeld = false;
    RunTo(25.0, [&] {
      if (releasedAt >= 0 && torso.size() > static_cast<std::size_t>(releasedAt) + 45) return;
      const float y = p.TransObject->Find("Pose/Torso")->position().y;
      if (p.BeenGrabed && y < 0.5f) lyingHeld = true;
      if (!lyingHeld) return;
      torso.push_back(y);
      if (releasedAt < 0 && !p.BeenGrabed) releasedAt = static_cast<int>(torso.size()) - 1;
    });
    ASSERT_GE(releasedAt, 3) << "a slam laid the player down and let go";
    ASSERT_FALSE(Times("clip", c.clip).empty());
    float jump = 0.0f;
    for (std::size_t i = static_cast<std::size_t>(releasedAt) - 3; i + 1 < torso.size(); ++i)
      jump = std::max(jump, std::fabs(torso[i + 1] - torso[i]));
    EXPECT_LT(jump, 0.2f) << "the snap was 0.9 m";
  }
}

// A hold ends once: the reversal timer's slam hides the bar and stops its handle, so a reverse
// press during the slam reverses nothing and starts no second slam.
TEST_F(TrainingScripts, AReversePressDuringTheTimersSlamStartsNoSecondSlam) {
  Start(18, "training-18-slam-press.krs");
  RunTo(13.0);
  int slams = 0;
  for (const TranscriptEntry& e : Transcript::Get().Entries()) slams += e.kind == "slam";
  ASSERT_EQ(Times("hold", "Oponent holds Player").size(), 1u);
  EXPECT_EQ(slams, 1);
  EXPECT_EQ(gm->FinalOponent->Grappler, 1);
  EXPECT_FALSE(gm->FinalPlayer->GrabBarHandle->IsPlaying()) << "the hidden bar's handle is stopped";
}

// The hold timers: a held player who does nothing is slammed as the reversal timer ends; a
// player who holds and chooses nothing loses the hold as the choice's timer ends.
TEST_F(TrainingScripts, HoldsEndWhenTheirTimersRunOut) {
  Start(10, "training-10-held.krs");
  RunTo(25.0);
  const std::vector<double> timers = Times("clip", "GrabUITimer GrabUITimer");
  std::vector<double> slams = Times("slam", "Oponent AiSlam1");
  for (double t : Times("slam", "Oponent AiSlam2")) slams.push_back(t);
  std::sort(slams.begin(), slams.end());
  ASSERT_GE(timers.size(), 2u);
  ASSERT_FALSE(slams.empty());
  EXPECT_NEAR(slams[0] - timers[0], 3.0, 0.1) << "the slam comes as the 3 s timer ends";

  TearDown();
  SetUp();
  Start(11, "training-11-hold-runs-out.krs");
  RunTo(14.0);
  const std::vector<double> holds = Times("hold", "Player holds Oponent");
  const std::vector<double> choice = Times("clip", "ActionUITimer ActionUITimer");
  const std::vector<double> reversed = Times("reversal", "Oponent reverses the hold");
  ASSERT_EQ(holds.size(), 1u);
  ASSERT_EQ(choice.size(), 1u);
  ASSERT_EQ(reversed.size(), 1u);
  EXPECT_NEAR(reversed[0] - choice[0], 3.0, 0.1);
  EXPECT_FALSE(gm->FinalPlayer->GrabMove) << "the hold is over";
}

// Session 10's last seconds: a grab press while the player holds is reversed by the computer at
// once, the choice's timer not waited for, and the reversal leaves neither robot holding, held
// or stepping.
TEST_F(TrainingScripts, AGrabPressInTheLastSecondsIsReversedAtOnce) {
  Start(10, "training-10-last-seconds.krs");
  // The flags as the reversal's frame leaves them (a frame later the computer moves again). The
  // reversed robot's blow on its way out is scored by the hit box and is no punch of its own: it
  // opens no attack and steps it nowhere while it plays.
  std::string left;
  int landedBefore = -1;
  bool raisedInBlow = false, blowSeen = false;
  RunTo(44.0, [&] {
    if (!gm->FinalPlayer || !gm->FinalOponent || !gm->FinalPlayer->anim) return;
    const iRobotControllerTC& p = *gm->FinalPlayer;
    const iRobotControllerTC& o = *gm->FinalOponent;
    if (p.anim->IsPlaying("GrabReversed")) {
      blowSeen = true;
      raisedInBlow = raisedInBlow || p.AttackMode || p.MoveForward || p.MoveBackward;
    }
    if (Times("reversal", "Oponent reverses the hold").empty()) {
      landedBefore = p.Landed;
      return;
    }
    if (!left.empty()) return;
    const bool player = p.GrabMove || p.CamGrabMoveIn || p.DoGrapple || p.GrabPunch || p.GrabKick ||
                        p.GrabReversal || p.MoveForward || p.MoveBackward || p.MoveBackwardFast;
    const bool computer =
        o.BeenGrabed || o.AttackMode || o.MoveForward || o.MoveBackward || o.MoveBackwardFast;
    left = std::string("player ") + (player ? "raised" : "clear") + ", computer " +
           (computer ? "raised" : "clear") + (gm->NearEnd ? ", last seconds" : "");
  });
  const std::vector<double> holds = Times("hold", "Player holds Oponent");
  const std::vector<double> reversed = Times("reversal", "Oponent reverses the hold");
  ASSERT_EQ(holds.size(), 1u);
  ASSERT_EQ(reversed.size(), 1u);
  EXPECT_NEAR(reversed[0], 42.7, 0.04) << "reversed on the script's press itself";
  EXPECT_LT(reversed[0] - holds[0], 2.5) << "before the choice's timer could end it";
  EXPECT_EQ(left, "player clear, computer clear, last seconds");
  EXPECT_EQ(gm->FinalOponent->Reverse, 1);
  EXPECT_TRUE(blowSeen);
  EXPECT_FALSE(raisedInBlow);
  EXPECT_EQ(gm->FinalPlayer->Landed, landedBefore + 1) << "the blow on the way out lands once";
}

// Session 3 ends 2 s into its second body lock, which is kept through the bout's end: as the
// result panel comes in, the round's end takes the computer's body back from the player's.
TEST_F(TrainingScripts, TheRoundsEndGivesBackTheBodyOfAHoldKeptToTheEnd) {
  Start(3, "training-03.krs");
  const iRobotControllerTC& o = *gm->FinalOponent;
  auto held = [&] { return o.TransObject->parent() != o.Root.get(); };
  double heldAtEnd = -1, given = -1;
  RunTo(17.0, [&] {
    if (gm->EndOfRound && heldAtEnd < 0 && held()) heldAtEnd = world_->time.realTime;
    if (heldAtEnd >= 0 && given < 0 && !held()) given = world_->time.realTime;
  });
  ASSERT_EQ(Times("hold", "Player holds Oponent").size(), 2u);
  const std::vector<double> panel = Times("clip", "ResultPannelNew TCResultPannel");
  ASSERT_EQ(panel.size(), 1u);
  ASSERT_GE(heldAtEnd, 0.0) << "the second lock is kept through the bout's end";
  EXPECT_NEAR(given, panel[0] + 0.5, 0.05) << "given back half-way into the panel's coming in";
  EXPECT_FALSE(gm->FinalPlayer->GrabMoveAction || o.GrabMoveAction);
  EXPECT_TRUE(Passed(3));
}

// Session 4 with reverse pressed every 0.25 s: each break-lock lesson takes the press whatever
// the player's stance, and the session ends on its third broken lock.
TEST_F(TrainingScripts, SessionFourWithReversePressedAllTheTimeEnds) {
  Start(4, "training-04-reverse.krs");
  RunTo(40.0);
  EXPECT_GE(Times("clip", "TutorialPannel PunchTutorial").size(), 2u);
  EXPECT_EQ(Times("clip", "TutorialPannel PunchTutorial").size(),
            Times("clip", "TutorialPannel TutorialOut").size());
  EXPECT_EQ(Times("clip", "ResultPannelNew TCResultPannel").size(), 1u);
  EXPECT_GT(world_->time.time, 20.0) << "the game's time never stood still for good";
  EXPECT_TRUE(Passed(4));
}

// Session 26 with reverse presses only: the computer's slams are no grapple of the player's.
TEST_F(TrainingScripts, TheComputersSlamsLeaveTheGrappleCountAtZero) {
  Start(26, "training-26-reverse-only.krs");
  RunTo(70.0, [&] { ASSERT_EQ(gm->TCGrappleDone, 0); });
  EXPECT_GE(Times("slam", "Oponent AiSlam1").size() + Times("slam", "Oponent AiSlam2").size(), 2u);
  EXPECT_EQ(Times("text", "DoNum: 1/5").size(), 0u);
  EXPECT_EQ(Times("clip", "ResultPannelNew TCResultPannel").size(), 1u) << "the clock ends it";
  EXPECT_FALSE(Passed(26));
}

// Session 10 by touch alone at 1280 x 720: the intro's NEXT, then the stick walks the player,
// PUNCH lands a punch, GRAB grabs and REV answers the computer's hold as a reverse press does.
TEST_F(TrainingScripts, TheOnScreenControlsFightByTouch) {
  Screen::SetSize(1280, 720);
  Start(10, "training-touch.krs");
  RunTo(8.5);
  ASSERT_EQ(Times("clip", "Player Walk").size(), 1u);
  EXPECT_NEAR(Times("clip", "Player Walk")[0], 4.73, 0.05) << "the stick pushed";
  ASSERT_EQ(Times("clip", "Player RightPunch").size(), 1u);
  EXPECT_NEAR(Times("clip", "Player RightPunch")[0], 5.5, 0.05);
  ASSERT_EQ(Times("clip", "Player Grab").size(), 1u);
  EXPECT_NEAR(Times("clip", "Player Grab")[0], 6.2, 0.05);
  ASSERT_EQ(Times("hold", "Oponent holds Player").size(), 1u);
  ASSERT_EQ(Times("clip", "GrabUI GrabUIOut").size(), 1u);
  EXPECT_NEAR(Times("clip", "GrabUI GrabUIOut")[0], 7.8, 0.05) << "REV answered the hold";
  Screen::SetSize(1920, 1080);
}

// Started in the training center with no loading screen, the pause menu's main menu loads the
// menu directly: with game time running again, not frozen by the pause.
TEST_F(TrainingScripts, ThePauseMenusMainMenuLeavesWithTimeRunning) {
  ASSERT_EQ(LoadingManager::GMLoad.get(), nullptr);
  Start(10, "training-pause.krs");
  World& w = *world_;
  while (w.time.realTime < 60.0 && Times("scene", "loaded MainMenu").empty()) w.Frame();
  ASSERT_FALSE(Times("scene", "loaded MainMenu").empty());
  for (int i = 0; i < 5; ++i) w.Frame();
  const double game = w.time.time;
  for (int i = 0; i < 30; ++i) w.Frame();
  EXPECT_FLOAT_EQ(w.time.timeScale, 1.0f);
  EXPECT_GT(w.time.time, game + 0.9) << "game time runs in the menu";
}

// Every lesson's panel leaves the screen when the lesson is over: by the awaited action (1, 4,
// 9) or by the next button (6, 8). RunTo checks that no panel stands over a live bout.
TEST_F(TrainingScripts, EachLessonsPanelLeaves) {
  struct Case {
    int session;
    const char* script;
    double until;
  };
  const Case cases[] = {
      {1, "training-01.krs", 24.0},           {4, "training-04-reverse.krs", 25.0},
      {6, "training-lessons-next.krs", 12.0}, {8, "training-lessons-next.krs", 7.5},
      {8, "training-08-lock.krs", 30.0},      {9, "training-09-rise.krs", 20.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.session);
    TearDown();
    SetUp();
    Start(c.session, c.script);
    RunTo(c.until);
    const size_t lessons = Times("clip", "TutorialPannel PunchTutorial").size();
    EXPECT_GE(lessons, 1u);
    EXPECT_EQ(Times("clip", "TutorialPannel TutorialOut").size(), lessons);
  }
}

// Session 8's body-lock lesson takes its grab press once the grab button is highlighted, 1.5 s of
// real time after it comes in: a press before that leaves the bout stopped, the next one ends the
// lesson with a lock and the bout runs on.
TEST_F(TrainingScripts, SessionEightsBodyLockLessonEndsOnTheHighlightedGrab) {
  Start(8, "training-08-lock.krs");
  World& w = *world_;
  RunTo(9.5);
  ASSERT_EQ(Times("clip", "TutorialPannel PunchTutorial").size(), 2u);
  EXPECT_FALSE(gm->PlayTime) << "the press at 8.3 s came before the highlight";
  EXPECT_TRUE(gm->CanContinueTutorial);
  const double frozen = w.time.time;
  RunTo(9.9);
  EXPECT_DOUBLE_EQ(w.time.time, frozen);
  RunTo(10.2);
  EXPECT_TRUE(gm->PlayTime);
  EXPECT_FALSE(Times("hold", "Player holds Oponent").empty());
  RunTo(30.0);
  EXPECT_GT(w.time.time, frozen + 15.0) << "the bout runs on past the lesson";
  EXPECT_EQ(Times("clip", "TutorialPannel TutorialOut").size(), 2u);
}

// The stick's knob is placed in the HUD's own plane while pushed and when it springs back, so the
// HUD camera keeps drawing it where the finger is.
TEST_F(TrainingScripts, TheStickKnobStaysInTheHudsPlane) {
  Start(10, "training-touch.krs");
  World& w = *world_;
  bool moved = false;
  RunTo(10.0, [&] {
    const Transform& knob = gm->JoystickButton->transform();
    const Transform& base = *gm->JYBG;
    ASSERT_NEAR(knob.position().z, base.position().z, 1e-3);
    const Transform& cam = gm->Cam->gameObject().transform();
    ASSERT_GT(knob.position().z, cam.position().z + 0.3f) << "in front of the HUD camera";
    if (std::abs(knob.position().x - base.position().x) > 0.01f ||
        std::abs(knob.position().y - base.position().y) > 0.01f)
      moved = true;
  });
  EXPECT_TRUE(moved) << "the script pushes the stick";
  (void)w;
}

}  // namespace
}  // namespace krl

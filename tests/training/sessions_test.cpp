// Every training session on the real scene "TrainingCenter", headless, from its load with the
// session booked on the player record to the result panel, under a scripted player that punches,
// grabs, pushes the stick while holding, blocks and answers the intro and the lessons. Whether a
// session passes is the session's goal's business; here each must end, once, and the scene must
// never reach for a reference it lacks or call an operation nobody answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RealSceneTest.h"
#include "core/InputManager.h"
#include "core/UserPref.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/services/SimulatedGameServices.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/Preferences.h"
#include "scenes/Scenes.h"
#include "training/TCGM.h"
#include "training/iRobotControllerTC.h"

namespace krl {
namespace {

class TrainingSessions : public RealSceneTest {
 protected:
  TrainingSessions() : RealSceneTest("krl-sessions") {}

  static int Entries(std::string_view kind, std::string_view text) {
    int n = 0;
    for (const TranscriptEntry& e : Transcript::Get().Entries())
      n += e.kind == kind && e.text == text;
    return n;
  }

  // The computer stands where a grab can take it: between its punches or behind its guard.
  static bool Open(const Animation& computer) {
    for (const char* clip : {"Idle", "Walk", "WalkSide", "Defence", "DefenceHit"})
      if (computer.IsPlaying(clip)) return true;
    return false;
  }

  // The player: answers the lessons while they hold the time still, attacks, grabs in reach, blocks
  // the computer's punches every other ten seconds, holds the block for two thirds of a second,
  // struggles out of holds, and grapples with the stick while holding. It punches only in the
  // other ten seconds.
  void Play(long frame, bool frozen, TCGM& gm, iRobotControllerTC& player,
            const Animation& computer) {
    InputSystem& in = InputSystem::Get();
    const InputManager& keys = *InputManager::GM;
    // Holding, the stick points up, right or left in turn, two seconds each.
    const long turn = (frame / 60) % 3;
    in.SetAxis("Vertical", player.GrabMove && turn == 0 ? 1.0f : 0.0f);
    in.SetAxis("Horizontal", !player.GrabMove ? 0.0f : turn == 1 ? 1.0f : turn == 2 ? -1.0f : 0.0f);
    if (blocking_ > 0) {
      if (--blocking_ == 0) in.ReleaseKey(keys.reverse());
      return;
    }
    if (held_ != KeyCode::None) {
      in.ReleaseKey(held_);
      held_ = KeyCode::None;
      return;
    }
    auto tap = [&](KeyCode k) {
      in.PressKey(k);
      held_ = k;
    };
    bool punching = false;
    for (const char* clip :
         {"RightPunch", "RightPunchDown", "LeftPunch", "LeftPunchDown", "RightPunchI",
          "RightPunchIDown", "LeftPunchI", "LeftPunchIDown", "RightPunchII", "RightPunchII 1"})
      punching = punching || computer.IsPlaying(clip);
    if (gm.AtIntro || gm.OnNextTutorial) {
      if (frame % 10 == 0) tap(keys.select());
    } else if (gm.AtTutorial && frozen && !player.BeenGrabed && !player.GrabMove) {
      // A lesson waits for the action it teaches: each of them in turn.
      const KeyCode tries[] = {keys.reverse(), keys.back(), keys.select()};
      if (frame % 10 == 0) tap(tries[(frame / 10) % 3]);
    } else if (player.BeenGrabed) {
      if (frame % 4 == 0) tap(keys.reverse());
    } else if (player.GrabMove) {
      // Clinch strikes and grapples in turn.
      if (frame % 16 == 0 && !grappler_) tap(keys.select());
      if (frame % 16 == 8) tap(keys.back());
    } else if (computer.IsPlaying("GrabAiPart1")) {
      if (frame % 4 == 0) tap(keys.reverse());  // out of the computer's reach for a hold
    } else if (punching && (frame / 300) % 2 == 1) {
      in.PressKey(keys.reverse());
      blocking_ = 20;
    } else if (player.PlayerInRange &&
               (frame % 90 == 45 || (grappler_ && frame % 3 == 0 && Open(computer)))) {
      tap(keys.back());
    } else if (frame % 12 == 0 && (frame / 300) % 2 == 0 &&
               (!grappler_ || (frame / 240) % 2 == 0)) {
      // Punches rest while the player waits to block: a robot punched every 0.4 s reels from
      // hit to hit and never gets a punch of its own in.
      tap(keys.select());
    }
  }

  KeyCode held_ = KeyCode::None;
  int blocking_ = 0;
  // Grabs whenever the computer is open, grapples without clinch strikes, punches half the time.
  bool grappler_ = false;
};

TEST_F(TrainingSessions, EverySessionRunsToItsResultPanel) {
  constexpr long kLongest = 30L * 400;  // frames: the slowest session ends well inside
  for (int n = 1; n <= 36; ++n) {
    SCOPED_TRACE("session " + std::to_string(n));
    // Session 13 is won or lost on grapples alone: its player looks for holds.
    grappler_ = n == 13;
    Transcript::Get().Clear();
    world_ = std::make_unique<World>();
    World& w = *world_;
    w.Build([&] { scenes::BuildKeptObjects(w); });
    ASSERT_TRUE(UserPref::control);
    UserPref::control->TCnum = n;
    ASSERT_TRUE(w.LoadSceneNow("TrainingCenter"));
    TCGM* gm = w.Find("GameManager")->GetComponent<TCGM>();
    iRobotControllerTC* player = w.Find("Player")->GetComponent<iRobotControllerTC>();
    Animation* computer = w.Find("Oponent")->GetComponent<Animation>();
    ASSERT_TRUE(gm && player && computer);
    w.Frame();
    EXPECT_TRUE(gm->SessionFlag(n));

    long frame = 0;
    while (frame < kLongest && Entries("clip", "ResultPannelNew TCResultPannel") == 0) {
      Play(frame++, w.time.timeScale == 0.0f, *gm, *player, *computer);
      w.Frame();
    }
    EXPECT_EQ(Entries("clip", "ResultPannelNew TCResultPannel"), 1) << "no end in " << frame;
    // The panel stays, and nothing ends the session a second time.
    for (int i = 0; i < 30 * 5; ++i) w.Frame();
    EXPECT_EQ(Entries("clip", "ResultPannelNew TCResultPannel"), 1);
    EXPECT_EQ(Entries("sound", "SingleHorn SingleHorn"), 1);
    for (const TranscriptEntry& e : Transcript::Get().Entries()) {
      if (e.kind != "log") continue;
      EXPECT_EQ(e.text.find("is not set"), std::string::npos) << e.text;
      EXPECT_EQ(e.text.find("no operation"), std::string::npos) << e.text;
    }
    world_.reset();
    InputSystem::Get().Reset();
    held_ = KeyCode::None;
    blocking_ = 0;
  }
}

// The player grabs at the air while walking in, so that the body-lock lesson stops the time with
// the miss still playing: the grab press it waits for must end it and take the hold.
TEST_F(TrainingSessions, ABodyLockLessonThatFrozeAMissedGrabEndsOnTheGrab) {
  for (int n : {3, 7, 8}) {
    SCOPED_TRACE("session " + std::to_string(n));
    world_ = std::make_unique<World>();
    World& w = *world_;
    w.Build([&] { scenes::BuildKeptObjects(w); });
    ASSERT_TRUE(UserPref::control);
    UserPref::control->TCnum = n;
    ASSERT_TRUE(w.LoadSceneNow("TrainingCenter"));
    TCGM* gm = w.Find("GameManager")->GetComponent<TCGM>();
    iRobotControllerTC* player = w.Find("Player")->GetComponent<iRobotControllerTC>();
    Animation* clips = w.Find("Player")->GetComponent<Animation>();
    ASSERT_TRUE(gm && player && clips);
    InputSystem& in = InputSystem::Get();
    const InputManager& keys = *InputManager::GM;
    auto tap = [&](KeyCode k) {
      in.PressKey(k);
      w.Frame();
      in.ReleaseKey(k);
      w.Frame();
    };

    in.SetAxis("Horizontal", 1.0f);
    bool frozenInMiss = false;
    for (int i = 0; i < 30 * 20 && !frozenInMiss; ++i) {
      if (gm->OnNextTutorial) {
        tap(keys.select());  // session 8's stamina lesson comes first
      } else if (w.time.timeScale == 0.0f && player->PlayerInRange) {
        frozenInMiss = clips->IsPlaying("Grab");
        if (!frozenInMiss) break;
      } else if (gm->PlayTime && !player->PlayerInRange) {
        tap(keys.back());
      } else {
        w.Frame();
      }
    }
    ASSERT_TRUE(frozenInMiss) << "the lesson did not catch the miss";
    in.SetAxis("Horizontal", 0.0f);
    w.RunFrames(60);  // past the highlight
    ASSERT_TRUE(gm->CanContinueTutorial);
    EXPECT_FLOAT_EQ(w.time.timeScale, 0.0f);
    bool holds = false;
    for (int press = 0; press < 5 && !holds; ++press) {
      tap(keys.back());
      w.RunFrames(15);
      holds = player->GrabMove;
    }
    EXPECT_FLOAT_EQ(w.time.timeScale, 1.0f);
    EXPECT_TRUE(gm->PlayTime);
    EXPECT_TRUE(holds);
    world_.reset();
    InputSystem::Get().Reset();
  }
}

}  // namespace
}  // namespace krl

#pragma once
// One real arena scene per test, with the kept objects a run makes, a fresh data folder and
// simulated game services, a seeded generator and a stand-in main menu to leave to.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/UserPref.h"
#include "fighter/CameraTarget.h"
#include "fighter/iRobotController.h"
#include "match/GameManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/Screen.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/services/SimulatedGameServices.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/Preferences.h"
#include "scenes/ArenaScene.h"
#include "scenes/Scenes.h"
#include "support/DataFolderTest.h"
#include "support/SceneScope.h"
#include "support/TempFolder.h"

namespace krl {

// The director's private fields that tests read.
struct GameManagerTestAccess {
  static int LastTime(const GameManager& g) { return g.LastTime; }
  static bool DORC(const GameManager& g) { return g.DORC; }
  static bool PlayerWonTheRound(const GameManager& g) { return g.PlayerWonTheRound; }
  static bool EndResultDone(const GameManager& g) { return g.EndResultDone; }
  static Ref<iRobotController> IRC(const GameManager& g, int i) {
    const Ref<iRobotController>* all[] = {&g.PurpleIRC, &g.WhiteIRC, &g.iRobotIRC, &g.BlueIRC,
                                          &g.BusterIRC, &g.SonicIRC, &g.SomanIRC,  &g.ShawoIRC,
                                          &g.PiretIRC,  &g.RebelIRC, &g.RhynoIRC};
    return *all[i];
  }
};

struct MatchSetUp {
  std::string player = "iRobot";
  std::string opponent = "Buster";
  std::string difficulty = "Normal";
  bool career = false;
  float condition = 100.0f;
  float level = 1.0f;
  std::string scene = "TorontoStage";
};

class ArenaTest : public test::DataFolderTest {
 protected:
  ArenaTest() : DataFolderTest("krl-arena") {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DataFolderTest::SetUp());
    root_ = temp_.path();
    Random::Seed(7);
    // The arena leaves for the main menu; a bare stand-in keeps these tests on the arena.
    scenes_.Add("MainMenu", [](World& w) { w.CreateObject("MainMenuStandIn"); });
  }
  void TearDown() override { world_.reset(); }

  World& Start(const MatchSetUp& m = {}) {
    // The old arena goes first: a world torn down while a newer one is current unlists its cameras
    // from the newer world's media system.
    world_.reset();
    world_ = std::make_unique<World>();
    World& w = *world_;
    w.Build([&] { scenes::BuildKeptObjects(w); });
    UserPref& r = *UserPref::control;
    r.IRPlayer = m.player;
    r.IRCPU = m.opponent;
    r.OverallDifficalty = m.difficulty;
    r.UCFDifficaulty = m.difficulty;
    r.AtMyCareer = m.career;
    r.UserCurrentPH = m.condition;
    r.UserLevel = m.level;
    EXPECT_TRUE(w.LoadSceneNow(m.scene));
    return w;
  }

  World& world() { return *world_; }
  GameManager& gm() { return *world_->Find("GameManager")->GetComponent<GameManager>(); }
  CameraTarget& cam() { return *world_->Find("Camera Switcher")->GetComponent<CameraTarget>(); }

  // Runs until fighting is live (the entrance show, the fight transition and the HUD's cue).
  void RunUntilLive() {
    ASSERT_TRUE(world_->RunUntil([&] { return gm().PlayTime; }, 60.0));
  }
  // Whole physics steps: one frame at 30 frames a second holds one or two.
  void RunFixedSteps(long n) {
    const long until = world_->time.fixedStepCount + n;
    while (world_->time.fixedStepCount < until) world_->Frame();
  }

  static int Lines(const std::string& kind, const std::string& text) {
    return Transcript::Get().Count(kind, text);
  }

 private:
  std::unique_ptr<World> world_;
  std::string root_;
  test::SceneScope scenes_;  // the scenes of this fixture, removed after each test
};

}  // namespace krl

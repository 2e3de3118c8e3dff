#pragma once
// The training center's robots, camera and hold HUD as the scene builds them, beside a director
// that runs no bout of its own: it writes down what the fighters ask of it and answers the
// tutorial steps they call by name. Each case sets the session and the fields it needs, then
// drives the fighters by their operations and clip events on the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fighter/FakeDirector.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "scenes/SceneDef.h"
#include "scenes/SceneValidator.h"
#include "scenes/TrainingCenterScene.h"
#include "scenes/glue/LookSwitch.h"
#include "training/CameraTargetTC.h"
#include "training/FistHitTC.h"
#include "training/TCGM.h"
#include "training/iRobotControllerTC.h"

namespace krl::trainingtest {

using fightertest::DirectorCall;

// The training director with its bout left out: the fighters' calls are recorded.
class QuietTCGM : public fightertest::RecordingDirector<TCGM> {
 public:
  std::vector<std::string> steps;  // the tutorial steps called by name
  void Start() override {}
  void FixedUpdate() override {}
  void Update() override {}
  void TC1Tutorial() { steps.push_back("TC1Tutorial"); }
  void TC2ToturialP1() { steps.push_back("TC2ToturialP1"); }
  void TC2ToturialP2() { steps.push_back("TC2ToturialP2"); }
  void TC3Toturial() { steps.push_back("TC3Toturial"); }
  void TC4Toturial() { steps.push_back("TC4Toturial"); }
  void TC7Toturial() { steps.push_back("TC7Toturial"); }
  void ActionUITimer() override {}
  void GrabUITimer() override {}
  int Count(const std::string& op) const {
    int n = 0;
    for (const auto& c : asked) n += c.op == op;
    return n;
  }
  KRL_OPS(QuietTCGM, TCGM, KRL_OP(QuietTCGM, TC1Tutorial), KRL_OP(QuietTCGM, TC2ToturialP1),
          KRL_OP(QuietTCGM, TC2ToturialP2), KRL_OP(QuietTCGM, TC3Toturial),
          KRL_OP(QuietTCGM, TC4Toturial), KRL_OP(QuietTCGM, TC7Toturial))
};

class TrainingFighterTest : public ::testing::Test {
 protected:
  void TearDown() override { world_.reset(); }

  // The scene's robots part with this director; `session` 0 runs none.
  void Build(int session = 10, const std::string& difficulty = "Normal",
             std::function<void(scenes::Definition&)> edit = {}) {
    world_.reset();
    world_ = std::make_unique<World>();
    World& w = *world_;
    scenes::Definition def = scenes::training::Robots();
    if (edit) edit(def);
    w.Build([&] {
      GameObject& g = w.CreateObject("GameManager");
      gm = &g.AddComponent<QuietTCGM>();
      gm->Difficaulty = difficulty;
      if (session > 0) gm->SetSessionFlag(session, true);
      gm->PlayerHealth = &w.CreateObject("PlayerHealth").transform();
      gm->PlayerHealth->localScale.SetX(gm->MaxHealth);
      gm->FillUpBar = &w.CreateObject("FillUpBar").transform();
      gm->TutorialInsidePannel = &w.CreateObject("TutorialInsidePannel");
      gm->PunchButtonFlash = &w.CreateObject("PunchButtonFlash");
      gm->GrabButtonFlash = &w.CreateObject("GrabButtonFlash");
      gm->DeffenceButtonFlash = &w.CreateObject("DeffenceButtonFlash");
      gm->GrabButtonFlash1 = &w.CreateObject("GrabButtonFlash1");
      gm->GrabUITimerAnim = &w.CreateObject("GrabTimer").AddComponent<Animation>();
      gm->ActionUITimerAnim = &w.CreateObject("ActionTimer").AddComponent<Animation>();
      // The round's HUD, which the hold HUD shows only with.
      w.CreateObject("GamePlayMenu").AddComponent<scenes::LookSwitch>();
      problems = scenes::Instantiate(w, def);
    });
    GameObject* p = w.Find("Player");
    GameObject* o = w.Find("Oponent");
    ASSERT_TRUE(p && o);
    P = p->GetComponent<iRobotControllerTC>();
    O = o->GetComponent<iRobotControllerTC>();
    gm->FinalPlayer = P;
    gm->FinalOponent = O;
    PA = p->GetComponent<Animation>();
    OA = o->GetComponent<Animation>();
    CT = w.Find("Camera Switcher")->GetComponent<CameraTargetTC>();
  }

  // Past the set-up chain (0.8 s real) and the camera's start (1 s game).
  void SetUpDone() {
    world_->RunFrames(40);
    P->Playable = true;
    O->Playable = true;
  }

  // The scene checks on everything but the stand-in director, whose HUD this world leaves out.
  std::vector<std::string> RobotProblems() {
    std::vector<std::string> out;
    for (auto& p : scenes::ValidateScene(*world_))
      if (p.find("object \"GameManager\"") == std::string::npos) out.push_back(std::move(p));
    return out;
  }

  World& w() { return *world_; }
  void Frames(int n) { world_->RunFrames(n); }
  void Seconds(float s) { world_->RunFrames(static_cast<int>(s * 30.0f + 0.5f)); }

  std::unique_ptr<World> world_;
  std::vector<std::string> problems;
  QuietTCGM* gm = nullptr;
  iRobotControllerTC* P = nullptr;
  iRobotControllerTC* O = nullptr;
  Animation* PA = nullptr;
  Animation* OA = nullptr;
  CameraTargetTC* CT = nullptr;
};

}  // namespace krl::trainingtest

#pragma once
// A small arena for the fighter's tests: the director (the match's, switched off, so only its
// fields and its damage, stamina and points operations act; a fixture may give another), a
// switched-off fight camera for its view flags, the two sound players, the bindings, and two
// robots facing each other 1.6 apart on z, the player's at the larger z (a straight input of 1
// carries it toward the computer's).
//
// Each robot: a kinematic body box, a hit box on a child, two fists tagged "FistCol" whose punch
// clips carry them into the other robot's hit box, a torso and a head, and every clip the fighter
// names (FighterClips.h). Punch clips fire AttackModeTrue at their start and PunchTracker near
// their end, as the arena's clips do.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/InputManager.h"
#include "fighter/CameraTarget.h"
#include "fighter/FXManager.h"
#include "fighter/FighterClips.h"
#include "fighter/FighterDirector.h"
#include "fighter/FistHit.h"
#include "fighter/GPUITriggers.h"
#include "fighter/iRobotController.h"
#include "fighter/kernel/Punches.h"
#include "match/GameManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace krl::fightertest {

inline constexpr float kPunchLength = 0.6f;
inline constexpr float kReactionLength = 0.5f;
inline constexpr KeyCode kSelect = KeyCode::Space;
inline constexpr KeyCode kBack = KeyCode::B;
inline constexpr KeyCode kReverse = KeyCode::R;

inline bool IsRightHandPunch(std::string_view clip) {
  auto stage = fighterkernel::StageOfClip(clip);
  return stage && fighterkernel::kPunchStages[static_cast<std::size_t>(*stage - 1)].hand ==
                      fighterkernel::Hand::Right;
}

// Every clip the fighter names: loops for standing and walking, punches that swing a fist to its
// reach and back, everything else a short once-clip.
inline void AddRobotClips(Animation& a) {
  for (std::string_view name : fighter::kRobotClips) {
    if (a.GetClip(name)) continue;
    const std::string n(name);
    if (n == "Idle" || n == "Walk" || n == "WalkSide" || n == "GrabLoop" || n == "Defence") {
      a.AddClip(AnimationClip::Make(n, 1.0f, WrapMode::Loop));
    } else if (fighterkernel::StageOfClip(name)) {
      auto c = AnimationClip::Make(n, kPunchLength);
      const std::string fist = IsRightHandPunch(name) ? "RightFist" : "LeftFist";
      c->AddCurve(
          fist, CurveProperty::LocalPositionZ,
          {{0.0f, 0.6f}, {fighter::kPunchReach * kPunchLength, 1.5f}, {kPunchLength, 0.6f}});
      c->AddEvent(fighter::kAttackModeTrueAt * kPunchLength, "AttackModeTrue");
      c->AddEvent(fighter::kPunchTrackerAt * kPunchLength, "PunchTracker");
      a.AddClip(c);
    } else {
      a.AddClip(AnimationClip::Make(n, kReactionLength));
    }
  }
}

struct Robot {
  GameObject* go = nullptr;
  iRobotController* ir = nullptr;
  Animation* anim = nullptr;
  FistHit* hit = nullptr;
  BoxCollider* body = nullptr;
  GameObject* rightFist = nullptr;
  GameObject* leftFist = nullptr;
  Transform* torso = nullptr;
  Transform* head = nullptr;
};

class FighterWorld : public ::testing::Test {
 protected:
  World w;
  FighterDirector* director = nullptr;  // the robots' director
  GameManager* gm = nullptr;            // the same, when it is the match director
  CameraTarget* ct = nullptr;
  FXManager* hitfx = nullptr;
  FXManager* groundfx = nullptr;
  AudioSource* hitSource = nullptr;
  AudioSource* cr2 = nullptr;
  AudioSource* cr4 = nullptr;
  AudioSource* boo = nullptr;
  Animation* camShake = nullptr;
  Animation* actionCam = nullptr;
  Robot player, cpu;

  void SetUp() override {
    Random::Seed(7);
    w.Build([&] { BuildWorld(); });
    ASSERT_TRUE(InputManager::GM);
    InputManager::GM->select(kSelect);
    InputManager::GM->back(kBack);
    InputManager::GM->reverse(kReverse);
  }

  void TearDown() override { w.SetTimeScale(1.0f); }

  // Start hooks, the director's set-up of the two robots, the hit boxes' start-up chain, and
  // live play with both robots standing in "Idle".
  void SetUpMatch() {
    w.Frame();
    player.ir->PlayerSetUp();
    cpu.ir->OponentSetUp();
    w.RunFor(1.0);
    director->PlayTime = true;
    for (Robot* r : {&player, &cpu}) {
      r->ir->Reset();
      r->ir->InGameReset();
      r->ir->Playable = true;
      r->anim->Play("Idle");
    }
    w.Frame();
  }

  void Press(KeyCode k) { InputSystem::Get().TapKey(k); }
  void Axes(float vertical, float horizontal) {
    InputSystem::Get().SetAxis("Vertical", vertical);
    InputSystem::Get().SetAxis("Horizontal", horizontal);
  }

  static float BarX(const Ref<Transform>& t) { return t->localScale.x; }

  // The director on the object "GameManager".
  virtual FighterDirector& AddDirector(GameObject& go) {
    gm = &go.AddComponent<GameManager>();
    gm->SetEnabled(false);
    return *gm;
  }

 private:
  Transform* Bar(const std::string& name, float x) {
    GameObject& go = w.CreateObject(name);
    go.transform().localScale = {x, 1.0f, 1.0f};
    return &go.transform();
  }

  AudioSource* Source(GameObject& go, const std::string& clip) {
    auto& s = go.AddComponent<AudioSource>(AudioClip::Create(clip, 0.5f));
    return &s;
  }

  void BuildWorld() {
    director = &AddDirector(w.CreateObject("GameManager"));
    // What the director's set-up would give "Normal" (this one's set-up never runs).
    director->Difficaulty = "Normal";
    director->multiplyer = 1.65f;
    director->DifficaultyAmount = 4.2f;
    director->PlayerHealth = Bar("PlayerHealth", 1.25f);
    director->CPUHealth = Bar("CPUHealth", 1.25f);
    Transform* playerSTA = Bar("PlayerSTA", 1.25f);
    Transform* cpuSTA = Bar("CPUSTA", 1.25f);
    if (gm) {
      gm->PlayerSTA = playerSTA;
      gm->CPUSTA = cpuSTA;
    }

    GameObject& cam = w.CreateObject("Camera Switcher");
    ct = &cam.AddComponent<CameraTarget>();
    ct->SetEnabled(false);

    GameObject& bindings = w.CreateObject("InputManager");
    bindings.AddComponent<InputManager>();

    GameObject& hits = w.CreateObject("HitClips");
    hitSource = Source(hits, "Hit0");
    hitfx = &hits.AddComponent<FXManager>();
    hitfx->audioClip = {AudioClip::Create("Hit0", 0.3f), AudioClip::Create("Hit1", 0.3f)};
    GameObject& crowd = w.CreateObject("Crowd");
    hitfx->CR1 = Source(crowd, "CR1");
    cr2 = Source(crowd, "CR2");
    hitfx->CR2 = cr2;
    hitfx->CR3 = Source(crowd, "CR3");
    cr4 = Source(crowd, "CR4");
    hitfx->CR4 = cr4;
    boo = Source(crowd, "Boo");
    hitfx->Boo = boo;

    GameObject& ground = w.CreateObject("GroundHitClips");
    Source(ground, "Ground0");
    groundfx = &ground.AddComponent<FXManager>();
    groundfx->audioClip = {AudioClip::Create("Ground0", 0.3f)};

    GameObject& shake = w.CreateObject("CamShake");
    camShake = &shake.AddComponent<Animation>();
    camShake->playAutomatically = false;
    camShake->AddClip(AnimationClip::Make("CamShake", 0.3f));

    GameObject& action = w.CreateObject("ActionCam");
    actionCam = &action.AddComponent<Animation>();
    actionCam->playAutomatically = false;
    actionCam->AddClip(AnimationClip::Make("PlayerGrabIn", 1.0f));
    actionCam->AddClip(AnimationClip::Make("SlamShot", 1.0f));

    for (const char* n : {"UiPunch", "UiDDT", "UiSlam", "PlayerLSP", "OponentLSP", "CTLSP"})
      w.CreateObject(n);
    GameObject& safe = w.CreateObject("GrabBarSafe");
    safe.AddComponent<GPUITriggers>();
    GameObject& handle = w.CreateObject("GrabBarHandle");
    handle.AddComponent<Animation>().playAutomatically = false;

    player = MakeRobot("PlayerRobot", "Player", {0.0f, 0.0f, 1.6f}, 180.0f);
    cpu = MakeRobot("CPURobot", "Oponent", {0.0f, 0.0f, 0.0f}, 0.0f);
  }

  Robot MakeRobot(const std::string& name, const std::string& tag, Vec3 pos, float yaw) {
    Robot r;
    GameObject& go = w.CreateObject(name);
    go.tag = tag;
    go.transform().localPosition = pos;
    go.transform().localRotation = Quat::Euler(0.0f, yaw, 0.0f);
    r.go = &go;
    r.anim = &go.AddComponent<Animation>();
    r.anim->playAutomatically = false;
    AddRobotClips(*r.anim);
    r.body = &go.AddComponent<BoxCollider>();
    r.body->size = {0.6f, 2.0f, 0.6f};
    r.body->center = {0.0f, 1.0f, 0.0f};
    go.AddComponent<Rigidbody>().isKinematic = true;

    GameObject& range = w.CreateObject(name + "Range", &go.transform());
    auto& rangeCol = range.AddComponent<SphereCollider>();
    rangeCol.isTrigger = true;
    rangeCol.radius = 0.1f;

    r.ir = &go.AddComponent<iRobotController>();
    r.ir->moveSpeed = 0.08f;  // 2 units per second at full input
    r.ir->moveLRSpeed = 0.08f;
    r.ir->RandomRightPunch = {"RightPunch"};
    r.ir->RandomLeftPunch = {"LeftPunch"};
    r.ir->RandomRightPunchI = {"RightPunchI"};
    r.ir->RandomLeftPunchI = {"LeftPunchI"};
    r.ir->RandomRightPunchII = {"RightPunchII"};
    r.ir->PlayerIntro = {"Intro"};
    r.ir->OponentIntro = {"Intro1"};
    r.ir->CamShake = camShake;
    r.ir->RangeCol = &rangeCol;

    r.torso = &w.CreateObject("Torso", &go.transform()).transform();
    r.torso->localRotation = Quat::Euler(0.0f, 10.0f, 0.0f);
    r.head = &w.CreateObject("Head", r.torso).transform();
    r.head->localRotation = Quat::Euler(5.0f, 0.0f, 0.0f);
    r.ir->Torso = r.torso;
    r.ir->Head = r.head;

    GameObject& hitBox = w.CreateObject("HitBox", &go.transform());
    auto& hitCol = hitBox.AddComponent<BoxCollider>();
    hitCol.isTrigger = true;
    hitCol.size = {0.8f, 2.0f, 0.8f};
    hitCol.center = {0.0f, 1.0f, 0.0f};
    r.hit = &hitBox.AddComponent<FistHit>();
    r.hit->ThisAC = r.anim;
    r.hit->ThisIR = r.ir;
    r.ir->FistBoxSC = r.hit;

    // At rest each fist stays clear of its own hit box (which reaches 0.4 in front).
    for (const char* side : {"RightFist", "LeftFist"}) {
      GameObject& fist = w.CreateObject(side, &go.transform());
      fist.tag = "FistCol";
      fist.transform().localPosition = {side[0] == 'R' ? 0.25f : -0.25f, 1.2f, 0.6f};
      auto& col = fist.AddComponent<SphereCollider>();
      col.isTrigger = true;
      col.radius = 0.15f;
      (side[0] == 'R' ? r.rightFist : r.leftFist) = &fist;
    }
    return r;
  }
};

}  // namespace krl::fightertest

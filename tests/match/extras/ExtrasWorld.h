#pragma once
// A small arena for the music director, the match touch input and the relays: the director
// (switched off, so only its fields act) with a spy that records the operations sent to its object
// by name, the bindings, a HUD camera looking at the on-screen controls, the player's fighter
// (switched off) with a spy for its button operations, and the music and relays that the arena's
// extras add (BuildArenaExtras).
//
// The HUD camera is a perspective one 10 units in front of the control plane (z = 0), with a view
// 10 units high there on the default 1920 x 1080 screen: one world unit of the plane is 108 pixels
// and its origin is the screen's centre. The stick reads a touch at the camera's own z as depth,
// behind the camera, where the view is mirrored; its negation then gives the plane's point under
// the finger, so the knob follows the finger.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "fighter/FXManager.h"
#include "fighter/iRobotController.h"
#include "match/GPACS.h"
#include "match/GameManager.h"
#include "match/MatchTouchInput.h"
#include "match/StudioManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "scenes/ArenaExtras.h"

namespace krl::extrastest {

inline constexpr KeyCode kSelect = KeyCode::Space;
inline constexpr KeyCode kPause = KeyCode::P;
inline constexpr float kPixelsPerUnit = 108.0f;

// Records every operation of the director's that reaches its object by name.
class DirectorSpy : public Component {
 public:
  std::vector<std::string> calls;
  int Count(std::string_view op) const {
    int n = 0;
    for (const auto& c : calls) n += c == op ? 1 : 0;
    return n;
  }
  void SkipTheDemo() { calls.emplace_back("SkipTheDemo"); }
  void PauseMenuIn() { calls.emplace_back("PauseMenuIn"); }
  void SkipMethod() { calls.emplace_back("SkipMethod"); }
  void GrabUITimer() { calls.emplace_back("GrabUITimer"); }
  void ActionUITimer() { calls.emplace_back("ActionUITimer"); }
  void Stage2Method() { calls.emplace_back("Stage2Method"); }
  void Stage3Method() { calls.emplace_back("Stage3Method"); }
  void AfterKD() { calls.emplace_back("AfterKD"); }
  KRL_OPS(DirectorSpy, Component, KRL_OP(DirectorSpy, SkipTheDemo),
          KRL_OP(DirectorSpy, PauseMenuIn), KRL_OP(DirectorSpy, SkipMethod),
          KRL_OP(DirectorSpy, GrabUITimer), KRL_OP(DirectorSpy, ActionUITimer),
          KRL_OP(DirectorSpy, Stage2Method), KRL_OP(DirectorSpy, Stage3Method),
          KRL_OP(DirectorSpy, AfterKD))
};

// Counts the fighter's button operations as they reach the robot by name.
class FighterSpy : public Component {
 public:
  int punches = 0, defences = 0, grabs = 0;
  void PlayerPunchAttack() { ++punches; }
  void PlayerDefence() { ++defences; }
  void GrabPress() { ++grabs; }
  KRL_OPS(FighterSpy, Component, KRL_OP(FighterSpy, PlayerPunchAttack),
          KRL_OP(FighterSpy, PlayerDefence), KRL_OP(FighterSpy, GrabPress))
};

class ExtrasWorld : public ::testing::Test {
 protected:
  World w;
  GameManager* gm = nullptr;
  DirectorSpy* spy = nullptr;
  MatchTouchInput* touch = nullptr;
  StudioManager* sm = nullptr;
  iRobotController* player = nullptr;
  FighterSpy* fighter = nullptr;
  Animation* actionTimer = nullptr;
  Animation* grabTimer = nullptr;
  Animator* gpac = nullptr;
  FXManager* hitfx = nullptr;

  // World points of the controls on the plane z = 0.
  static constexpr Vec3 kPunch{2.0f, 0.0f, 0.0f};
  static constexpr Vec3 kGrab{3.0f, 0.0f, 0.0f};
  static constexpr Vec3 kReverse{4.0f, 0.0f, 0.0f};
  static constexpr Vec3 kStick{-4.0f, -2.0f, 0.0f};
  static constexpr Vec3 kPauseButton{0.0f, 4.0f, 0.0f};
  static constexpr Vec3 kSkipResults{0.0f, -4.0f, 0.0f};
  static constexpr Vec3 kSkipDemo{2.0f, -4.0f, 0.0f};
  static constexpr Vec3 kSkipCredits{-2.0f, -4.0f, 0.0f};
  static constexpr Vec3 kEmptyLeft{-6.0f, 2.0f, 0.0f};
  static constexpr Vec3 kEmptyRight{6.0f, 2.0f, 0.0f};

  void SetUp() override {
    Random::Seed(3);
    w.Build([&] {
      BuildWorld();
      scenes::BuildArenaExtras(w);
      BeforeAwake();
    });
    touch = gm->gameObject().GetComponent<MatchTouchInput>();
    sm = w.Find("AudioListiner")->GetComponent<StudioManager>();
    ASSERT_TRUE(touch);
    ASSERT_TRUE(sm);
    InputManager::GM->select(kSelect);
    InputManager::GM->pause(kPause);
  }

  void TearDown() override { w.SetTimeScale(1.0f); }

  // Scene values a test gives before the creation hooks run.
  virtual void BeforeAwake() {}

  // --- input ------------------------------------------------------------------------------
  static ScreenPoint Pixel(Vec3 world) {
    return {960.0f + world.x * kPixelsPerUnit, 540.0f + world.y * kPixelsPerUnit};
  }
  void TouchAt(int finger, TouchPhase phase, Vec3 world) {
    InputSystem::Get().TouchEvent(finger, phase, Pixel(world));
  }
  void TouchPixel(int finger, TouchPhase phase, ScreenPoint p) {
    InputSystem::Get().TouchEvent(finger, phase, p);
  }
  void Press(KeyCode k) { InputSystem::Get().TapKey(k); }

  // Live fighting with the player's robot playable.
  void Live() {
    gm->PlayTime = true;
    gm->RoundCounter = 1;
    player->Playable = true;
  }

  GameObject* Holder(std::string_view name) {
    for (const auto& o : w.objects())
      if (o->name == name) return o.get();
    return nullptr;
  }

 private:
  BoxCollider& Control(const char* name, Vec3 at, GameObject* parent = nullptr) {
    GameObject& go = w.CreateObject(name, parent ? &parent->transform() : nullptr);
    go.transform().SetPosition(at);
    BoxCollider& b = go.AddComponent<BoxCollider>();
    b.size = {0.5f, 0.5f, 0.1f};
    return b;
  }

  AudioSource* Source(GameObject& parent, const std::string& name, float volume = 1.0f) {
    GameObject& go = w.CreateObject(name, &parent.transform());
    AudioSource& s = go.AddComponent<AudioSource>(AudioClip::Create(name, 20.0f));
    s.SetVolume(volume);
    return &s;
  }

  void BuildWorld() {
    GameObject& director = w.CreateObject("GameManager");
    gm = &director.AddComponent<GameManager>();
    gm->SetEnabled(false);
    spy = &director.AddComponent<DirectorSpy>();
    gm->iRobotOne = "iRobot";
    gm->iRobotTwo = "Purple";

    w.CreateObject("InputManager").AddComponent<InputManager>();

    GameObject& camObj = w.CreateObject("HUDCam");
    camObj.transform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera& cam = camObj.AddComponent<Camera>();
    cam.fieldOfView = 2.0f * std::atan(0.5f) * kRad2Deg;
    gm->Cam = &cam;

    gm->PunchButton = &Control("PunchButton", kPunch);
    gm->GrabButton = &Control("GrabButton", kGrab);
    gm->ReverseButton = &Control("ReverseButton", kReverse);
    GameObject& jybg = w.CreateObject("JYBG");
    jybg.transform().SetPosition(kStick);
    gm->JYBG = &jybg.transform();
    gm->JoystickButton = &Control("JoystickButton", kStick, &jybg);
    gm->PauseButton = &Control("PauseButton", kPauseButton);
    gm->SRButton = &Control("SRButton", kSkipResults);
    gm->SkipDemoButton = &Control("SkipDemoButton", kSkipDemo);
    gm->SkipCreditsButton = &Control("SkipCreditsButton", kSkipCredits);

    GameObject& hud = w.CreateObject("GamePlayMenu");
    auto ctrl = std::make_shared<AnimatorController>("GamePlayMenu");
    ctrl->AddState("GPFadeIn", AnimationClip::Make("GPFadeIn", 1.0f));
    gpac = &hud.AddComponent<Animator>();
    gpac->SetController(ctrl);
    gm->GPAC = gpac;
    hud.AddComponent<GPACS>();
    GameObject& live = w.CreateObject("LiveH", &hud.transform());
    gm->LiveH = &live.transform();

    GameObject& timer = w.CreateObject("ActionUITimer", &hud.transform());
    actionTimer = &timer.AddComponent<Animation>();
    actionTimer->playAutomatically = false;
    actionTimer->AddClip(AnimationClip::Make("ActionUITimer", 3.0f));
    gm->ActionUITimerAnim = actionTimer;
    GameObject& gtimer = w.CreateObject("GrabUITimer", &hud.transform());
    grabTimer = &gtimer.AddComponent<Animation>();
    grabTimer->playAutomatically = false;
    grabTimer->AddClip(AnimationClip::Make("GrabUITimer", 3.0f));
    gm->GrabUITimerAnim = grabTimer;

    GameObject& listener = w.CreateObject("AudioListiner");
    gm->SelectFx = Source(listener, "SelectFx");
    gm->CRHoHa = Source(listener, "CRHoHa");
    GameObject& gpHolder = w.CreateObject("GPMusicHolder", &listener.transform());
    gm->GPMusicHolder = &gpHolder;
    gm->GPMusic = Source(gpHolder, "GPMusic", 0.8f);
    GameObject& loopHolder = w.CreateObject("MusicLoopHolder", &listener.transform());
    gm->MusicLoopHolder = &loopHolder;
    gm->MusicLoop = Source(loopHolder, "MusicLoop", 0.7f);
    GameObject& acGroup = w.CreateObject("MusicACGroup", &listener.transform());
    gm->MusicACGroup = &acGroup;
    gm->MusicAC = Source(acGroup, "MusicAC", 0.9f);

    GameObject& hits = w.CreateObject("HitClips");
    hitfx = &hits.AddComponent<FXManager>();
    hitfx->CR1 = Source(hits, "CR1");
    hitfx->CR3 = Source(hits, "CR3");

    GameObject& ring = w.CreateObject("BattleGround");
    ring.SetActive(false);

    GameObject& robot = w.CreateObject("iRobot");
    player = &robot.AddComponent<iRobotController>();
    player->SetEnabled(false);
    player->Player = true;
    fighter = &robot.AddComponent<FighterSpy>();
    gm->iRobot = &robot;
    gm->FinalPlayer = player;
  }
};

}  // namespace krl::extrastest

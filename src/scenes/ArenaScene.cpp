#include "scenes/ArenaScene.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/LoadingManager.h"
#include "core/OrthoCam.h"
#include "core/UserPref.h"
#include "fighter/CameraTarget.h"
#include "fighter/FXManager.h"
#include "fighter/FighterClips.h"
#include "fighter/FistHit.h"
#include "fighter/GPUITriggers.h"
#include "fighter/iRobotController.h"
#include "match/GPACS.h"
#include "match/GameManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/PostEffects.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/ArenaAi.h"
#include "scenes/ArenaExtras.h"
#include "scenes/ArenaGrabs.h"

namespace krl::scenes {

namespace {

using namespace arena;

// --- Scene helpers ----------------------------------------------------------------------------

// Stands in for the entrance show and the overlay's fight transition, which come later: once the
// arena has settled it sets up the two fighters, opens round 1 and gives the HUD its round-start
// cue. The waits leave time for the fighters' and hit boxes' set-up chains (0.8 s) and the fight
// camera's (1 s) before fighting starts.
class ArenaBoutOpener : public Component {
 public:
  Ref<GameManager> director;
  float setUpAfter = 1.0f;
  float cueAfter = 1.5f;

  void Start() override { StartRoutine(Open(), "Open"); }

  Routine Open() {
    co_await Seconds(setUpAfter);
    GameManager* gm = director.get();
    if (!gm || !gm->KeysAccepted()) co_return;
    gm->GameSetUp();
    gm->RoundCounter = 1;
    co_await Seconds(cueAfter);
    // The round start puts the camera to its front view; by now it has started and taken its
    // damping from the scene.
    if (gm->CT) gm->CT->Reset();
    if (gm->GPAC) gm->GPAC->Play("GPFadeIn");
  }
};

// Writes the four bars and the points into a HUD text when the points change or a bar has moved
// by a visible step, so that a headless transcript shows the fight as a player sees the bars.
class ArenaBarReadout : public Component {
 public:
  Ref<GameManager> director;
  Ref<TextMesh> text;
  float step = 0.05f;

  void LateUpdate() override {
    GameManager* gm = director.get();
    if (!gm || !text || !gm->PlayerHealth || !gm->CPUHealth || !gm->PlayerSTA || !gm->CPUSTA)
      return;
    const std::array<float, 4> bars{gm->PlayerHealth->localScale.x, gm->PlayerSTA->localScale.x,
                                    gm->CPUHealth->localScale.x, gm->CPUSTA->localScale.x};
    bool changed = !written_ || gm->iROPoints != points_[0] || gm->iRTPoints != points_[1];
    for (size_t i = 0; i < bars.size(); ++i)
      if (std::fabs(bars[i] - bars_[i]) >= step) changed = true;
    if (!changed) return;
    written_ = true;
    bars_ = bars;
    points_ = {gm->iROPoints, gm->iRTPoints};
    std::array<char, 160> buf{};
    std::snprintf(buf.data(), buf.size(),
                  "player health %.2f stamina %.2f points %d | cpu health %.2f stamina %.2f "
                  "points %d",
                  static_cast<double>(bars[0]), static_cast<double>(bars[1]), points_[0],
                  static_cast<double>(bars[2]), static_cast<double>(bars[3]), points_[1]);
    text->SetText(buf.data());
  }

 private:
  bool written_ = false;
  std::array<float, 4> bars_{};
  std::array<int, 2> points_{};
};

// --- Clips ------------------------------------------------------------------------------------

using ClipPtr = std::shared_ptr<AnimationClip>;

ClipPtr MakeClip(std::string name, float length, WrapMode wrap = WrapMode::Once) {
  return AnimationClip::Make(std::move(name), length, wrap);
}

bool IsLoopClip(std::string_view n) {
  constexpr std::array<std::string_view, 9> kLoops{"Idle",       "Walk",         "WalkSide",
                                                   "GrabLoop",   "ERIdleLoop",   "ERIdleLoop1",
                                                   "ERGrabLoop", "KDStage2Loop", "Defence"};
  for (auto l : kLoops)
    if (l == n) return true;
  return false;
}

bool IsRightPunch(std::string_view n) { return n.rfind("RightPunch", 0) == 0; }

// The punch swings: the fist goes out to its reach and back; the events open the attack, step the
// attacker in and let a press during the swing chain the next stage.
void ShapePunch(AnimationClip& c) {
  const float L = c.length;
  const std::string fist = IsRightPunch(c.name) ? "RightFist" : "LeftFist";
  c.AddCurve(
      fist, CurveProperty::LocalPositionZ,
      {{0.0f, kFistRestZ}, {fighter::kPunchReach * L, kFistReachZ}, {0.75f * L, kFistRestZ}});
  c.AddEvent(fighter::kAttackModeTrueAt * L, "AttackModeTrue");
  c.AddEvent(0.1f * L, "MoveForwardTrue");
  c.AddEvent(0.35f * L, "MoveForwardFalse");
  c.AddEvent(fighter::kPunchTrackerAt * L, "PunchTracker");
}

// A struck robot steps back about as far as a punch stepped the attacker in.
void ShapeReaction(AnimationClip& c) {
  c.AddEvent(0.05f * c.length, "MoveBackwardTrue");
  c.AddEvent(0.4f * c.length, "MoveBackwardFalse");
}

bool IsReaction(std::string_view n) {
  constexpr std::array<std::string_view, 10> kReactions{
      "RightPunchHitMove", "RightPunchHitMoveDown", "RightPunchHit",
      "RightPunchHitDown", "LeftPunchHit",          "LeftPunchHitDown",
      "RightPunchIII",     "RightPunchIII 1",       "RightPunchIIIDown",
      "DefenceHit"};
  for (auto r : kReactions)
    if (r == n) return true;
  return false;
}

bool IsPunch(std::string_view n) {
  for (auto p : kernel::kPunchClips)
    if (p == n) return true;
  return false;
}

float ClipLength(std::string_view n) {
  if (n == "Idle") return 2.0f;
  if (n == "Walk" || n == "WalkSide") return 1.0f;
  if (n == "Intro" || n == "Intro1") return 2.0f;
  if (n == "RightPunchII" || n == "RightPunchII 1") return 0.8f;
  if (IsPunch(n)) return 0.6f;
  if (IsReaction(n)) return 0.5f;
  return 1.0f;
}

}  // namespace

const std::vector<std::shared_ptr<AnimationClip>>& RobotClipSet() {
  static const std::vector<ClipPtr> kSet = [] {
    std::vector<ClipPtr> set;
    auto add = [&set](std::string_view name) {
      for (const auto& c : set)
        if (c->name == name) return;
      ClipPtr c = MakeClip(std::string(name), ClipLength(name),
                           IsLoopClip(name) ? WrapMode::Loop : WrapMode::Once);
      if (IsPunch(name)) ShapePunch(*c);
      if (IsReaction(name)) ShapeReaction(*c);
      AddDefenceAndAiEvents(*c);
      if (name == "Grab") {
        // The grab probe reaches out in front of the robot while it is switched on.
        c->AddCurve("GrabCol", CurveProperty::LocalPositionZ,
                    {{0.0f, 0.3f}, {0.3f, 1.2f}, {0.6f, 0.3f}});
      }
      set.push_back(std::move(c));
    };
    for (auto n : fighter::kRobotClips) add(n);
    // The director's end-of-round and knock-out poses.
    for (auto n : {"ERIdleLoop", "ERIdleLoop1", "ERGrabLoop", "KDsPart1", "KDStage2Loop"}) add(n);
    AddGrabClips(set);
    return set;
  }();
  return kSet;
}

namespace {

// --- Object helpers ---------------------------------------------------------------------------

GameObject& Obj(World& w, std::string name, GameObject* parent = nullptr, Vec3 pos = {}) {
  GameObject& go = w.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
  go.transform().localPosition = pos;
  return go;
}

Animation& ClipPlayerWith(GameObject& go, std::initializer_list<ClipPtr> clips,
                          bool playAuto = false) {
  Animation& a = go.AddComponent<Animation>();
  a.playAutomatically = playAuto;
  for (const auto& c : clips) a.AddClip(c);
  return a;
}

TextMesh& Text(World& w, std::string name, GameObject* parent, std::string initial = {}) {
  return Obj(w, std::move(name), parent).AddComponent<TextMesh>(std::move(initial));
}

AudioSource& Sound(GameObject& go, std::string clip, float length, float volume = 1.0f) {
  AudioSource& s = go.AddComponent<AudioSource>(AudioClip::Create(std::move(clip), length));
  s.SetVolume(volume);
  return s;
}

AudioSource& SoundObj(World& w, std::string name, GameObject* parent, float length,
                      float volume = 1.0f) {
  GameObject& go = Obj(w, name, parent);
  return Sound(go, name, length, volume);
}

Animator& StateMachine(GameObject& go, std::string name,
                       std::initializer_list<std::pair<std::string, ClipPtr>> states) {
  auto ctrl = std::make_shared<AnimatorController>(std::move(name));
  for (const auto& [state, clip] : states) ctrl->AddState(state, clip);
  Animator& a = go.AddComponent<Animator>();
  a.SetController(ctrl);
  return a;
}

BoxCollider& Box(GameObject& go, Vec3 size, Vec3 center = {}, bool trigger = false) {
  BoxCollider& b = go.AddComponent<BoxCollider>();
  b.size = size;
  b.center = center;
  b.isTrigger = trigger;
  return b;
}

struct RobotKeyField {
  const char* key;
  Ref<GameObject> GameManager::*object;
};
constexpr std::array<RobotKeyField, 11> kRobotFields{{
    {"Purple", &GameManager::Purple},
    {"White", &GameManager::White},
    {"iRobot", &GameManager::iRobot},
    {"Blue", &GameManager::Blue},
    {"Buster", &GameManager::Buster},
    {"Sonic", &GameManager::Sonic},
    {"Soman", &GameManager::Soman},
    {"Shawo", &GameManager::Shawo},
    {"Piret", &GameManager::Piret},
    {"Rebel", &GameManager::Rebel},
    {"Rhyno", &GameManager::Rhyno},
}};

// One fighting robot, inactive until the set-up picks it.
GameObject& BuildRobot(World& w, const char* key, GameObject& parent, Animation& camShake,
                       const std::vector<Ref<Transform>>& aiPos) {
  GameObject& robot = Obj(w, key, &parent);
  Animation& anim = robot.AddComponent<Animation>();
  for (const auto& c : RobotClipSet()) anim.AddClip(c);
  anim.SetDefaultClip(RobotClipSet().front());  // "Idle"
  iRobotController& irc = robot.AddComponent<iRobotController>();
  BoxCollider& body =
      Box(robot, {kBodySize, kBodyHeight, kBodySize}, {0.0f, kBodyHeight / 2.0f, 0.0f});
  robot.AddComponent<Rigidbody>();  // pushed out of the walls and of the other robot's body

  GameObject& trunk = Obj(w, "Body", &robot);
  GameObject& torso = Obj(w, "Torso", &trunk, {0.0f, 1.2f, 0.0f});
  GameObject& head = Obj(w, "Head", &torso, {0.0f, 0.9f, 0.0f});

  GameObject& hitBoxObj = Obj(w, "HitBox", &robot);
  BoxCollider& hitBox = Box(hitBoxObj, {kHitBoxSize, kBodyHeight, kHitBoxSize},
                            {0.0f, kBodyHeight / 2.0f, 0.0f}, true);
  FistHit& fist = hitBoxObj.AddComponent<FistHit>();
  fist.ThisAC = &anim;
  fist.ThisIR = &irc;

  auto fistObj = [&](const char* name, float x) -> SphereCollider& {
    GameObject& f = Obj(w, name, &robot, {x, kFistY, kFistRestZ});
    f.tag = "FistCol";
    SphereCollider& s = f.AddComponent<SphereCollider>();
    s.radius = kFistRadius;
    s.isTrigger = true;
    return s;
  };
  SphereCollider& right = fistObj("RightFist", kFistX);
  SphereCollider& left = fistObj("LeftFist", -kFistX);

  GameObject& grab = Obj(w, "GrabCol", &robot, {0.0f, 1.4f, 0.3f});
  grab.tag = "GrabCol";
  BoxCollider& probe = Box(grab, {0.6f, 0.6f, 0.6f}, {}, true);
  grab.SetActive(false);

  GameObject& rangeObj = Obj(w, "Range", &robot);
  SphereCollider& range = rangeObj.AddComponent<SphereCollider>();
  range.radius = 1.6f;
  range.center = {0.0f, 1.2f, 0.0f};
  range.isTrigger = true;

  // A robot's own fists and probe never meet its own body, hit box or range.
  for (Collider* own : {static_cast<Collider*>(&right), static_cast<Collider*>(&left),
                        static_cast<Collider*>(&probe)}) {
    Physics::IgnoreCollision(*own, body);
    Physics::IgnoreCollision(*own, hitBox);
    Physics::IgnoreCollision(*own, range);
  }

  irc.RandomRightPunch = {"RightPunch"};
  irc.RandomLeftPunch = {"LeftPunch"};
  irc.RandomRightPunchI = {"RightPunchI"};
  irc.RandomLeftPunchI = {"LeftPunchI"};
  irc.RandomRightPunchII = {"RightPunchII", "RightPunchII 1"};
  irc.PunchSlam = {"RightPunchIII"};
  irc.DDT = {"RightPunchIII"};
  irc.PowerSlam = {"RightPunchIII"};
  irc.AiSlam = {"RightPunchIII"};
  irc.PlayerIntro = {"Intro"};
  irc.OponentIntro = {"Intro1"};
  irc.moveSpeed = kRobotSpeed;
  irc.moveLRSpeed = kRobotSpeed;
  irc.Torso = &torso.transform();
  irc.Head = &head.transform();
  irc.TransObject = &trunk.transform();
  irc.Root = &robot.transform();
  irc.GrabCol = &grab;
  irc.GrabPos = &Obj(w, "GrabPos", &robot, {0.0f, 0.0f, 1.1f}).transform();
  irc.CamShake = &camShake;
  irc.RangeCol = &range;
  irc.FistBoxSC = &fist;
  irc.CamTargetTS = &Obj(w, "CamTargetTS", &robot, {0.0f, 1.5f, 0.0f}).transform();
  irc.CamActionPos = &Obj(w, "CamActionPos", &robot, {2.0f, 2.0f, 2.0f}).transform();
  irc.CamKDPos = &Obj(w, "CamKDPos", &robot, {-2.0f, 1.5f, 2.0f}).transform();
  irc.SlamPos = &Obj(w, "SlamPos", &robot, {0.0f, 0.0f, 1.2f}).transform();
  irc.AiPos = aiPos;

  robot.SetActive(false);
  return robot;
}

}  // namespace

void BuildArena(World& w, const ArenaCity& city) {
  // --- The director first, so its hooks run before the fighters' -----------------------------
  GameObject& gmObj = Obj(w, "GameManager");
  GameManager& gm = gmObj.AddComponent<GameManager>();
  gm.HasCredits = city.HasCredits;

  // --- HUD ----------------------------------------------------------------------------------
  // The HUD stands far from the ring, so that its controls never touch the robots' bodies.
  GameObject& hud = Obj(w, "GamePlayMenu", nullptr, {0.0f, 50.0f, -20.0f});
  // The round-start cue: "GPFadeIn" ends with the event that starts fighting.
  ClipPtr gpFadeIn = MakeClip("GPFadeIn", 1.0f);
  gpFadeIn->AddEvent(1.0f, "PlayTime");
  gm.GPAC = &StateMachine(hud, "GamePlayMenu",
                          {{"GPFadeIn", gpFadeIn},
                           {"GPFadeOut", MakeClip("GPFadeOut", 1.0f)},
                           {"GPKDIn", MakeClip("GPKDIn", 0.5f)},
                           {"GPKDOut", MakeClip("GPKDOut", 0.5f)}});
  // The round-start cue must reach fighting after the pause menu too, while time is frozen.
  gm.GPAC->updateMode = AnimatorUpdateMode::RealTime;
  hud.AddComponent<GPACS>();

  GameObject& live = Obj(w, "LiveH", &hud, {0.0f, 2.0f, 0.0f});
  gm.LiveH = &live.transform();
  // The two bar holders are mirrored, so the same narrow-screen x places each at its edge.
  GameObject& pbh = Obj(w, "PBH", &live, {0.5f, 0.0f, 0.0f});
  GameObject& cph = Obj(w, "CPH", &live, {0.5f, 0.0f, 0.0f});
  cph.transform().localScale = {-1.0f, 1.0f, 1.0f};
  gm.PBH = &pbh.transform();
  gm.CPH = &cph.transform();
  auto bar = [&w](const char* name, GameObject& parent, float y) -> Transform& {
    Transform& t = Obj(w, name, &parent, {0.0f, y, 0.0f}).transform();
    t.localScale = {1.25f, 0.1f, 1.0f};  // full health is 1.25 long
    return t;
  };
  auto staminaBar = [&](const char* name, GameObject& parent) -> Transform& {
    Transform& t = bar(name, parent, -0.15f);
    ClipPlayerWith(t.gameObject(), {MakeClip("StaminaFlash", 0.5f, WrapMode::Loop),
                                    MakeClip("StaminaNormal", 0.2f)});
    return t;
  };
  gm.PlayerHealth = &bar("PlayerHealth", pbh, 0.0f);
  gm.PlayerSTA = &staminaBar("PlayerSTA", pbh);
  gm.CPUHealth = &bar("CPUHealth", cph, 0.0f);
  gm.CPUSTA = &staminaBar("CPUSTA", cph);
  gm.TimerText = &Text(w, "TimerText", &live, "1:45");
  gm.RoundText = &Text(w, "RoundText", &live, "1st");
  gm.PlayerName = &Text(w, "PlayerName", &pbh);
  gm.OponentName = &Text(w, "OponentName", &cph);
  gm.INPlayerName = &Text(w, "INPlayerName", &hud);
  gm.INOponentName = &Text(w, "INOponentName", &hud);
  gm.KDTimerText = &Text(w, "KDTimerText", &live);
  gm.EORIcon = &Text(w, "EORIcon", &live);
  gm.UserName1 = &Text(w, "UserName1", &live);
  gm.LvLNum1 = &Text(w, "LvLNum1", &live);
  gm.UserWealth1 = &Text(w, "UserWealth1", &live);
  ArenaBarReadout& readout = live.AddComponent<ArenaBarReadout>();
  readout.director = &gm;
  readout.text = &Text(w, "BarReadout", &live);

  // The on-screen controls are triggers: rays find them, and no body is ever pushed by them.
  auto button = [&w](const char* name, GameObject& parent, Vec3 pos, Vec3 size) -> BoxCollider& {
    return Box(Obj(w, name, &parent, pos), size, {}, true);
  };
  GameObject& buttons = Obj(w, "Buttons", &hud, {1.0f, -2.0f, 0.0f});
  gm.Buttons = &buttons.transform();
  gm.PunchButton = &button("PunchButton", buttons, {}, {0.3f, 0.3f, 0.1f});
  gm.GrabButton = &button("GrabButton", buttons, {0.4f, 0.0f, 0.0f}, {0.3f, 0.3f, 0.1f});
  gm.ReverseButton = &button("ReverseButton", buttons, {0.8f, 0.0f, 0.0f}, {0.3f, 0.3f, 0.1f});
  gm.PauseButton = &button("PauseButton", hud, {0.0f, 2.5f, 0.0f}, {0.2f, 0.2f, 0.1f});
  gm.SRButton = &button("SRButton", hud, {0.0f, -2.5f, 0.0f}, {0.4f, 0.2f, 0.1f});
  gm.SkipDemoButton = &button("SkipDemoButton", hud, {1.5f, -2.5f, 0.0f}, {0.4f, 0.2f, 0.1f});
  gm.SkipCreditsButton =
      &button("SkipCreditsButton", hud, {-1.5f, -2.5f, 0.0f}, {0.4f, 0.2f, 0.1f});
  GameObject& jyHolder = Obj(w, "JYHolder", &hud, {-1.0f, -2.0f, 0.0f});
  gm.JYHolder = &jyHolder.transform();
  GameObject& jybg = Obj(w, "JYBG", &jyHolder);
  gm.JYBG = &jybg.transform();
  gm.JoystickButton = &button("JoystickButton", jybg, {}, {0.4f, 0.4f, 0.1f});

  GameObject& hudCam = Obj(w, "HUDCam", nullptr, {0.0f, 50.0f, -30.0f});
  Camera& hudCamera = hudCam.AddComponent<Camera>();
  hudCamera.orthographic = true;
  hudCamera.depth = 1.0f;
  // Fits the HUD camera to the screen and knows whether the screen is wide.
  hudCam.AddComponent<OrthoCam>().Cam = &hudCamera;
  gm.Cam = &hudCamera;
  // The loading screen's camera takes this one's place while the arena is left.
  Obj(w, LoadingManager::kSceneCameraHolder).AddComponent<Camera>().depth = -1.0f;

  // The HUD's hold timers, the reversal bar with its safe zone and handle, the grapple icons.
  GameObject& actionUI = Obj(w, "ActionUI", &hud);
  ClipPlayerWith(actionUI, {MakeClip("ActionUIOut", 0.3f), MakeClip("ActionUIReset", 0.1f)});
  gm.ActionUI = &actionUI;
  gm.ActionUITimerAnim =
      &ClipPlayerWith(Obj(w, "ActionUITimer", &actionUI), {MakeClip("ActionUITimer", 3.0f)});
  for (const char* icon : {"UiPunch", "UiDDT", "UiSlam"}) Obj(w, icon, &actionUI);
  actionUI.SetActive(false);  // switched on by the fight set-up
  GameObject& grabUI = Obj(w, "GrabUI", &hud);
  ClipPlayerWith(grabUI, {MakeClip("GrabUIOut", 0.3f), MakeClip("GrabUIReset", 0.1f)});
  gm.GrabUITimerAnim =
      &ClipPlayerWith(Obj(w, "GrabUITimer", &grabUI), {MakeClip("GrabUITimer", 3.0f)});
  GameObject& safe = Obj(w, "GrabBarSafe", &grabUI);
  Box(safe, {0.3f, 0.2f, 0.2f}, {}, true);
  safe.AddComponent<GPUITriggers>();
  GameObject& handle = Obj(w, "GrabBarHandle", &grabUI);
  Box(handle, {0.05f, 0.2f, 0.2f}, {}, true);
  ClipPlayerWith(handle, {MakeClip("GrabBarHandle", 1.0f, WrapMode::PingPong)});
  ClipPlayerWith(Obj(w, "WhiteFlash", &hud),
                 {MakeClip("WhiteFlash", 0.3f), MakeClip("WhiteFlashOut", 0.3f)});

  // --- Overlays and panels (their rules come with the presentation) ---------------------------
  ClipPlayerWith(Obj(w, "IntroTransition"), {MakeClip("IntroTransition", 2.0f)});
  ClipPlayerWith(Obj(w, "Transition"),
                 {MakeClip("LogoTransition", 1.0f), MakeClip("FightTransition", 2.0f)});
  ClipPlayerWith(Obj(w, "VSTransition"), {MakeClip("VSTransition", 4.0f)});
  StateMachine(Obj(w, "EndofRoundPannel"), "EndofRoundPannel",
               {{"EndofRoundPannel", MakeClip("EndofRoundPannel", 2.0f)}});
  StateMachine(Obj(w, "ReplayPannel"), "ReplayPannel",
               {{"ReplayPannel", MakeClip("ReplayPannel", 2.0f)}});
  StateMachine(Obj(w, "ResultPannelNew"), "ResultPannelNew",
               {{"ResultPannel", MakeClip("ResultPannel", 2.0f)},
                {"ResultPannelOut", MakeClip("ResultPannelOut", 0.5f)}});
  StateMachine(Obj(w, "ReplayIcon"), "ReplayIcon",
               {{"ReplayIcon", MakeClip("ReplayIcon", 0.5f)},
                {"ReplayIconOut", MakeClip("ReplayIconOut", 0.5f)}});

  // --- Sound --------------------------------------------------------------------------------
  GameObject& listener = Obj(w, "AudioListiner");
  gm.SingleHorn = &SoundObj(w, "SingleHorn", &listener, 2.0f);
  gm.CRPower = &SoundObj(w, "CRPower", &listener, 3.0f);
  gm.CRHoHa = &SoundObj(w, "CRHoHa", &listener, 3.0f);
  gm.CRLook = &SoundObj(w, "CRLook", &listener, 3.0f);
  gm.SelectFx = &SoundObj(w, "SelectFx", &listener, 0.3f);
  GameObject& gpHolder = Obj(w, "GPMusicHolder", &listener);
  gm.GPMusicHolder = &gpHolder;
  gm.GPMusic = &Sound(gpHolder, "GPMusic", 120.0f, 0.8f);
  gm.GPMusic->playOnAwake = true;
  gm.GPMusic->loop = true;
  gpHolder.SetActive(false);
  GameObject& loopHolder = Obj(w, "MusicLoopHolder", &listener);
  gm.MusicLoopHolder = &loopHolder;
  gm.MusicLoop = &Sound(loopHolder, "MusicLoop", 60.0f, 0.7f);
  GameObject& acGroup = Obj(w, "MusicACGroup", &listener);
  gm.MusicACGroup = &acGroup;
  gm.MusicAC = &Sound(acGroup, "MusicAC", 20.0f, 0.9f);
  acGroup.SetActive(false);
  if (city.HasCredits) gm.CreditsMusic = &SoundObj(w, "CreditsMusic", &listener, 90.0f);

  auto fxPlayer = [&w](const char* name) -> FXManager& {
    GameObject& go = Obj(w, name);
    Sound(go, std::string(name) + "Clip", 0.5f);
    FXManager& fx = go.AddComponent<FXManager>();
    for (int i = 1; i <= 3; ++i)
      fx.audioClip.push_back(AudioClip::Create(std::string(name) + std::to_string(i), 0.4f));
    fx.CR1 = &SoundObj(w, "CR1", &go, 2.0f);
    fx.CR2 = &SoundObj(w, "CR2", &go, 2.0f);
    fx.CR3 = &SoundObj(w, "CR3", &go, 2.0f);
    fx.CR4 = &SoundObj(w, "CR4", &go, 2.0f);
    fx.Boo = &SoundObj(w, "Boo", &go, 2.0f);
    return fx;
  };
  fxPlayer("HitClips");
  fxPlayer("GroundHitClips");

  // --- The fight camera, disabled until the set-up has tagged the robots ----------------------
  // The rig turns the camera to look down -z, so that the robots' input axes read as the screen's
  // (a side input of 1 moves a robot toward smaller x, which is to the screen's right).
  GameObject& rig = Obj(w, "CameraRig");
  rig.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  GameObject& camObj = Obj(w, "Camera Switcher", &rig);
  camObj.tag = "MainCamera";
  Camera& fightCam = camObj.AddComponent<Camera>();
  fightCam.fieldOfView = 40.0f;
  fightCam.nearClipPlane = 0.3f;
  camObj.AddComponent<DepthOfField>();
  CameraTarget& ct = camObj.AddComponent<CameraTarget>();
  ct.SetEnabled(false);
  ct.cam = &fightCam;
  ct.offset = {0.0f, 2.0f, 8.0f};  // behind the ring's near side, looking in
  ct.NewVec = {0.5f, 0.5f, 0.5f};
  ct.Zero = {};
  camObj.transform().SetPosition({0.0f, 3.5f, 8.0f});
  GameObject& holder = Obj(w, "ActionCamHolder", &camObj);
  ct.ActionCamHolder = &holder.transform();
  ct.ActionCam = &ClipPlayerWith(
      Obj(w, "ActionCam", &holder),
      {MakeClip("PlayerGrabIn", 1.0f), MakeClip("PlayerGrabOut", 0.5f),
       MakeClip("CamPlayerSlamRT", 2.0f), MakeClip("CamKD2", 3.0f), MakeClip("CamSetZero", 0.1f),
       MakeClip("CamSlam1", 2.0f), MakeClip("CamSlam2", 2.0f)});
  ct.ActionClips = {"CamSlam1", "CamSlam2"};
  GameObject& flash = Obj(w, "PeopleFlash", &camObj);
  ct.PeopleFlash = &ClipPlayerWith(flash, {MakeClip("PeopleFlash", 0.5f)});
  GameObject& flashSprite = Obj(w, "PeopleFlashSprite", &flash);
  flashSprite.SetActive(false);
  ct.PeopleFlashSPR = &flashSprite;
  ct.CamInside = &ClipPlayerWith(Obj(w, "CamInside", &camObj), {MakeClip("StartNextRound1", 2.0f),
                                                                MakeClip("StartNextRound2", 2.0f)});
  ct.StartNextRound = {"StartNextRound1", "StartNextRound2"};
  ct.DOF = &Obj(w, "DOF").transform();
  Animation& camShake = ClipPlayerWith(Obj(w, "CamShake", &camObj), {MakeClip("CamShake", 0.3f)});
  gm.CT = &ct;
  gm.GPCam = &fightCam;

  // --- The ring -----------------------------------------------------------------------------
  GameObject& demoSet = Obj(w, "BattleGroundDemo");
  gm.BattleGroundDemo = &demoSet;
  GameObject& ring = Obj(w, "BattleGround");
  gm.BattleGround = &ring;
  // No floor collider: the robots stand at height 0 and nothing falls, so a floor would only
  // push the bodies about.
  const float wallLen = 2 * kRingHalf + 1.0f;
  struct Wall {
    const char* name;
    Vec3 pos, size;
  };
  for (const Wall& wall : {Wall{"WallNorth", {0, 1.5f, kRingHalf}, {wallLen, 3, 0.5f}},
                           Wall{"WallSouth", {0, 1.5f, -kRingHalf}, {wallLen, 3, 0.5f}},
                           Wall{"WallEast", {kRingHalf, 1.5f, 0}, {0.5f, 3, wallLen}},
                           Wall{"WallWest", {-kRingHalf, 1.5f, 0}, {0.5f, 3, wallLen}}}) {
    GameObject& go = Obj(w, wall.name, &ring, wall.pos);
    go.tag = "Walls";
    Box(go, wall.size);
  }
  ring.SetActive(false);

  // --- Markers and look-up points -------------------------------------------------------------
  // The player starts on the screen's left (+x) facing the opponent on its right (-x).
  GameObject& playerPos = Obj(w, "PlayerPos", nullptr, {kStartSpread / 2, 0.0f, 0.0f});
  playerPos.transform().SetLocalEulerAngles({0.0f, 270.0f, 0.0f});
  GameObject& oponentPos = Obj(w, "OponentPos", nullptr, {-kStartSpread / 2, 0.0f, 0.0f});
  oponentPos.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  gm.PlayerPos = &playerPos.transform();
  gm.OponentPos = &oponentPos.transform();
  Obj(w, "TargetAiPos");
  Obj(w, "PlayerLSP");
  Obj(w, "OponentLSP");
  Obj(w, "CTLSP");
  GameObject& aiPoints = Obj(w, "AiPos");
  const std::vector<Ref<Transform>> aiPos = BuildAiPoints(w, aiPoints);

  // --- The eleven robots --------------------------------------------------------------------
  GameObject& robots = Obj(w, "Robots");
  for (const auto& f : kRobotFields)
    gm.*(f.object) = &BuildRobot(w, f.key, robots, camShake, aiPos);

  // --- The opening of round 1 until the show and the overlay are in ---------------------------
  ArenaBoutOpener& opener = Obj(w, "BoutOpener").AddComponent<ArenaBoutOpener>();
  opener.director = &gm;

  // --- Holds, slams and falls, then music, crowd, touch controls and relays ---------------
  BuildArenaGrabs(w);
  BuildArenaExtras(w);
}

void SetMatchRecord(const std::string& player, const std::string& opponent,
                    const std::string& difficulty) {
  UserPref* record = UserPref::control.get();
  if (!record) return;
  if (!player.empty()) record->IRPlayer = player;
  if (!opponent.empty()) record->IRCPU = opponent;
  if (!difficulty.empty()) {
    record->OverallDifficalty = difficulty;
    record->UCFDifficaulty = difficulty;
  }
}

void BuildTorontoStage(World& w) { BuildArena(w, {"TorontoStage", false}); }
void BuildCalgaryStage(World& w) { BuildArena(w, {"CalgaryStage", false}); }
void BuildMontrealStage(World& w) { BuildArena(w, {"MontrealStage", false}); }
// The last city of the career holds the finals, so its arena ends a won career with the credits.
void BuildVancouverStage(World& w) { BuildArena(w, {"VancouverStage", true}); }

}  // namespace krl::scenes

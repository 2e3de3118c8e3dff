#pragma once
// A small arena for the match's round flow, built in code: the director (running, so its scene
// start, physics step and waits act) with the player's and the computer's fighters (switched off:
// only their fields and resets are used), the bars, the clock and results texts, the HUD and the
// panels' animators, the fight camera, the studio robots of the two keys (and of "Purple", shown
// at first) with a spy for the reactions they are asked for by name, the music director, the
// loading screen, the player record (switched off, so it only holds fields) and game services
// that are signed in and record the achievements reported.
//
// The pause panel sits on a plane 10 units in front of its own camera, whose view is 10 units high
// there on the default 1920 x 1080 screen: one unit of the plane is 108 pixels and its origin is
// the screen's centre.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "core/LoadingManager.h"
#include "core/UserPref.h"
#include "fighter/CameraTarget.h"
#include "fighter/iRobotController.h"
#include "match/GPACS.h"
#include "match/GameManager.h"
#include "match/PuaseMenu.h"
#include "match/StudioManager.h"
#include "match/iRobotIdle.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "platform/services/GameServices.h"

namespace krl {

// The director's private fields that these tests read and set.
struct GameManagerTestAccess {
  static bool DORC(const GameManager& g) { return g.DORC; }
  static bool PlayerWonTheRound(const GameManager& g) { return g.PlayerWonTheRound; }
  static bool iRobotOnePlayed(const GameManager& g) { return g.iRobotOnePlayed; }
  static bool iRobotTwoPlayed(const GameManager& g) { return g.iRobotTwoPlayed; }
  static bool EndResultDone(const GameManager& g) { return g.EndResultDone; }
  static void SetPlayerWonTheRound(GameManager& g, bool won) { g.PlayerWonTheRound = won; }
  static Ref<Animation> FPAnim(const GameManager& g) { return g.FPAnim; }
  static Ref<Animation> FOAnim(const GameManager& g) { return g.FOAnim; }
  static Ref<PuaseMenu> PM(const GameManager& g) { return g.PM; }
};

namespace flowtest {

inline constexpr KeyCode kSelect = KeyCode::Space;
inline constexpr float kPixelsPerUnit = 108.0f;

// Records the reactions a studio robot is asked for by name.
class StudioSpy : public Component {
 public:
  std::vector<std::string> calls;
  void PlayHigher() { calls.emplace_back("PlayHigher"); }
  void PlayLower() { calls.emplace_back("PlayLower"); }
  void PlayHigher1() { calls.emplace_back("PlayHigher1"); }
  void PlayLower1() { calls.emplace_back("PlayLower1"); }
  void Won() { calls.emplace_back("Won"); }
  void Lost() { calls.emplace_back("Lost"); }
  KRL_OPS(StudioSpy, Component, KRL_OP(StudioSpy, PlayHigher), KRL_OP(StudioSpy, PlayLower),
          KRL_OP(StudioSpy, PlayHigher1), KRL_OP(StudioSpy, PlayLower1), KRL_OP(StudioSpy, Won),
          KRL_OP(StudioSpy, Lost))
};

// Game services that are always signed in and keep the achievements reported, in order.
class RecordingServices : public GameServices, public SavedGames {
 public:
  std::vector<std::string> achievements;
  void Initialise(const GameServicesConfig&) override {}
  void Activate() override {}
  void SetDebugLog(bool) override {}
  void SetDefaultLeaderboard(const std::string&) override {}
  void Authenticate(SignInMode, ResultCallback done) override {
    if (done) done(true);
  }
  bool IsAuthenticated() const override { return true; }
  void ReportProgress(const std::string& id, double, ResultCallback) override {
    achievements.push_back(id);
  }
  void ReportScore(std::int64_t, const std::string&, ResultCallback) override {}
  void ShowAchievementsUI() override {}
  void ShowLeaderboardUI(const std::string&) override {}
  SavedGames& SavedGame() override { return *this; }
  void OpenWithAutomaticConflictResolution(const std::string&, DataSource, ConflictResolution,
                                           OpenCallback) override {}
  void ReadBinaryData(const SavedGameMetadata&, ReadCallback) override {}
  void CommitUpdate(const SavedGameMetadata&, const SavedGameUpdate&, const Bytes&,
                    CommitCallback) override {}
};

struct FlowSetUp {
  std::string player = "iRobot";
  std::string opponent = "Buster";
  std::string difficulty = "Normal";
  bool career = false;
  float condition = 100.0f;
  bool hasCredits = false;
};

class FlowWorld : public ::testing::Test {
 protected:
  std::unique_ptr<World> w = std::make_unique<World>();
  GameManager* gm = nullptr;
  UserPref* record = nullptr;
  LoadingManager* loading = nullptr;
  RecordingServices* services = nullptr;
  iRobotController* player = nullptr;
  iRobotController* cpu = nullptr;
  Animation* playerAnim = nullptr;
  Animation* cpuAnim = nullptr;
  CameraTarget* ct = nullptr;
  StudioManager* sm = nullptr;
  PuaseMenu* pm = nullptr;
  Animator* gpac = nullptr;
  Animator* pausePanel = nullptr;
  Transform* playerLSP = nullptr;
  Transform* cpuLSP = nullptr;
  Transform* camLSP = nullptr;
  // Studio robots by key, and the object shown with each.
  StudioSpy* studio[3] = {};  // iRobot, Buster, Purple
  GameObject* studioObject[3] = {};
  GameObject* shownWith[3] = {};

  // The pause panel's controls on the plane z = 0 in front of its camera.
  static constexpr Vec3 kResumeRow{0.0f, 1.5f, 0.0f};
  static constexpr Vec3 kTryAgainRow{0.0f, 0.0f, 0.0f};
  static constexpr Vec3 kMainMenuRow{0.0f, -1.5f, 0.0f};
  static constexpr Vec3 kSelectButton{4.0f, -3.5f, 0.0f};
  static constexpr Vec3 kAccept{-2.0f, -3.5f, 0.0f};
  static constexpr Vec3 kCancel{2.0f, -3.5f, 0.0f};
  static constexpr Vec3 kSwipeArea{-6.0f, 0.0f, 0.0f};
  static constexpr Vec3 kEmpty{6.0f, 3.0f, 0.0f};

  void SetUp() override { ResetRunState(); }

  void TearDown() override { w.reset(); }

  void ResetRunState() {
    Random::Seed(5);
    Random::ClearScript();
    InputSystem::Get().Reset();
    Screen::Reset();
    Application::SetTargetFrameRate(30);
    MainThreadQueue::Get().Clear();
    Transcript::Get().Clear();
    Transcript::Get().SetKeep(true);
    auto s = std::make_unique<RecordingServices>();
    services = s.get();
    GameServices::Install(std::move(s));
  }

  // A fresh arena for the next case of a table.
  void Rebuild(const FlowSetUp& m = {}) {
    w.reset();
    ResetRunState();
    w = std::make_unique<World>();
    Build(m);
  }

  // Builds the arena and runs its first frame (the scene start).
  void Build(const FlowSetUp& m = {}) {
    w->Build([&] { BuildWorld(m); });
    UserPref::control = record;
    w->Frame();
    ASSERT_TRUE(InputManager::GM);
    InputManager::GM->select(kSelect);
    ASSERT_TRUE(gm->KeysAccepted());
  }

  // The state of a round just fought: fighters set up and the round counter at `round`.
  void InRound(int round) {
    gm->GameSetUp();
    gm->RoundCounter = round;
  }

  // Ends the round as the fight loop does on the clock.
  void RingTheBell() {
    gm->PlayTime = false;
    player->Playable = false;
    cpu->Playable = false;
    gm->GameDone();
  }

  static ScreenPoint Pixel(Vec3 world) {
    return {960.0f + world.x * kPixelsPerUnit, 540.0f + world.y * kPixelsPerUnit};
  }
  // A touch that begins at `at` in the next frame and ends in the frame after.
  void Tap(Vec3 at) {
    InputSystem::Get().TouchEvent(0, TouchPhase::Began, Pixel(at));
    w->Frame();
    InputSystem::Get().TouchEvent(0, TouchPhase::Ended, Pixel(at));
    w->Frame();
    w->Frame();
  }
  void PressSelect() {
    InputSystem::Get().TapKey(kSelect);
    w->RunFrames(3);
  }
  void AxisStep(float v) {
    InputSystem::Get().SetAxis("Vertical", v);
    w->Frame();
    InputSystem::Get().SetAxis("Vertical", 0.0f);
    w->Frame();
  }

  std::vector<std::string>& Calls(int robot) { return studio[robot]->calls; }
  static int Lines(const std::string& kind, const std::string& text) {
    return Transcript::Get().Count(kind, text);
  }
  TextMesh& Text(const char* name) { return *w->Find(name)->GetComponent<TextMesh>(); }
  std::string TextOf(const Ref<TextMesh>& t) { return t ? t->text() : std::string("<none>"); }

 private:
  GameObject& Obj(const std::string& name, GameObject* parent = nullptr, Vec3 at = {}) {
    GameObject& go = w->CreateObject(name, parent ? &parent->transform() : nullptr);
    go.transform().localPosition = at;
    return go;
  }
  Ref<TextMesh> TextObj(const std::string& name, const std::string& initial = "") {
    return &Obj(name).AddComponent<TextMesh>(initial);
  }
  AudioSource* Source(GameObject& parent, const std::string& name, float volume = 1.0f) {
    GameObject& go = Obj(name, &parent);
    AudioSource& s = go.AddComponent<AudioSource>(AudioClip::Create(name, 20.0f));
    s.SetVolume(volume);
    return &s;
  }
  // An animator of once-states; `realTime` for those that must run at time scale 0.
  Animator& Panel(const std::string& name, std::initializer_list<const char*> states,
                  bool realTime = false) {
    GameObject& go = Obj(name);
    auto ctrl = std::make_shared<AnimatorController>(name);
    for (const char* s : states) ctrl->AddState(s, AnimationClip::Make(s, 0.5f));
    Animator& a = go.AddComponent<Animator>();
    a.SetController(ctrl);
    if (realTime) a.updateMode = AnimatorUpdateMode::RealTime;
    return a;
  }
  Animation& Clips(GameObject& go, std::initializer_list<std::shared_ptr<AnimationClip>> clips) {
    Animation& a = go.AddComponent<Animation>();
    a.playAutomatically = false;
    for (const auto& c : clips) a.AddClip(c);
    return a;
  }
  Transform& Bar(const std::string& name, float x, bool stamina) {
    GameObject& go = Obj(name);
    go.transform().localScale = {x, 1.0f, 1.0f};
    if (stamina)
      Clips(go, {AnimationClip::Make("StaminaFlash", 0.5f, WrapMode::Loop),
                 AnimationClip::Make("StaminaNormal", 0.5f)});
    return go.transform();
  }
  BoxCollider& Control(const char* name, Vec3 at, Vec3 size = {1.0f, 0.8f, 0.1f}) {
    GameObject& go = Obj(name, nullptr, at);
    BoxCollider& b = go.AddComponent<BoxCollider>();
    b.size = size;
    return b;
  }

  iRobotController& Fighter(const std::string& key, bool isPlayer, Vec3 at) {
    GameObject& robot = Obj(key, nullptr, at);
    iRobotController& irc = robot.AddComponent<iRobotController>();
    irc.SetEnabled(false);
    irc.Player = isPlayer;
    Animation& a = Clips(
        robot, {AnimationClip::Make("Idle", 1.0f, WrapMode::Loop),
                AnimationClip::Make("ERIdleLoop", 1.0f, WrapMode::Loop),
                AnimationClip::Make("ERIdleLoop1", 1.0f, WrapMode::Loop),
                AnimationClip::Make("Intro", 2.0f), AnimationClip::Make("Intro1", 2.0f),
                AnimationClip::Make("PowerSlam1", 2.4f), AnimationClip::Make("AiSlam1", 2.4f)});
    irc.anim = &a;
    irc.PlayerIntro = {"Intro"};
    irc.OponentIntro = {"Intro1"};
    GameObject& trunk = Obj("Trunk", &robot);
    irc.TransObject = &trunk.transform();
    irc.Root = &robot.transform();
    return irc;
  }

  void BuildWorld(const FlowSetUp& m) {
    // The player record, holding fields only.
    GameObject& rec = Obj("UserPref");
    record = &rec.AddComponent<UserPref>();
    record->SetEnabled(false);
    record->IRPlayer = m.player;
    record->IRCPU = m.opponent;
    record->OverallDifficalty = m.difficulty;
    record->UCFDifficaulty = m.difficulty;
    record->AtMyCareer = m.career;
    record->UserCurrentPH = m.condition;

    // The loading screen refuses a change toward a scene the registry lacks; the match's exits
    // need both ends of the change to exist.
    for (const char* scene : {"MainMenu", "LoadEmpty"})
      if (!SceneRegistry::Find(scene)) SceneRegistry::Register(scene, [](World&) {});
    GameObject& loadObj = Obj("LoadingScreen");
    loading = &loadObj.AddComponent<LoadingManager>();
    Obj("InputManager").AddComponent<InputManager>();

    GameObject& director = Obj("GameManager");
    gm = &director.AddComponent<GameManager>();
    gm->HasCredits = m.hasCredits;
    gm->FPY = gm->FOY = 0.0f;

    gm->PlayerHealth = &Bar("PlayerHealth", 1.25f, false);
    gm->CPUHealth = &Bar("CPUHealth", 1.25f, false);
    gm->PlayerSTA = &Bar("PlayerSTA", 1.25f, true);
    gm->CPUSTA = &Bar("CPUSTA", 1.25f, true);

    gm->TimerText = TextObj("TimerText", "1:45");
    gm->RoundText = TextObj("RoundText", "1st");
    gm->EORIcon = TextObj("EORIcon");
    gm->Round = TextObj("Round");
    gm->LTotal = TextObj("LTotal");
    gm->LGrappler = TextObj("LGrappler");
    gm->LReverse = TextObj("LReverse");
    gm->LLanded = TextObj("LLanded");
    gm->RTotal = TextObj("RTotal");
    gm->RGrappler = TextObj("RGrappler");
    gm->RReverse = TextObj("RReverse");
    gm->RLanded = TextObj("RLanded");
    gm->PlayerName = TextObj("PlayerName");
    gm->OponentName = TextObj("OponentName");
    gm->PMPlayerName = TextObj("PMPlayerName");
    gm->PMCPUName = TextObj("PMCPUName");
    gm->PMRoundText = TextObj("PMRoundText");

    // The HUD: its fade-in gives the round-start cue half a second in, in real time.
    GameObject& hud = Obj("GamePlayMenu");
    auto hudCtrl = std::make_shared<AnimatorController>("GamePlayMenu");
    auto fadeIn = AnimationClip::Make("GPFadeIn", 1.0f);
    fadeIn->AddEvent(0.5f, "PlayTime");
    hudCtrl->AddState("GPFadeIn", fadeIn);
    for (const char* s : {"GPFadeOut", "GPKDIn", "GPKDOut"})
      hudCtrl->AddState(s, AnimationClip::Make(s, 0.5f));
    gpac = &hud.AddComponent<Animator>();
    gpac->SetController(hudCtrl);
    gpac->updateMode = AnimatorUpdateMode::RealTime;
    hud.AddComponent<GPACS>();
    GameObject& live = Obj("LiveH", &hud);
    gm->LiveH = &live.transform();

    gm->EORAC = &Panel("EndRoundIconHolder", {"EndRoundIcon"});
    Panel("ReplayPannel", {"ReplayPannel"}, true);
    Panel("ResultPannelNew", {"ResultPannel", "ResultPannelSkip", "ResultPannelSkipAC"}, true);
    Panel("EndofRoundPannel", {"EndofRoundPannel"}, true);
    Panel("ReplayIcon", {"ReplayIcon", "ReplayIconOut"}, true);

    // The pause panel: its opening clip makes it available once it is in, in real time.
    GameObject& panel = Obj("PauseMenu");
    auto pauseCtrl = std::make_shared<AnimatorController>("PauseMenu");
    auto in = AnimationClip::Make("PauseMenuIn", 0.5f);
    in->AddEvent(0.5f, "MakeAvailable");
    pauseCtrl->AddState("PauseMenuIn", in);
    for (const char* s : {"PMQIn", "PMQOut", "PauseMenuOut", "PauseMenuQOut"})
      pauseCtrl->AddState(s, AnimationClip::Make(s, 0.5f));
    pausePanel = &panel.AddComponent<Animator>();
    pausePanel->SetController(pauseCtrl);
    pausePanel->updateMode = AnimatorUpdateMode::RealTime;
    pm = &panel.AddComponent<PuaseMenu>();
    gm->PauseMenu = pausePanel;
    pm->ResumeIndex = &Obj("ResumeIndex", nullptr, kResumeRow).transform();
    pm->TryAgainIndex = &Obj("TryAgainIndex", nullptr, kTryAgainRow).transform();
    pm->MainMenuIndex = &Obj("MainMenuIndex", nullptr, kMainMenuRow).transform();
    pm->BlueBG = &Obj("BlueBG", nullptr, {0.0f, 9.0f, 0.0f}).transform();
    pm->BlueBGAccept = &Obj("BlueBGAccept");
    pm->BlueBGCancel = &Obj("BlueBGCancel");
    pm->SelectButtonShadow = &Obj("SelectButtonShadow");
    pm->QestioneText = TextObj("QestioneText");
    pm->B1Button = &Control("B1Button", kResumeRow);
    pm->B2Button = &Control("B2Button", kTryAgainRow);
    pm->B3Button = &Control("B3Button", kMainMenuRow);
    pm->SelectButton = &Control("SelectButton", kSelectButton);
    pm->AcceptButton = &Control("AcceptButton", kAccept);
    pm->CancelButton = &Control("CancelButton", kCancel);
    pm->SwipeBox = &Control("SwipeBox", kSwipeArea, {3.0f, 8.0f, 0.1f});
    GameObject& camObj = Obj("PauseCam", nullptr, {0.0f, 0.0f, -10.0f});
    Camera& pauseCam = camObj.AddComponent<Camera>();
    pauseCam.fieldOfView = 2.0f * std::atan(0.5f) * kRad2Deg;
    pm->Cam = &pauseCam;

    // Sounds and music.
    GameObject& listener = Obj("AudioListiner");
    pm->IndexFx1 = Source(listener, "IndexFx1");
    pm->SelectFx = Source(listener, "PMSelectFx");
    gm->SelectFx = Source(listener, "SelectFx");
    gm->SingleHorn = Source(listener, "SingleHorn");
    gm->DjSNR = Source(listener, "DjSNR");
    gm->DjClap = Source(listener, "DjClap");
    gm->DjCTO = Source(listener, "DjCTO");
    GameObject& gpHolder = Obj("GPMusicHolder", &listener);
    gm->GPMusicHolder = &gpHolder;
    gm->GPMusic = Source(gpHolder, "GPMusic", 0.8f);
    GameObject& loopHolder = Obj("MusicLoopHolder", &listener);
    loopHolder.SetActive(false);
    gm->MusicLoopHolder = &loopHolder;
    gm->MusicLoop = Source(loopHolder, "MusicLoop", 0.7f);
    GameObject& acGroup = Obj("MusicACGroup", &listener);
    gm->MusicACGroup = &acGroup;
    gm->MusicAC = Source(acGroup, "MusicAC", 0.9f);
    sm = &listener.AddComponent<StudioManager>();
    for (auto [holder, name] : {std::pair{&StudioManager::iRoboMHolder, "iRoboMHolder"},
                                {&StudioManager::BusterMHolder, "BusterMHolder"},
                                {&StudioManager::RhynoMHolder, "RhynoMHolder"}}) {
      GameObject& h = Obj(name, &listener);
      h.SetActive(false);
      sm->*holder = &h;
    }

    // The fight's cameras: the camera set, and the fight camera at its start place.
    GameObject& gpCam = Obj("GPCam");
    gm->GPCam = &gpCam.AddComponent<Camera>();
    GameObject& switcher = Obj("Camera Switcher", nullptr, {0.0f, 3.5f, 8.0f});
    ct = &switcher.AddComponent<CameraTarget>();

    // The touch stick, behind the pause panel's camera.
    GameObject& jybg = Obj("JYBG", nullptr, {-4.0f, -2.0f, -30.0f});
    gm->JYBG = &jybg.transform();
    GameObject& knob = Obj("JoystickButton", &jybg, {0.2f, 0.1f, 0.0f});
    gm->JoystickButton = &knob.AddComponent<BoxCollider>();

    // Markers and the slam memory anchors.
    GameObject& playerPos = Obj("PlayerPos", nullptr, {1.5f, 0.0f, 0.0f});
    playerPos.transform().SetLocalEulerAngles({0.0f, 270.0f, 0.0f});
    GameObject& oponentPos = Obj("OponentPos", nullptr, {-1.5f, 0.0f, 0.0f});
    oponentPos.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    gm->PlayerPos = &playerPos.transform();
    gm->OponentPos = &oponentPos.transform();
    playerLSP = &Obj("PlayerLSP", nullptr, {0.5f, 0.0f, 2.0f}).transform();
    cpuLSP = &Obj("OponentLSP", nullptr, {-2.0f, 0.0f, -1.0f}).transform();
    cpuLSP->SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    camLSP = &Obj("CTLSP", nullptr, {3.0f, 4.0f, 9.0f}).transform();

    // The two fighters, away from their places, and the player's HUD timers.
    player = &Fighter(m.player, true, {5.0f, 0.0f, 5.0f});
    cpu = &Fighter(m.opponent, false, {-5.0f, 0.0f, 5.0f});
    *gm->RobotObjectFor(m.player) = &player->gameObject();
    *gm->RobotObjectFor(m.opponent) = &cpu->gameObject();
    playerAnim = player->anim.get();
    cpuAnim = cpu->anim.get();
    for (iRobotController* r : {player, cpu}) {
      r->LastSlamPos = r == player ? playerLSP : cpuLSP;
      r->LastCamPos = camLSP;
    }
    GameObject& actionUI = Obj("ActionUI");
    player->ActionUI = &Clips(actionUI, {AnimationClip::Make("ActionUIReset", 0.1f)});
    GameObject& grabUI = Obj("GrabUI");
    player->GrabUI = &Clips(grabUI, {AnimationClip::Make("GrabUIReset", 0.1f)});

    // Studio robots, hidden but for "Purple".
    const char* keys[3] = {"iRobot", "Buster", "Purple"};
    for (int i = 0; i < 3; ++i) {
      GameObject& idle = Obj(std::string(keys[i]) + "Idle");
      iRobotIdle& comp = idle.AddComponent<iRobotIdle>();
      studio[i] = &idle.AddComponent<StudioSpy>();
      studioObject[i] = &idle;
      GameObject& bs = Obj(std::string(keys[i]) + "IdleBS");
      shownWith[i] = &bs;
      const bool shown = i == 2;
      idle.SetActive(shown);
      bs.SetActive(shown);
      SetStudio(keys[i], comp, bs);
    }
  }

  void SetStudio(const std::string& key, iRobotIdle& idle, GameObject& bs) {
    if (key == "iRobot") {
      gm->iRobotIdle = &idle;
      gm->iRobotIdleBS = &bs;
    } else if (key == "Buster") {
      gm->BusterIdle = &idle;
      gm->BusterIdleBS = &bs;
    } else if (key == "Purple") {
      gm->PurpleIdle = &idle;
      gm->PurpleIdleBS = &bs;
    }
  }
};

}  // namespace flowtest
}  // namespace krl

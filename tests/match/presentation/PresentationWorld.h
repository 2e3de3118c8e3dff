#pragma once
// A small arena for the match's presentation: the director (switched off, so only its fields act)
// with the entrance show, the match input and a spy for the operations the presentation asks of
// the round flow; the music director with its eleven themes; the overlays with their clips; the
// eleven entrance robots and studio robots; the loading screen and the bindings.
//
// The clips carry the events of one show as a scene would place them, on this timeline from the
// intro transition (`Begin`, t = 0):
//   0.1 ChangeView, PlayDemoCam   0.5 MusicChange   2.0 StartTheShow (first robot in, skip at 5.0)
//   2.2 OpenTheGate   7.5 the first robot's Transition   9.5 its VSTransition (it is gone by then)
//   8.8 first robot out   11.8 its studio robot idles (MusicChange at 12.8, second theme 15.8)
//   19.3 second robot in   24.8 its Transition   26.8 its VSTransition: the versus clip
//   27.3 NameChanger   28.8 ShowAd   30.8 the fight transition: GameSetUp
// A skip at s: "SkipDemo" raises SkipDemo at s + 0.8; the cut at s + 1.3 plays "SkipDemoOut",
// which raises AudioIn at s + 1.5 and ShowAd at s + 2.3, so the fighters are set up at s + 4.3.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/InputManager.h"
#include "core/LoadingManager.h"
#include "fighter/CameraTarget.h"
#include "match/EntranceShow.h"
#include "match/GameManager.h"
#include "match/MatchTouchInput.h"
#include "match/StudioManager.h"
#include "match/TransitionScreen.h"
#include "match/iRobotDemoController.h"
#include "match/iRobotIdle.h"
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
#include "scenes/MainMenuScene.h"
#include "scenes/Scenes.h"
#include "support/SceneScope.h"

namespace krl::presentationtest {

inline constexpr KeyCode kSelect = KeyCode::Space;

// The eleven robot keys, written out (not taken from the code's tables).
inline const std::vector<std::string> kKeys = {"Purple", "White", "iRobot", "Blue",
                                               "Buster", "Sonic", "Soman",  "Shawo",
                                               "Piret",  "Rebel", "Rhyno"};

// Records the round flow's operations that the presentation asks for by name.
class DirectorSpy : public Component {
 public:
  std::vector<std::string> calls;
  std::function<void(std::string_view)> onCall;
  int Count(std::string_view op) const {
    int n = 0;
    for (const auto& c : calls) n += c == op ? 1 : 0;
    return n;
  }
  void Record(std::string_view op) {
    calls.emplace_back(op);
    if (onCall) onCall(op);
  }
  void GameSetUp() { Record("GameSetUp"); }
  void RoundScores() { Record("RoundScores"); }
  void EndRoundP1() { Record("EndRoundP1"); }
  void EndRoundP2() { Record("EndRoundP2"); }
  void StartNewRound() { Record("StartNewRound"); }
  void ReplayMethod() { Record("ReplayMethod"); }
  void WinMethod() { Record("WinMethod"); }
  void StartAC() { Record("StartAC"); }
  void ShowFinlaResults() { Record("ShowFinlaResults"); }
  void FinalCSDeactivation() { Record("FinalCSDeactivation"); }
  KRL_OPS(DirectorSpy, Component, KRL_OP(DirectorSpy, GameSetUp), KRL_OP(DirectorSpy, RoundScores),
          KRL_OP(DirectorSpy, EndRoundP1), KRL_OP(DirectorSpy, EndRoundP2),
          KRL_OP(DirectorSpy, StartNewRound), KRL_OP(DirectorSpy, ReplayMethod),
          KRL_OP(DirectorSpy, WinMethod), KRL_OP(DirectorSpy, StartAC),
          KRL_OP(DirectorSpy, ShowFinlaResults), KRL_OP(DirectorSpy, FinalCSDeactivation))
};

class PresentationWorld : public ::testing::Test {
 protected:
  test::SceneScope scenes_;  // the main menu the match returns to
  World w;
  GameManager* gm = nullptr;
  EntranceShow* show = nullptr;
  DirectorSpy* spy = nullptr;
  StudioManager* sm = nullptr;
  CameraTarget* ct = nullptr;
  TransitionScreen* overlay = nullptr;  // on "Transition"
  TransitionScreen* intro = nullptr;    // on "IntroTransition"
  TransitionScreen* versus = nullptr;   // on "VSTransition"
  TransitionScreen* skipOverlay = nullptr;
  TransitionScreen* fightOverlay = nullptr;
  Animation* introAnim = nullptr;
  Animation* overlayAnim = nullptr;
  Animation* fightAnim = nullptr;
  Animator* resultPanel = nullptr;
  GameObject* thisCamera = nullptr;

  // Times of the show's timeline (see the file's head).
  static constexpr double kSkipOpens = 5.0;
  static constexpr double kFirstTransition = 7.5;
  static constexpr double kSecondIn = 19.3;
  static constexpr double kVersus = 26.8;
  static constexpr double kShowAd = 28.8;
  static constexpr double kSetUp = 30.8;

  void SetUp() override {
    Random::Seed(11);
    Random::ClearScript();
    InputSystem::Get().Reset();
    Screen::Reset();
    Application::SetTargetFrameRate(30);
    Transcript::Get().Clear();
    scenes::RegisterAll();
    // The main menu the match returns to: a bare scene that closes the loading screen.
    scenes_.Add("MainMenu", [](World& world) {
      world.CreateObject("MainMenuStub").AddComponent<CloseLoading>();
    });
    w.Build([&] {
      BuildWorld();
      BeforeAwake();
    });
    ASSERT_TRUE(LoadingManager::GMLoad);
    InputManager::GM->select(kSelect);
  }

  void TearDown() override {
    Random::ClearScript();
    InputSystem::Get().Reset();
    Application::SetTargetFrameRate(30);
    w.SetTimeScale(1.0f);
    AudioListener::SetPause(false);
    scenes::RegisterAll();
  }

  // Scene values a test gives before the creation hooks run.
  virtual void BeforeAwake() {}

  // --- the show ---------------------------------------------------------------------------------
  // The director's scene start as far as the show needs it: the skip closed, the intro playing.
  void Begin(bool opponentFirst) {
    gm->RnadomEntrance = opponentFirst;
    w.Frame();
    introAnim->Play("IntroTransition");
    begin_ = w.time.realTime;
  }
  // Runs until `t` seconds of the timeline (real time since Begin, at time scale 1).
  void RunTo(double t) {
    const double target = begin_ + t;
    while (w.time.realTime + 1e-9 < target) w.Frame();
  }
  void Press(KeyCode k) { InputSystem::Get().TapKey(k); }
  // A select press acted on in the next frame.
  void PressSelect() {
    Press(kSelect);
    w.Frame();
  }

  const std::string& First() const { return gm->RnadomEntrance ? gm->iRobotTwo : gm->iRobotOne; }
  const std::string& Second() const { return gm->RnadomEntrance ? gm->iRobotOne : gm->iRobotTwo; }

  // --- lookups ----------------------------------------------------------------------------------
  GameObject* Named(std::string_view name) const {
    for (const auto& o : w.objects())
      if (o->name == name) return o.get();
    return nullptr;
  }
  GameObject& Demo(const std::string& key) const { return *Named(key + "Demo"); }
  iRobotIdle& Idle(const std::string& key) const {
    return *Named(key + "Idle")->GetComponent<iRobotIdle>();
  }
  GameObject& Name(const std::string& key) const { return *Named(key + "Name"); }
  GameObject& Pic(const std::string& key) const { return *Named(key + "Pic"); }
  GameObject& Holder(std::string_view theme) const {
    return *Named(std::string(theme) + "MHolder");
  }
  std::vector<std::string> ActiveEntranceRobots() const { return Active("Demo"); }
  std::vector<std::string> ActiveStudioRobots() const { return Active("Idle"); }
  std::vector<std::string> ShownPlates() const { return Active("Name"); }
  std::vector<std::string> ShownPictures() const { return Active("Pic"); }
  static int Lines(const std::string& kind, const std::string& text) {
    return Transcript::Get().Count(kind, text);
  }
  static int Loads(const std::string& scene) {
    int n = 0;
    for (const auto& e : Transcript::Get().Entries())
      if (e.kind == "scene" && e.text == "loaded " + scene) ++n;
    return n;
  }

 private:
  class CloseLoading : public Component {
   public:
    void Start() override {
      if (LoadingManager* l = LoadingManager::GMLoad.get())
        if (l->LoadIn) l->EndLoading();
    }
  };

  double begin_ = 0;

  std::vector<std::string> Active(std::string_view suffix) const {
    std::vector<std::string> out;
    for (const auto& k : kKeys)
      if (const GameObject* go = Named(k + std::string(suffix)); go && go->activeInHierarchy())
        out.push_back(k);
    return out;
  }

  static std::shared_ptr<AnimationClip> Clip(std::string name, float length,
                                             WrapMode wrap = WrapMode::Once) {
    return AnimationClip::Make(std::move(name), length, wrap);
  }

  Animation& Player(GameObject& go, std::vector<std::shared_ptr<AnimationClip>> clips) {
    Animation& a = go.AddComponent<Animation>();
    a.playAutomatically = false;
    for (auto& c : clips) a.AddClip(std::move(c));
    return a;
  }

  AudioSource& Source(GameObject& parent, const std::string& name, float volume = 0.8f,
                      float length = 20.0f) {
    GameObject& go = w.CreateObject(name, &parent.transform());
    AudioSource& s = go.AddComponent<AudioSource>(AudioClip::Create(name, length));
    s.SetVolume(volume);
    return s;
  }

  std::shared_ptr<AnimatorController> Controller(const std::string& name,
                                                 const std::vector<std::string>& states) {
    auto c = std::make_shared<AnimatorController>(name);
    for (const auto& s : states) c->AddState(s, Clip(s, 1.0f));
    return c;
  }

  void BuildWorld() {
    scenes::BuildLoadingScreen(w);
    w.CreateObject("InputManager").AddComponent<InputManager>();

    GameObject& director = w.CreateObject("GameManager");
    gm = &director.AddComponent<GameManager>();
    gm->SetEnabled(false);
    show = &director.AddComponent<EntranceShow>();
    director.AddComponent<MatchTouchInput>();
    spy = &director.AddComponent<DirectorSpy>();
    gm->iRobotOne = "iRobot";
    gm->iRobotTwo = "Rhyno";
    gm->SkipDemoButtonTouched = true;  // as the director's scene start leaves it
    gm->SelectFx = &Source(director, "SelectFx");

    BuildMusic();

    GameObject& cs = w.CreateObject("Camera Switcher");
    ct = &cs.AddComponent<CameraTarget>();
    ct->SetEnabled(false);

    GameObject& gate = w.CreateObject("GateHolder");
    Player(gate, {Clip("Gate", 2.0f)});

    GameObject& introCam = w.CreateObject("DemoCamIntro");
    gm->DemoCamIntro = &introCam.AddComponent<Camera>();
    Animation& introCamAnim = Player(introCam, {Clip("DemoCamIntro", 2.0f)});
    introCam.SetActive(false);

    GameObject& sdb = w.CreateObject("SkipDemoButton");
    gm->SDBAnim = &Player(sdb, {Clip("SkipDemoButton", 0.5f)});

    GameObject& panel = w.CreateObject("ResultPannelNew");
    resultPanel = &panel.AddComponent<Animator>();
    resultPanel->SetController(Controller("ResultPannel", {"ResultPannel", "ResultPannelOut"}));
    gm->ResultPannel = resultPanel;
    GameObject& icon = w.CreateObject("ReplayIcon");
    gm->ReplayIcon = &icon.AddComponent<Animator>();
    gm->ReplayIcon->SetController(Controller("ReplayIcon", {"ReplayIcon", "ReplayIconOut"}));

    // The fight transition: the game starts and round 1 begins.
    GameObject& fight = w.CreateObject("FightTransition");
    auto fightClip = Clip("FightTransition", 4.0f);
    fightClip->AddEvent(0.5f, "StartTheGame").AddEvent(3.0f, "StartAC");
    fightAnim = &Player(fight, {fightClip});
    fightOverlay = &fight.AddComponent<TransitionScreen>();
    GameObject& gpCam = w.CreateObject("GamePlayCamera");
    fightOverlay->GamePlayCameraAnim = &Player(gpCam, {Clip("StartTheGame", 1.0f)});
    thisCamera = &w.CreateObject("OverlayCamera");
    fightOverlay->ThisCamera = thisCamera;

    // "Transition": the show's plates and the logo transition.
    GameObject& tr = w.CreateObject("Transition");
    overlayAnim = &Player(tr, {Clip("LogoTransition", 1.0f)});
    overlay = &tr.AddComponent<TransitionScreen>();
    overlay->HasPic = true;
    Plates(tr, *overlay);

    // The intro transition opens the show.
    GameObject& in = w.CreateObject("IntroTransition");
    auto introClip = Clip("IntroTransition", 3.0f);
    introClip->AddEvent(0.1f, "ChangeView")
        .AddEvent(0.1f, "PlayDemoCam")
        .AddEvent(0.5f, "MusicChange")
        .AddEvent(2.0f, "StartTheShow");
    introAnim = &Player(in, {introClip});
    intro = &in.AddComponent<TransitionScreen>();
    intro->DemoCam = &introCamAnim;

    // The versus transition ends the show.
    GameObject& vs = w.CreateObject("VSTransition");
    auto vsClip = Clip("VSTransition", 3.0f);
    vsClip->AddEvent(0.5f, "NameChanger").AddEvent(2.0f, "ShowAd");
    gm->VsTransitionAnim = &Player(vs, {vsClip});
    versus = &vs.AddComponent<TransitionScreen>();
    versus->HasPic = true;
    versus->FightTransition = fightAnim;
    Plates(vs, *versus);

    // The skip's cut.
    GameObject& skip = w.CreateObject("SkipDemo");
    auto skipClip = Clip("SkipDemo", 1.0f);
    skipClip->AddEvent(0.8f, "SkipDemo");
    auto skipOut = Clip("SkipDemoOut", 1.5f);
    skipOut->AddEvent(0.2f, "AudioIn").AddEvent(1.0f, "ShowAd");
    gm->SkipDemoAnim = &Player(skip, {skipClip, skipOut});
    skipOverlay = &skip.AddComponent<TransitionScreen>();
    skipOverlay->FightTransition = fightAnim;

    for (const auto& k : kKeys) Robots(k);
  }

  void Plates(GameObject& parent, TransitionScreen& ts) {
    auto anchor = [&](const char* name, Vec3 p, Vec3 s) {
      GameObject& a = w.CreateObject(parent.name + name, &parent.transform());
      a.transform().localPosition = p;
      a.transform().localScale = s;
      return &a.transform();
    };
    ts.LeftPos = anchor("LeftPos", {-3, 1, 0}, {1, 1, 1});
    ts.RightPos = anchor("RightPos", {3, 1, 0}, {-1, 1, 1});
    ts.PicLeftPos = anchor("PicLeftPos", {-3, -1, 0}, {2, 2, 1});
    ts.PicRightPos = anchor("PicRightPos", {3, -1, 0}, {-2, 2, 1});
    // Only the "Transition" overlay's plates carry the names the lookups use.
    const bool main = &ts == overlay;
    for (const auto& k : kKeys) {
      const TransitionScreen::Plate* p = TransitionScreen::PlateOf(k);
      GameObject& name =
          w.CreateObject(main ? k + "Name" : parent.name + k + "Name", &parent.transform());
      GameObject& pic =
          w.CreateObject(main ? k + "Pic" : parent.name + k + "Pic", &parent.transform());
      ts.*(p->name) = &name;
      ts.*(p->pic) = &pic;
    }
  }

  void Robots(const std::string& k) {
    const EntranceShow::Robot* r = EntranceShow::RobotOf(k);

    GameObject& demo = w.CreateObject(k + "Demo");
    auto entrance = Clip(k + "Entrance", 8.0f);
    entrance->AddEvent(0.2f, "OpenTheGate")
        .AddEvent(1.0f, "PlayCheer1")
        .AddEvent(2.0f, "PlayCheer2")
        .AddEvent(5.5f, "Transition")
        .AddEvent(7.5f, "VSTransition");
    Animation& demoAnim = demo.AddComponent<Animation>();
    demoAnim.SetDefaultClip(entrance);
    demo.AddComponent<iRobotDemoController>();
    gm->*(r->demo) = &demoAnim;
    demo.SetActive(false);

    GameObject& studio = w.CreateObject(k + "Idle");
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const char* name : {"Idle1", "Idle2"}) {
      auto c = Clip(name, 4.0f, WrapMode::Loop);
      c->AddEvent(1.0f, "MusicChange");
      clips.push_back(c);
    }
    for (const char* name :
         {"ROLower1", "ROLower2", "ROHigher1", "ROHigher2", "RTLower1", "RTLower2", "RTHigher1",
          "RTHigher2", "Win1", "Win2", "ERRobotOneHigher", "ERRobotTwoHigher", "LoseAnim",
          "LoseAnimKD", "iRobotWinChamp"})
      clips.push_back(Clip(name, 3.0f));
    Animation& studioAnim = Player(studio, clips);
    iRobotIdle& idle = studio.AddComponent<iRobotIdle>();
    idle.anim = &studioAnim;
    idle.gameManager = gm;
    idle.IdleAnims = {"Idle1", "Idle2"};
    idle.ROLowerPoints = {"ROLower1", "ROLower2"};
    idle.ROHigherPoints = {"ROHigher1", "ROHigher2"};
    idle.RTLowerPoints = {"RTLower1", "RTLower2"};
    idle.RTHigherPoints = {"RTHigher1", "RTHigher2"};
    idle.WinClip = {"Win1", "Win2"};
    // The studio camera is a child of its robot: it goes with the robot.
    GameObject& cam = w.CreateObject(k + "DemoCam", &studio.transform());
    cam.AddComponent<Camera>();
    cam.SetActive(false);
    idle.DemoCam = &cam;
    gm->*(r->idle) = &idle;
    studio.SetActive(false);
  }

  void BuildMusic() {
    GameObject& listener = w.CreateObject("AudioListiner");
    sm = &listener.AddComponent<StudioManager>();
    for (const StudioManager::Theme& t : StudioManager::Themes()) {
      GameObject& holder = w.CreateObject(std::string(t.name) + "MHolder", &listener.transform());
      AudioSource& s = Source(holder, std::string(t.name) + "Theme", 0.8f);
      s.playOnAwake = true;
      holder.SetActive(false);
      sm->*(t.holder) = &holder;
      sm->*(t.source) = &s;
    }
    sm->Cheer1 = &Source(listener, "Cheer1");
    sm->Cheer2 = &Source(listener, "Cheer2");
    sm->Cheer3 = &Source(listener, "Cheer3");
    sm->Cheer4 = &Source(listener, "Cheer4");
    sm->IntroMusic = &w.CreateObject("IntroMusic", &listener.transform());
    GameObject& track = w.CreateObject("GPTrack", &listener.transform());
    track.SetActive(false);
    sm->GPMusics = {&track};
    sm->GamePlayMusic = &Source(listener, "GamePlayMusic");

    GameObject& loop = w.CreateObject("MusicLoopHolder", &listener.transform());
    gm->MusicLoopHolder = &loop;
    gm->MusicLoop = &Source(loop, "MusicLoop", 0.7f);
    sm->MusicLoop = gm->MusicLoop;
    GameObject& ac = w.CreateObject("MusicACGroup", &listener.transform());
    gm->MusicACGroup = &ac;
    gm->MusicAC = &Source(ac, "MusicAC", 0.9f, 20.0f);
    gm->MusicAC->playOnAwake = true;
    ac.SetActive(false);
  }
};

}  // namespace krl::presentationtest

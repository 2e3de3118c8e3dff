#pragma once
// A small training bout built in code: the director on "GameManager" with its bars, HUD animator,
// count texts and get-up panel; two stand-in fighters whose fields the tests set by hand and which
// record the operations the director calls on them; a stand-in fight camera on "Camera Switcher";
// the pause menu; and the player record with the session number.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "core/UserPref.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextMesh.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/services/SimulatedGameServices.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/Preferences.h"
#include "support/DataFolderTest.h"
#include "support/TempFolder.h"
#include "training/PuaseMenuTC.h"
#include "training/TCGM.h"
#include "training/iRobotControllerTC.h"

namespace krl::test {

// Records the director's calls by name.
class FakeFighter : public iRobotControllerTC {
 public:
  // Names in the order they were called, repeats included. Build runs the set-up on the fighters
  // and doesn't clear this list, so operations called during set-up count too.
  std::vector<std::string> calls;
  // Counts exact matches of the whole name: "Reset" does not count an "InGameReset".
  int Called(std::string_view op) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), op));
  }
// Defines an operation that does nothing but append its own name, taken from the macro argument,
// so the recorded text can't drift from the method name. A new operation needs a line here and an
// entry in KRL_OPS below.
#define KRL_FAKE_OP(name) \
  void name() { calls.emplace_back(#name); }
  KRL_FAKE_OP(SetDirection)
  KRL_FAKE_OP(PlayWhiteFlash)
  KRL_FAKE_OP(PlayWhiteFlashOut)
  KRL_FAKE_OP(Reset)
  KRL_FAKE_OP(InGameReset)
  KRL_FAKE_OP(MoveBackwardFalse)
  KRL_FAKE_OP(PlayerPunchAttack)
  KRL_FAKE_OP(PlayerDefence)
  KRL_FAKE_OP(PlayerGrabAttack)
  KRL_FAKE_OP(GrabReverse)
  KRL_FAKE_OP(AiSlamMethod)
#undef KRL_FAKE_OP
  KRL_OPS(FakeFighter, iRobotControllerTC, KRL_OP(FakeFighter, SetDirection),
          KRL_OP(FakeFighter, PlayWhiteFlash), KRL_OP(FakeFighter, PlayWhiteFlashOut),
          KRL_OP(FakeFighter, Reset), KRL_OP(FakeFighter, InGameReset),
          KRL_OP(FakeFighter, MoveBackwardFalse), KRL_OP(FakeFighter, PlayerPunchAttack),
          KRL_OP(FakeFighter, PlayerDefence), KRL_OP(FakeFighter, PlayerGrabAttack),
          KRL_OP(FakeFighter, GrabReverse), KRL_OP(FakeFighter, AiSlamMethod))
};

// Stands in for the fight camera without moving anything: it keeps the time-scale switch as a
// plain flag and counts or lists the other requests.
class FakeCamera : public Component {
 public:
  // True from the start, so a test that expects a lesson to switch it off sees a real change.
  bool DoTimeScale = true;
  int resets = 0, toStart = 0;
  std::vector<std::string> actions;
  void DoTimeScaleOn() { DoTimeScale = true; }
  void DoTimeScaleOff() { DoTimeScale = false; }
  void Reset() { ++resets; }
  void CamAction(std::string clip) { actions.push_back(std::move(clip)); }
  void TargetToStart() { ++toStart; }
  KRL_OPS(FakeCamera, Component, KRL_OP(FakeCamera, DoTimeScaleOn),
          KRL_OP(FakeCamera, DoTimeScaleOff), KRL_OP(FakeCamera, Reset),
          KRL_OP(FakeCamera, CamAction), KRL_OP(FakeCamera, TargetToStart))
};

// One second long and looping, so a clip once played is still playing however many frames a test
// runs. Clips whose end matters are made with AnimationClip::Make and 0.5 s instead.
inline std::shared_ptr<AnimationClip> Loop(const std::string& name) {
  return AnimationClip::Make(name, 1.0f, WrapMode::Loop);
}

class BoutWorld : public DataFolderTest {
 protected:
  BoutWorld() : DataFolderTest("krl-bout") {}

  // The world goes first, while the services and queue its objects may use are still in place. The
  // rest is shared by the whole process: a random script, a queued call or a paused listener left
  // behind would change the next test.
  void TearDown() override {
    world_.reset();
    Random::ClearScript();
    MainThreadQueue::Get().Clear();
    GameServices::Install(nullptr);
    ServiceOutcomes::Reset();
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1.0f);
  }

  static Ref<TextMesh> Text(World& w, const char* name) {
    return &w.CreateObject(name).AddComponent<TextMesh>();
  }
  // A bar's reading is its x scale, so x is the starting fill: 1.2 for health, 1.12 for stamina
  // and 0.02 for the nearly empty fill-up bar.
  static Ref<Transform> Bar(World& w, const char* name, float x) {
    Transform& t = w.CreateObject(name).transform();
    t.localScale = {x, 0.1f, 1.0f};
    return &t;
  }
  // Returns the component so that Build can keep a pointer to it and hand it to the director after
  // the start frame.
  static Animation& Clips(GameObject& go, std::initializer_list<const char*> names) {
    Animation& a = go.AddComponent<Animation>();
    for (const char* n : names) a.AddClip(Loop(n));
    return a;
  }
  // Hidden unless asked otherwise, so a flag found active later was switched on by the code under
  // test.
  static Ref<GameObject> Flag(World& w, const char* name, bool on = false) {
    GameObject& go = w.CreateObject(name);
    go.SetActive(on);
    return &go;
  }

  // A visit at session `tcnum`; `firstVisit` leaves session 1 unpassed.
  void Build(int tcnum, bool firstVisit = false) {
    // Destroys the old world before the new one is made, so the two never exist side by side.
    world_.reset();
    world_ = std::make_unique<World>();
    World& w = *world_;
    w.Build([&] {
      w.CreateObject("UserPref").AddComponent<UserPref>();
      w.CreateObject("InputManager").AddComponent<InputManager>();
    });
    // This frame lets the record and the input manager start before the director exists; the
    // control pointer is read only after it.
    w.Frame();
    // The first record of the process is kept across worlds: start each case from clean fields.
    record_ = UserPref::control.get();
    ASSERT_NE(record_, nullptr);
    // Clears sessions 1 to 36 through the director's own lookup. The first-visit flag must be set
    // after this loop, or the loop could wipe it.
    for (int n = 1; n <= 36; ++n) *TCGM::DoneFlag(*record_, n) = false;
    record_->BasicTC1Done = !firstVisit;
    // Must be set before the director's first frame, which sets up the session from the record.
    record_->TCnum = tcnum;
    w.Build([&] {
      GameObject& g = w.CreateObject("GameManager");
      gm_ = &g.AddComponent<TCGM>();
      gm_->PlayerHealth = Bar(w, "PlayerHealth", 1.2f);
      gm_->CPUHealth = Bar(w, "CPUHealth", 1.2f);
      gm_->PlayerSTA = Bar(w, "PlayerSTA", 1.12f);
      gm_->CPUSTA = Bar(w, "CPUSTA", 1.12f);
      pFlash_ = &Clips(gm_->PlayerSTA->gameObject(), {"StaminaFlash", "StaminaNormal"});
      cFlash_ = &Clips(gm_->CPUSTA->gameObject(), {"StaminaFlash", "StaminaNormal"});
      gm_->FillUpBar = Bar(w, "FillUpBar", 0.02f);
      gm_->Stage2 = Bar(w, "Stage2", 1.0f);
      gm_->Stage3 = Bar(w, "Stage3", 1.0f);
      gm_->FillUpBox = Flag(w, "FillUpBox");
      gm_->TimerText = Text(w, "TimerText");
      gm_->KDTimerText = Text(w, "KDTimerText");
      gm_->ObjectiveText = Text(w, "ObjectiveText");
      gm_->TutorialTitle = Text(w, "TutorialTitle");
      gm_->Instruction = Text(w, "Instruction");
      gm_->GPMusicHolder = Flag(w, "GPMusic");
      gm_->GPCam = Flag(w, "GPCam", true);
      // Pairs each director field with an object name through pointers to members, so one loop
      // creates and assigns them all, hidden. A further flag needs only another row.
      for (auto [field, name] :
           {std::pair<Ref<GameObject> TCGM::*, const char*>{&TCGM::PunchButtonFlash, "PunchFlash"},
            {&TCGM::GrabButtonFlash, "GrabFlash"},
            {&TCGM::NextButtonFlash, "NextFlash"},
            {&TCGM::DeffenceButtonFlash, "DefFlash"},
            {&TCGM::JoysticButtonFlash, "JoyFlash"},
            {&TCGM::PunchLogo, "PunchLogo"},
            {&TCGM::GrabLogo, "GrabLogo"},
            {&TCGM::DeffenceLogo, "DefLogo"},
            {&TCGM::ActionUILogo, "ActionLogo"},
            {&TCGM::GrabUILogo, "GrabUILogo"},
            {&TCGM::StaminaLogo, "StaminaLogo"},
            {&TCGM::KDBarLogo, "KDBarLogo"},
            {&TCGM::TutorialInsidePannel, "Inside"},
            {&TCGM::CurrentCom, "CurrentCom"},
            {&TCGM::NextCom, "NextCom"},
            {&TCGM::Flash, "Flash"},
            {&TCGM::IntroME, "IntroME"},
            {&TCGM::IntroJY, "IntroJY"}})
        (gm_->*field) = Flag(w, name);

      // No director field is set to this animator here, nor to the camera made below; their object
      // names are the only link, so renaming either object can cut the director off from it.
      GameObject& hud = w.CreateObject("GamePlayMenu");
      gpac_ = &hud.AddComponent<Animator>();
      auto ctl = std::make_shared<AnimatorController>("HUD");
      for (const char* s : {"GPFadeIn", "GPFadeOut", "GPKDIn", "GPKDOut"})
        ctl->AddState(s, AnimationClip::Make(s, 0.5f));
      gpac_->SetController(ctl);
      GameObject& tut = w.CreateObject("TutorialPannel");
      gm_->TutorialPannel = &tut.AddComponent<Animator>();
      auto tctl = std::make_shared<AnimatorController>("Tutorial");
      tctl->AddState("PunchTutorial", AnimationClip::Make("PunchTutorial", 0.5f));
      gm_->TutorialPannel->SetController(tctl);
      GameObject& result = w.CreateObject("ResultPannelNew");
      Clips(result, {"TCResultPannel", "TCResultPannelOut"});
      GameObject& intro = w.CreateObject("Intro");
      Animation& introAnim = intro.AddComponent<Animation>();
      // Half a second and not looping, because the intro takes a select only once its clip has
      // ended: a test waits 0.6 s, 18 frames, between pages.
      for (const char* c : {"TC-IntroIn", "TC-IntroJY", "TC-IntroOut"})
        introAnim.AddClip(AnimationClip::Make(c, 0.5f));
      gm_->TCIntroAnim = &introAnim;

      GameObject& po = w.CreateObject("Player");
      po.tag = "Player";
      p_ = &po.AddComponent<FakeFighter>();
      fpAnim_ = &Clips(po, {"Idle", "KDsPart1", "KDStage1", "KDStage2", "KDStage2Loop", "KDStage3",
                            "GetUp1", "ERIdleLoop", "ERGrabLoop", "GrabLoop", "Grabed"});
      GameObject& oo = w.CreateObject("Oponent");
      oo.tag = "Oponent";
      o_ = &oo.AddComponent<FakeFighter>();
      foAnim_ = &Clips(oo, {"Idle", "KDsPart1", "KDStage1", "KDStage2", "KDStage3", "GetUp1",
                            "ERIdleLoop", "ERGrabLoop", "GrabLoop"});
      // Only p_ is marked as the player; o_ keeps the default and is told apart by its tag and by
      // the director's FinalOponent.
      p_->Player = true;
      gm_->FinalPlayer = p_;
      gm_->FinalOponent = o_;
      cam_ = &w.CreateObject("Camera Switcher").AddComponent<FakeCamera>();

      GameObject& pm = w.CreateObject("PauseMenu");
      gm_->PauseMenu = &pm.AddComponent<Animator>();
      auto pctl = std::make_shared<AnimatorController>("Pause");
      for (const char* s : {"PauseMenuIn", "PauseMenuOut", "PauseMenuQOut", "PMQIn", "PMQOut"})
        pctl->AddState(s, AnimationClip::Make(s, 0.5f));
      gm_->PauseMenu->SetController(pctl);
      // Real-time updates keep the menu's clips running at time scale 0; on the game's clock they
      // would stand still as soon as the bout is paused.
      gm_->PauseMenu->updateMode = AnimatorUpdateMode::RealTime;
      pm_ = &pm.AddComponent<PuaseMenuTC>();
      gm_->PM = pm_;
    });
    w.Frame();  // the director's start: the session's set-up
    // Assigned after the start frame so that the second SetUpSession works with these components,
    // whatever the start left in the fields.
    gm_->FPAnim = fpAnim_;
    gm_->FOAnim = foAnim_;
    gm_->PlayerSTAFlash = pFlash_;
    gm_->CPUSTAFlash = cFlash_;
    gm_->SetUpSession(tcnum);  // again, now on the stand-in fighters
    // Drops what both set-ups logged, so Clip counts only what the test itself causes.
    Transcript::Get().Clear();
  }

  // Fighting allowed, both robots playable, at full time scale.
  void Fight() {
    // Sets the fields directly instead of playing the opening, and also lifts a lesson's freeze,
    // so a test can call it again between lessons.
    gm_->PlayTime = true;
    p_->Playable = o_->Playable = true;
    world_->SetTimeScale(1.0f);
  }
  // Calls the director's fixed step directly: no frame runs, so clips, waits and other components
  // stay where they are, and the time scale has no say in how many steps happen.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) gm_->FixedUpdate();
  }
  // Rounds to the nearest whole frame at 30 a second: 1.1 s gives 33 frames and 0.5 s gives 15.
  // Frames run even at time scale 0, so this also passes real time while the bout is frozen.
  void Seconds(double s) { world_->RunFrames(static_cast<int>(s * 30.0 + 0.5)); }
  // A key pressed for one frame and let go in the next.
  void Tap(KeyCode key) {
    // Uses up two frames, about 0.07 s, which matters when a wait is checked close to its end.
    InputSystem::Get().PressKey(key);
    world_->Frame();
    InputSystem::Get().ReleaseKey(key);
    world_->Frame();
  }
  // Counts "clip" entries in the transcript since Build; the text names the object and then the
  // clip, as in "TutorialPannel PunchTutorial".
  int Clip(std::string_view text) const { return Transcript::Get().Count("clip", text); }
  static std::string TextOf(const Ref<TextMesh>& t) { return t ? t->text() : "<none>"; }

  // Owns every object the pointers below refer to, except that the player record can outlive it.
  // Build renews them all, so a test must not keep its own copies across a Build.
  std::unique_ptr<World> world_;
  UserPref* record_ = nullptr;
  TCGM* gm_ = nullptr;
  FakeFighter *p_ = nullptr, *o_ = nullptr;
  FakeCamera* cam_ = nullptr;
  Animation *fpAnim_ = nullptr, *foAnim_ = nullptr, *pFlash_ = nullptr, *cFlash_ = nullptr;
  Animator* gpac_ = nullptr;
  PuaseMenuTC* pm_ = nullptr;
};

}  // namespace krl::test

#include "scenes/ArenaGrabs.h"

#include <memory>
#include <string>

#include "fighter/iRobotController.h"
#include "match/GameManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/GameObject.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"

namespace krl::scenes {

namespace {

using ClipPtr = std::shared_ptr<AnimationClip>;

// The grab probe's rest and lunge reach in front of the robot: at rest it already covers a robot
// standing within range, so a grab press in range meets the other robot's hit box.
constexpr float kProbeRestZ = 1.2f;
constexpr float kProbeLungeZ = 1.5f;

// The reversal bar's handle sweeps this far either side of the bar's middle, past the widest
// place of the safe zone.
constexpr float kHandleSweep = 0.5f;

// The HUD side of a hold: the in clip starts the hold's timer (and, for the reversal bar, shows
// the bar and sets the handle going), the out and reset clips stop them again.
class HoldTimerHud : public Component {
 public:
  Ref<Animation> Timer;
  std::string TimerClip;
  Ref<Animation> Handle;  // the reversal bar only
  Ref<GameObject> Safe;

  void StartTimer() {
    if (Safe) Safe->SetActive(true);
    if (Handle) {
      Handle->gameObject().SetActive(true);
      Handle->Rewind("GrabHandle");
      Handle->Play("GrabHandle");
    }
    if (Timer) {
      Timer->Stop(TimerClip);
      Timer->Play(TimerClip);
    }
  }

  void StopTimer() {
    if (Timer) Timer->Stop();
    if (Handle) {
      Handle->Stop();
      Handle->gameObject().SetActive(false);
    }
    if (Safe) Safe->SetActive(false);
  }

  KRL_OPS(HoldTimerHud, Component, KRL_OP(HoldTimerHud, StartTimer),
          KRL_OP(HoldTimerHud, StopTimer))
};

ClipPtr Clip(std::string name, float length, WrapMode wrap = WrapMode::Once) {
  return AnimationClip::Make(std::move(name), length, wrap);
}

ClipPtr WithEvent(ClipPtr c, float t, std::string op) {
  c->AddEvent(t, std::move(op));
  return c;
}

void ProbeReach(AnimationClip& c) {
  c.AddCurve("GrabCol", CurveProperty::LocalPositionZ,
             {{0.0f, kProbeRestZ}, {0.3f, kProbeLungeZ}, {0.6f, kProbeRestZ}});
}

// Every robot's clips of holds, slams and falls.
const std::vector<ClipPtr>& GrabClipSet() {
  static const std::vector<ClipPtr> kSet = [] {
    std::vector<ClipPtr> set;
    ClipPtr grab = Clip("Grab", 1.0f);
    ProbeReach(*grab);
    set.push_back(grab);

    // The computer's attempt: the probe reaches out, and the hold is taken once it has met the
    // player's hit box.
    ClipPtr aiGrab = Clip("GrabAiPart1", 1.0f);
    ProbeReach(*aiGrab);
    aiGrab->AddEvent(0.45f, "GrabCall");
    set.push_back(aiGrab);
    // The computer's hold lasts past the reversal bar; if nothing ended it, it lets go.
    set.push_back(WithEvent(Clip("GrabAiPart2", kAiHoldLength), kAiHoldLength, "GrabRelease"));
    set.push_back(Clip("GrabRelease", 0.5f));

    // The player's slams: the fall hurts the held robot, and the slam's end is judged 0.4 s
    // after it lets go.
    auto playerSlam = [&set](const char* name) {
      ClipPtr c = Clip(name, kSlamClipLength);
      c->AddEvent(0.0f, "TransitionPosition", "Idle");
      c->AddEvent(1.0f, "PlayGroundHit");
      c->AddEvent(1.2f, "GrabReleaseSlam");
      set.push_back(c);
    };
    for (const char* n : kPunchSlamClips) playerSlam(n);
    for (const char* n : kDDTClips) playerSlam(n);
    for (const char* n : kPowerSlamClips) playerSlam(n);
    // The computer's slams end the same way, on the computer's robot.
    for (const char* n : kAiSlamClips) {
      ClipPtr c = Clip(n, kSlamClipLength);
      c->AddEvent(0.0f, "TransitionPosition", "Idle");
      c->AddEvent(1.0f, "PlayGroundHit");
      c->AddEvent(1.2f, "GrabReleaseSlam");
      set.push_back(c);
    }

    // The fall: down, lying, halfway, up; rising at the knock-out level is a knock-out.
    set.push_back(WithEvent(Clip("KDStage1", 1.0f), 0.95f, "GoToStageLoop"));
    set.push_back(Clip("KDStage1Loop", 1.0f, WrapMode::Loop));
    set.push_back(WithEvent(Clip("KDStage2", 1.0f), 0.95f, "GoToStageLoop"));
    set.push_back(Clip("KDStage2Loop", 1.0f, WrapMode::Loop));
    ClipPtr rise = Clip("KDStage3", 1.0f);
    rise->AddEvent(0.95f, "Transition", "GetUp");
    set.push_back(rise);
    return set;
  }();
  return kSet;
}

void SetUpRobotGrabs(GameObject& robot) {
  if (iRobotController* irc = robot.GetComponent<iRobotController>()) {
    irc->PunchSlam.assign(std::begin(kPunchSlamClips), std::end(kPunchSlamClips));
    irc->DDT.assign(std::begin(kDDTClips), std::end(kDDTClips));
    irc->PowerSlam.assign(std::begin(kPowerSlamClips), std::end(kPowerSlamClips));
    irc->AiSlam.assign(std::begin(kAiSlamClips), std::end(kAiSlamClips));
    if (irc->GrabCol) irc->GrabCol->transform().localPosition.z = kProbeRestZ;
    // After a slam each robot steps back a little from where it stood.
    if (irc->SlamPos) irc->SlamPos->localPosition = {0.0f, 0.0f, -0.4f};
  }
}

Animation* ClipPlayerOf(World& w, std::string_view name) {
  for (const auto& o : w.objects())
    if (o->name == name) return o->GetComponent<Animation>();
  return nullptr;
}

GameObject* ObjectNamed(World& w, std::string_view name) {
  for (const auto& o : w.objects())
    if (o->name == name) return o.get();
  return nullptr;
}

void BuildHoldHud(World& w, GameManager& gm) {
  // The grapple-choice timer.
  if (Animation* actionUI = ClipPlayerOf(w, "ActionUI")) {
    HoldTimerHud& hud = actionUI->gameObject().AddComponent<HoldTimerHud>();
    hud.Timer = gm.ActionUITimerAnim;
    hud.TimerClip = "ActionUITimer";
    actionUI->AddClip(WithEvent(Clip("ActionUIIn", 0.3f), 0.0f, "StartTimer"));
    actionUI->AddClip(WithEvent(Clip("ActionUIOut", 0.3f), 0.0f, "StopTimer"));
    actionUI->AddClip(WithEvent(Clip("ActionUIReset", 0.1f), 0.0f, "StopTimer"));
  }

  // The reversal bar: its timer, the handle's sweep and the safe zone.
  Animation* grabUI = ClipPlayerOf(w, "GrabUI");
  Animation* handle = ClipPlayerOf(w, "GrabBarHandle");
  GameObject* safe = ObjectNamed(w, "GrabBarSafe");
  if (handle) {
    ClipPtr sweep = Clip("GrabHandle", 1.0f, WrapMode::PingPong);
    sweep->AddCurve("", CurveProperty::LocalPositionX,
                    {{0.0f, -kHandleSweep}, {1.0f, kHandleSweep}});
    handle->AddClip(sweep);
  }
  if (grabUI) {
    HoldTimerHud& hud = grabUI->gameObject().AddComponent<HoldTimerHud>();
    hud.Timer = gm.GrabUITimerAnim;
    hud.TimerClip = "GrabUITimer";
    hud.Handle = handle;
    hud.Safe = safe;
    grabUI->AddClip(WithEvent(Clip("GrabUIIn", 0.3f), 0.0f, "StartTimer"));
    grabUI->AddClip(WithEvent(Clip("GrabUIOut", 0.3f), 0.0f, "StopTimer"));
    grabUI->AddClip(WithEvent(Clip("GrabUIReset", 0.1f), 0.0f, "StopTimer"));
  }

  if (Animation* flash = ClipPlayerOf(w, "WhiteFlash")) flash->AddClip(Clip("WhiteFlash1", 0.3f));
}

// The get-up panel: the bar grows from the left end; each mark hangs from the right end and
// reaches back by its scale, so a larger mark is met sooner.
void BuildGetUpPanel(World& w, GameManager& gm) {
  if (gm.FillUpBox) return;
  GameObject* live = gm.LiveH ? &gm.LiveH->gameObject() : nullptr;
  GameObject& box = w.CreateObject("FillUpBox", live ? &live->transform() : nullptr);
  box.transform().localPosition = {-0.5f, -1.0f, 0.0f};
  GameObject& bar = w.CreateObject("FillUpBar", &box.transform());
  BoxCollider& barBox = bar.AddComponent<BoxCollider>();
  barBox.isTrigger = true;
  barBox.center = {0.5f, 0.0f, 0.0f};
  barBox.size = {1.0f, 0.1f, 0.1f};
  bar.transform().localScale = {0.02f, 1.0f, 1.0f};
  auto mark = [&w, &box](const char* name) -> Transform& {
    GameObject& m = w.CreateObject(name, &box.transform());
    m.transform().localPosition = {1.0f, 0.0f, 0.0f};
    BoxCollider& b = m.AddComponent<BoxCollider>();
    b.isTrigger = true;
    b.center = {-1.0f, 0.0f, 0.0f};
    b.size = {0.02f, 0.1f, 0.1f};
    return m.transform();
  };
  gm.FillUpBox = &box;
  gm.FillUpBar = &bar.transform();
  gm.Stage2 = &mark("Stage2");
  gm.Stage3 = &mark("Stage3");
  box.SetActive(false);
}

void BuildCountSounds(World& w, GameManager& gm) {
  GameObject* listener = ObjectNamed(w, "AudioListiner");
  if (!listener) return;
  auto sound = [&w, listener](const char* name, float length) -> AudioSource& {
    GameObject& go = w.CreateObject(name, &listener->transform());
    return go.AddComponent<AudioSource>(AudioClip::Create(name, length));
  };
  if (!gm.KDStartFx) gm.KDStartFx = &sound("KDStartFx", 1.0f);
  if (!gm.SecFx) gm.SecFx = &sound("SecFx", 0.3f);
  if (!gm.KDGetUpFx) gm.KDGetUpFx = &sound("KDGetUpFx", 1.5f);
  if (!gm.CrowdClap) gm.CrowdClap = &sound("CrowdClap", 3.0f);
}

}  // namespace

void AddGrabClips(std::vector<std::shared_ptr<AnimationClip>>& set) {
  for (const auto& c : GrabClipSet()) {
    bool replaced = false;
    for (auto& existing : set) {
      if (existing->name == c->name) {
        existing = c;
        replaced = true;
      }
    }
    if (!replaced) set.push_back(c);
  }
}

void BuildArenaGrabs(World& w) {
  GameObject* director = w.Find("GameManager");
  GameManager* gm = director ? director->GetComponent<GameManager>() : nullptr;
  if (!gm) return;
  for (Ref<GameObject>* robot :
       {&gm->Purple, &gm->White, &gm->iRobot, &gm->Blue, &gm->Buster, &gm->Sonic, &gm->Soman,
        &gm->Shawo, &gm->Piret, &gm->Rebel, &gm->Rhyno})
    if (*robot) SetUpRobotGrabs(**robot);
  BuildHoldHud(w, *gm);
  BuildGetUpPanel(w, *gm);
  BuildCountSounds(w, *gm);
}

}  // namespace krl::scenes

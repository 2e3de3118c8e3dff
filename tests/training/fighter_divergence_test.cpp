// The training fighter and the match fighter share their rules through the kernels, yet differ
// on purpose in a dozen places. One small world, built the same way for either fighter, runs the
// same step through both: where they differ, each case writes out what the training side does and
// what the match side does, so that no clean-up can merge the two without a case failing; where
// they must agree, a typed suite runs each case on either side against the one written-out
// result, so that a change to either side alone fails.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "fighter/CameraTarget.h"
#include "fighter/FXManager.h"
#include "fighter/FighterClips.h"
#include "fighter/FistHit.h"
#include "fighter/GPUITriggers.h"
#include "fighter/iRobotController.h"
#include "fighter_world.h"
#include "platform/engine/Random.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"

namespace krl::trainingtest {
namespace {

// The match side's director, and the training side's.
using MatchDirector = fightertest::FakeDirector;

template <class Ctrl>
struct SideOf;
template <>
struct SideOf<iRobotController> {
  using Director = MatchDirector;
  using Hit = FistHit;
  using Camera = CameraTarget;
};
template <>
struct SideOf<iRobotControllerTC> {
  using Director = QuietTCGM;
  using Hit = FistHitTC;
  using Camera = CameraTargetTC;
};

// The same small world for either fighter: a director on "GameManager", the objects the fighter
// looks up, and two robots with every clip the fighters name, in reach of each other.
template <class Ctrl>
struct Twin {
  using Director = typename SideOf<Ctrl>::Director;
  using Hit = typename SideOf<Ctrl>::Hit;
  using Cam = typename SideOf<Ctrl>::Camera;

  std::unique_ptr<World> w = std::make_unique<World>();
  Director* gm = nullptr;
  Ctrl* P = nullptr;
  Ctrl* O = nullptr;
  Animation* PA = nullptr;
  Animation* OA = nullptr;
  Animation* actionCam = nullptr;
  Animation* actionUI = nullptr;
  Animation* handle = nullptr;
  Hit* oHit = nullptr;
  Cam* cam = nullptr;
  AudioSource* boo = nullptr;
  FXManager* fx = nullptr;

  explicit Twin(const std::string& difficulty = "Normal") {
    w->Build([&] {
      GameObject& g = w->CreateObject("GameManager");
      gm = &g.AddComponent<Director>();
      gm->Difficaulty = difficulty;
      gm->PlayerHealth = &w->CreateObject("PlayerHealth").transform();
      gm->CPUHealth = &w->CreateObject("CPUHealth").transform();
      gm->PlayerHealth->localScale.SetX(gm->MaxHealth);
      gm->CPUHealth->localScale.SetX(gm->MaxHealth);
      if constexpr (std::is_same_v<Ctrl, iRobotControllerTC>) gm->SetSessionFlag(10, true);
      actionCam = &w->CreateObject("ActionCam").AddComponent<Animation>();
      for (const char* c : {"PlayerGrabIn", "PlayerGrabOut", "CamKD2", "CamSetZero"})
        actionCam->AddClip(AnimationClip::Make(c, 1.0f));
      actionUI = &w->CreateObject("ActionUI").AddComponent<Animation>();
      Animation* grabUI = &w->CreateObject("GrabUI").AddComponent<Animation>();
      for (const char* c : {"In", "Out", "Reset"}) {
        actionUI->AddClip(AnimationClip::Make(std::string("ActionUI") + c, 0.3f));
        grabUI->AddClip(AnimationClip::Make(std::string("GrabUI") + c, 0.3f));
      }
      GameObject& safe = w->CreateObject("GrabBarSafe");
      safe.AddComponent<GPUITriggers>();
      handle = &w->CreateObject("GrabBarHandle").AddComponent<Animation>();
      handle->AddClip(AnimationClip::Make("GrabHandle", 1.0f, WrapMode::PingPong));
      GameObject& hits = w->CreateObject("HitClips");
      hits.AddComponent<AudioSource>(AudioClip::Create("Hit", 0.3f));
      FXManager& fx = hits.AddComponent<FXManager>();
      fx.audioClip = {AudioClip::Create("Hit", 0.3f)};
      GameObject& crowd = w->CreateObject("Crowd");
      for (Ref<AudioSource>* s : {&fx.CR1, &fx.CR2, &fx.CR3, &fx.CR4, &fx.Boo})
        *s = &crowd.AddComponent<AudioSource>(AudioClip::Create("Crowd", 2.0f));
      boo = fx.Boo.get();
      this->fx = &fx;
      GameObject& camGo = w->CreateObject("Camera Switcher");
      cam = &camGo.AddComponent<Cam>();
      cam->SetEnabled(false);
      cam->ActionCam = actionCam;
      P = &Robot("Player", true, 1.0f);
      O = &Robot("Oponent", false, -1.0f);
      oHit = &O->gameObject().template AddComponent<Hit>();
      oHit->ThisIR = O;
      oHit->ThisAC = O->gameObject().template GetComponent<Animation>();
    });
    w->Frame();
    P->Starter();
    O->Starter();
    PA = P->anim.get();
    OA = O->anim.get();
    for (Ctrl* r : {P, O}) {
      r->Playable = true;
      r->PlayerInRange = true;
      r->anim->Play("Idle");
    }
    gm->PlayTime = true;
  }
  ~Twin() {
    Time::SetTimeScale(1.0f);
    w.reset();
  }

  // Any of the four crowd cues sounding.
  bool Crowd() const {
    for (const Ref<AudioSource>* s : {&fx->CR1, &fx->CR2, &fx->CR3, &fx->CR4})
      if ((*s)->isPlaying()) return true;
    return false;
  }

  // The player lands `n` right punches on the computer's hit box.
  void LandPunches(int n) {
    oHit->OponentIR = P;
    oHit->OponentAC = PA;
    oHit->gameManager = gm;
    for (int i = 0; i < n; ++i) {
      PA->Play("RightPunch");
      P->CanHurtRight = true;
      oHit->PunchHit();
    }
  }

  // The computer's block decision on a roll that blocks on no difficulty.
  bool BlocksOnAFailedRoll() {
    O->AiDefence = false;
    OA->Play("Idle");
    Random::ScriptFloat(3.0f);
    O->DefenceMethod();
    return OA->IsPlaying("Defence");
  }

  Ctrl& Robot(const char* tag, bool player, float x) {
    GameObject& go = w->CreateObject(tag);
    go.tag = tag;  // the fighters find each other by tag
    go.transform().SetPosition({x, 0.0f, 0.0f});
    Animation& a = go.AddComponent<Animation>();
    for (std::string_view c : fighter::kRobotClips)
      a.AddClip(AnimationClip::Make(std::string(c), 1.0f));
    Ctrl& r = go.AddComponent<Ctrl>();
    r.Player = player;
    GameObject& probe = w->CreateObject("GrabCol", &go.transform());
    probe.SetActive(false);
    r.GrabCol = &probe;
    return r;
  }
};

// One step run on a twin, giving what a player would notice.
template <class Ctrl>
using Step = std::function<std::string(Twin<Ctrl>&)>;

struct Divergence {
  const char* what;
  const char* key;  // the director's difficulty
  Step<iRobotControllerTC> training;
  Step<iRobotController> match;
  const char* trainingSees;
  const char* matchSees;
};

std::string Yes(bool b) { return b ? "yes" : "no"; }

// A hold in force with every flag a release may clear raised on both robots.
template <class Ctrl>
void Hold(Ctrl& holder, Ctrl& held) {
  for (Ctrl* r : {&holder, &held}) {
    r->CamGrabMoveIn = r->AttackMode = r->MoveForward = r->MoveBackward = r->MoveBackwardFast =
        true;
    r->GrabPunch = r->GrabKick = r->GrabReversal = r->DoGrapple = true;
  }
  holder.GrabMove = true;
  holder.BeenGrabed = false;
  held.GrabMove = false;
  held.BeenGrabed = true;
}

// The flags of Hold still raised on a robot, in a fixed order; "-" for none.
template <class Ctrl>
std::string Raised(const Ctrl& r) {
  const std::pair<bool, const char*> flags[] = {
      {r.CamGrabMoveIn, "CamGrabMoveIn"}, {r.GrabMove, "GrabMove"},
      {r.AttackMode, "AttackMode"},       {r.MoveForward, "MoveForward"},
      {r.MoveBackward, "MoveBackward"},   {r.MoveBackwardFast, "MoveBackwardFast"},
      {r.GrabPunch, "GrabPunch"},         {r.GrabKick, "GrabKick"},
      {r.GrabReversal, "GrabReversal"},   {r.BeenGrabed, "BeenGrabed"},
      {r.DoGrapple, "DoGrapple"}};
  std::string out;
  for (const auto& [set, name] : flags)
    if (set) out += (out.empty() ? "" : " ") + std::string(name);
  return out.empty() ? "-" : out;
}

// The same body written once for both fighters.
#define BOTH(body) [](auto& t) -> std::string { body }, [](auto& t) -> std::string { body }

TEST(FighterDivergence, TheTrainingFighterKeepsItsDifferences) {
  const Divergence cases[] = {
      {"difficulty amount for \"Easy\"", "Easy",
       BOTH({ return std::to_string(static_cast<int>(t.P->DifficaultAmount)); }), "4", "2"},
      {"difficulty amount for \"Normal\"", "Normal",
       BOTH({ return std::to_string(static_cast<int>(t.P->DifficaultAmount)); }), "2", "1"},
      {"a slam records the replay", "Normal", BOTH({
         t.P->GrabMove = true;
         t.O->BeenGrabed = true;
         t.PA->Play("GrabLoop");
         t.P->PunchSlam.assign(2, "Idle");  // a clip the twin's robots hold, twice
         t.P->RandomPunchSlam();
         return Yes(t.gm->PlayerReplay);
       }),
       "no", "yes"},
      {"a slam's end at the knock-out level ends the bout", "Normal", BOTH({
         t.gm->PlayerHealth->localScale.SetX(0.1f);
         t.P->GrabMove = true;
         t.O->BeenGrabed = true;
         t.P->GrabReleaseSlam();
         t.w->RunFor(1.0);
         return Yes(!t.gm->PlayTime);
       }),
       "no", "yes"},
      {"a slam's end during a replay is judged", "Normal", BOTH({
         t.gm->ReplayTime = true;
         t.P->GrabMove = true;
         t.O->BeenGrabed = true;
         t.P->GrabReleaseSlam();
         t.w->RunFor(1.0);
         return Yes(!t.O->BeenGrabed);
       }),
       "yes", "no"},
      {"the hit box's set-up chain while time stands still", "Normal", BOTH({
         Time::SetTimeScale(0.0f);
         t.w->RunFrames(20);
         const bool found = static_cast<bool>(t.oHit->OponentIR);
         Time::SetTimeScale(1.0f);
         return Yes(found);
       }),
       "yes", "no"},
      {"rising at the knock-out level", "Normal", BOTH({
         t.gm->PlayerHealth->localScale.SetX(0.1f);
         t.P->Transition("GetUp");
         return Yes(t.gm->PlayerKO);
       }),
       "no", "yes"},
      {"input moves the robot outside live fighting", "Normal", BOTH({
         t.gm->PlayTime = false;
         const Vec3 before = t.P->transform().position();
         t.P->ApplyInput(1.0f, 0.0f);
         return Yes(!(t.P->transform().position() == before));
       }),
       "no", "yes"},
      {"the other robot's rise releases a contact", "Normal", BOTH({
         t.P->LimitForwardMove = true;
         t.OA->Play("GetUp");
         t.w->Frame();
         return Yes(!t.P->LimitForwardMove);
       }),
       "yes", "no"},
      {"the first-punch flag outlives its punch's frame", "Normal", BOTH({
         t.PA->Play("RightPunch");
         t.P->Punch = true;
         t.w->Frame();
         return Yes(t.P->Punch);
       }),
       "yes", "no"},
      {"a press during a plain punch outside live fighting asks for the next", "Normal", BOTH({
         t.gm->PlayTime = false;
         t.PA->Play("RightPunch");
         t.P->PlayerPunchAttack();
         return Yes(t.P->PunchI);
       }),
       "no", "yes"},
      {"a grab press from the block in reach", "Normal", BOTH({
         t.PA->Play("Defence");
         t.P->PlayerGrabAttack();
         return Yes(t.P->GrabCol->activeSelf());
       }),
       "yes", "no"},
      {"the grab bar's handle speed at full health", "Normal", BOTH({
         t.gm->DifficaultyAmount = 19.0f;
         t.OA->Play("GrabAiPart1");
         t.O->AiGrabCall = true;
         t.O->GrabCall();
         return std::to_string(static_cast<int>(t.handle->GetState("GrabHandle")->speed));
       }),
       "1", "2"},
      {"breaking a two-way hold resets the grapple HUD", "Normal", BOTH({
         t.P->BeenGrabed = t.O->BeenGrabed = true;
         t.P->DoubleGrabRelease();
         return Yes(t.actionUI->IsPlaying("ActionUIReset"));
       }),
       "no", "yes"},
      {"a hit slows time while the grab-in shot fades in over another", "Normal", BOTH({
         t.actionCam->Play("CamKD2");
         t.actionCam->CrossFade("PlayerGrabIn", 1.0f);
         t.P->DoCamShake();
         return Yes(Time::timeScale() < 0.5f);
       }),
       "no", "yes"},
      {"the escape blow draws a boo", "Normal", BOTH({
         t.oHit->OponentIR = t.P;
         t.oHit->OponentAC = t.PA;
         t.oHit->gameManager = t.gm;
         t.PA->Play("NoGrab");
         t.oHit->PunchHit();
         return Yes(t.boo->isPlaying());
       }),
       "no", "yes"},
      {"the camera's reset plays a shot", "Normal", BOTH({
         t.cam->Reset();
         return Yes(t.actionCam->IsPlaying("CamSetZero"));
       }),
       "no", "yes"},
      // Releases and reversals, the flags each leaves raised on the player's robot (P) and the
      // computer's (O).
      {"the walk stops while the held robot's release fades in", "Normal", BOTH({
         t.P->iSpeed = 0;
         t.P->GrabInReach = false;
         t.PA->Play("Walk");
         t.PA->CrossFade("GrabReleaseNew", 1.0f);
         t.w->Frame();
         return Yes(t.PA->IsPlaying("Idle"));
       }),
       "no", "yes"},
      {"the computer's contact ends when the player reels", "Normal", BOTH({
         t.O->LimitForwardMove = true;
         t.PA->Play("RightPunchIII");
         t.w->Frame();
         return Yes(!t.O->LimitForwardMove);
       }),
       "yes", "no"},
      {"a reversed hold sends the player's robot back in a second later", "Normal", BOTH({
         Hold(*t.P, *t.O);
         t.P->GetClose = false;
         t.P->GrabReverse();
         t.w->RunFor(1.2);
         return Yes(t.P->GetClose);
       }),
       "no", "yes"},
      {"the held player reverses the computer's hold in the safe zone", "Normal", BOTH({
         Hold(*t.O, *t.P);
         t.P->GrabBarSafeTrigger->In = true;
         t.P->PlayerReverse();
         return "P: " + Raised(*t.P) + " | O: " + Raised(*t.O);
       }),
       "P: - | O: MoveBackward GrabPunch GrabKick GrabReversal DoGrapple",
       "P: DoGrapple | O: GrabPunch GrabKick GrabReversal DoGrapple"},
      {"the held player reverses a two-way hold in the safe zone", "Normal", BOTH({
         Hold(*t.O, *t.P);
         t.P->GrabMove = true;
         t.O->BeenGrabed = true;
         t.P->GrabBarSafeTrigger->In = true;
         t.P->PlayerReverse();
         return "P: " + Raised(*t.P) + " | O: " + Raised(*t.O);
       }),
       "P: - | O: MoveBackward GrabPunch GrabKick GrabReversal DoGrapple",
       "P: DoGrapple | O: GrabPunch GrabKick GrabReversal DoGrapple"},
      // Crowd and lights on the clinch strikes and falls.
      {"a clinch strike of the player's draws the crowd", "Normal", BOTH({
         t.PA->Play("GrabedPunch");
         t.P->PlayHit();
         return Yes(t.Crowd());
       }),
       "no", "yes"},
      {"a clinch strike of the computer's draws the crowd", "Normal", BOTH({
         t.OA->Play("GrabedPunch");
         t.O->PlayHit();
         return Yes(t.Crowd());
       }),
       "no", "yes"},
      {"a fall flashes the lights", "Normal", BOTH({
         t.P->PlayGroundHit();
         return Yes(t.gm->ColorTime);
       }),
       "no", "yes"},
      // The computer's blocking spell after ten landed punches: 15 s of real time in the match,
      // none in training.
      {"the tenth landed punch makes the computer block every punch", "Normal", BOTH({
         t.LandPunches(10);
         return Yes(t.BlocksOnAFailedRoll());
       }),
       "no", "yes"},
      {"the blocking spell outlasts 14 s of real time while time stands still", "Normal", BOTH({
         t.LandPunches(10);
         Time::SetTimeScale(0.0f);
         t.w->RunFor(14.0);
         Time::SetTimeScale(1.0f);
         return Yes(t.BlocksOnAFailedRoll());
       }),
       "no", "yes"},
  };
  // One world at a time: each side's twin is gone before the other's is built.
  for (const Divergence& d : cases) {
    {
      Twin<iRobotControllerTC> training(d.key);
      EXPECT_EQ(d.training(training), d.trainingSees) << "training: " << d.what;
    }
    {
      Twin<iRobotController> match(d.key);
      EXPECT_EQ(d.match(match), d.matchSees) << "match: " << d.what;
    }
  }
}

// The hold's shots, the holder's rest and the knock-down shot are steps the two fight cameras
// share: the same cues give the same shots and put the holder in the same places on either side.
template <class Ctrl>
void RunAHoldsShots(Twin<Ctrl>& t, const char* side) {
  SCOPED_TRACE(side);
  World& w = *t.w;
  auto point = [&](const char* name, Vec3 at) {
    Transform& tr = w.CreateObject(name).transform();
    tr.SetPosition(at);
    return &tr;
  };
  const Vec3 rest{0.5f, 0.0f, 0.0f};
  const Vec3 slamAt{1.0f, 2.0f, 3.0f};
  const Vec3 knockDownAt{4.0f, 5.0f, 6.0f};
  auto& c = *t.cam;
  c.ActionCamHolder = point("ActionCamHolder", {9.0f, 9.0f, 9.0f});
  c.Zero = rest;
  Animation& flash = w.CreateObject("PeopleFlash").template AddComponent<Animation>();
  flash.AddClip(AnimationClip::Make("PeopleFlash", 0.5f));
  c.PeopleFlash = &flash;
  t.actionCam->AddClip(AnimationClip::Make("CamSlam1", 1.0f));
  c.ActionClips = {"CamSlam1"};
  t.P->CamTargetTS = &t.P->transform();
  t.O->CamTargetTS = &t.O->transform();
  t.P->CamActionPos = point("PlayerSlamCam", slamAt);
  t.O->CamKDPos = point("OponentKnockDownCam", knockDownAt);
  // The robots stand still while the camera finds them.
  t.P->Playable = t.O->Playable = false;
  c.SetEnabled(true);
  w.RunFor(1.1);
  ASSERT_EQ(c.targets.size(), 2u);
  // Nothing plays: the holder is at rest.
  EXPECT_EQ(c.ActionCamHolder->localPosition, rest);

  // A hold begins: the grab-in shot.
  t.P->CamGrabMoveIn = true;
  w.Frame();
  EXPECT_TRUE(t.actionCam->IsPlaying("PlayerGrabIn"));
  EXPECT_TRUE(c.ActionCamIn);
  // The player's slam: a drawn shot with the flash, the holder at the slammer's camera point,
  // and both robots' cues taken.
  t.P->GrabMoveAction = true;
  w.Frame();
  EXPECT_TRUE(t.actionCam->IsPlaying("CamSlam1"));
  EXPECT_TRUE(flash.IsPlaying("PeopleFlash"));
  EXPECT_EQ(c.ActionCamHolder->position(), slamAt);
  EXPECT_TRUE(c.ActionCamAction);
  EXPECT_FALSE(c.ActionCamIn || t.P->GrabMoveAction || t.P->CamGrabMoveIn);
  // A further slam cue before the next grab-in starts no shot and stays raised.
  t.O->GrabMoveAction = true;
  w.Frame();
  EXPECT_TRUE(t.O->GrabMoveAction);
  t.O->GrabMoveAction = false;
  // The shot over, the holder goes back to rest.
  w.RunFor(1.5);
  EXPECT_FALSE(t.actionCam->IsPlaying());
  EXPECT_EQ(c.ActionCamHolder->localPosition, rest);
  EXPECT_EQ(c.ActionCamHolder->localEulerAngles(), rest);

  // A hold that ends without a slam: the grab-out shot follows the grab-in.
  t.O->CamGrabMoveIn = true;
  w.Frame();
  EXPECT_FALSE(c.ActionCamAction);
  t.O->CamGrabMoveIn = false;
  w.Frame();
  EXPECT_FALSE(c.ActionCamIn);
  w.RunFor(1.0);
  EXPECT_TRUE(t.actionCam->IsPlaying("PlayerGrabOut"));
  w.RunFor(1.0);

  // The computer's knock-down cue: "CamKD2" at its camera point. Out of play no shot starts, yet
  // the holder stays there while the cue stands, and is at rest once it is taken.
  t.O->CamKdPosSet = true;
  w.Frame();
  EXPECT_TRUE(t.actionCam->IsPlaying("CamKD2"));
  EXPECT_EQ(c.ActionCamHolder->position(), knockDownAt);
  t.gm->PlayTime = false;
  t.actionCam->Stop();
  w.Frame();
  EXPECT_FALSE(t.actionCam->IsPlaying());
  EXPECT_EQ(c.ActionCamHolder->position(), knockDownAt);
  t.O->CamKdPosSet = false;
  w.Frame();
  EXPECT_EQ(c.ActionCamHolder->localPosition, rest);
}

// What both fighters must do alike, run once on each side's twin.
template <class Ctrl>
class FighterAgreement : public ::testing::Test {};
using BothFighters = ::testing::Types<iRobotControllerTC, iRobotController>;
struct SideName {
  template <class Ctrl>
  static std::string GetName(int) {
    return std::is_same_v<Ctrl, iRobotController> ? "Match" : "Training";
  }
};
TYPED_TEST_SUITE(FighterAgreement, BothFighters, SideName);

// A step both fighters take alike, and what either side sees.
template <class Ctrl>
struct Agreement {
  const char* what;
  const char* key;  // the director's difficulty
  Step<Ctrl> step;
  const char* sees;
};

// One world at a time, each on a twin of its own.
template <class Ctrl, std::size_t N>
void ExpectAlike(const Agreement<Ctrl> (&cases)[N]) {
  for (const Agreement<Ctrl>& a : cases) {
    Twin<Ctrl> twin(a.key);
    EXPECT_EQ(a.step(twin), a.sees) << a.what;
  }
}

// The same body for whichever fighter the suite runs.
#define SAME(body) [](auto& t) -> std::string { body }

TYPED_TEST(FighterAgreement, TheHardAndAnUnknownDifficultyGiveNoAmount) {
  const Agreement<TypeParam> cases[] = {
      {"difficulty amount for an unknown key", "Expert",
       SAME({ return std::to_string(static_cast<int>(t.P->DifficaultAmount)); }), "0"},
      {"difficulty amount for \"Hard\"", "Hard",
       SAME({ return std::to_string(static_cast<int>(t.P->DifficaultAmount)); }), "0"},
  };
  ExpectAlike(cases);
}

TYPED_TEST(FighterAgreement, TheIdleRuleTheContactsAndTheFallAgree) {
  const Agreement<TypeParam> cases[] = {
      {"the idle rule waits for a block's hit to end", "Normal", SAME({
         t.PA->Play("DefenceHit");
         t.P->Transition("Idle");
         return Yes(t.PA->IsPlaying("Idle"));
       }),
       "no"},
      {"the idle rule waits for a block to end", "Normal", SAME({
         t.PA->Play("Defence");
         t.P->Transition("Idle");
         return Yes(t.PA->IsPlaying("Idle"));
       }),
       "no"},
      {"the idle rule ends an escape", "Normal", SAME({
         t.PA->Play("NoGrab");
         t.P->Transition("Idle");
         return Yes(t.PA->IsPlaying("Idle"));
       }),
       "yes"},
      {"the walk stops while a block's hit fades in", "Normal", SAME({
         t.P->iSpeed = 0;
         t.P->GrabInReach = false;
         t.PA->Play("Walk");
         t.PA->CrossFade("DefenceHit", 1.0f);
         t.w->Frame();
         return Yes(t.PA->IsPlaying("Idle"));
       }),
       "no"},
      // An attack started from a walk keeps playing while the walk fades out under it.
      {"the walk's fading out leaves the computer's grab attempt alone", "Normal", SAME({
         t.O->iSpeed = 0;
         t.O->GrabInReach = false;
         t.OA->Play("Walk");
         t.OA->CrossFade("GrabAiPart1", 0.2f);
         t.w->Frame();
         return Yes(t.OA->IsPlaying("Idle"));
       }),
       "no"},
      {"the walk's fading out leaves a first punch alone", "Normal", SAME({
         t.O->iSpeed = 0;
         t.O->GrabInReach = false;
         t.OA->Play("Walk");
         t.OA->CrossFade("RightPunchDown", 0.2f);
         t.w->Frame();
         return Yes(t.OA->IsPlaying("Idle"));
       }),
       "no"},
      // Nor do the start and switch rules put a walk over it while the stance fades out. The
      // player faces +z and walks toward the other robot: an axis held to the side asks for
      // "WalkSide", held back for "Walk" (the camera's view reads no stick: the axes stay set).
      {"a walk starts over the idle under a grab attempt", "Normal", SAME({
         t.cam->Turn = false;
         t.P->iSpeed = 1;
         t.P->moveLeftRightAxis = -1;
         t.PA->Play("Idle");
         t.PA->CrossFade("GrabAiPart1", 0.2f);
         t.w->Frame();
         return Yes(t.PA->IsPlaying("WalkSide"));
       }),
       "no"},
      {"a walk starts over the idle under a jab", "Normal", SAME({
         t.cam->Turn = false;
         t.P->iSpeed = 1;
         t.P->moveLeftRightAxis = -1;
         t.PA->Play("Idle");
         t.PA->CrossFade("LeftPunch", 0.2f);
         t.w->Frame();
         return Yes(t.PA->IsPlaying("WalkSide"));
       }),
       "no"},
      {"a walk still starts from the idle alone", "Normal", SAME({
         t.cam->Turn = false;
         t.P->iSpeed = 1;
         t.P->moveLeftRightAxis = -1;
         t.PA->Play("Idle");
         t.w->Frame();
         return Yes(t.PA->IsPlaying("WalkSide"));
       }),
       "yes"},
      {"the walks switch under a first punch started from a walk", "Normal", SAME({
         t.cam->Turn = false;
         t.P->iSpeed = 1;
         t.P->moveStrightAxis = -1;
         t.PA->Play("WalkSide");
         t.PA->CrossFade("RightPunchDown", 0.2f);
         t.w->Frame();
         return Yes(t.PA->IsPlaying("Walk"));
       }),
       "no"},
      // The escape shove and the hit reactions, cross-faded over the stance, play on as the
      // attacks do: no walk starts, switches or stops over them while the stance fades out.
      {"a walk starts while the escape fades in", "Normal", SAME({
         t.O->PlayerInRange = false;
         t.O->GetClose = false;
         t.OA->CrossFade("NoGrab", 1.0f);
         t.O->moveStrightAxis = 1;
         t.O->iSpeed = 1;
         t.w->Frame();
         return Yes(t.OA->IsPlaying("Walk") || t.OA->IsPlaying("WalkSide"));
       }),
       "no"},
      {"a walk starts over the idle under the escape", "Normal", SAME({
         t.cam->Turn = false;
         t.P->iSpeed = 1;
         t.P->moveLeftRightAxis = -1;
         t.PA->Play("Idle");
         t.PA->CrossFade("NoGrab", 0.2f);
         t.w->Frame();
         return Yes(t.PA->IsPlaying("WalkSide"));
       }),
       "no"},
      {"a walk starts over the idle under a heavy reaction", "Normal", SAME({
         t.cam->Turn = false;
         t.P->iSpeed = 1;
         t.P->moveLeftRightAxis = -1;
         t.PA->Play("Idle");
         t.PA->CrossFade("RightPunchIII 1", 0.04f);
         t.w->Frame();
         return Yes(t.PA->IsPlaying("WalkSide"));
       }),
       "no"},
      {"the walks switch under a reaction struck during a walk", "Normal", SAME({
         t.cam->Turn = false;
         t.P->iSpeed = 1;
         t.P->moveStrightAxis = -1;
         t.PA->Play("WalkSide");
         t.PA->CrossFade("LeftPunchHitDown", 0.04f);
         t.w->Frame();
         return Yes(t.PA->IsPlaying("Walk"));
       }),
       "no"},
      {"the walk's fading out leaves a reaction alone", "Normal", SAME({
         t.P->iSpeed = 0;
         t.P->GrabInReach = false;
         t.PA->Play("Walk");
         t.PA->CrossFade("LeftPunchHit", 0.2f);
         t.w->Frame();
         return Yes(t.PA->IsPlaying("Idle"));
       }),
       "no"},
      {"the walks still switch with nothing over them", "Normal", SAME({
         t.cam->Turn = false;
         t.P->iSpeed = 1;
         t.P->moveStrightAxis = -1;
         t.PA->Play("WalkSide");
         t.w->Frame();
         return Yes(t.PA->IsPlaying("Walk"));
       }),
       "yes"},
      {"the player's contact ends when the computer reels", "Normal", SAME({
         t.P->LimitForwardMove = true;
         t.OA->Play("RightPunchIII");
         t.w->Frame();
         return Yes(!t.P->LimitForwardMove);
       }),
       "yes"},
      {"the fall's stage event under a quick half-rise keeps the half-rise", "Normal", SAME({
         t.PA->Play("KDStage1");
         t.PA->CrossFade("KDStage2", 0.4f);
         t.P->GoToStageLoop();
         return Yes(t.PA->IsPlaying("KDStage2Loop") && !t.PA->IsPlaying("KDStage1Loop"));
       }),
       "yes"},
      {"the fall's stage event lays a falling robot down", "Normal", SAME({
         t.PA->Play("KDStage1");
         t.P->GoToStageLoop();
         return Yes(t.PA->IsPlaying("KDStage1Loop"));
       }),
       "yes"},
  };
  ExpectAlike(cases);
}

TYPED_TEST(FighterAgreement, HoldsEndAlike) {
  const Agreement<TypeParam> cases[] = {
      {"the other robot's hold ends on a slam's end", "Normal", SAME({
         t.P->GrabMove = true;
         t.O->BeenGrabed = true;
         t.P->GrabReleaseSlam();
         t.w->RunFor(1.0);
         return Yes(t.P->GrabMove || t.O->BeenGrabed);
       }),
       "no"},
      {"a grab press before the grapple choice opens leaves the choice's timer running", "Normal",
       SAME({
         Animation& timer = t.w->CreateObject("ChoiceTimer").template AddComponent<Animation>();
         timer.AddClip(AnimationClip::Make("ActionUITimer", 3.0f));
         timer.Play("ActionUITimer");
         t.P->GrabMove = true;
         t.O->BeenGrabed = true;
         t.PA->Play("Grabed");
         t.gm->ActionUITimerAnim = &timer;
         t.P->GrabPress();
         return Yes(timer.IsPlaying("ActionUITimer"));
       }),
       "yes"},
      {"a grab press that reverses the hold stops the choice's timer", "Normal", SAME({
         Animation& timer = t.w->CreateObject("ChoiceTimer").template AddComponent<Animation>();
         timer.AddClip(AnimationClip::Make("ActionUITimer", 3.0f));
         timer.Play("ActionUITimer");
         t.P->GrabMove = t.P->DoGrapple = true;
         t.O->BeenGrabed = true;
         t.PA->Play("GrabLoop");
         Random::ScriptFloat(0.5f);  // the held robot's reversal roll passes
         t.gm->ActionUITimerAnim = &timer;
         t.P->GrabPress();
         return Yes(!t.P->GrabMove && !timer.IsPlaying("ActionUITimer"));
       }),
       "yes"},
      {"the held computer reverses the player's hold", "Normal", SAME({
         Hold(*t.P, *t.O);
         t.P->GrabReverse();
         return "P: " + Raised(*t.P) + " | O: " + Raised(*t.O);
       }),
       "P: MoveBackward | O: CamGrabMoveIn GrabPunch GrabKick GrabReversal DoGrapple"},
      {"the held player reverses in the last seconds", "Normal", SAME({
         Hold(*t.O, *t.P);
         t.P->DoReverse();
         return "P: " + Raised(*t.P) + " | O: " + Raised(*t.O);
       }),
       "P: - | O: GrabPunch GrabKick GrabReversal DoGrapple"},
      // The bar's timer ran out: the computer slams, and the handle stops with the slam, so a
      // reverse press on the next frame neither slams again nor reverses the slammed hold.
      {"a reverse press the frame after the timer's slam", "Normal", SAME({
         Hold(*t.O, *t.P);
         t.P->AiSlam = {"Idle"};  // a clip the twin's robots hold
         t.handle->Play("GrabHandle");
         t.P->AiSlamMethod();
         t.w->Frame();
         t.P->PlayerDefence();
         return "slams " + std::to_string(t.O->Grappler) + ", reversals " +
                std::to_string(t.P->Reverse) + ", handle " +
                (t.handle->IsPlaying() ? "sweeps" : "stopped");
       }),
       "slams 1, reversals 0, handle stopped"},
  };
  ExpectAlike(cases);
}

TYPED_TEST(FighterAgreement, TheCrowdAndTheBlockingSpellAgree) {
  const Agreement<TypeParam> cases[] = {
      {"a clinch strike from the hold loop draws the crowd", "Normal", SAME({
         t.PA->Play("GrabLoop");
         t.P->PlayHit();
         return Yes(t.Crowd());
       }),
       "no"},
      {"a fall draws the crowd", "Normal", SAME({
         t.P->PlayGroundHit();
         return Yes(t.Crowd());
       }),
       "no"},
      {"the ninth landed punch leaves the computer to its roll", "Normal", SAME({
         t.LandPunches(9);
         return Yes(t.BlocksOnAFailedRoll());
       }),
       "no"},
      {"the blocking spell ends after 15 s of real time while time stands still", "Normal", SAME({
         t.LandPunches(10);
         Time::SetTimeScale(0.0f);
         t.w->RunFor(15.5);
         Time::SetTimeScale(1.0f);
         return Yes(t.BlocksOnAFailedRoll());
       }),
       "no"},
  };
  ExpectAlike(cases);
}

TYPED_TEST(FighterAgreement, TheFightCameraRunsAHoldsShots) {
  Twin<TypeParam> twin;
  RunAHoldsShots(twin, std::is_same_v<TypeParam, iRobotController> ? "match" : "training");
}

}  // namespace
}  // namespace krl::trainingtest

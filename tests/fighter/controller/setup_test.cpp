// The fighter's set-up when the scene starts and when the director assigns the sides, its two
// resets against every field, and the frame step of a robot that is not playable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FighterWorld.h"
#include "fighter/kernel/AiClips.h"

namespace krl::fightertest {
namespace {

// Unlike the other fixtures, this one does not call SetUpMatch for its tests, so each test decides
// when the sides are assigned and can look at the robots before, between and after the set-up
// calls.
class Setup : public FighterWorld {};

// Keys are matched by exact spelling: "Normal" gives 1 and "Easy" 2, while "hard" falls through to
// 0. "Hard" also gives 0, so the amount alone cannot tell it from an unknown key; the robot's copy
// of the key is therefore checked as well.
TEST_F(Setup, DifficultyKeyGivesTheChanceAmountAndUnknownLeavesZero) {
  struct Case {
    std::string key;
    float amount;
  } cases[] = {{"Easy", 2.0f}, {"Normal", 1.0f}, {"Hard", 0.0f}, {"hard", 0.0f}, {"", 0.0f}};
  for (const Case& c : cases) {
    // A fresh world for each key, because the robot picks the key up when its scene starts and the
    // test looks at that first start.
    World world;
    iRobotController* ir = nullptr;
    world.Build([&] {
      world.CreateObject("GameManager").AddComponent<GameManager>().Difficaulty = c.key;
      // The manager is switched off before the first frame, yet the robot must still find it and
      // read its key.
      world.Find("GameManager")->GetComponent<GameManager>()->SetEnabled(false);
      ir = &world.CreateObject("Robot").AddComponent<iRobotController>();
    });
    world.Frame();
    EXPECT_EQ(ir->Difficaulty, c.key);
    EXPECT_EQ(ir->DifficaultAmount, c.amount) << "key '" << c.key << "'";
  }
}

TEST_F(Setup, OponentSetUpStartsBothRobotsOnceWithTheirOwnSides) {
  // One frame goes first so that the scene's own start has run before the sides are assigned. The
  // player's call then precedes the computer's, and the links between the two are checked only
  // after both.
  w.Frame();
  player.ir->PlayerSetUp();
  cpu.ir->OponentSetUp();

  EXPECT_TRUE(player.ir->Player);
  EXPECT_TRUE(player.hit->Player);
  EXPECT_FALSE(cpu.ir->Player);
  EXPECT_FALSE(cpu.hit->Player);

  // Each finds the other by its tag, its own slam anchor and the one shared camera anchor.
  EXPECT_EQ(player.ir->IRC.get(), cpu.ir);
  EXPECT_EQ(cpu.ir->IRC.get(), player.ir);
  EXPECT_EQ(player.ir->OponentAC.get(), cpu.anim);
  EXPECT_EQ(player.ir->Oponent.get(), &cpu.go->transform());
  EXPECT_EQ(player.ir->LastSlamPos->gameObject().name, "PlayerLSP");
  EXPECT_EQ(cpu.ir->LastSlamPos->gameObject().name, "OponentLSP");
  EXPECT_EQ(player.ir->LastCamPos.get(), cpu.ir->LastCamPos.get());
  EXPECT_EQ(player.ir->LastCamPos->gameObject().name, "CTLSP");
  EXPECT_EQ(player.ir->Hitfx.get(), hitfx);
  EXPECT_EQ(player.ir->GroundHitfx.get(), groundfx);
  EXPECT_EQ(player.ir->CamShake.get(), camShake);
  EXPECT_EQ(player.ir->ActionCam.get(), actionCam);
  EXPECT_TRUE(player.ir->GrabBarSafeTrigger);

  // Intros from each side's own list; the computer starts by approaching.
  EXPECT_TRUE(player.anim->IsPlaying("Intro"));
  EXPECT_TRUE(cpu.anim->IsPlaying("Intro1"));
  EXPECT_TRUE(cpu.ir->GetClose);
  EXPECT_FALSE(cpu.ir->Vander);
  // IsInvoking reports a timed call that is still pending, so this shows that the position search
  // is scheduled for the computer alone, not that it has already run.
  EXPECT_TRUE(cpu.ir->IsInvoking("FindAiPos"));
  EXPECT_FALSE(player.ir->IsInvoking("FindAiPos"));

  // The captured rest pose and speeds.
  EXPECT_EQ(player.ir->TorsoStart, player.torso->localRotation);
  EXPECT_EQ(player.ir->HeadStart, player.head->localRotation);
  // These start values are what InGameReset later copies back into moveSpeed and moveLRSpeed,
  // which a diagonal input may have divided in the meantime.
  EXPECT_EQ(player.ir->moveSpeedStart, 0.08f);
  EXPECT_EQ(player.ir->moveLRSpeedStart, 0.08f);

  // The player's icons hide at once, the reversal bar after half a second.
  EXPECT_FALSE(w.Find("UiPunch"));
  EXPECT_TRUE(w.Find("GrabBarSafe"));
  // 0.6 s leaves a margin of 0.1 s beyond the half-second delay, so the check does not depend on
  // the exact frame in which the timer fires.
  w.RunFor(0.6);
  EXPECT_FALSE(w.Find("GrabBarSafe"));
  EXPECT_FALSE(w.Find("GrabBarHandle"));
}

TEST_F(Setup, AnEmptyIntroListPlaysNothingAndLogs) {
  // Emptied before the set-up calls, since they are what choose and start the intro. The computer
  // has its own list and must still play from it.
  player.ir->PlayerIntro.clear();
  w.Frame();
  player.ir->PlayerSetUp();
  cpu.ir->OponentSetUp();
  EXPECT_FALSE(player.anim->IsPlaying());
  EXPECT_TRUE(Transcript::Get().Has("log", "PlayerRobot: no intro clip"));
  EXPECT_TRUE(cpu.anim->IsPlaying("Intro1"));
}

TEST_F(Setup, HitBoxChainFindsItsPartnersAfterHalfASecond) {
  w.Frame();
  player.ir->PlayerSetUp();
  cpu.ir->OponentSetUp();
  EXPECT_FALSE(cpu.hit->Ready());
  w.RunFor(0.6);
  EXPECT_TRUE(cpu.hit->Ready());
  EXPECT_EQ(cpu.hit->OponentIR.get(), player.ir);
  EXPECT_EQ(player.hit->OponentIR.get(), cpu.ir);
  EXPECT_EQ(player.hit->gameManager.get(), gm);
  EXPECT_EQ(player.hit->fx.get(), hitfx);
  // Brings the run to 1.0 s since the set-up, long enough for the last step of the chain.
  w.RunFor(0.4);
  // The rest heights measured at the end of the chain.
  EXPECT_EQ(gm->FPY, 0.0f);
  EXPECT_EQ(gm->FOY, 0.0f);
}

TEST_F(Setup, EveryOperationClipEventsMayNameIsOnTheFighter) {
  const OpTable* ops = player.ir->Ops();
  // Stops the test here if there is no table, as the loop below dereferences it.
  ASSERT_NE(ops, nullptr);
  // Clip events name their operations as text, which the compiler cannot check, so every listed
  // name is looked up in the table and a missing one is reported by name.
  for (std::string_view op : fighter::kFighterEventOps) EXPECT_NE(ops->Find(op), nullptr) << op;
}

// --- Resets against every field ---------------------------------------------------------------

enum class After { Cleared, Set, Kept };

// One row per flag. The member pointer lets a single loop write and read every flag, and the name
// labels a failure.
struct BoolField {
  const char* name;
  bool RobotFighterState::*field;
  After reset;
  After inGame;
};

// Builds the first two initialisers from one word so that label and pointer cannot drift apart:
// F(Punch) becomes "Punch", &RobotFighterState::Punch.
#define F(name) #name, &RobotFighterState::name
// The first outcome is for Reset, the second for InGameReset. Reset sets Grabable and GetClose to
// true. InGameReset clears only LimitForwardMove, Walled, MoveForward, MoveBackward and
// PlayerInRange, and of these Walled is the one that Reset keeps. A new flag is covered only once
// it has a row here.
const BoolField kBoolFields[] = {
    {F(Player), After::Kept, After::Kept},
    {F(SpeedDoer), After::Cleared, After::Kept},
    {F(MovingToward), After::Cleared, After::Kept},
    {F(LimitForwardMove), After::Cleared, After::Cleared},
    {F(Walled), After::Kept, After::Cleared},
    {F(MoveForward), After::Cleared, After::Cleared},
    {F(MoveBackward), After::Cleared, After::Cleared},
    {F(MoveBackwardFast), After::Cleared, After::Kept},
    {F(Playable), After::Cleared, After::Kept},
    {F(AttackMode), After::Cleared, After::Kept},
    {F(Punch), After::Cleared, After::Kept},
    {F(PunchI), After::Cleared, After::Kept},
    {F(PunchII), After::Cleared, After::Kept},
    {F(PunchIII), After::Cleared, After::Kept},
    {F(PunchIIII), After::Cleared, After::Kept},
    {F(CanHurtRight), After::Kept, After::Kept},
    {F(CanHurtLeft), After::Kept, After::Kept},
    {F(GrabPunch), After::Cleared, After::Kept},
    {F(GrabKick), After::Cleared, After::Kept},
    {F(Grabable), After::Set, After::Kept},
    {F(GrabInReach), After::Cleared, After::Kept},
    {F(GrabMove), After::Cleared, After::Kept},
    {F(BeenGrabed), After::Cleared, After::Kept},
    {F(DoubleGrab), After::Cleared, After::Kept},
    {F(DoGrapple), After::Cleared, After::Kept},
    {F(GrabReversal), After::Cleared, After::Kept},
    {F(AiGrabCall), After::Cleared, After::Kept},
    {F(PerformSlam), After::Cleared, After::Kept},
    {F(GrabMoveAction), After::Cleared, After::Kept},
    {F(CamGrabMoveIn), After::Cleared, After::Kept},
    {F(CamKdPosSet), After::Kept, After::Kept},
    {F(DefenceIn), After::Cleared, After::Kept},
    {F(TargetAiPosReached), After::Cleared, After::Kept},
    {F(Vander), After::Cleared, After::Kept},
    {F(GetClose), After::Set, After::Kept},
    {F(StartGetClose), After::Cleared, After::Kept},
    {F(PlayerInRange), After::Cleared, After::Cleared},
    {F(AiDefence), After::Cleared, After::Kept},
    {F(PunchDefence), After::Cleared, After::Kept},
};
#undef F

bool Expected(After a, bool before) {
  // For Walled starting true, Reset (Kept) expects true and InGameReset (Cleared) expects false.
  return a == After::Cleared ? false : (a == After::Set ? true : before);
}

// Every other field: the values a bout leaves, and whether a reset gives the start value back.
void Dirty(iRobotController& ir) {
  ir.Difficaulty = "Hard";
  ir.DifficaultAmount = 5;
  ir.StartTime = 3;
  // The current speeds differ from the start speeds below, so a restore is visible: 0.5 becomes
  // 0.75 and 0.25 becomes 0.125. These fractions are exact in binary, so plain equality works.
  ir.moveLRSpeed = 0.5f;
  ir.moveSpeed = 0.25f;
  ir.moveLRSpeedStart = 0.75f;
  ir.moveSpeedStart = 0.125f;
  ir.moveStrightAxis = 1;
  ir.moveLeftRightAxis = -1;
  ir.LastXInput = 1;
  ir.LastZInput = -1;
  ir.WalkAnimationSpeed = -0.9f;
  ir.iSpeed = -1;
  ir.DirectionAngel = 45;
  ir.AnimSmoothTime = 0.3f;
  ir.PowerSlamName = 1;
  ir.PunchSlamName = 2;
  ir.DDTName = 0;
  ir.LastSlamName = "Slam1";
  ir.Landed = 9;
  ir.Reverse = 2;
  ir.Grappler = 3;
  ir.RandomAttackValue = 1;
}

// The expected numbers repeat those written by Dirty, so the two functions must be changed
// together. The two flags pick out the only values here that a reset may alter: the current speeds
// and the last slam's name.
void ExpectOthersKept(const iRobotController& ir, bool speedsRestored, bool slamNameCleared) {
  EXPECT_EQ(ir.Difficaulty, "Hard");
  EXPECT_EQ(ir.DifficaultAmount, 5);
  EXPECT_EQ(ir.StartTime, 3);
  EXPECT_EQ(ir.moveLRSpeed, speedsRestored ? 0.75f : 0.5f);
  EXPECT_EQ(ir.moveSpeed, speedsRestored ? 0.125f : 0.25f);
  EXPECT_EQ(ir.moveLRSpeedStart, 0.75f);
  EXPECT_EQ(ir.moveSpeedStart, 0.125f);
  EXPECT_EQ(ir.moveStrightAxis, 1);
  EXPECT_EQ(ir.moveLeftRightAxis, -1);
  EXPECT_EQ(ir.LastXInput, 1);
  EXPECT_EQ(ir.LastZInput, -1);
  EXPECT_EQ(ir.WalkAnimationSpeed, -0.9f);
  EXPECT_EQ(ir.iSpeed, -1);
  EXPECT_EQ(ir.DirectionAngel, 45);
  EXPECT_EQ(ir.AnimSmoothTime, 0.3f);
  EXPECT_EQ(ir.PowerSlamName, 1);
  EXPECT_EQ(ir.PunchSlamName, 2);
  EXPECT_EQ(ir.DDTName, 0);
  EXPECT_EQ(ir.LastSlamName, slamNameCleared ? "" : "Slam1");
  EXPECT_EQ(ir.Landed, 9);
  EXPECT_EQ(ir.Reverse, 2);
  EXPECT_EQ(ir.Grappler, 3);
  EXPECT_EQ(ir.RandomAttackValue, 1);
}

TEST_F(Setup, ResetAndInGameResetAgainstEveryField) {
  w.Frame();
  player.ir->PlayerSetUp();
  cpu.ir->OponentSetUp();
  iRobotController& ir = *player.ir;
  const Quat torsoStart = ir.TorsoStart;
  const Quat headStart = ir.HeadStart;

  for (bool inGame : {false, true}) {
    // Both starting values are needed: a flag that ends false after starting false could be either
    // cleared or kept, and only the start from true tells them apart.
    for (bool before : {false, true}) {
      SCOPED_TRACE(std::string(inGame ? "InGameReset" : "Reset") + " from all " +
                   (before ? "true" : "false"));
      for (const BoolField& f : kBoolFields) ir.*(f.field) = before;
      Dirty(ir);
      // Twisted again on every pass, because InGameReset puts the joints back.
      player.torso->localRotation = Quat::Euler(0.0f, 70.0f, 0.0f);
      player.head->localRotation = Quat::Euler(30.0f, 0.0f, 0.0f);

      if (inGame) {
        ir.InGameReset();
      } else {
        ir.Reset();
      }

      for (const BoolField& f : kBoolFields)
        EXPECT_EQ(ir.*(f.field), Expected(inGame ? f.inGame : f.reset, before)) << f.name;
      ExpectOthersKept(ir, inGame, inGame);
      // Comparing with inGame checks both directions: InGameReset must restore the captured pose,
      // and Reset must leave the twist in place.
      EXPECT_EQ(player.torso->localRotation == torsoStart, inGame);
      EXPECT_EQ(player.head->localRotation == headStart, inGame);
    }
  }
}

TEST_F(Setup, ARobotNotPlayableOnlyHidesIconsAndRestartsTheHoldLoop) {
  SetUpMatch();
  iRobotController& ir = *player.ir;
  ir.Playable = false;
  gm->PlayTime = false;
  GameObject* icon = nullptr;
  // SetUpMatch has already hidden the icon and Find skips hidden objects, so the full object list
  // is searched instead.
  for (const auto& o : w.objects())
    if (o->name == "UiSlam") icon = o.get();
  ASSERT_NE(icon, nullptr);
  icon->SetActive(true);
  // These values, with the stopped animation below, are bait: had the ordinary steps run,
  // AttackMode would be cleared, the robot could move and "Idle" would start.
  ir.AttackMode = true;
  ir.moveStrightAxis = 1;
  const Vec3 before = player.go->transform().position();
  player.anim->Stop();
  w.Frame();
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_TRUE(ir.AttackMode);                    // step 18 did not run
  EXPECT_FALSE(player.anim->IsPlaying("Idle"));  // nor did its "Idle"
  EXPECT_EQ(player.go->transform().position(), before);

  // Holding with a grapple open, the loop restarts during live play even while not playable.
  gm->PlayTime = true;
  ir.GrabMove = true;
  ir.DoGrapple = true;
  w.Frame();
  EXPECT_TRUE(player.anim->IsPlaying("GrabLoop"));
}

TEST(ClipQuestions, FollowEachAnimationAndItsClipsAsTheyAreNow) {
  // Two animations listing the same clips in other orders, and a clip added after the first
  // questions: each answer must come from the animation the robot points at now.
  World world;
  iRobotController* ir = nullptr;
  Animation* first = nullptr;
  Animation* second = nullptr;
  world.Build([&] {
    ir = &world.CreateObject("Robot").AddComponent<iRobotController>();
    first = &world.CreateObject("First").AddComponent<Animation>();
    second = &world.CreateObject("Second").AddComponent<Animation>();
  });
  for (const char* n : {"Walk", "Idle"}) first->AddClip(AnimationClip::Make(n, 1.0f));
  for (const char* n : {"Idle", "Defence", "Walk"}) second->AddClip(AnimationClip::Make(n, 1.0f));
  ir->anim = first;
  ir->OponentAC = second;
  // The clip sets are built once from names and then reused, so they must hold for whichever
  // animation the robot points at.
  const auto ready = fighter::RobotClipsOf(fighterkernel::kReadyClips);
  const auto punches = fighter::RobotClipsOf(fighterkernel::kPunchClips);

  EXPECT_FALSE(ir->PlaysAny(ready));
  first->Play("Walk");
  second->Play("Idle");
  EXPECT_TRUE(ir->Plays("Walk"));
  EXPECT_FALSE(ir->Plays("Idle"));
  EXPECT_TRUE(ir->PlaysAny(ready));
  EXPECT_FALSE(ir->PlaysAny(punches));
  EXPECT_TRUE(ir->OtherPlays("Idle"));
  EXPECT_FALSE(ir->OtherPlays("Walk"));

  first->AddClip(AnimationClip::Make("Defence", 1.0f));
  first->Play("Defence");
  EXPECT_TRUE(ir->Plays("Defence"));
  EXPECT_FALSE(ir->Plays("Walk"));

  // The first animation now lists Walk, Idle, Defence, and this one Idle, Defence, Walk. A
  // remembered position would mislead: third place was "Defence" and is "Walk" here, so "Defence"
  // would wrongly seem to play.
  ir->anim = second;  // "Defence" sits second there, "Walk" third
  second->Play("Walk");
  EXPECT_TRUE(ir->Plays("Walk"));
  EXPECT_FALSE(ir->Plays("Defence"));
  EXPECT_FALSE(ir->Plays("Idle"));

  // With no animation at all the question must answer false and not dereference the pointer.
  ir->anim = nullptr;
  EXPECT_FALSE(ir->PlaysAny(ready));
}

}  // namespace
}  // namespace krl::fightertest

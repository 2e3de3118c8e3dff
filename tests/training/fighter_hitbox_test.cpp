// The training hit box: each row of the hit table with the director's calls it makes, the block
// with its cost and missed-punch count, and the escape blows of session 4.
#include "fighter/FXManager.h"
#include "fighter_world.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "training/ReplayTriggerTC.h"

namespace krl::trainingtest {
namespace {

struct RowCase {
  const char* attacker;
  const char* reaction;  // "" for none
  int lo, hi;            // points
  float dlo, dhi;        // damage
};

// Written out from the table, not read from it.
constexpr RowCase kRows[] = {
    {"RightPunch", "RightPunchHitMove", 0, 2, 0.0f, 0.02f},
    {"GrabReversed", "", 0, 2, 0.0f, 0.02f},
    {"NoGrab", "RightPunchHitMove", 1, 3, 0.01f, 0.03f},
    {"LeftPunch", "LeftPunchHit", 1, 3, 0.01f, 0.03f},
    {"RightPunchI", "RightPunchHitMove", 2, 4, 0.02f, 0.04f},
    {"LeftPunchI", "LeftPunchHit", 3, 5, 0.03f, 0.05f},
    {"RightPunchII", "RightPunchIII", 4, 6, 0.04f, 0.06f},
    {"RightPunchII 1", "RightPunchIII 1", 4, 6, 0.04f, 0.06f},
    {"RightPunchDown", "RightPunchHitMoveDown", 0, 2, 0.0f, 0.02f},
    {"LeftPunchDown", "LeftPunchHitDown", 1, 3, 0.01f, 0.03f},
    {"RightPunchIDown", "RightPunchHitMoveDown", 2, 4, 0.02f, 0.04f},
    {"LeftPunchIDown", "LeftPunchHitDown", 3, 5, 0.03f, 0.05f},
    {"RightPunchIIDown", "RightPunchIIIDown", 4, 6, 0.04f, 0.06f},
};

TEST_F(TrainingFighterTest, EveryHitRowOnBothHitBoxesOpenAndBlocking) {
  for (bool playerStruck : {false, true}) {
    for (bool blocking : {false, true}) {
      for (const RowCase& row : kRows) {
        Build(10);
        SetUpDone();
        iRobotControllerTC* victim = playerStruck ? P : O;
        iRobotControllerTC* attacker = playerStruck ? O : P;
        victim->anim->Play(blocking ? "Defence" : "Idle");
        attacker->anim->Play(row.attacker);
        attacker->CanHurtRight = attacker->CanHurtLeft = true;
        victim->FistBoxSC->PunchHit();
        const std::string r = row.attacker;
        const bool lands = !blocking || r == "GrabReversed";
        std::vector<DirectorCall> expected;
        if (lands) {
          expected.push_back({playerStruck ? "IRTPointCounter" : "IROPointCounter",
                              static_cast<float>(row.lo), static_cast<float>(row.hi)});
          expected.push_back({playerStruck ? "PlayerDamage" : "CPUDamage", row.dlo, row.dhi});
          if (r == "NoGrab")
            expected.push_back({playerStruck ? "CPUEnergy" : "PlayerEnergy", 0.02f, 0.05f});
        }
        // Armed fists on a blocking robot are blocked: the blocker pays, a miss is counted.
        if (blocking)
          expected.push_back({playerStruck ? "PlayerEnergy" : "CPUEnergy", 0.02f, 0.05f});
        EXPECT_EQ(gm->asked, expected)
            << r << " blocking " << blocking << " on player " << playerStruck;
        if (lands && *row.reaction) {
          EXPECT_TRUE(victim->anim->IsPlaying(row.reaction)) << r;
        }
        EXPECT_EQ(attacker->Landed, lands ? 1 : 0) << r;
        EXPECT_EQ(blocking ? 1 : 0,
                  playerStruck ? gm->TCPunchMissedOpponent : gm->TCPunchMissedPlayer)
            << r;
        if (blocking) {
          EXPECT_TRUE(victim->anim->IsPlaying("DefenceHit")) << r;
        }
        // A landing punch disarms its own side; a block disarms both.
        const bool sided = r != "GrabReversed" && r != "NoGrab";
        const bool left = r.rfind("Left", 0) == 0;
        EXPECT_EQ(attacker->CanHurtRight, !blocking && !(sided && !left)) << r;
        EXPECT_EQ(attacker->CanHurtLeft, !blocking && !(sided && left)) << r;
      }
    }
  }
}

// A held or holding robot takes no hit and does not even turn.
TEST_F(TrainingFighterTest, AHeldOrHoldingRobotTakesNoHit) {
  for (int which = 0; which < 2; ++which) {
    Build(10);
    SetUpDone();
    (which ? O->GrabMove : O->BeenGrabed) = true;
    const Quat before = O->transform().rotation();
    PA->Play("RightPunch");
    P->CanHurtRight = true;
    O->FistBoxSC->PunchHit();
    EXPECT_TRUE(gm->asked.empty());
    EXPECT_TRUE(P->CanHurtRight);
    EXPECT_EQ(O->transform().rotation().y, before.y);
  }
}

// Session 4 counts every escape blow that lands; other sessions count none.
TEST_F(TrainingFighterTest, EscapeBlowsCountOnlyInSessionFour) {
  for (int session : {4, 10}) {
    Build(session);
    SetUpDone();
    PA->Play("NoGrab");
    OA->Play("Idle");
    O->FistBoxSC->PunchHit();
    EXPECT_EQ(gm->TCReversedGrab, session == 4 ? 1 : 0);
  }
}

}  // namespace
}  // namespace krl::trainingtest

namespace krl::trainingtest {
namespace {

// The relays: the ground's crowd cue only in live play, the knock-down bar's stages only while the
// player is down.
TEST_F(TrainingFighterTest, TheRelaysForwardOnlyWhenTheirStateHolds) {
  struct Watch : Component {
    std::vector<std::string> calls;
    void Stage2Method() { calls.push_back("Stage2Method"); }
    void Stage3Method() { calls.push_back("Stage3Method"); }
    KRL_OPS(Watch, Component, KRL_OP(Watch, Stage2Method), KRL_OP(Watch, Stage3Method))
  };
  Build(10);
  SetUpDone();
  Watch* watch = nullptr;
  ReplayTriggerTC* ground = nullptr;
  ReplayTriggerTC* bar = nullptr;
  Collider* marks[3] = {};
  w().Build([&] {
    watch = &gm->gameObject().AddComponent<Watch>();
    ground = &w().CreateObject("GroundRelay").AddComponent<ReplayTriggerTC>();
    ground->GroundTrigger = true;
    bar = &w().CreateObject("BarRelay").AddComponent<ReplayTriggerTC>();
    const char* names[] = {"EqualizerBox", "Stage2", "Stage3"};
    for (int i = 0; i < 3; ++i) marks[i] = &w().CreateObject(names[i]).AddComponent<BoxCollider>();
  });
  Frames(1);
  FXManager* fx = w().Find("HitClips")->GetComponent<FXManager>();
  auto crowd = [&] { return fx->CR1->isPlaying() || fx->CR3->isPlaying(); };
  gm->PlayTime = false;
  ground->OnTriggerEnter(*marks[0]);
  EXPECT_FALSE(crowd());
  gm->PlayTime = true;
  ground->OnTriggerEnter(*marks[0]);
  EXPECT_TRUE(crowd());
  bar->OnTriggerEnter(*marks[1]);
  EXPECT_TRUE(watch->calls.empty());
  gm->PlayerKD = true;
  bar->OnTriggerEnter(*marks[1]);
  bar->OnTriggerEnter(*marks[2]);
  ground->OnTriggerEnter(*marks[1]);  // the ground relay ignores the bar's stages
  EXPECT_EQ(watch->calls, (std::vector<std::string>{"Stage2Method", "Stage3Method"}));
}

}  // namespace
}  // namespace krl::trainingtest

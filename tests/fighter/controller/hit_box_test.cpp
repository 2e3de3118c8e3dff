// The hit box on the two-robot fixture: the thirteen rows of the hit table struck both ways, the
// block, contacts that change nothing, and the computer's blocking spell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FighterWorld.h"
#include "fighter/kernel/HitTable.h"
#include "match/kernel/Damage.h"

namespace krl::fightertest {
namespace {

class HitBox : public FighterWorld {
 protected:
  void SetUp() override {
    FighterWorld::SetUp();
    SetUpMatch();
  }
  void Fresh() {
    for (auto* bar : {&gm->PlayerHealth, &gm->CPUHealth, &gm->PlayerSTA, &gm->CPUSTA})
      (*bar)->localScale.SetX(1.25f);
    gm->iROPoints = gm->iRTPoints = 0;
    for (Robot* r : {&player, &cpu}) {
      r->ir->Landed = 0;
      r->ir->SetChain({});
      r->ir->AttackMode = false;
      r->ir->CanHurtRight = r->ir->CanHurtLeft = false;
      r->anim->Play("Idle");
    }
    for (AudioSource* s : {hitSource, cr2, cr4, boo}) s->Stop();
    camShake->Stop();
    cpu.hit->PunchingDefenceCounter = 0;
    Transcript::Get().Clear();
  }
  static float Drop(const Ref<Transform>& bar) { return 1.25f - bar->localScale.x; }

  // What a contact's effects leave behind at each line they write: the struck robot's attack, the
  // attacker's armed fists and landed count, and whether the scoring has run.
  struct Moment {
    std::string line;  // kind and text
    bool attackMode = false;
    bool armedRight = false, armedLeft = false;
    int landed = 0;
    bool scored = false;
  };
  // Writes down every transcript line as it is written, with the moment it was written in.
  class Watch {
   public:
    Watch(std::vector<Moment>& out, const Robot& self, const Robot& attacker, HitBox& box) {
      Transcript::Get().AddListener([&out, &self, &attacker, &box](const TranscriptEntry& e) {
        const bool scored = box.gm->iROPoints != 0 || box.gm->iRTPoints != 0 ||
                            Drop(box.gm->PlayerHealth) != 0.0f || Drop(box.gm->CPUHealth) != 0.0f;
        out.push_back({std::string(e.kind) + ": " + e.text, self.ir->AttackMode,
                       attacker.ir->CanHurtRight, attacker.ir->CanHurtLeft, attacker.ir->Landed,
                       scored});
      });
    }
    ~Watch() { Transcript::Get().ClearListeners(); }
  };
  // Degrees between the robot's rotation and a pure turn of `yaw`.
  static float OffYaw(const Robot& r, float yaw) {
    return Quat::Angle(r.go->transform().rotation(), Quat::Euler(0.0f, yaw, 0.0f));
  }
};

// Points in single precision: 1.8 x 5 x 0.5 is 4.5, cut to 4; on Hard the computer's rows of
// draw [4, 6) show the float arithmetic the director uses.
TEST_F(HitBox, ThirteenRowsStruckBothWaysRunTheirEffectsInOrder) {
  for (bool playerStruck : {false, true}) {
    for (std::size_t i = 0; i < fighterkernel::kHitRowCount; ++i) {
      const fighterkernel::HitRow& row = fighterkernel::kHitTable[i];
      SCOPED_TRACE(::testing::Message() << "row " << (i + 1) << " " << row.attackerClip
                                        << (playerStruck ? ", player struck" : ", cpu struck"));
      Fresh();
      Robot& self = playerStruck ? player : cpu;
      Robot& attacker = playerStruck ? cpu : player;
      gm->Difficaulty = playerStruck ? "Hard" : "Normal";
      gm->multiplyer = playerStruck ? 1.8f : 1.65f;

      attacker.anim->Play(row.attackerClip);
      attacker.ir->CanHurtRight = attacker.ir->CanHurtLeft = true;
      self.ir->AttackMode = true;
      self.ir->PunchI = true;
      // This robot looks away; the contact turns it back to the attacker.
      self.go->transform().localRotation = Quat::Euler(0.0f, playerStruck ? 90.0f : 270.0f, 0.0f);

      const int d = row.draw.max - 1;
      Random::ScriptInt(0);                                   // the hit sound
      if (row.effects.crowdCue) Random::ScriptInt(1);         // CR2
      Random::ScriptInt(d);                                   // the points draw
      for (int k = 0; k < 3; ++k) Random::ScriptFloat(1e9f);  // damage, its stamina, row 3's
      std::vector<Moment> moments;
      {
        Watch watch(moments, self, attacker, *this);
        self.hit->PunchHit();
      }
      Random::ClearScript();

      // The effects in their order: reaction, end of attack and disarm, shake, hit sound, boo,
      // crowd cue, landed, and only then the scoring.
      const std::string reaction = "clip: " + self.go->name + " " + std::string(row.reactionClip);
      const std::string landedLine = "hit: " + attacker.go->name + " " +
                                     std::string(row.attackerClip) + " lands on " + self.go->name;
      std::vector<std::string> expectedOrder;
      if (!row.reactionClip.empty()) expectedOrder.push_back(reaction);
      expectedOrder.push_back("clip: CamShake CamShake");
      expectedOrder.push_back("sound: HitClips Hit0");
      if (row.effects.boo) expectedOrder.push_back("sound: Crowd Boo");
      if (row.effects.crowdCue) expectedOrder.push_back("sound: Crowd CR2");
      expectedOrder.push_back(landedLine);
      auto isEffect = [&expectedOrder](const Moment& m) {
        return std::find(expectedOrder.begin(), expectedOrder.end(), m.line) != expectedOrder.end();
      };
      std::vector<std::string> order;
      for (const Moment& m : moments)
        if (isEffect(m)) order.push_back(m.line);
      EXPECT_EQ(order, expectedOrder);
      const bool disarmsRight = row.effects.disarm && row.armed == fighterkernel::ArmedSide::Right;
      const bool disarmsLeft = row.effects.disarm && row.armed == fighterkernel::ArmedSide::Left;
      for (const Moment& m : moments) {
        if (!isEffect(m)) continue;
        SCOPED_TRACE(m.line);
        EXPECT_FALSE(m.scored);
        if (!row.reactionClip.empty() && m.line == reaction) {
          // Before the attack ends and before the fist is disarmed.
          EXPECT_TRUE(m.attackMode);
          EXPECT_TRUE(m.armedRight && m.armedLeft);
        } else if (m.line == landedLine) {
          EXPECT_EQ(m.landed, 1);
        } else {
          // Shake, sounds and cues: after the end of attack and the disarm, before the count.
          EXPECT_EQ(m.attackMode, !row.effects.endAttack);
          EXPECT_EQ(m.armedRight, !disarmsRight);
          EXPECT_EQ(m.armedLeft, !disarmsLeft);
          EXPECT_EQ(m.landed, 0);
        }
      }

      // Reaction, end of this robot's attack, disarm.
      if (row.reactionClip.empty()) {
        EXPECT_TRUE(self.anim->IsPlaying("Idle"));
        EXPECT_FALSE((*self.anim)["Idle"]->fading());
      } else {
        EXPECT_TRUE(self.anim->IsPlaying(row.reactionClip));
      }
      EXPECT_EQ(self.ir->AttackMode, !row.effects.endAttack);
      EXPECT_EQ(self.ir->PunchI, !row.effects.endAttack);
      const bool disarmRight = row.effects.disarm && row.armed == fighterkernel::ArmedSide::Right;
      const bool disarmLeft = row.effects.disarm && row.armed == fighterkernel::ArmedSide::Left;
      EXPECT_EQ(attacker.ir->CanHurtRight, !disarmRight);
      EXPECT_EQ(attacker.ir->CanHurtLeft, !disarmLeft);
      EXPECT_LT(OffYaw(self, playerStruck ? 180.0f : 0.0f), 0.01f);

      // Shake, sounds, crowd, landed count.
      EXPECT_TRUE(camShake->IsPlaying("CamShake"));
      EXPECT_TRUE(hitSource->isPlaying());
      EXPECT_EQ(boo->isPlaying(), row.effects.boo);
      EXPECT_EQ(cr2->isPlaying(), row.effects.crowdCue);
      EXPECT_FALSE(cr4->isPlaying());
      EXPECT_EQ(attacker.ir->Landed, 1);
      EXPECT_TRUE(Transcript::Get().Has(
          "hit", attacker.go->name + " " + std::string(row.attackerClip) + " lands on"));

      // Points and the damage call with the row's range (the director's draw scripted to its top).
      const float level = 0.0f;
      if (playerStruck) {
        EXPECT_EQ(gm->iRTPoints, fighterkernel::IRTPointsFor(1.8f, d));
        EXPECT_EQ(gm->iROPoints, 0);
        EXPECT_NEAR(Drop(gm->PlayerHealth),
                    matchkernel::PlayerDamageAmount(row.damage.Max, level, 4.2f, false), 1e-6f);
        EXPECT_NEAR(Drop(gm->PlayerSTA), matchkernel::EnergyCost(row.damage.Max, false), 1e-6f);
        EXPECT_NEAR(
            Drop(gm->CPUSTA),
            row.attackerStamina ? matchkernel::EnergyCost(row.attackerStamina->Max, false) : 0.0f,
            1e-6f);
        EXPECT_EQ(Drop(gm->CPUHealth), 0.0f);
      } else {
        EXPECT_EQ(gm->iROPoints, d / 3);
        EXPECT_EQ(gm->iRTPoints, 0);
        EXPECT_NEAR(Drop(gm->CPUHealth),
                    matchkernel::CPUDamageAmount(row.damage.Max, level, 4.2f, false), 1e-6f);
        EXPECT_NEAR(Drop(gm->CPUSTA), matchkernel::EnergyCost(row.damage.Max, false), 1e-6f);
        EXPECT_NEAR(
            Drop(gm->PlayerSTA),
            row.attackerStamina ? matchkernel::EnergyCost(row.attackerStamina->Max, false) : 0.0f,
            1e-6f);
        EXPECT_EQ(Drop(gm->PlayerHealth), 0.0f);
        EXPECT_EQ(cpu.hit->PunchingDefenceCounter, 1);
      }
    }
  }
}

TEST_F(HitBox, ComputerPointsOnEasyAreTruncatedInSinglePrecision) {
  Fresh();
  gm->Difficaulty = "Easy";
  gm->multiplyer = 1.5f;
  cpu.anim->Play("RightPunchIIDown");  // row 13, draw [4, 6)
  for (int d : {4, 5}) {
    gm->iRTPoints = 0;
    cpu.ir->CanHurtRight = true;
    Random::ScriptInt(0);
    Random::ScriptInt(d);
    player.hit->PunchHit();
    Random::ClearScript();
    EXPECT_EQ(gm->iRTPoints, 3) << d;
  }
}

// The factor is the director's own, whatever its difficulty text says.
TEST_F(HitBox, ComputerPointsUseTheDirectorsPointsFactor) {
  struct Case {
    const char* difficulty;
    float multiplyer;
    int points;  // for a draw of 5
  };
  const Case cases[] = {
      {"Easy", 1.8f, 4},    // 4.5 cut to 4; the text alone would give 3
      {"Hard", 1.5f, 3},    // 3.75 cut to 3; the text alone would give 4
      {"Normal", 1.0f, 2},  // 2.5 cut to 2; the text alone would give 4
  };
  Fresh();
  cpu.anim->Play("RightPunchIIDown");  // row 13, draw [4, 6)
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    gm->Difficaulty = c.difficulty;
    gm->multiplyer = c.multiplyer;
    gm->iRTPoints = 0;
    cpu.ir->CanHurtRight = true;
    Random::ScriptInt(0);
    Random::ScriptInt(5);
    player.hit->PunchHit();
    Random::ClearScript();
    EXPECT_EQ(gm->iRTPoints, c.points);
  }
}

TEST_F(HitBox, ABlockingRobotStopsAnyArmedFistAndPaysStamina) {
  Fresh();
  cpu.anim->Play("Defence");
  player.anim->Play("RightPunch");
  player.ir->CanHurtRight = true;
  Random::ScriptFloat(1e9f);
  cpu.hit->PunchHit();
  Random::ClearScript();
  EXPECT_FALSE(player.ir->CanHurtRight);
  EXPECT_TRUE(cpu.anim->IsPlaying("DefenceHit"));
  EXPECT_EQ((*cpu.anim)["DefenceHit"]->time, 0.0f);
  EXPECT_EQ(player.ir->Landed, 0);
  EXPECT_EQ(gm->iROPoints, 0);
  EXPECT_EQ(Drop(gm->CPUHealth), 0.0f);
  EXPECT_FLOAT_EQ(Drop(gm->CPUSTA),
                  matchkernel::EnergyCost(fighterkernel::kBlockStamina.Max, false));
  EXPECT_TRUE(hitSource->isPlaying());
  EXPECT_TRUE(camShake->IsPlaying("CamShake"));

  // The reversed robot's strike on the way out is not stopped by the block, but an armed fist
  // with it still is.
  Fresh();
  cpu.anim->Play("Defence");
  player.anim->Play("GrabReversed");
  player.ir->CanHurtLeft = true;
  cpu.hit->PunchHit();
  EXPECT_EQ(player.ir->Landed, 1);
  EXPECT_FALSE(player.ir->CanHurtLeft);
  EXPECT_TRUE(cpu.anim->IsPlaying("DefenceHit"));
}

TEST_F(HitBox, HeldOrHoldingChangesNothingNotEvenTheFacing) {
  for (bool held : {true, false}) {
    Fresh();
    cpu.ir->BeenGrabed = held;
    cpu.ir->GrabMove = !held;
    cpu.go->transform().localRotation = Quat::Euler(0.0f, 90.0f, 0.0f);
    player.anim->Play("RightPunch");
    player.ir->CanHurtRight = true;
    cpu.hit->PunchHit();
    EXPECT_LT(OffYaw(cpu, 90.0f), 0.01f);
    EXPECT_TRUE(player.ir->CanHurtRight);
    EXPECT_EQ(player.ir->Landed, 0);
    EXPECT_FALSE(hitSource->isPlaying());
    cpu.ir->BeenGrabed = cpu.ir->GrabMove = false;
  }
}

TEST_F(HitBox, AnUnarmedFistFiresNoRowButTurnsTheRobot) {
  Fresh();
  cpu.go->transform().localRotation = Quat::Euler(0.0f, 90.0f, 0.0f);
  player.anim->Play("RightPunch");
  player.ir->CanHurtRight = false;  // the first contact of this punch already landed
  cpu.hit->PunchHit();
  EXPECT_LT(OffYaw(cpu, 0.0f), 0.01f);
  EXPECT_EQ(player.ir->Landed, 0);
  EXPECT_TRUE(cpu.anim->IsPlaying("Idle"));
}

TEST_F(HitBox, TenthLandedPunchStartsAFifteenSecondBlockingSpell) {
  Fresh();
  auto land = [&] {
    player.anim->Play("LeftPunch");
    player.ir->CanHurtLeft = true;
    cpu.hit->PunchHit();
  };
  cpu.hit->PunchingDefenceCounter = 8;
  land();
  EXPECT_FALSE(cpu.ir->PunchDefence);
  land();
  EXPECT_TRUE(cpu.ir->PunchDefence);
  EXPECT_EQ(cpu.hit->PunchingDefenceCounter, 0);

  // Ten more during the spell restart it.
  w.RunFor(10.0);
  EXPECT_TRUE(cpu.ir->PunchDefence);
  cpu.hit->PunchingDefenceCounter = 9;
  land();
  w.RunFor(10.0);
  EXPECT_TRUE(cpu.ir->PunchDefence);
  w.RunFor(5.5);
  EXPECT_FALSE(cpu.ir->PunchDefence);

  // The player's hit box keeps no count and starts no spell.
  for (int k = 0; k < 12; ++k) {
    cpu.anim->Play("LeftPunch");
    cpu.ir->CanHurtLeft = true;
    player.hit->PunchHit();
  }
  EXPECT_EQ(player.hit->PunchingDefenceCounter, 0);
  EXPECT_FALSE(player.ir->PunchDefence);
}

class HitBoxStartUp : public FighterWorld {};

TEST_F(HitBoxStartUp, ContactsBeforeTheChainFoundTheAttackerAreIgnored) {
  w.Frame();
  player.ir->PlayerSetUp();
  cpu.ir->OponentSetUp();
  player.anim->Play("RightPunch");
  player.ir->CanHurtRight = true;
  cpu.go->transform().localRotation = Quat::Euler(0.0f, 90.0f, 0.0f);
  cpu.hit->OnTriggerEnter(*player.rightFist->GetComponent<SphereCollider>());
  EXPECT_TRUE(player.ir->CanHurtRight);
  EXPECT_EQ(player.ir->Landed, 0);
  EXPECT_LT(Quat::Angle(cpu.go->transform().rotation(), Quat::Euler(0.0f, 90.0f, 0.0f)), 0.01f);
}

}  // namespace
}  // namespace krl::fightertest

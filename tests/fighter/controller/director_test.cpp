// The fighter layer against a director that is nothing but the fighter's interface: with no match
// director in the world, the robots, their hit boxes and the fight camera find it on
// "GameManager", a punch of the player's lands on the computer's robot through it, and its
// knock-down flag stops the next press.
#include <gtest/gtest.h>

#include <vector>

#include "FighterWorld.h"
#include "fighter/FakeDirector.h"

namespace krl::fightertest {
namespace {

class FakeDirectorWorld : public FighterWorld {
 protected:
  FakeDirector* fake = nullptr;

  FighterDirector& AddDirector(GameObject& go) override {
    fake = &go.AddComponent<FakeDirector>();
    return *fake;
  }
};

TEST_F(FakeDirectorWorld, APunchLandsThroughTheDirectorInterface) {
  ct->SetEnabled(true);  // its start finds the director; its framing waits for the robots
  SetUpMatch();
  ASSERT_EQ(w.Find("GameManager")->GetComponent<GameManager>(), nullptr);
  EXPECT_EQ(player.ir->gameManager.get(), fake);
  EXPECT_EQ(cpu.ir->gameManager.get(), fake);
  EXPECT_EQ(player.hit->gameManager.get(), fake);
  EXPECT_EQ(cpu.hit->gameManager.get(), fake);
  EXPECT_EQ(ct->gameManager.get(), fake);
  EXPECT_EQ(player.ir->Difficaulty, "Normal");  // copied from the director at the start

  cpu.ir->Playable = false;  // the computer's robot stands and takes it
  fake->asked.clear();
  Press(kSelect);
  for (int frame = 0; frame < 30 && player.ir->Landed == 0; ++frame) w.Frame();

  EXPECT_EQ(player.ir->Landed, 1);
  EXPECT_TRUE(cpu.anim->IsPlaying("RightPunchHitMove"));
  w.RunFor(1.0);
  // The opener's stamina as it starts, then the damage of the row it lands with; the director
  // draws both amounts, so it is asked with the ranges.
  EXPECT_EQ(fake->asked, (std::vector<DirectorCall>{{"PlayerEnergy", 0.03f, 0.05f},
                                                    {"CPUDamage", 0.0f, 0.02f}}));
  EXPECT_EQ(fake->iROPoints, 0);  // a draw of 0 or 1, a third of it
  EXPECT_EQ(fake->iRTPoints, 0);

  // While the director counts a knock-down, a press throws nothing.
  player.anim->Play("Idle");
  fake->asked.clear();
  fake->CPUKD = true;
  Press(kSelect);
  w.RunFor(1.0);
  EXPECT_TRUE(fake->asked.empty());
  EXPECT_EQ(player.ir->Landed, 1);
}

}  // namespace
}  // namespace krl::fightertest

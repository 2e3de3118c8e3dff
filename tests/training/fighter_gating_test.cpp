// What each session lets the two robots do: the player's three presses from a neutral stance in
// reach, and the computer's attack by its drawn kind.
#include "fighter_world.h"
#include "training/iRobotControllerTCGating.h"

namespace krl::trainingtest {
namespace {

struct PressCase {
  int session;
  bool punches;   // the select press starts a punch
  bool grabs;     // the back press reaches out with the probe
  bool reverses;  // the reverse press blocks
};

TEST_F(TrainingFighterTest, ThePlayersPressesBySession) {
  const PressCase cases[] = {
      {1, true, false, false},  {2, true, false, true}, {3, false, true, true},
      {4, false, false, true},  {5, false, true, true}, {6, false, false, true},
      {7, false, true, true},   {8, false, true, true}, {9, false, false, true},
      {10, true, true, true},   {11, true, true, true}, {18, false, false, true},
      {22, false, false, true}, {35, true, true, true},
  };
  for (const PressCase& c : cases) {
    Build(c.session);
    SetUpDone();
    auto neutral = [&] {
      PA->Play("Idle");
      OA->Play("Idle");
      P->AttackMode = false;
      P->DefenceIn = false;
      P->PlayerInRange = true;
      P->GrabCol->SetActive(false);
    };
    neutral();
    P->PlayerPunchAttack();
    EXPECT_EQ(PA->IsPlaying("RightPunch") || PA->IsPlaying("RightPunchDown"), c.punches)
        << "session " << c.session;
    neutral();
    P->PlayerGrabAttack();
    EXPECT_EQ(P->GrabCol->activeSelf(), c.grabs) << "session " << c.session;
    neutral();
    P->PlayerDefence();
    EXPECT_EQ(PA->IsPlaying("Defence"), c.reverses) << "session " << c.session;
  }
}

struct AttackCase {
  int session;
  const char* onGrabDraw;   // RandomAttackValue 0
  const char* onPunchDraw;  // RandomAttackValue 1
};

TEST_F(TrainingFighterTest, TheComputersAttackBySession) {
  const AttackCase cases[] = {
      {1, "", ""},
      {2, "punch", "punch"},
      {3, "", ""},
      {4, "grab", "grab"},
      {5, "", ""},
      {6, "grab", "grab"},
      {7, "", ""},
      {8, "", ""},
      {9, "grab", "grab"},
      {10, "grab", "punch"},
      {11, "punch", "punch"},
      {18, "grab", "punch"},
      {33, "punch", "punch"},
  };
  for (const AttackCase& c : cases) {
    for (float kind : {0.0f, 1.0f}) {
      Build(c.session);
      SetUpDone();
      PA->Play("Idle");
      OA->Play("Idle");
      O->RandomAttackValue = kind;
      O->AiAttack();
      std::string did;
      if (OA->IsPlaying("RightPunch") || OA->IsPlaying("RightPunchDown")) did = "punch";
      if (OA->IsPlaying("GrabAiPart1") && O->GrabCol->activeSelf()) did = "grab";
      EXPECT_EQ(did, kind == 0.0f ? c.onGrabDraw : c.onPunchDraw)
          << "session " << c.session << ", kind " << kind;
    }
  }
}

}  // namespace
}  // namespace krl::trainingtest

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

namespace krl::trainingtest {
namespace {

// Entering reach fires a session's tutorial step once for each time the director arms it.
TEST_F(TrainingFighterTest, EnteringReachFiresTheLessonsStepOncePerArming) {
  struct Case {
    int session;
    bool armA, armB;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {1, true, false, {"TC1Tutorial"}},
      {3, true, true, {"TC3Toturial", "TC3Toturial"}},
      {7, true, false, {"TC3Toturial"}},
      {10, true, true, {}},
  };
  for (const Case& c : cases) {
    Build(c.session);
    SetUpDone();
    gm->PlayTime = true;
    P->DoTC3A = c.armA;
    P->DoTC3B = c.armB;
    for (int i = 0; i < 3; ++i) P->GMTC();
    EXPECT_EQ(gm->steps, c.steps) << c.session;
  }
}

// The reverse press: a get-up press fills the bar, the computer's reach is escaped, else a block.
TEST_F(TrainingFighterTest, TheReversePressByWhatIsHappening) {
  struct Case {
    int session;
    const char* computer;
    bool knockedDown;
    const char* player;  // the clip the player's robot then plays
  };
  const Case cases[] = {
      {10, "Idle", false, "Defence"},      {10, "GrabAiPart1", false, "NoGrab"},
      {4, "GrabAiPart1", false, "NoGrab"}, {6, "GrabAiPart1", false, "Idle"},
      {9, "GrabAiPart1", false, "Idle"},   {10, "Idle", true, "Idle"},
  };
  for (const Case& c : cases) {
    Build(c.session);
    SetUpDone();
    gm->PlayTime = true;
    gm->PlayerKD = c.knockedDown;
    gm->FillUpBar->localScale.SetX(0.0f);
    PA->Play("Idle");
    OA->Play(c.computer);
    P->PlayerDefence();
    EXPECT_TRUE(PA->IsPlaying(c.player)) << c.session << " " << c.computer;
    EXPECT_FLOAT_EQ(gm->FillUpBar->localScale.x, c.knockedDown ? gm->FV : 0.0f);
  }
}

}  // namespace
}  // namespace krl::trainingtest

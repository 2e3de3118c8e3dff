// The director's knock-down count on the real arena: the count's texts and ticks, the count-out
// that no get-up mark can undo, the computer's get-up draw and the player's get-up bar.
#include <string>
#include <vector>

#include "match/director/ArenaFixture.h"
#include "match/kernel/KnockDown.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextMesh.h"

namespace krl {
namespace {

class KnockDownCountTest : public ArenaTest {
 protected:
  GameManager& Live() {
    Start();
    RunUntilLive();
    GameManager& g = gm();
    // The computer stands still: its own decisions are off for these counts.
    g.FinalOponent->Playable = false;
    Transcript::Get().Clear();
    return g;
  }

  static std::vector<std::string> CountTexts() {
    std::vector<std::string> out;
    const std::string prefix = "KDTimerText: ";
    for (const auto& e : Transcript::Get().Entries())
      if (e.kind == "text" && e.text.rfind(prefix, 0) == 0)
        out.push_back(e.text.substr(prefix.size()));
    return out;
  }
};

TEST_F(KnockDownCountTest, TheCountShowsTenThenTicksDownAndACountOutEndsTheRound) {
  GameManager& g = Live();
  g.PlayerKDMethod();
  EXPECT_TRUE(g.PlayerKD);
  EXPECT_TRUE(g.FillUpBox->activeSelf());
  ASSERT_TRUE(world().RunUntil([&] { return !g.PlayTime; }, 13.0));

  // The count-out writes "0" again over the "0" already shown.
  const std::vector<std::string> expected{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};
  EXPECT_EQ(CountTexts(), expected);
  // A tick for every whole second from 9 down, none for 10, and a last one at the count-out.
  EXPECT_EQ(Lines("sound", "SecFx"), 11);
  EXPECT_TRUE(g.EndOfRound);
  EXPECT_TRUE(g.PlayerKD);  // the player is still down: the loss stands

  // After the count-out neither robot plays on and the get-up marks lift no one.
  EXPECT_FALSE(g.FinalPlayer->Playable || g.FinalOponent->Playable);
  g.FillUpBar->localScale.SetX(1.0f);
  g.Stage2Method();
  g.Stage3Method();
  world().RunFor(0.5);
  EXPECT_TRUE(g.PlayerKD);
  EXPECT_FALSE(g.FinalPlayer->gameObject().GetComponent<Animation>()->IsPlaying("KDStage3"));
  EXPECT_EQ(Lines("sound", "KDGetUpFx"), 0);
}

TEST_F(KnockDownCountTest, NoTickWhileTheGetUpSoundPlays) {
  GameManager& g = Live();
  g.PlayerKDMethod();
  world().RunFor(1.5);  // "10" shown, nothing ticked yet
  ASSERT_EQ(Lines("sound", "SecFx"), 0);
  g.KDGetUpFx->Play();
  world().RunFor(1.0);  // the count passes 9 while the get-up sound still plays
  EXPECT_EQ(CountTexts().back(), "9");
  EXPECT_EQ(Lines("sound", "SecFx"), 0);
}

struct CPUGetUpCase {
  const char* what;
  float health;
  std::vector<float> draws;  // the get-up draw (when made), then the rise times
  bool getsUp;
  float stage2;
  float stage3;
};

class CPUGetUpTest : public KnockDownCountTest,
                     public ::testing::WithParamInterface<CPUGetUpCase> {};

TEST_P(CPUGetUpTest, TheComputersGetUpIsDrawnWhenItGoesDown) {
  const CPUGetUpCase& c = GetParam();
  GameManager& g = Live();
  g.CPUHealth->localScale.SetX(c.health);
  for (float d : c.draws) Random::ScriptFloat(d);
  g.CPUKDMethod();
  EXPECT_TRUE(g.CPUKD) << c.what;
  EXPECT_TRUE(g.CPUStage2Do);
  EXPECT_EQ(g.CPUStage3Do, c.getsUp) << c.what;
  EXPECT_FLOAT_EQ(g.CPUStage2Time, c.stage2) << c.what;
  if (c.getsUp) {
    EXPECT_FLOAT_EQ(g.CPUStage3Time, c.stage3) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, CPUGetUpTest,
    ::testing::Values(
        CPUGetUpCase{"healthy, earliest", 0.8f, {6.0f, 3.0f}, true, 6.0f, 3.0f},
        CPUGetUpCase{"healthy, latest", 0.61f, {8.0f, 5.0f}, true, 8.0f, 5.0f},
        CPUGetUpCase{"healthy, draws past the ends", 1.0f, {9.0f, 1.0f}, true, 8.0f, 3.0f},
        CPUGetUpCase{"at 0.2, the draw reaches 0.3", 0.2f, {0.3f, 7.0f, 4.0f}, true, 7.0f, 4.0f},
        CPUGetUpCase{"at 0.2, the draw falls short", 0.2f, {0.299f, 4.0f}, false, 4.0f, 0.0f},
        CPUGetUpCase{"at 0.5, stays down, late", 0.5f, {0.0f, 6.0f}, false, 5.0f, 0.0f}));

TEST_F(KnockDownCountTest, AComputerThatGetsUpRisesHalfwayAndThenStands) {
  GameManager& g = Live();
  Animation& cpu = *g.FinalOponent->gameObject().GetComponent<Animation>();
  Random::ScriptFloat(7.0f);
  Random::ScriptFloat(4.0f);
  g.CPUKDMethod();
  world().RunFor(4.8);  // 7.2 s left
  EXPECT_EQ(Lines("clip", "KDStage2"), 0);
  world().RunFor(0.4);  // past 7 s left
  EXPECT_EQ(Lines("clip", g.FinalOponent->gameObject().name + " KDStage2"), 1);
  EXPECT_TRUE(g.CPUKD);
  world().RunFor(3.0);  // past 4 s left
  EXPECT_FALSE(g.CPUKD);
  EXPECT_TRUE(cpu.IsPlaying("KDStage3"));
  EXPECT_EQ(Lines("sound", "KDGetUpFx"), 1);
  EXPECT_EQ(Lines("clip", "GPKDOut"), 1);
  EXPECT_TRUE(g.PlayTime);
}

TEST_F(KnockDownCountTest, ThePlayersMarksAndGainFollowItsHealth) {
  struct Row {
    float health;
    float stage3;
    float stage2;
  };
  for (const Row& r : {Row{1.0f, 0.25f, 0.75f}, Row{0.3f, 0.075f, 0.4f}}) {
    GameManager& g = Live();
    g.PlayerHealth->localScale.SetX(r.health);
    g.PlayerKDMethod();
    EXPECT_FLOAT_EQ(g.Stage3->localScale.x, r.stage3) << r.health;
    EXPECT_FLOAT_EQ(g.Stage2->localScale.x, r.stage2) << r.health;
    EXPECT_FLOAT_EQ(g.FillUpBar->localScale.x, 0.02f);
    EXPECT_FLOAT_EQ(g.FV, matchkernel::GetUpGainPerPress(r.health, g.MaxHealth));
    // The bar decays by 0.0005 a step while above its start, then stays.
    g.FillUpBar->localScale.SetX(0.03f);
    RunFixedSteps(1);
    EXPECT_NEAR(g.FillUpBar->localScale.x, 0.0295f, 1e-6f);
    RunFixedSteps(40);
    const float rest = g.FillUpBar->localScale.x;
    EXPECT_LE(rest, 0.02f);
    EXPECT_GT(rest, 0.02f - 0.0005f);
    RunFixedSteps(5);
    EXPECT_FLOAT_EQ(g.FillUpBar->localScale.x, rest);
  }
}

}  // namespace
}  // namespace krl

namespace krl {
namespace {

// --- The director's end of a slam
// -----------------------------------------------------------------

class AfterKDTest : public KnockDownCountTest {
 protected:
  iRobotController* P = nullptr;
  iRobotController* O = nullptr;
  Animation* PA = nullptr;
  Animation* OA = nullptr;

  GameManager& PlayerHoldsComputer() {
    GameManager& g = Live();
    P = g.FinalPlayer.get();
    O = g.FinalOponent.get();
    PA = P->gameObject().GetComponent<Animation>();
    OA = O->gameObject().GetComponent<Animation>();
    P->GrabMove = true;
    O->BeenGrabed = true;
    OA->SetEnabled(false);
    O->TransObject->SetParent(&P->transform());
    PA->Play(P->PunchSlam.front());
    return g;
  }
};

TEST_F(AfterKDTest, AnExhaustedComputerSlammedByThePlayerIsCounted) {
  GameManager& g = PlayerHoldsComputer();
  g.CPUEnergyLow = true;
  g.TransPosCallAnim = "Idle";
  g.AfterKD();
  // The count's start puts the downed robot in front of the standing one.
  const Vec3 marker = P->GrabPos->position();
  EXPECT_TRUE(g.CPUKD);
  EXPECT_TRUE(g.PlayTime);
  EXPECT_TRUE(OA->enabled());
  EXPECT_TRUE(OA->IsPlaying("KDStage1"));
  EXPECT_TRUE(P->CamKdPosSet);
  EXPECT_FALSE(P->GrabMove || O->BeenGrabed);
  EXPECT_EQ(O->TransObject->parent(), O->Root.get());
  EXPECT_NEAR(O->transform().position().x, marker.x, 1e-4f);
  EXPECT_NEAR(O->transform().position().z, marker.z, 1e-4f);
  EXPECT_EQ(Lines("clip", "ActionCam CamSetZero"), 1);
  EXPECT_EQ(Lines("clip", "WhiteFlash WhiteFlash1"), 1);
}

// The slammed robot looks along the opposite of its marker's up, its top toward the marker's
// forward; on an upright marker the director's upright rule then leaves it facing that forward.
TEST_F(AfterKDTest, TheSlammedRobotFacesAwayFromItsMarkersUp) {
  struct Case {
    const char* what;
    Vec3 markerEuler;
    float yawAfterAStep;
  };
  const Case cases[] = {
      {"marker tilted back", {-45.0f, 90.0f, 0.0f}, 90.0f},
      {"upright marker", {0.0f, 30.0f, 0.0f}, 30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameManager& g = PlayerHoldsComputer();
    O->transform().SetRotation(Quat::Euler(0.0f, 200.0f, 0.0f));
    O->SlamPos->SetRotation(Quat::Euler(c.markerEuler.x, c.markerEuler.y, c.markerEuler.z));
    const Vec3 up = O->SlamPos->up();
    const Vec3 forward = O->SlamPos->forward();
    g.AfterKD();
    const Vec3 f = O->transform().forward();
    const Vec3 u = O->transform().up();
    EXPECT_NEAR(f.x, -up.x, 1e-4f);
    EXPECT_NEAR(f.y, -up.y, 1e-4f);
    EXPECT_NEAR(f.z, -up.z, 1e-4f);
    EXPECT_NEAR(u.x, forward.x, 1e-4f);
    EXPECT_NEAR(u.y, forward.y, 1e-4f);
    EXPECT_NEAR(u.z, forward.z, 1e-4f);
    RunFixedSteps(1);
    const Vec3 e = O->transform().eulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, c.yawAfterAStep, 1e-2f);
  }
}

TEST_F(AfterKDTest, ARestedComputerGetsUpAndAComputerAtTheKnockOutLevelIsKnockedOut) {
  GameManager& g = PlayerHoldsComputer();
  g.AfterKD();
  EXPECT_FALSE(g.CPUKD);
  EXPECT_TRUE(OA->IsPlaying("GetUp1"));

  GameManager& h = PlayerHoldsComputer();
  h.CPUHealth->localScale.SetX(0.15f);
  h.AfterKD();
  EXPECT_TRUE(h.CPUKD && h.CPUKO && h.WonByKO);
  EXPECT_FALSE(h.PlayTime);
  EXPECT_TRUE(h.EndOfRound);
  EXPECT_FLOAT_EQ(h.CPUHealth->localScale.x, 0.2f);
  EXPECT_TRUE(OA->IsPlaying("KDStage1"));
  EXPECT_FALSE(P->GrabMove || O->BeenGrabed);
}

}  // namespace
}  // namespace krl

// What a player sees the robots do on the real arena: a knocked-down robot lies on the floor and
// stands again, a block raises the guard, a robot getting up at the bell ends in its end-of-round
// idle; and the results skip's press counts on a frame without a physics step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "core/InputManager.h"
#include "platform/input/InputSystem.h"

namespace krl {
namespace {

class RobotReactions : public ArenaTest {
 protected:
  // The world height of a part of a fighter's drawn body ("Torso", "Torso/RightHand").
  float HeightOf(const iRobotController& r, const std::string& part) {
    const Transform* t = r.transform().Find("Body/Pose/" + part);
    EXPECT_TRUE(t) << part;
    return t ? t->position().y : 0.0f;
  }
};

constexpr float kStandingTorso = 1.2f;
constexpr float kStandingHand = 1.6f;
constexpr float kStandingHead = 2.1f;

TEST_F(RobotReactions, AKnockedDownRobotLiesOnTheFloorAndStandsAgainAfterTheCount) {
  World& w = Start();
  RunUntilLive();
  GameManager& g = gm();
  iRobotController& O = *g.FinalOponent;
  EXPECT_NEAR(HeightOf(O, "Torso"), kStandingTorso, 1e-3f);
  // Full health: the computer always gets up, through both halves of its rise.
  g.CPUKDMethod();
  ASSERT_TRUE(w.RunUntil([&] { return O.anim->IsPlaying("KDStage1Loop"); }, 3.0));
  w.RunFor(0.3);
  EXPECT_LT(HeightOf(O, "Torso"), 0.5f) << "flat on its back";
  EXPECT_LT(HeightOf(O, "Torso/Head"), 0.5f);
  ASSERT_TRUE(w.RunUntil([&] { return O.anim->IsPlaying("KDStage2Loop"); }, 15.0));
  w.RunFor(0.3);
  const float half = HeightOf(O, "Torso");
  EXPECT_GT(half, 0.5f) << "halfway up";
  EXPECT_LT(half, kStandingTorso - 0.2f);
  // From halfway up it only rises: the get-up that follows the last stage starts where it ends.
  float lowest = half;
  ASSERT_TRUE(w.RunUntil(
      [&] {
        if (O.anim->IsPlaying("KDStage3") || O.anim->IsPlaying("GetUp"))
          lowest = std::min(lowest, HeightOf(O, "Torso"));
        return !g.CPUKD && O.anim->IsPlaying("Idle") && !O.anim->IsPlaying("GetUp");
      },
      15.0));
  EXPECT_GE(lowest, half - 0.05f) << "no fall back toward the floor on the way up";
  w.RunFor(0.5);
  EXPECT_NEAR(HeightOf(O, "Torso"), kStandingTorso, 1e-3f) << "back on its feet";
}

TEST_F(RobotReactions, AFinisherDoublesItsVictimOverWhichStraightensAgain) {
  World& w = Start();
  RunUntilLive();
  iRobotController& O = *gm().FinalOponent;
  O.Playable = false;
  const float head = HeightOf(O, "Torso/Head");
  O.anim->Play("RightPunchIII");
  ASSERT_TRUE(w.RunUntil([&] { return O.anim->IsPlaying("GetUp"); }, 2.0));
  EXPECT_LT(HeightOf(O, "Torso/Head"), head - 0.2f) << "doubled over at the end of the reel";
  // The reel ends as the get-up fades in: the body goes on from doubled over, not back upright.
  float highest = 0.0f;
  for (int f = 0; f < 6; ++f) {
    w.Frame();
    highest = std::max(highest, HeightOf(O, "Torso/Head"));
  }
  EXPECT_LT(highest, head - 0.15f) << "straightened for a moment between the reel and the get-up";
  ASSERT_TRUE(w.RunUntil([&] { return !O.anim->IsPlaying("GetUp"); }, 2.0));
  w.RunFor(0.3);
  EXPECT_NEAR(HeightOf(O, "Torso"), kStandingTorso, 1e-3f);
}

TEST_F(RobotReactions, HoldingTheReverseKeyRaisesTheGuardBeforeTheFace) {
  World& w = Start();
  RunUntilLive();
  GameManager& g = gm();
  iRobotController& P = *g.FinalPlayer;
  g.FinalOponent->Playable = false;
  EXPECT_NEAR(HeightOf(P, "Torso/RightHand"), kStandingHand, 1e-3f);
  InputSystem::Get().PressKey(InputManager::GM->reverse());
  ASSERT_TRUE(w.RunUntil([&] { return P.anim->IsPlaying("Defence"); }, 1.0));
  w.RunFor(0.5);
  const float head = HeightOf(P, "Torso/Head");
  for (const char* hand : {"Torso/RightHand", "Torso/LeftHand"}) {
    EXPECT_GT(HeightOf(P, hand), kStandingHand + 0.3f) << hand;
    EXPECT_NEAR(HeightOf(P, hand), head, 0.3f) << hand << " before the face";
  }
  InputSystem::Get().ReleaseKey(InputManager::GM->reverse());
  ASSERT_TRUE(w.RunUntil([&] { return P.anim->IsPlaying("Idle"); }, 3.0));
  w.RunFor(0.5);
  EXPECT_NEAR(HeightOf(P, "Torso/RightHand"), kStandingHand, 1e-3f) << "the guard down again";
}

// A hold reads: the holder reaches out round the held robot's chest, each drawn arm running from
// its shoulder to its fist (a fist left at rest, or one floating free of its arm, breaks this);
// let go, the arms fold back into the chest.
TEST_F(RobotReactions, AHolderReachesRoundTheHeldRobotWithArmsToItsFists) {
  World& w = Start();
  RunUntilLive();
  GameManager& g = gm();
  iRobotController& P = *g.FinalPlayer;
  iRobotController& O = *g.FinalOponent;
  O.AiGrabCall = true;
  O.PlayerInRange = true;
  O.GrabCall();
  ASSERT_TRUE(P.BeenGrabed);
  w.RunFor(0.5);
  auto part = [&](const char* path) {
    return O.transform().Find(std::string("Body/Pose/") + path);
  };
  for (const char* side : {"Right", "Left"}) {
    SCOPED_TRACE(side);
    const Transform* hand = part((std::string("Torso/") + side + "Hand").c_str());
    const Transform* arm = part((std::string("Torso/") + side + "Arm").c_str());
    ASSERT_TRUE(hand && arm);
    const Vec3 reach = O.transform().InverseTransformPoint(hand->position());
    EXPECT_GT(reach.z, 0.8f) << "the fist out in front, at the held robot's chest";
    EXPECT_LT((arm->TransformPoint({0.0f, 0.0f, 1.0f}) - hand->position()).magnitude(), 0.05f)
        << "the arm ends at its fist";
  }
  O.GrabRelease();
  ASSERT_TRUE(w.RunUntil([&] { return O.anim->IsPlaying("Idle"); }, 3.0));
  w.RunFor(0.5);
  for (const char* arm : {"Torso/RightArm", "Torso/LeftArm"})
    EXPECT_LT(part(arm)->localScale.z, 0.3f) << arm << " folded inside the chest";
}

TEST_F(RobotReactions, ASlamLiftsTheHeldRobotAndThrowsItOnItsBack) {
  World& w = Start();
  RunUntilLive();
  GameManager& g = gm();
  iRobotController& P = *g.FinalPlayer;
  iRobotController& O = *g.FinalOponent;
  // The computer takes hold of the player (its probe has met the player's hit box) and slams.
  O.AiGrabCall = true;
  O.PlayerInRange = true;
  O.GrabCall();
  ASSERT_TRUE(P.BeenGrabed);
  // The held body hangs under the holder now: its height is read from the body itself.
  auto torso = [&] { return P.TransObject->Find("Pose/Torso")->position().y; };
  w.RunFor(0.5);
  EXPECT_NEAR(torso(), kStandingTorso, 0.05f) << "held upright";
  P.AiSlamMethod();
  float highest = torso(), lowest = torso();
  ASSERT_TRUE(w.RunUntil(
      [&] {
        highest = std::max(highest, torso());
        lowest = std::min(lowest, torso());
        return !P.BeenGrabed;
      },
      3.0));
  EXPECT_GT(highest, kStandingTorso + 0.6f) << "lifted";
  EXPECT_LT(lowest, 0.5f) << "thrown flat on its back";
  // Let go, the held robot's own clips pose it again, and the holder's carry point is at rest:
  // the next robot it holds stands.
  ASSERT_TRUE(w.RunUntil([&] { return !g.PlayerKD && P.anim->IsPlaying("Idle"); }, 5.0));
  w.RunFor(0.5);
  EXPECT_NEAR(HeightOf(P, "Torso"), kStandingTorso, 1e-3f) << "back on its feet";
  EXPECT_NEAR(O.transform().Find("Carry")->localPosition.y, 0.0f, 1e-3f);
}

// Let go after a slam, the slammed robot gets up or falls (exhausted) by its own clips, which
// start doubled over or upright: it must go there from where the slam left it, flat on its back,
// without leaping out of the lying pose for a frame.
TEST_F(RobotReactions, ARobotLetGoFromASlamMovesOnFromLyingWithoutAJump) {
  struct Case {
    bool exhausted;
    const char* clip;
  };
  for (const Case& c : {Case{false, "GetUp1"}, Case{true, "KDStage1"}}) {
    SCOPED_TRACE(c.clip);
    World& w = Start();
    RunUntilLive();
    GameManager& g = gm();
    iRobotController& P = *g.FinalPlayer;
    iRobotController& O = *g.FinalOponent;
    g.PlayerEnergyLow = c.exhausted;
    O.AiGrabCall = true;
    O.PlayerInRange = true;
    O.GrabCall();
    ASSERT_TRUE(P.BeenGrabed);
    w.RunFor(0.5);
    P.AiSlamMethod();
    const Transform* torso = P.TransObject->Find("Pose/Torso");
    const Transform* head = P.TransObject->Find("Pose/Torso/Head");
    ASSERT_TRUE(torso && head);
    // Every frame from the last held ones to well after the release.
    std::vector<float> torsoY, headY;
    int releasedAt = -1;
    float slammerHeadAtRelease = 0.0f;
    ASSERT_TRUE(w.RunUntil(
        [&] {
          torsoY.push_back(torso->position().y);
          headY.push_back(head->position().y);
          if (releasedAt < 0 && !P.BeenGrabed) {
            releasedAt = static_cast<int>(torsoY.size()) - 1;
            slammerHeadAtRelease = HeightOf(O, "Torso/Head");
          }
          return releasedAt >= 0 && torsoY.size() > static_cast<std::size_t>(releasedAt) + 45;
        },
        5.0));
    EXPECT_TRUE(P.anim->IsPlaying(c.clip) || P.anim->IsPlaying("KDStage1Loop") ||
                P.anim->IsPlaying("Idle"));
    ASSERT_GE(releasedAt, 3);
    EXPECT_LT(torsoY[static_cast<std::size_t>(releasedAt) - 1], 0.5f) << "lying as it is let go";
    float torsoJump = 0.0f, headJump = 0.0f;
    for (std::size_t i = static_cast<std::size_t>(releasedAt) - 3; i + 1 < torsoY.size(); ++i) {
      torsoJump = std::max(torsoJump, std::fabs(torsoY[i + 1] - torsoY[i]));
      headJump = std::max(headJump, std::fabs(headY[i + 1] - headY[i]));
    }
    // A fall from standing moves the torso about 0.15 m a frame; the snap was 0.9 m.
    EXPECT_LT(torsoJump, 0.2f);
    EXPECT_LT(headJump, 0.3f);
    // The slam's end stops the slammer's clip where it stands: it has straightened by then.
    EXPECT_NEAR(slammerHeadAtRelease, kStandingHead, 0.02f) << "the slammer still bowed";
    // Put at its slam marker, the slammed robot stays upright and keeps its heading.
    EXPECT_NEAR(P.transform().eulerAngles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(P.transform().eulerAngles().z, 0.0f, 1e-3f);
    if (c.exhausted) {
      // The fall ends where the slam left it: it stays on the floor the whole way.
      EXPECT_LT(*std::max_element(torsoY.begin() + releasedAt, torsoY.end()), 0.6f);
    } else {
      ASSERT_TRUE(w.RunUntil([&] { return P.anim->IsPlaying("Idle"); }, 5.0));
      w.RunFor(0.5);
      EXPECT_NEAR(torso->position().y, kStandingTorso, 1e-3f) << "on its feet in the end";
    }
  }
}

TEST_F(RobotReactions, ARobotGettingUpAtTheBellEndsInItsEndOfRoundIdle) {
  for (const bool player : {true, false}) {
    SCOPED_TRACE(player);
    World& w = Start();
    RunUntilLive();
    GameManager& g = gm();
    g.FinalOponent->Playable = false;
    iRobotController& r = player ? *g.FinalPlayer : *g.FinalOponent;
    g.RoundTimer = 0.5f;
    r.anim->Play(player ? "GetUp" : "GetUp1");
    ASSERT_TRUE(w.RunUntil([&] { return g.EndOfRound; }, 2.0));
    w.RunFor(2.0);
    EXPECT_TRUE(r.anim->IsPlaying(player ? "ERIdleLoop" : "ERIdleLoop1"));
    EXPECT_NEAR(HeightOf(r, "Torso"), kStandingTorso, 1e-3f);
  }
}

TEST_F(RobotReactions, ASkipPressOnAFrameWithoutAPhysicsStepIsNotLost) {
  World& w = Start();
  RunUntilLive();
  GameManager& g = gm();
  g.PlayTime = false;
  g.RoundCounter = 1;
  g.CanSkipResults = true;  // the results panel's own event
  // Frozen time: no frame has a physics step.
  w.SetTimeScale(0.0f);
  const long steps = w.time.fixedStepCount;
  InputSystem::Get().TapKey(InputManager::GM->select());
  w.Frame();
  EXPECT_EQ(w.time.fixedStepCount, steps);
  EXPECT_FALSE(g.CanSkipResults);
  EXPECT_EQ(Lines("clip", "ResultPannelNew ResultPannelSkip"), 1);
  // Once: a second press finds the skip closed.
  InputSystem::Get().TapKey(InputManager::GM->select());
  w.RunFrames(2);
  EXPECT_EQ(Lines("clip", "ResultPannelNew ResultPannelSkip"), 1);
}

}  // namespace
}  // namespace krl

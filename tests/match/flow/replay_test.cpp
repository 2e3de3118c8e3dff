// The replay of the round's last slam: with no slam the panel comes at once; with one, the slammer
// and the camera go back to where the slam began, the slam plays again from frozen time and the
// panel comes after the slam's length in real time; the DJ's line waits for game time.
#include <gtest/gtest.h>

#include <string>

#include "FlowWorld.h"

namespace krl::flowtest {
namespace {

using Access = GameManagerTestAccess;

class Replay : public FlowWorld {
 protected:
  // A round just decided and presented: the studio shows, the fighters are off the stage.
  void Presented(int round) {
    InRound(round);
    gm->iROPoints = 3;
    gm->EndRoundP1();
  }
  void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
};

TEST_F(Replay, ARoundWithoutASlamGoesToTheResultsAndTheBetweenRoundsMusic) {
  Build();
  struct Case {
    int round;
    const char* dj;
  };
  for (const Case& c : {Case{1, "DjClap DjClap"}, Case{2, "DjCTO DjCTO"}}) {
    SCOPED_TRACE(c.round);
    Transcript::Get().Clear();
    gm->MusicLoop->SetVolume(0.1f);
    gm->MusicLoopHolder->SetActive(false);
    gm->GPMusicHolder->SetActive(true);
    Presented(c.round);
    gm->StartReplay();
    EXPECT_EQ(Lines("clip", "ResultPannelNew ResultPannel"), 1);
    EXPECT_EQ(Lines("clip", "ReplayPannel ReplayPannel"), 0);
    EXPECT_FALSE(gm->GPMusicHolder->activeSelf());
    EXPECT_TRUE(gm->MusicLoopHolder->activeSelf());
    EXPECT_FLOAT_EQ(gm->MusicLoop->volume(), 0.7f);
    EXPECT_TRUE(sm->Initializer);
    w->RunFor(0.9);
    EXPECT_EQ(Lines("sound", c.dj), 0);
    w->RunFor(0.2);
    EXPECT_EQ(Lines("sound", c.dj), 1);
    EXPECT_EQ(Lines("sound", "DjClap DjClap") + Lines("sound", "DjCTO DjCTO"), 1);
  }
}

TEST_F(Replay, TheEndOfAMatchWithoutASlamPlaysTheEndOfRoundPanelAndNoDjLine) {
  Build();
  Presented(4);
  gm->StartReplay();
  EXPECT_EQ(Lines("clip", "EndofRoundPannel EndofRoundPannel"), 1);
  EXPECT_EQ(Lines("clip", "ResultPannelNew ResultPannel"), 0);
  w->RunFor(2.0);
  EXPECT_EQ(Lines("sound", "DjCTO DjCTO"), 0);
  EXPECT_EQ(Lines("sound", "DjClap DjClap"), 0);
}

TEST_F(Replay, TheComputersSlamOnTheLeftSideIsReplayedFrozenAndTheResultsComeInRealTime) {
  Build();
  Presented(1);
  cpu->LastSlamName = "AiSlam1";
  gm->PlayerReplay = false;
  gm->CamLeft = true;
  gm->ReplayTimer = 2.4f;
  gm->StartReplay();
  EXPECT_EQ(Lines("clip", "ReplayPannel ReplayPannel"), 1);
  EXPECT_EQ(Lines("clip", "ResultPannelNew ResultPannel"), 0);

  // The replay panel's clip raises the replay.
  gm->ReplayMethod();
  EXPECT_TRUE(gm->ReplayTime);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(ct->DoTimeScale);
  EXPECT_TRUE(gm->GPCam->gameObject().activeSelf());
  EXPECT_TRUE(player->gameObject().activeSelf());
  EXPECT_TRUE(cpu->gameObject().activeSelf());
  EXPECT_FALSE(studioObject[1]->activeSelf());
  ExpectNear(cpu->transform().position(), cpuLSP->position());
  EXPECT_NEAR(cpu->transform().eulerAngles().y, 45.0f, 1e-3f);
  ExpectNear(ct->transform().position(), camLSP->position());
  ExpectNear(ct->PosHelper, {6.2f, 1.1f, -5.53f});
  EXPECT_TRUE(cpuAnim->IsPlaying("AiSlam1"));
  EXPECT_TRUE(cpuAnim->enabled());
  EXPECT_FALSE(playerAnim->enabled());
  EXPECT_EQ(player->TransObject->parent(), &cpu->transform());
  EXPECT_EQ(cpu->TransObject->parent(), &cpu->transform());
  EXPECT_TRUE(cpu->GrabMoveAction);
  EXPECT_FALSE(player->GrabMoveAction);
  EXPECT_FALSE(ct->ReplayActionCam);
  EXPECT_TRUE(gm->MusicLoopHolder->activeSelf());

  // The overlay's icon comes up during the replay; time stays frozen throughout here.
  gm->ReplayIconDone = true;
  w->RunFor(2.3);
  EXPECT_EQ(Lines("clip", "ResultPannelNew ResultPannel"), 0);
  w->RunFor(0.2);
  EXPECT_EQ(Lines("clip", "ResultPannelNew ResultPannel"), 1);
  EXPECT_EQ(Lines("clip", "ReplayIcon ReplayIconOut"), 1);
  EXPECT_FALSE(gm->ReplayIconDone);
  // The replay ends with its length: time runs at its normal pace again, the replayed slam stops
  // (none of its events fires after the panel), and no later strike slows time.
  EXPECT_FALSE(gm->ReplayTime);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(ct->DoTimeScale);
  EXPECT_FALSE(cpuAnim->IsPlaying("AiSlam1"));
  // The DJ's line counts game time: it comes a second after time runs again.
  EXPECT_EQ(Lines("sound", "DjClap DjClap"), 0);
  w->RunFor(0.8);
  EXPECT_EQ(Lines("sound", "DjClap DjClap"), 0);
  w->RunFor(0.3);
  EXPECT_EQ(Lines("sound", "DjClap DjClap"), 1);
}

TEST_F(Replay, ThePlayersSlamInTheFrontViewAndTheEndOfTheMatch) {
  Build();
  Presented(4);
  player->LastSlamName = "PowerSlam1";
  cpu->LastSlamName = "AiSlam1";  // an earlier slam of the computer's in the same round
  gm->PlayerReplay = true;
  gm->ReplayTimer = 1.0f;
  gm->StartReplay();
  EXPECT_EQ(Lines("clip", "ReplayPannel ReplayPannel"), 1);
  gm->ReplayMethod();
  ExpectNear(player->transform().position(), playerLSP->position());
  ExpectNear(ct->PosHelper, {0.0f, 0.1f, 0.0f});
  EXPECT_TRUE(playerAnim->IsPlaying("PowerSlam1"));
  EXPECT_FALSE(cpuAnim->enabled());
  EXPECT_EQ(cpu->TransObject->parent(), &player->transform());
  EXPECT_FALSE(gm->MusicLoopHolder->activeSelf());  // the winner's theme goes on
  gm->ReplayIconDone = true;
  w->RunFor(1.1);
  EXPECT_EQ(Lines("clip", "EndofRoundPannel EndofRoundPannel"), 1);
  EXPECT_EQ(Lines("clip", "ResultPannelNew ResultPannel"), 0);
  EXPECT_EQ(Lines("clip", "ReplayIcon ReplayIconOut"), 1);
  EXPECT_FALSE(gm->ReplayIconDone);
}

TEST_F(Replay, BothSideViewsSetTheLeftOffsetWins) {
  Build();
  Presented(2);
  player->LastSlamName = "PowerSlam1";
  gm->PlayerReplay = true;
  gm->CamRight = true;
  gm->ReplayMethod();
  ExpectNear(ct->PosHelper, {-6.2f, 1.1f, -5.53f});
  gm->CamLeft = true;
  gm->ReplayMethod();
  ExpectNear(ct->PosHelper, {6.2f, 1.1f, -5.53f});
}

TEST_F(Replay, OnlyTheOtherRobotsOlderSlamStartsNothing) {
  Build();
  Presented(1);
  cpu->LastSlamName = "AiSlam1";
  gm->PlayerReplay = true;
  gm->StartReplay();
  EXPECT_EQ(Lines("clip", "ReplayPannel ReplayPannel"), 0);
  EXPECT_EQ(Lines("clip", "ResultPannelNew ResultPannel"), 0);
}

}  // namespace
}  // namespace krl::flowtest

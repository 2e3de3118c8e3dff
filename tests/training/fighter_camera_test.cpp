// The training fight camera: the time scale's recovery, the action shots and the knock-down shot,
// and the views only in live play.
#include "fighter_world.h"
#include "platform/media/Camera.h"

namespace krl::trainingtest {
namespace {

struct ScaleCase {
  float scale;
  bool DoTimeScale;
  bool shotPlays;
  const char* expect;  // "rises", "one", "same"
};

TEST_F(TrainingFighterTest, TheTimeScaleRecovers) {
  const ScaleCase cases[] = {
      {0.01f, true, false, "rises"}, {0.5f, true, true, "rises"},   {1.05f, true, false, "one"},
      {1.05f, true, true, "same"},   {0.01f, false, false, "same"}, {0.0f, true, false, "same"},
  };
  for (const ScaleCase& c : cases) {
    Build(10);
    SetUpDone();
    CT->DoTimeScale = c.DoTimeScale;
    if (c.shotPlays) CT->ActionCam->Play("CamKD2");
    Time::SetTimeScale(c.scale);
    Frames(1);
    const float now = Time::timeScale();
    const std::string e = c.expect;
    if (e == "rises") {
      EXPECT_GT(now, c.scale) << c.scale;
    } else if (e == "one") {
      EXPECT_EQ(now, 1.0f) << c.scale;
    } else {
      EXPECT_EQ(now, c.scale) << c.scale << " " << c.DoTimeScale;
    }
    Time::SetTimeScale(1.0f);
  }
}

// A slam cue of both robots in one frame starts a single shot and clears both cues.
TEST_F(TrainingFighterTest, OneGrappleShotPerGrapple) {
  Build(10);
  SetUpDone();
  gm->PlayTime = true;
  P->GrabMoveAction = true;
  O->GrabMoveAction = true;
  Frames(1);
  EXPECT_TRUE(CT->ActionCamAction);
  EXPECT_TRUE(CT->ActionCam->IsPlaying("CamSlam1") || CT->ActionCam->IsPlaying("CamSlam2"));
  EXPECT_FALSE(P->GrabMoveAction || O->GrabMoveAction);
  EXPECT_TRUE(CT->PeopleFlash->IsPlaying("PeopleFlash"));
}

TEST_F(TrainingFighterTest, NoKnockDownShotInSessionEight) {
  for (int session : {8, 10}) {
    Build(session);
    SetUpDone();
    gm->PlayTime = true;
    P->CamKdPosSet = true;
    Frames(1);
    EXPECT_EQ(CT->ActionCam->IsPlaying("CamKD2"), session != 8) << session;
  }
}

// The view switches only in live play; outside it the focus is cleared and the near plane closes.
TEST_F(TrainingFighterTest, TheViewSwitchesOnlyInLivePlay) {
  Build(10);
  SetUpDone();
  // The player straight beyond the computer on z: the left view's place.
  O->transform().SetPosition({0.0f, 0.0f, 0.0f});
  P->transform().SetPosition({0.0f, 0.0f, 1.0f});
  gm->PlayTime = false;
  Frames(2);
  EXPECT_TRUE(CT->Turn);
  EXPECT_FLOAT_EQ(CT->cam->nearClipPlane, 0.3f);
  gm->PlayTime = true;
  Frames(1);
  EXPECT_TRUE(CT->TurnLeft);
  EXPECT_FALSE(CT->Turn);
  EXPECT_FLOAT_EQ(CT->cam->nearClipPlane, 2.0f);
  gm->PlayerKD = true;
  Frames(1);
  EXPECT_FLOAT_EQ(CT->cam->nearClipPlane, 0.3f);
  gm->PlayerKD = false;
  // Reset goes back to the front view with no shot played.
  CT->Reset();
  EXPECT_TRUE(CT->Turn && !CT->TurnLeft);
  EXPECT_FALSE(CT->ActionCam->IsPlaying());
}

}  // namespace
}  // namespace krl::trainingtest

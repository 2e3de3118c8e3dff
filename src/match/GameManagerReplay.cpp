// The director's replay of the round's last slam: the slammer back where the slam began, the fight
// camera back at its anchor and side, the slam clip played again from frozen time, and after the
// slam's length in real time the results panel (rounds 1 to 3) or the end-of-round panel (the end
// of the match). A round without a slam goes straight to its panel. A DJ line follows.
#include "fighter/CameraTarget.h"
#include "fighter/iRobotController.h"
#include "match/GameManager.h"
#include "match/GameManagerFlow.h"
#include "match/kernel/Rounds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/media/Camera.h"

namespace krl {

using namespace flow;

namespace {

// The fight camera's offsets for the view it had when the slam began.
constexpr Vec3 kRightViewOffset{-6.2f, 1.1f, -5.53f};
constexpr Vec3 kLeftViewOffset{6.2f, 1.1f, -5.53f};
constexpr Vec3 kFrontViewOffset{0.0f, 0.1f, 0.0f};

bool HasSlam(const Ref<iRobotController>& r) { return r && !r->LastSlamName.empty(); }

void EnableClips(const Ref<Animation>& a, bool on) {
  if (a) a->SetEnabled(on);
}

}  // namespace

void GameManager::StartReplay() {
  if (HasSlam(FinalPlayer) && PlayerReplay) PlayState(ReplayPannel, "ReplayPannel");
  if (HasSlam(FinalOponent) && !PlayerReplay) PlayState(ReplayPannel, "ReplayPannel");
  if (HasSlam(FinalPlayer) || HasSlam(FinalOponent)) return;

  if (RoundCounter != matchkernel::kRounds) {
    ShowResults();
    StartRoutine(WaitDjReplay(), "WaitDjReplay");
    SetActive(GPMusicHolder, false);
    if (MusicLoop) MusicLoop->SetVolume(MusicLoopVolume);
    SetActive(MusicLoopHolder, true);
    if (SM) SM->JustInitialize();
  } else {
    PlayState(EndofRoundPannel, "EndofRoundPannel");
  }
}

void GameManager::ReplayMethod() {
  iRobotController* S = (PlayerReplay ? FinalPlayer : FinalOponent).get();
  iRobotController* V = (PlayerReplay ? FinalOponent : FinalPlayer).get();
  const Ref<Animation>& slammerAnim = PlayerReplay ? FPAnim : FOAnim;
  const Ref<Animation>& otherAnim = PlayerReplay ? FOAnim : FPAnim;

  // 1. The studio goes, the fight's cameras and robots come back.
  ReplayTime = true;
  EndRoundDeActivation();
  SetObjectActive(GPCam, true);
  if (CT) CT->Reset();
  for (iRobotController* r : {FinalPlayer.get(), FinalOponent.get()})
    if (r && r->Root) r->Root->gameObject().SetActive(true);

  // 2. Only the slammer's clips run.
  EnableClips(otherAnim, false);
  EnableClips(slammerAnim, true);
  if (slammerAnim) slammerAnim->Stop();

  // 3-5. The slammer and the camera where they stood, the camera on the side it viewed.
  if (S && S->LastSlamPos) {
    S->transform().SetPosition(S->LastSlamPos->position());
    S->transform().SetRotation(S->LastSlamPos->rotation());
  }
  if (CT && FinalPlayer && FinalPlayer->LastCamPos) {
    CT->transform().SetPosition(FinalPlayer->LastCamPos->position());
    CT->transform().SetRotation(FinalPlayer->LastCamPos->rotation());
  }
  if (CT) {
    if (CamRight) CT->PosHelper = kRightViewOffset;
    if (CamLeft) CT->PosHelper = kLeftViewOffset;
    if (!CamRight && !CamLeft) CT->PosHelper = kFrontViewOffset;
  }

  // 6-7. The other robot follows the slammer's clip as it did in the hold; the camera's slam shot.
  if (S && S->TransObject && S->Root) S->TransObject->SetParent(S->Root.get());
  if (S && V && V->TransObject) V->TransObject->SetParent(&S->transform());
  if (V) V->GrabMoveAction = false;
  if (S) S->GrabMoveAction = true;
  if (CT) CT->ReplayActionCam = false;

  // 8-10. The slam again, its length counted in real time; the between-rounds music.
  if (S && slammerAnim) slammerAnim->Play(S->LastSlamName);
  StartRoutine(WaitEndReplay(), "WaitEndReplay");
  if (RoundCounter != matchkernel::kRounds) {
    SetActive(GPMusicHolder, false);
    if (MusicLoop) MusicLoop->SetVolume(MusicLoopVolume);
    SetActive(MusicLoopHolder, true);
    if (SM) SM->JustInitialize();
  }

  // 11-12. The replay starts frozen on its first frame; the panel's clip lets time run again.
  ReplayTime = true;
  if (CT) CT->DoTimeScale = false;
  Time::SetTimeScale(0.0f);
  StartRoutine(WaitDjReplay(), "WaitDjReplay");
}

void GameManager::EndReplayPlayback() {
  // The replay is over when its length has passed: the slowed time and the replayed slam end with
  // it. Left running, the slam's own events (the end of the hold, the director's end of the slam
  // with its white flash) would fire after the panel, and any equalizer strike until the next
  // round would slow time again.
  iRobotController* S = (PlayerReplay ? FinalPlayer : FinalOponent).get();
  const Ref<Animation>& slammerAnim = PlayerReplay ? FPAnim : FOAnim;
  if (S && slammerAnim && !S->LastSlamName.empty()) slammerAnim->Stop(S->LastSlamName);
  ReplayTime = false;
  if (CT) CT->DoTimeScale = true;
  Time::SetTimeScale(1.0f);
}

void GameManager::ShowResults() {
  PlayState(ResultPannel, "ResultPannel");
  if (ReplayIconDone) {
    PlayState(ReplayIcon, "ReplayIconOut");
    ReplayIconDone = false;
  }
}

void GameManager::EndofReplay() { ShowResults(); }

Routine GameManager::WaitEndReplay() {
  co_await RealSeconds(ReplayTimer);
  EndReplayPlayback();
  if (RoundCounter != matchkernel::kRounds) {
    ShowResults();
    co_return;
  }
  PlayState(EndofRoundPannel, "EndofRoundPannel");
  if (ReplayIconDone) {
    PlayState(ReplayIcon, "ReplayIconOut");
    ReplayIconDone = false;
  }
}

Routine GameManager::WaitDjReplay() {
  co_await Seconds(1.0);
  switch (matchkernel::DjLineAfter(RoundCounter)) {
    case matchkernel::DjLine::Clap:
      PlaySource(DjClap);
      break;
    case matchkernel::DjLine::CTO:
      PlaySource(DjCTO);
      break;
    case matchkernel::DjLine::None:
      break;
  }
}

}  // namespace krl

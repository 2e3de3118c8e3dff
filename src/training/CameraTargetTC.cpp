/*
 * Drives the training fight camera from `LateUpdate`, mostly by handing itself to the shared
 * `fighter::` camera steps. `Initiate` must first find both robots by tag; until it has, the
 * per-frame work returns at once. Each frame works out one framing that the move and the zoom
 * share, then settles smoothing, focus, time scale and the action-camera shots in a fixed order.
 * `Reset` drops pending shot cues and puts the camera rig back for a new bout.
 */
#include "training/CameraTargetTC.h"

#include "fighter/FightCameraSteps.h"
#include "fighter/FighterDirector.h"
#include "training/iRobotControllerTC.h"

namespace krl {

// Pairs with the `extern template` declaration in the header: the base's members for these two
// types are instantiated here, once, for all users of the header.
template class FightCamera<iRobotControllerTC, FighterDirector>;

KRL_REFS_DEFINE(CameraTargetTC)

void CameraTargetTC::Start() { fighter::StartCamera(*this); }

Routine CameraTargetTC::Initiate() {
  co_await Seconds(1.0);
  World& w = world();
  GameObject* o = w.FindWithTag("Oponent");
  GameObject* p = w.FindWithTag("Player");
  // With either robot missing the routine ends and `initiated_` stays false, so the camera stays
  // idle until `Initiate` is run again and finds both.
  if (!o || !p) co_return;
  fighter::TakeRobots(*this, *o, *p);
  // Set last, so that `LateUpdate` never runs on robots that have not been taken yet.
  initiated_ = true;
}

void CameraTargetTC::PlaySNR() {
  if (CamInside) fighter::PlayDrawn(*CamInside, StartNextRound);
}

// --- After every frame ------------------------------------------------------------------------

void CameraTargetTC::LateUpdate() {
  if (!initiated_ || targets.empty()) return;  // 1
  const float dt = Time::deltaTime();
  const auto framing = FindFraming();
  // Move and zoom get the same framing, so both answer to the same robot positions within a frame.
  Move(dt, framing);  // 2
  Zoom(dt, framing);
  smoothTime = fighterkernel::RecoverSmoothTime(smoothTime, StartDamp, dt);  // 3
  FocusAndClip();                                                            // 4, 5
  // The new scale is eased from the current one, and the step is told whether an action shot is
  // playing, so this comes before the steps below can start another shot this frame.
  Time::SetTimeScale(fighterkernel::EaseTimeScale(Time::timeScale(), DoTimeScale,
                                                  ActionCam && ActionCam->IsPlaying(), dt));  // 6
  ActionShots();                                                                              // 7
  HolderRest();                                                                               // 8
  KnockDownShot();                                                                            // 9
}

void CameraTargetTC::Zoom(float dt, const std::optional<fighterkernel::Framing>& framing) {
  if (cam) fighter::ZoomToSpread(*this, dt, framing);
}

// The training has no replay: the focus and the views follow play alone.
void CameraTargetTC::FocusAndClip() {
  // The view rules run only in frames where the shared focus step returns true; without a director
  // neither runs.
  if (gameManager && fighter::FocusAndClip(*this, gameManager->PlayTime)) ViewRules();
}

void CameraTargetTC::ViewRules() { fighter::TakeView(*this); }

// --- Action-camera shots ----------------------------------------------------------------------

void CameraTargetTC::ActionShots() {
  // All three are checked once here, for the grab shots and the slam shots alike.
  if (!PlayerIR || !OponentIR || !ActionCam) return;
  fighter::GrabShots(*this);
  // One shot per grapple: starting it clears both robots' cues.
  fighter::SlamShots(*this, ActionCamAction,
                     [this] { fighter::PlayDrawn(*ActionCam, ActionClips); });
}

void CameraTargetTC::HolderRest() {
  // A playing clip still owns the camera's pose, so the holder is left alone until it ends.
  if (!ActionCamHolder || !ActionCam || ActionCam->IsPlaying()) return;
  fighter::HolderRest(*this);
}

// Session 8 shows no knock-down shot.
void CameraTargetTC::KnockDownShot() {
  if (!ActionCam || !gameManager || !gameManager->PlayTime || gameManager->SessionFlag(8)) return;
  fighter::KnockDownShots(*this);
}

// A bout's restart plays no shot and always comes back to the front view.
void CameraTargetTC::Reset() {
  // Cues left over from the old bout are used up first; otherwise the next `LateUpdate` could
  // still act on them.
  fighter::ConsumeShotCues(*this);
  ActionCamAction = false;
  if (PeopleFlash) PeopleFlash->Stop();
  if (PeopleFlashSPR && PeopleFlashSPR->activeSelf()) PeopleFlashSPR->SetActive(false);
  if (ActionCamHolder) {
    ActionCamHolder->localPosition = Zero;
    ActionCamHolder->SetLocalEulerAngles(Zero);
  }
  if (ActionCam) {
    ActionCam->transform().localPosition = Vec3::zero();
    ActionCam->transform().SetLocalEulerAngles(Vec3::zero());
  }
  fighter::BackToFrontView(*this);
}

void CameraTargetTC::CamAction(std::string clip) {
  if (!ActionCam) return;
  // Stopping first makes a repeated request for the running clip begin it again.
  ActionCam->Stop();
  ActionCam->Play(clip);
}

void CameraTargetTC::TargetToStart() {
  transform().SetPosition(StartPos);
  transform().localRotation = Quat{};
}

}  // namespace krl

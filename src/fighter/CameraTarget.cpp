/*
 * Runs the fight camera one frame at a time. LateUpdate takes one framing of the robots, moves and
 * zooms by it, then sets smoothing, focus and time scale before the shots are considered. Much of
 * the work is done by shared steps in the fighter namespace, which receive this object and change
 * its state. gameManager's PlayTime and ReplayTime choose between live shots and the replay shot,
 * and Reset clears the shot state.
 */
#include "fighter/CameraTarget.h"

#include "fighter/FightCameraSteps.h"
#include "fighter/FighterDirector.h"
#include "platform/engine/Transcript.h"

namespace krl {

// The header declares this instantiation extern, so the template's code is emitted here, where
// both robot and director types are complete.
template class FightCamera<iRobotController, FighterDirector>;

KRL_REFS_DEFINE(CameraTarget)

namespace {

// Plays a clip drawn uniformly from a list of names; an empty list plays nothing and says so.
void PlayListed(const Ref<Animation>& player, const std::vector<std::string>& clips,
                std::string_view list) {
  // A missing player is passed over silently; only an empty list is logged.
  if (!player) return;
  if (!fighter::PlayDrawn(*player, clips))
    Debug::Log("CameraTarget: " + std::string(list) + " is empty; no shot played");
}

}  // namespace

void CameraTarget::Start() { fighter::StartCamera(*this); }

// Looks for the robots once, a second after it starts; if either is missing it ends without trying
// again.
Routine CameraTarget::Initiate() {
  co_await Seconds(1.0);
  World& w = world();
  GameObject* o = w.FindWithTag("Oponent");
  GameObject* p = w.FindWithTag("Player");
  if (!o || !p) {
    Debug::Log("CameraTarget: no robots tagged \"Player\" and \"Oponent\" to frame");
    co_return;
  }
  fighter::TakeRobots(*this, *o, *p);
}

void CameraTarget::PlaySNR() { PlayListed(CamInside, StartNextRound, "StartNextRound"); }

// --- After every frame ------------------------------------------------------------------------

void CameraTarget::LateUpdate() {
  // With no targets the whole frame is skipped, including the easing of the time scale.
  if (targets.empty()) return;
  const float dt = Time::deltaTime();
  // Taken once, so that Move and Zoom work from the same framing.
  const auto framing = FindFraming();
  Move(dt, framing);
  Zoom(dt, framing);
  smoothTime = fighterkernel::RecoverSmoothTime(smoothTime, StartDamp, dt);
  FocusAndClip();
  Time::SetTimeScale(fighterkernel::EaseTimeScale(Time::timeScale(), DoTimeScale,
                                                  ActionCam && ActionCam->IsPlaying(), dt));
  if (!ReplayRunning()) ActionShots();
  // Held false outside a replay, so each new replay begins with its slam shot still to play.
  if (!ReplayRunning()) ReplayActionCam = false;
  if (ReplayRunning()) ReplayShot();
  HolderRest();
  KnockDownShot();
}

void CameraTarget::Zoom(float dt, const std::optional<fighterkernel::Framing>& framing) {
  if (KRL_HAS(cam)) fighter::ZoomToSpread(*this, dt, framing);
}

// Without a gameManager this is false, so the camera behaves as in live play.
bool CameraTarget::ReplayRunning() const { return gameManager && gameManager->ReplayTime; }

bool CameraTarget::PlayTimeOrReplay() const {
  return gameManager && (gameManager->PlayTime || gameManager->ReplayTime);
}

// The focus and the views follow play and the replay alike.
void CameraTarget::FocusAndClip() {
  // The view is reconsidered only when the focus step returns true.
  if (gameManager && fighter::FocusAndClip(*this, PlayTimeOrReplay())) ViewRules();
}

// The view holds during a replay.
void CameraTarget::ViewRules() {
  if (!ReplayRunning()) fighter::TakeView(*this);
}

// --- Action-camera shots ----------------------------------------------------------------------

void CameraTarget::ActionShots() {
  if (!PlayerIR || !OponentIR || !KRL_HAS(ActionCam)) return;
  fighter::GrabShots(*this);
  // The live shot and the replay shot pass separate flags to the same step, so neither uses up the
  // other's.
  fighter::SlamShots(*this, ActionCamAction,
                     [this] { PlayListed(ActionCam, ActionClips, "ActionClips"); });
}

// A replayed slam has its own shot, once per replay.
void CameraTarget::ReplayShot() {
  if (!PlayerIR || !OponentIR || !KRL_HAS(ActionCam)) return;
  fighter::SlamShots(*this, ReplayActionCam, [this] { ActionCam->Play("CamPlayerSlamRT"); });
}

void CameraTarget::HolderRest() {
  // The holder is left alone while a clip plays or a replay runs.
  if (!KRL_HAS(ActionCamHolder) || !KRL_HAS(ActionCam) || ActionCam->IsPlaying() || ReplayRunning())
    return;
  fighter::HolderRest(*this);
}

void CameraTarget::KnockDownShot() {
  if (!KRL_HAS(ActionCam) || !gameManager || !gameManager->PlayTime) return;
  fighter::KnockDownShots(*this);
}

// --- Round start and replay -------------------------------------------------------------------

void CameraTarget::Reset() {
  ReplayActionCam = false;
  fighter::ConsumeShotCues(*this);
  ActionCamAction = false;
  if (ActionCam) {
    ActionCam->Stop();
    ActionCam->Play("CamSetZero");
  }
  if (PeopleFlash) PeopleFlash->Stop();
  if (PeopleFlashSPR) PeopleFlashSPR->SetActive(false);
  if (ActionCamHolder) {
    ActionCamHolder->localPosition = Zero;
    ActionCamHolder->SetLocalEulerAngles(Zero);
  }
  // The pose is also written directly, so the return to zero does not rest on the CamSetZero clip
  // alone.
  if (ActionCam) {
    ActionCam->transform().localPosition = Vec3::zero();
    ActionCam->transform().localRotation = Quat{};
  }
  // A replay keeps the view it was seen from.
  if (!ReplayRunning()) fighter::BackToFrontView(*this);
}

}  // namespace krl

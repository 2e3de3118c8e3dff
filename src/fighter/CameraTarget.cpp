#include "fighter/CameraTarget.h"

#include <array>
#include <span>

#include "fighter/FighterDirector.h"
#include "fighter/iRobotController.h"
#include "fighter/kernel/CameraRules.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/media/Camera.h"
#include "platform/media/PostEffects.h"

namespace krl {

KRL_REFS_DEFINE(CameraTarget)

namespace {

bool Plays(const Ref<Animation>& a, std::string_view clip) { return a && a->IsPlaying(clip); }

// Plays a clip drawn uniformly from a list of names; an empty list plays nothing and says so.
void PlayDrawn(const Ref<Animation>& player, const std::vector<std::string>& clips,
               std::string_view list) {
  if (!player) return;
  if (clips.empty()) {
    Debug::Log("CameraTarget: " + std::string(list) + " is empty; no shot played");
    return;
  }
  player->Play(clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))]);
}

}  // namespace

void CameraTarget::Start() {
  StartDamp = smoothTime;
  StartOffSetZ = offset.z;
  StartOffSetX = offset.x;
  if (GameObject* gm = world().Find("GameManager"))
    gameManager = gm->GetComponent<FighterDirector>();
  StartRoutine(Initiate(), "Initiate");
  StartPos = transform().position();
  if (cam) DOFC = cam->gameObject().GetComponent<DepthOfField>();
}

Routine CameraTarget::Initiate() {
  co_await Seconds(1.0);
  World& w = world();
  GameObject* o = w.FindWithTag("Oponent");
  GameObject* p = w.FindWithTag("Player");
  if (!o || !p) {
    Debug::Log("CameraTarget: no robots tagged \"Player\" and \"Oponent\" to frame");
    co_return;
  }
  OponentIR = o->GetComponent<iRobotController>();
  PlayerIR = p->GetComponent<iRobotController>();
  OponentAC = o->GetComponent<Animation>();
  PlayerAC = p->GetComponent<Animation>();
  if (PlayerIR && PlayerIR->CamTargetTS) targets.push_back(PlayerIR->CamTargetTS);
  if (OponentIR && OponentIR->CamTargetTS) targets.push_back(OponentIR->CamTargetTS);
  TargetTS2 = &o->transform();
  TargetTS1 = &p->transform();
}

Routine CameraTarget::WaitTurn() {
  co_await Seconds(kernel::kViewSwitchLock);
  Do = true;
}

void CameraTarget::PlaySNR() { PlayDrawn(CamInside, StartNextRound, "StartNextRound"); }

// --- After every frame ------------------------------------------------------------------------

void CameraTarget::LateUpdate() {
  if (targets.empty()) return;
  const float dt = Time::deltaTime();
  Move(dt);
  Zoom(dt);
  smoothTime = kernel::RecoverSmoothTime(smoothTime, StartDamp, dt);
  FocusAndClip();
  Time::SetTimeScale(kernel::EaseTimeScale(Time::timeScale(), DoTimeScale,
                                           ActionCam && ActionCam->IsPlaying(), dt));
  if (!ReplayRunning()) ActionShots();
  if (!ReplayRunning()) ReplayActionCam = false;
  if (ReplayRunning()) ReplayShot();
  HolderRest();
  KnockDownShot();
}

void CameraTarget::Move(float dt) {
  kernel::OffsetCues cues;
  iRobotController* P = PlayerIR.get();
  iRobotController* O = OponentIR.get();
  cues.anyGrabMove = (P && P->GrabMove) || (O && O->GrabMove);
  cues.holdClipPlaying = Plays(PlayerAC, "GrabLoop") || Plays(OponentAC, "GrabLoop") ||
                         Plays(PlayerAC, "Grabed") || Plays(OponentAC, "GrabAiPart2");
  cues.bothGrabLoop = Plays(PlayerAC, "GrabLoop") && Plays(OponentAC, "GrabLoop");
  offset =
      kernel::EaseOffset(offset, StartOffSetX, StartOffSetZ, {Turn, TurnRight, TurnLeft}, cues, dt);

  const Vec3 center = GetCenterPoint();
  const kernel::FollowStep step =
      kernel::Follow(transform().position(), center + offset + PosHelper, velocity, smoothTime, dt);
  transform().SetPosition(step.position);
  velocity = step.velocity;
  if (DOF) DOF->SetPosition(center);
}

namespace {
// The targets' positions without a heap buffer: a fight frames two points.
struct TargetPoints {
  std::array<Vec3, 4> p{};
  size_t n = 0;
  std::span<const Vec3> span() const { return {p.data(), n}; }
};
TargetPoints Points(const std::vector<Ref<Transform>>& targets) {
  TargetPoints out;
  for (const auto& t : targets)
    if (t && out.n < out.p.size()) out.p[out.n++] = t->position();
  return out;
}
}  // namespace

Vec3 CameraTarget::GetCenterPoint() const {
  const TargetPoints pts = Points(targets);
  const auto f = kernel::FrameTargets(pts.span(), NewVec);
  return f ? f->center : transform().position();
}

float CameraTarget::GetGreatestDistance() const {
  const TargetPoints pts = Points(targets);
  const auto f = kernel::FrameTargets(pts.span(), NewVec);
  return f ? f->spread : 0.0f;
}

void CameraTarget::Zoom(float dt) {
  if (!KRL_HAS(cam)) return;
  const float goal = kernel::ZoomGoal(GetGreatestDistance(), maxZoom, minZoom, zoomLimiter);
  cam->fieldOfView = kernel::ZoomStep(cam->fieldOfView, goal, dt);
}

bool CameraTarget::ReplayRunning() const { return gameManager && gameManager->ReplayTime; }

bool CameraTarget::PlayTimeOrReplay() const {
  return gameManager && (gameManager->PlayTime || gameManager->ReplayTime);
}

void CameraTarget::FocusAndClip() {
  if (!gameManager) return;
  if (!PlayTimeOrReplay()) {
    if (DOFC && DOFC->focalTransform) {
      DOFC->focalTransform = nullptr;
      if (cam) cam->nearClipPlane = kernel::kNearClipClose;
    }
    return;
  }
  if (DOFC && !(DOFC->focalTransform == DOF.get())) {
    DOFC->focalTransform = DOF;
    if (cam) cam->nearClipPlane = kernel::kNearClipFight;
  }
  const float clip = kernel::LiveNearClip(gameManager->PlayerKD || gameManager->CPUKD);
  if (cam && cam->nearClipPlane != clip) cam->nearClipPlane = clip;
  ViewRules();
}

void CameraTarget::ViewRules() {
  if (ReplayRunning() || !TargetTS1 || !TargetTS2) return;
  const kernel::ViewRuleResult r = kernel::ApplyViewRules(
      {{Turn, TurnRight, TurnLeft}, Do}, TargetTS1->position(), TargetTS2->position());
  Turn = r.state.flags.Turn;
  TurnRight = r.state.flags.TurnRight;
  TurnLeft = r.state.flags.TurnLeft;
  Do = r.state.Do;
  if (!r.switchedTo) return;
  const kernel::ViewSetting& v = kernel::ViewSettingFor(*r.switchedTo);
  // A zero smoothing time is a jump to the new place (the follow never divides by it).
  smoothTime = 0.0f;
  PosHelper = v.PosHelper;
  transform().SetLocalEulerAngles(v.rotation);
  StartRoutine(WaitTurn(), "WaitTurn");
}

// --- Action-camera shots ----------------------------------------------------------------------

void CameraTarget::ConsumeShotCues() {
  for (iRobotController* r : {PlayerIR.get(), OponentIR.get()}) {
    if (!r) continue;
    r->GrabMoveAction = false;
    r->CamGrabMoveIn = false;
  }
  ActionCamIn = false;
}

void CameraTarget::PlaceHolderAt(const Transform& at) {
  if (!KRL_HAS(ActionCamHolder)) return;
  if (!(ActionCamHolder->position() == at.position())) ActionCamHolder->SetPosition(at.position());
  const Quat q = at.rotation();
  const Quat h = ActionCamHolder->rotation();
  if (!(h.x == q.x && h.y == q.y && h.z == q.z && h.w == q.w)) ActionCamHolder->SetRotation(q);
}

void CameraTarget::SlamShot(iRobotController& slammer, const char* clip) {
  if (clip)
    ActionCam->Play(clip);
  else
    PlayDrawn(ActionCam, ActionClips, "ActionClips");
  if (PeopleFlash) PeopleFlash->Play("PeopleFlash");
  if (slammer.CamActionPos) PlaceHolderAt(*slammer.CamActionPos);
}

void CameraTarget::ActionShots() {
  iRobotController* P = PlayerIR.get();
  iRobotController* O = OponentIR.get();
  if (!P || !O || !KRL_HAS(ActionCam)) return;
  const bool grabIn = P->CamGrabMoveIn || O->CamGrabMoveIn;
  if (grabIn && !ActionCamIn) {
    if (!ActionCam->IsPlaying("PlayerGrabIn")) ActionCam->Play("PlayerGrabIn");
    ActionCamIn = true;
    ActionCamAction = false;
  }
  if (!grabIn && ActionCamIn) {
    ActionCam->CrossFadeQueued("PlayerGrabOut", 0.2f);
    ActionCamIn = false;
    ActionCamAction = false;
  }
  for (iRobotController* r : {P, O}) {
    if (r->GrabMoveAction && !ActionCamAction) {
      SlamShot(*r, nullptr);
      ActionCamAction = true;
      ConsumeShotCues();
    }
  }
}

void CameraTarget::ReplayShot() {
  iRobotController* P = PlayerIR.get();
  iRobotController* O = OponentIR.get();
  if (!P || !O || !KRL_HAS(ActionCam)) return;
  for (iRobotController* r : {P, O}) {
    if (r->GrabMoveAction && !ReplayActionCam) {
      SlamShot(*r, "CamPlayerSlamRT");
      ReplayActionCam = true;
      ConsumeShotCues();
    }
  }
}

void CameraTarget::HolderRest() {
  if (!KRL_HAS(ActionCamHolder) || !KRL_HAS(ActionCam) || ActionCam->IsPlaying() || ReplayRunning())
    return;
  if ((PlayerIR && PlayerIR->CamKdPosSet) || (OponentIR && OponentIR->CamKdPosSet)) return;
  if (!(ActionCamHolder->localPosition == Zero)) ActionCamHolder->localPosition = Zero;
  if (!(ActionCamHolder->localEulerAngles() == Zero)) ActionCamHolder->SetLocalEulerAngles(Zero);
}

void CameraTarget::KnockDownShot() {
  if (!KRL_HAS(ActionCam) || !gameManager || !gameManager->PlayTime) return;
  for (iRobotController* r : {OponentIR.get(), PlayerIR.get()}) {
    if (!r || !r->CamKdPosSet) continue;
    if (!ActionCam->IsPlaying("CamKD2")) ActionCam->Play("CamKD2");
    if (r->CamKDPos) PlaceHolderAt(*r->CamKDPos);
  }
}

// --- Round start and replay -------------------------------------------------------------------

void CameraTarget::Reset() {
  ReplayActionCam = false;
  ConsumeShotCues();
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
  if (ActionCam) {
    ActionCam->transform().localPosition = Vec3::zero();
    ActionCam->transform().localRotation = Quat{};
  }
  if (!ReplayRunning()) {
    TurnRight = false;
    TurnLeft = false;
    smoothTime = 0.0f;
    const kernel::ViewSetting& front = kernel::ViewSettingFor(kernel::View::Front);
    PosHelper = front.PosHelper;
    transform().SetLocalEulerAngles(front.rotation);
    Turn = true;
  }
}

}  // namespace krl

#include "training/CameraTargetTC.h"

#include <array>
#include <span>

#include "fighter/kernel/CameraRules.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/media/Camera.h"
#include "platform/media/PostEffects.h"
#include "training/TCGM.h"
#include "training/iRobotControllerTC.h"

namespace krl {

KRL_REFS_DEFINE(CameraTargetTC)

namespace {

bool Plays(const Ref<Animation>& a, std::string_view clip) { return a && a->IsPlaying(clip); }

// Plays a clip drawn uniformly from a list of names; an empty list plays nothing.
void PlayDrawn(const Ref<Animation>& player, const std::vector<std::string>& clips) {
  if (!player || clips.empty()) return;
  player->Play(clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))]);
}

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

void CameraTargetTC::Start() {
  StartDamp = smoothTime;
  StartOffSetZ = offset.z;
  StartOffSetX = offset.x;
  if (GameObject* gm = world().Find("GameManager")) gameManager = gm->GetComponent<TCGM>();
  StartRoutine(Initiate(), "Initiate");
  StartPos = transform().position();
  if (cam) DOFC = cam->gameObject().GetComponent<DepthOfField>();
}

Routine CameraTargetTC::Initiate() {
  co_await Seconds(1.0);
  World& w = world();
  GameObject* o = w.FindWithTag("Oponent");
  GameObject* p = w.FindWithTag("Player");
  if (!o || !p) co_return;
  OponentIR = o->GetComponent<iRobotControllerTC>();
  PlayerIR = p->GetComponent<iRobotControllerTC>();
  OponentAC = o->GetComponent<Animation>();
  PlayerAC = p->GetComponent<Animation>();
  if (PlayerIR && PlayerIR->CamTargetTS) targets.push_back(PlayerIR->CamTargetTS);
  if (OponentIR && OponentIR->CamTargetTS) targets.push_back(OponentIR->CamTargetTS);
  TargetTS2 = &o->transform();
  TargetTS1 = &p->transform();
  initiated_ = true;
}

Routine CameraTargetTC::WaitTurn() {
  co_await Seconds(kernel::kViewSwitchLock);
  Do = true;
}

void CameraTargetTC::PlaySNR() { PlayDrawn(CamInside, StartNextRound); }

// --- After every frame ------------------------------------------------------------------------

void CameraTargetTC::LateUpdate() {
  if (!initiated_ || targets.empty()) return;  // 1
  const float dt = Time::deltaTime();
  Move(dt);  // 2
  Zoom(dt);
  smoothTime = kernel::RecoverSmoothTime(smoothTime, StartDamp, dt);  // 3
  FocusAndClip();                                                     // 4, 5
  Time::SetTimeScale(kernel::EaseTimeScale(Time::timeScale(), DoTimeScale,
                                           ActionCam && ActionCam->IsPlaying(), dt));  // 6
  ActionShots();                                                                       // 7
  HolderRest();                                                                        // 8
  KnockDownShot();                                                                     // 9
}

void CameraTargetTC::Move(float dt) {
  kernel::OffsetCues cues;
  const iRobotControllerTC* P = PlayerIR.get();
  const iRobotControllerTC* O = OponentIR.get();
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

Vec3 CameraTargetTC::GetCenterPoint() const {
  const TargetPoints pts = Points(targets);
  const auto f = kernel::FrameTargets(pts.span(), NewVec);
  return f ? f->center : transform().position();
}

float CameraTargetTC::GetGreatestDistance() const {
  const TargetPoints pts = Points(targets);
  const auto f = kernel::FrameTargets(pts.span(), NewVec);
  return f ? f->spread : 0.0f;
}

void CameraTargetTC::Zoom(float dt) {
  if (!cam) return;
  const float goal = kernel::ZoomGoal(GetGreatestDistance(), maxZoom, minZoom, zoomLimiter);
  cam->fieldOfView = kernel::ZoomStep(cam->fieldOfView, goal, dt);
}

void CameraTargetTC::FocusAndClip() {
  if (!gameManager) return;
  if (!gameManager->PlayTime) {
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

void CameraTargetTC::ViewRules() {
  if (!TargetTS1 || !TargetTS2) return;
  const kernel::ViewRuleResult r = kernel::ApplyViewRules(
      {{Turn, TurnRight, TurnLeft}, Do}, TargetTS1->position(), TargetTS2->position());
  Turn = r.state.flags.Turn;
  TurnRight = r.state.flags.TurnRight;
  TurnLeft = r.state.flags.TurnLeft;
  Do = r.state.Do;
  if (!r.switchedTo) return;
  const kernel::ViewSetting& v = kernel::ViewSettingFor(*r.switchedTo);
  smoothTime = 0.0f;  // the follow jumps, then smooths again as the damping recovers
  PosHelper = v.PosHelper;
  transform().SetLocalEulerAngles(v.rotation);
  StartRoutine(WaitTurn(), "WaitTurn");
}

// --- Action-camera shots ----------------------------------------------------------------------

void CameraTargetTC::ConsumeShotCues() {
  for (iRobotControllerTC* r : {PlayerIR.get(), OponentIR.get()}) {
    if (!r) continue;
    r->GrabMoveAction = false;
    r->CamGrabMoveIn = false;
  }
  ActionCamIn = false;
}

void CameraTargetTC::PlaceHolderAt(const Transform& at) {
  if (!ActionCamHolder) return;
  if (!(ActionCamHolder->position() == at.position())) ActionCamHolder->SetPosition(at.position());
  const Quat q = at.rotation();
  const Quat h = ActionCamHolder->rotation();
  if (!(h.x == q.x && h.y == q.y && h.z == q.z && h.w == q.w)) ActionCamHolder->SetRotation(q);
}

void CameraTargetTC::ActionShots() {
  iRobotControllerTC* P = PlayerIR.get();
  iRobotControllerTC* O = OponentIR.get();
  if (!P || !O || !ActionCam) return;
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
  // One shot per grapple: starting it clears both robots' cues.
  for (iRobotControllerTC* r : {P, O}) {
    if (!r->GrabMoveAction || ActionCamAction) continue;
    PlayDrawn(ActionCam, ActionClips);
    if (PeopleFlash) PeopleFlash->Play("PeopleFlash");
    if (r->CamActionPos) PlaceHolderAt(*r->CamActionPos);
    ActionCamAction = true;
    ConsumeShotCues();
  }
}

void CameraTargetTC::HolderRest() {
  if (!ActionCamHolder || !ActionCam || ActionCam->IsPlaying()) return;
  if ((PlayerIR && PlayerIR->CamKdPosSet) || (OponentIR && OponentIR->CamKdPosSet)) return;
  if (!(ActionCamHolder->localPosition == Zero)) ActionCamHolder->localPosition = Zero;
  if (!(ActionCamHolder->localEulerAngles() == Zero)) ActionCamHolder->SetLocalEulerAngles(Zero);
}

void CameraTargetTC::KnockDownShot() {
  if (!ActionCam || !gameManager || !gameManager->PlayTime || gameManager->TC8) return;
  for (iRobotControllerTC* r : {OponentIR.get(), PlayerIR.get()}) {
    if (!r || !r->CamKdPosSet) continue;
    if (!ActionCam->IsPlaying("CamKD2")) ActionCam->Play("CamKD2");
    if (r->CamKDPos) PlaceHolderAt(*r->CamKDPos);
  }
}

void CameraTargetTC::Reset() {
  ConsumeShotCues();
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
  TurnRight = false;
  TurnLeft = false;
  smoothTime = 0.0f;
  const kernel::ViewSetting& front = kernel::ViewSettingFor(kernel::View::Front);
  PosHelper = front.PosHelper;
  transform().SetLocalEulerAngles(front.rotation);
  Turn = true;
}

void CameraTargetTC::CamAction(std::string clip) {
  if (!ActionCam) return;
  ActionCam->Stop();
  ActionCam->Play(clip);
}

void CameraTargetTC::TargetToStart() {
  transform().SetPosition(StartPos);
  transform().localRotation = Quat{};
}

}  // namespace krl

#pragma once
// The steps of a frame that the arena's fight camera and the training center's run alike, over
// the fields both name the same (the camera's and those of its two fighters). Each camera keeps its
// own frame, in its own order, and its own guards: what runs only outside a replay, what only
// outside session 8, which empty reference it reports; these steps hold what is left, the same in
// both. `Cam` is the camera component; its fighters are its `PlayerIR` and `OponentIR`.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "fighter/ClipSlots.h"
#include "fighter/FightCamera.h"
#include "fighter/iRobotController.h"
#include "fighter/kernel/CameraRules.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/media/Camera.h"
#include "platform/media/PostEffects.h"

namespace krl::fighter {

// --- Plain helpers ----------------------------------------------------------------------------

// Plays a clip drawn uniformly from a list of names; false, with nothing played, for an empty list.
bool PlayDrawn(Animation& player, const std::vector<std::string>& clips);

// The framing of the targets that are set; none when no target is.
std::optional<fighterkernel::Framing> FrameOf(const std::vector<Ref<Transform>>& targets,
                                              Vec3 NewVec);

// What the offset rules read of the two robots and of the robot clips playing on each.
fighterkernel::OffsetCues OffsetCuesOf(const RobotFighterState* player,
                                       const RobotFighterState* computer, RobotClipSet playerPlays,
                                       RobotClipSet computerPlays);

// The holder takes a camera point's world position and rotation, each only when it differs.
void PlaceAt(Transform& holder, const Transform& at);

// The holder's local position and local angles become `Zero`, each only when it differs; the
// angles of the holder's rotation come through `angles`, as the holder rests most frames.
void RestAt(Transform& holder, Vec3 Zero, fighterkernel::KeptAnswer<4, Vec3>& angles);

// --- Start and set-up -------------------------------------------------------------------------

// The first enabling: the damping and the offset as the scene gives them, the director on
// "GameManager", the set-up wait, the start position and the focus effect.
template <class Cam>
void StartCamera(Cam& c) {
  using Director = std::remove_pointer_t<decltype(c.gameManager.get())>;
  c.StartDamp = c.smoothTime;
  c.StartOffSetZ = c.offset.z;
  c.StartOffSetX = c.offset.x;
  if (GameObject* gm = c.world().Find("GameManager"))
    c.gameManager = gm->template GetComponent<Director>();
  c.StartRoutine(c.Initiate(), "Initiate");
  c.StartPos = c.transform().position();
  if (c.cam) c.DOFC = c.cam->gameObject().template GetComponent<DepthOfField>();
}

// The set-up wait's finding of the robots: their fighters and clip players, the player's and then
// the computer's camera target added to the targets, and the two robots' objects.
template <class Cam>
void TakeRobots(Cam& c, GameObject& computer, GameObject& player) {
  using Robot = std::remove_pointer_t<decltype(c.PlayerIR.get())>;
  c.OponentIR = computer.GetComponent<Robot>();
  c.PlayerIR = player.GetComponent<Robot>();
  c.OponentAC = computer.GetComponent<Animation>();
  c.PlayerAC = player.GetComponent<Animation>();
  if (c.PlayerIR && c.PlayerIR->CamTargetTS) c.targets.push_back(c.PlayerIR->CamTargetTS);
  if (c.OponentIR && c.OponentIR->CamTargetTS) c.targets.push_back(c.OponentIR->CamTargetTS);
  c.TargetTS2 = &computer.transform();
  c.TargetTS1 = &player.transform();
}

// --- Framing ----------------------------------------------------------------------------------

// The framing centre of a framing found already: the camera's own position when it is none.
template <class Cam>
Vec3 CenterOf(const Cam& c, const std::optional<fighterkernel::Framing>& f) {
  return f ? f->center : c.transform().position();
}

// The framing centre: the camera's own position while it frames nothing.
template <class Cam>
Vec3 CenterPoint(const Cam& c) {
  return CenterOf(c, FrameOf(c.targets, c.NewVec));
}

template <class Cam>
float GreatestDistance(const Cam& c) {
  const auto f = FrameOf(c.targets, c.NewVec);
  return f ? f->spread : 0.0f;
}

// The offset rules, then the damped follow of the framing centre and the focus object kept there.
// `framing` is this frame's, found once for the follow and the zoom: the camera's own moves do not
// move the robots it frames.
template <class Cam>
void FollowTargets(Cam& c, float dt, const std::optional<fighterkernel::Framing>& framing) {
  const fighterkernel::OffsetCues cues = OffsetCuesOf(
      c.PlayerIR.get(), c.OponentIR.get(), PlayingClips(c.PlayerAC.get(), c.playerClips_),
      PlayingClips(c.OponentAC.get(), c.oponentClips_));
  c.offset = fighterkernel::EaseOffset(c.offset, c.StartOffSetX, c.StartOffSetZ,
                                       {c.Turn, c.TurnRight, c.TurnLeft}, cues, dt);
  const Vec3 center = CenterOf(c, framing);
  const fighterkernel::FollowStep step = fighterkernel::Follow(
      c.transform().position(), center + c.offset + c.PosHelper, c.velocity, c.smoothTime, dt);
  c.transform().SetPosition(step.position);
  c.velocity = step.velocity;
  if (c.DOF) c.DOF->SetPosition(center);
}

// The field of view eased toward the spread's (none for no framing); the caller has the camera.
template <class Cam>
void ZoomToSpread(Cam& c, float dt, const std::optional<fighterkernel::Framing>& framing) {
  const float spread = framing ? framing->spread : 0.0f;
  const float goal = fighterkernel::ZoomGoal(spread, c.maxZoom, c.minZoom, c.zoomLimiter);
  c.cam->fieldOfView = fighterkernel::ZoomStep(c.cam->fieldOfView, goal, dt);
}

// --- Focus and views --------------------------------------------------------------------------

// Out of play (`live` clear) the focus is let go once, with the near clip plane brought close; in
// play the focus is the focus object and the near clip plane follows the knock-downs. True in
// play, when the view rules come next. The caller has the director.
template <class Cam>
bool FocusAndClip(Cam& c, bool live) {
  if (!live) {
    if (c.DOFC && c.DOFC->focalTransform) {
      c.DOFC->focalTransform = nullptr;
      if (c.cam) c.cam->nearClipPlane = fighterkernel::kNearClipClose;
    }
    return false;
  }
  if (c.DOFC && !(c.DOFC->focalTransform == c.DOF.get())) {
    c.DOFC->focalTransform = c.DOF;
    if (c.cam) c.cam->nearClipPlane = fighterkernel::kNearClipFight;
  }
  const float clip = fighterkernel::LiveNearClip(c.gameManager->PlayerKD || c.gameManager->CPUKD);
  if (c.cam && c.cam->nearClipPlane != clip) c.cam->nearClipPlane = clip;
  return true;
}

// The view rules on the two robots' places; a switch jumps to its view and locks the next.
template <class Cam>
void TakeView(Cam& c) {
  if (!c.TargetTS1 || !c.TargetTS2) return;
  const fighterkernel::ViewRuleResult r = fighterkernel::ApplyViewRules(
      {{c.Turn, c.TurnRight, c.TurnLeft}, c.Do}, c.TargetTS1->position(), c.TargetTS2->position());
  c.Turn = r.state.flags.Turn;
  c.TurnRight = r.state.flags.TurnRight;
  c.TurnLeft = r.state.flags.TurnLeft;
  c.Do = r.state.Do;
  if (!r.switchedTo) return;
  const fighterkernel::ViewSetting& v = fighterkernel::ViewSettingFor(*r.switchedTo);
  // A zero smoothing time is a jump to the new place (the follow never divides by it); it smooths
  // again as the damping recovers.
  c.smoothTime = 0.0f;
  c.PosHelper = v.PosHelper;
  c.transform().SetLocalEulerAngles(v.rotation);
  c.StartRoutine(c.WaitTurn(), "WaitTurn");
}

// Back to the front view at once; the switch lock is left as it is.
template <class Cam>
void BackToFrontView(Cam& c) {
  c.TurnRight = false;
  c.TurnLeft = false;
  c.smoothTime = 0.0f;
  const fighterkernel::ViewSetting& front =
      fighterkernel::ViewSettingFor(fighterkernel::View::Front);
  c.PosHelper = front.PosHelper;
  c.transform().SetLocalEulerAngles(front.rotation);
  c.Turn = true;
}

// --- Action-camera shots ----------------------------------------------------------------------

// Both robots' slam and hold cues are taken, and the grab-in shot is over.
template <class Cam>
void ConsumeShotCues(Cam& c) {
  for (RobotFighterState* r : {static_cast<RobotFighterState*>(c.PlayerIR.get()),
                               static_cast<RobotFighterState*>(c.OponentIR.get())}) {
    if (!r) continue;
    r->GrabMoveAction = false;
    r->CamGrabMoveIn = false;
  }
  c.ActionCamIn = false;
}

// The grab-in shot when a hold begins and the grab-out shot when it is over. The caller has both
// robots and the action camera.
template <class Cam>
void GrabShots(Cam& c) {
  const bool grabIn = c.PlayerIR->CamGrabMoveIn || c.OponentIR->CamGrabMoveIn;
  if (grabIn && !c.ActionCamIn) {
    if (!c.ActionCam->IsPlaying("PlayerGrabIn")) c.ActionCam->Play("PlayerGrabIn");
    c.ActionCamIn = true;
    c.ActionCamAction = false;
  }
  if (!grabIn && c.ActionCamIn) {
    c.ActionCam->CrossFadeQueued("PlayerGrabOut", 0.2f);
    c.ActionCamIn = false;
    c.ActionCamAction = false;
  }
}

// The slam shots, the player's robot first: a robot whose slam cue is set starts one while
// `started` is clear. A shot is `playShot`'s clip with the audience flash and the holder at the
// slammer's camera point; starting it sets `started` and consumes both robots' cues, so one slam
// starts one shot. The caller has both robots and the action camera.
template <class Cam, class PlayShot>
void SlamShots(Cam& c, bool& started, PlayShot playShot) {
  for (auto* r : {c.PlayerIR.get(), c.OponentIR.get()}) {
    if (!r->GrabMoveAction || started) continue;
    playShot();
    if (c.PeopleFlash) c.PeopleFlash->Play("PeopleFlash");
    if (r->CamActionPos && c.ActionCamHolder) PlaceAt(*c.ActionCamHolder, *r->CamActionPos);
    started = true;
    ConsumeShotCues(c);
  }
}

// The holder back at rest, unless a knock-down shot is cued. The caller has the holder and has
// found the action camera idle.
template <class Cam>
void HolderRest(Cam& c) {
  if ((c.PlayerIR && c.PlayerIR->CamKdPosSet) || (c.OponentIR && c.OponentIR->CamKdPosSet)) return;
  RestAt(*c.ActionCamHolder, c.Zero, c.holderAngles_);
}

// The knock-down shot of each robot whose cue is set, the computer's first: "CamKD2", unless it
// already plays, with the holder at that robot's knock-down camera point. The caller has the action
// camera and has found the knock-down shot allowed.
template <class Cam>
void KnockDownShots(Cam& c) {
  for (auto* r : {c.OponentIR.get(), c.PlayerIR.get()}) {
    if (!r || !r->CamKdPosSet) continue;
    if (!c.ActionCam->IsPlaying("CamKD2")) c.ActionCam->Play("CamKD2");
    if (r->CamKDPos && c.ActionCamHolder) PlaceAt(*c.ActionCamHolder, *r->CamKDPos);
  }
}

}  // namespace krl::fighter

namespace krl {

// --- The members both cameras share ---------------------------------------------------------

template <class Robot, class Director>
Routine FightCamera<Robot, Director>::WaitTurn() {
  co_await Seconds(fighterkernel::kViewSwitchLock);
  Do = true;
}

template <class Robot, class Director>
std::optional<fighterkernel::Framing> FightCamera<Robot, Director>::FindFraming() const {
  return fighter::FrameOf(targets, NewVec);
}

template <class Robot, class Director>
void FightCamera<Robot, Director>::Move(float dt, const std::optional<fighterkernel::Framing>& f) {
  fighter::FollowTargets(*this, dt, f);
}

template <class Robot, class Director>
Vec3 FightCamera<Robot, Director>::GetCenterPoint() const {
  return fighter::CenterPoint(*this);
}

template <class Robot, class Director>
float FightCamera<Robot, Director>::GetGreatestDistance() const {
  return fighter::GreatestDistance(*this);
}

}  // namespace krl

/*
 * Turns the frame's touches, together with the select and pause bindings, into calls on the
 * director and the player's fighter. Update runs its passes in a fixed order: the three skips, the
 * fight buttons and then the stick, the pause, the music cut, and last the clearing for a screen
 * without fingers. Buttons are found by casting a ray for a touch, while the stick follows one
 * finger by its id. The passes share held flags, some kept here and some on the director, so a
 * flag raised in one pass can serve a later pass of the same frame.
 */
#include "match/MatchTouchInput.h"

#include "core/InputManager.h"
#include "core/LoadingManager.h"
#include "fighter/iRobotController.h"
#include "match/GameManager.h"
#include "match/StudioManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace krl {

namespace {

// Reads as not pressed while there is no input manager, which leaves the skips to touches alone.
bool SelectPressed() { return InputManager::GM && Input::GetKeyDown(InputManager::GM->select()); }
bool PausePressed() { return InputManager::GM && Input::GetKeyDown(InputManager::GM->pause()); }

}  // namespace

void MatchTouchInput::Start() {
  gameManager = gameObject().GetComponent<GameManager>();
  // The search by name is the fallback for a director that does not sit on this object.
  if (!gameManager)
    if (GameObject* go = world().Find("GameManager")) gameManager = go->GetComponent<GameManager>();
  if (GameObject* go = world().Find("AudioListiner")) SM = go->GetComponent<StudioManager>();
  if (gameManager && gameManager->JoystickButton)
    JoystickTrans = &gameManager->JoystickButton->transform();
}

// --- Ray casts --------------------------------------------------------------------------------

const Collider* MatchTouchInput::HitControl(const Touch& t) const {
  GameManager* gm = gameManager.get();
  if (!gm || !gm->Cam) return nullptr;
  const Ray ray = gm->Cam->View().ScreenPointToRay({t.position.x, t.position.y});
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit)) return nullptr;
  return hit.collider;
}

// An unset control is ruled out first: HitControl gives null for a touch on nothing, and comparing
// that with an unset control would count as a hit.
bool MatchTouchInput::Hits(const Touch& t, const Ref<BoxCollider>& control) const {
  return control && HitControl(t) == control.get();
}

// StickPass flips the sign of both coordinates before it measures an offset, so the two must be
// changed together. Without a director or camera the result is the zero point.
Vec2 MatchTouchInput::getTouchPosition(Vec2 screen) const {
  GameManager* gm = gameManager.get();
  if (!gm || !gm->Cam) return {};
  const Camera& cam = *gm->Cam;
  const Vec3 p = cam.View().ScreenToWorldPoint({screen.x, screen.y, cam.transform().position().z});
  return {p.x, p.y};
}

// --- The frame step ---------------------------------------------------------------------------

void MatchTouchInput::Update() {
  GameManager* gm = gameManager.get();
  if (!gm) return;
  ShowSkip();
  CreditsSkip();
  ResultsSkip();
  FightControls();
  PausePass();
  CutMusic();
  // Tested after PausePass, so a pause opened in this frame takes effect here at once.
  if (gm->Paused && gm->LiveH && gm->LiveH->gameObject().activeSelf())
    gm->LiveH->gameObject().SetActive(false);
  ResolveConflicts();
}

void MatchTouchInput::ShowSkip() {
  GameManager& gm = *gameManager;
  // RoundCounter must still be 0, and the flag set at the end of this method keeps the skip to a
  // single request.
  if (gm.PlayTime || gm.RoundCounter != 0 || gm.SkipDemoButtonTouched) return;
  bool skip = SelectPressed();
  for (const Touch& t : Input::touches()) {
    if (skip) break;
    skip = Hits(t, gm.SkipDemoButton);
  }
  if (!skip) return;
  PlaySource(gm.SelectFx);
  gm.gameObject().SendMessage("SkipTheDemo");
  gm.SkipDemoButtonTouched = true;
}

void MatchTouchInput::CreditsSkip() {
  GameManager& gm = *gameManager;
  if (!gm.HasCredits || gm.PlayTime || gm.SkipCreditsButtonTouched) return;
  // While the loading screen is already on its way the skip would only ask for a second change.
  if (const LoadingManager* load = LoadingManager::GMLoad.get();
      load && (load->LoadIn || load->changing()))
    return;
  bool skip = SelectPressed();
  for (const Touch& t : Input::touches()) {
    if (skip) break;
    skip = Hits(t, gm.SkipCreditsButton);
  }
  if (!skip) return;
  PlaySource(gm.SelectFx);
  // Closed before the load starts, so that a second press during the load asks for nothing.
  gm.SkipCreditsButtonTouched = true;
  LeaveForMainMenu(world());
}

void MatchTouchInput::ResultsSkip() {
  GameManager& gm = *gameManager;
  if (gm.PlayTime) return;
  for (const Touch& t : Input::touches()) {
    // Asked again for each touch: with two fingers on the button in one frame, the first clears
    // the flag and the second sends nothing.
    if (!gm.CanSkipResults) return;
    if (!Hits(t, gm.SRButton)) continue;
    PlaySource(gm.SelectFx);
    gm.gameObject().SendMessage("SkipMethod");
    gm.CanSkipResults = false;
  }
}

void MatchTouchInput::CallFighter(const char* op) {
  // By name: the fighter's defence and grab rules answer these where they are built.
  if (GameManager* gm = gameManager.get(); gm && gm->FinalPlayer)
    gm->FinalPlayer->gameObject().SendMessage(op);
}

void MatchTouchInput::ClearBlock() {
  if (GameManager* gm = gameManager.get(); gm && gm->FinalPlayer)
    gm->FinalPlayer->DefenceIn = false;
}

void MatchTouchInput::FightControls() {
  GameManager& gm = *gameManager;
  if (!gm.FinalPlayer || !gm.FinalPlayer->Playable) return;
  // The buttons go first because a touch on the stick raises JoystickButtonTouched there, and
  // StickPass needs that flag in the very frame the touch begins.
  ButtonPass();
  StickPass();
}

void MatchTouchInput::ButtonPass() {
  GameManager& gm = *gameManager;
  for (const Touch& t : Input::touches()) {
    const Collider* hit = HitControl(t);
    // A finger that slides from a button onto empty space frees it here, so sliding back counts as
    // a new press.
    if (!hit) {
      TouchEnded();
      continue;
    }
    // The touch's phase is not asked for, so a finger sliding onto a button presses it too. The
    // held flag stops the call from repeating on later frames.
    if (hit == gm.PunchButton.get() && !PunchButtonTouched) {
      CallFighter("PlayerPunchAttack");
      PunchButtonTouched = true;
    } else if (hit == gm.ReverseButton.get() && !ReverseButtonTouched) {
      CallFighter("PlayerDefence");
      ReverseButtonTouched = true;
    } else if (hit == gm.GrabButton.get() && !GrabButtonTouched) {
      CallFighter("GrabPress");
      GrabButtonTouched = true;
    } else if (hit == gm.JoystickButton.get() && !gm.JoystickButtonTouched) {
      gm.JoystickButtonTouched = true;
    }
    // The stick has no branch below: StickPass frees it by finger id, wherever that finger ends.
    if (t.phase != TouchPhase::Ended) continue;
    if (hit == gm.PunchButton.get()) {
      PunchButtonTouched = false;
    } else if (hit == gm.ReverseButton.get()) {
      ReverseButtonTouched = false;
      ClearBlock();
    } else if (hit == gm.GrabButton.get()) {
      GrabButtonTouched = false;
    }
  }
}

// The offset is counted from JYBG, not from the knob's last place, so moves do not add up and a
// zero offset brings the knob back to its base.
void MatchTouchInput::PlaceKnob(Vec2 offset) {
  GameManager& gm = *gameManager;
  if (!JoystickTrans || !gm.JYBG) return;
  const Vec3 base = gm.JYBG->position();
  JoystickTrans->SetPosition({base.x + offset.x, base.y + offset.y, JoystickDepth});
}

void MatchTouchInput::StickPass() {
  GameManager& gm = *gameManager;
  const float halfWidth = static_cast<float>(Screen::width() / 2);
  for (const Touch& t : Input::touches()) {
    const Vec2 p = getTouchPosition({t.position.x, t.position.y});
    const Vec2 w{-p.x, -p.y};
    switch (t.phase) {
      case TouchPhase::Began:
        // Only a touch that begins in the left half, with the stick's flag up, becomes the stick's
        // finger; its start is the origin of later offsets.
        if (gm.JoystickButtonTouched && t.position.x < halfWidth) {
          leftTouch = t.fingerId;
          startingPoint = w;
        }
        break;
      case TouchPhase::Moved:
        if (t.fingerId == leftTouch && gm.JoystickButtonTouched) {
          Vec2 d = w - startingPoint;
          const float len = d.magnitude();
          // Shortens the offset but keeps its direction: (0.3, 0.4) has length 0.5, is scaled by
          // 0.25 / 0.5 and becomes (0.15, 0.2). A zero length fails the test, so nothing is
          // divided by zero.
          if (len > kStickReach) d = d * (kStickReach / len);
          gm.direction = d;
          PlaceKnob(d);
        }
        break;
      case TouchPhase::Ended:
        if (t.fingerId == leftTouch) {
          // The id is dropped with the offset and the flag, so a later touch that gets the same id
          // must begin on its own before it can steer.
          leftTouch = kNoFinger;
          PlaceKnob({});
          gm.direction = {};
          gm.JoystickButtonTouched = false;
        }
        break;
      case TouchPhase::Stationary:
      case TouchPhase::Canceled:
        break;
    }
  }
}

void MatchTouchInput::OpenPause() {
  GameManager& gm = *gameManager;
  // Set before anything else, since the gate in PausePass reads it and must be closed for the
  // touches still to come.
  gm.Paused = true;
  PlaySource(gm.SelectFx);
  gm.gameObject().SendMessage("PauseMenuIn");
}

void MatchTouchInput::PausePass() {
  GameManager& gm = *gameManager;
  // A time scale of 0.95 or less keeps the pause shut, so it cannot open during slow motion at
  // 0.5, for example.
  auto open = [&gm] { return !gm.Paused && Time::timeScale() > 0.95f && gm.PlayTime; };
  if (!open()) return;
  if (PausePressed()) OpenPause();
  for (const Touch& t : Input::touches()) {
    const Collider* hit = HitControl(t);
    if (!hit) {
      TouchEnded();
      continue;
    }
    if (hit != gm.PauseButton.get()) continue;
    // The pause opens once, even when the key and the button come in the same frame.
    if (!PauseButtonTouched && open()) {
      OpenPause();
      PauseButtonTouched = true;
    }
    // Reached only in the frame that found the gate open. If the finger stays down after opening
    // the pause, the flag is freed by TouchEnded instead, at the latest when no touch is left.
    if (t.phase == TouchPhase::Ended && PauseButtonTouched) PauseButtonTouched = false;
  }
}

void MatchTouchInput::CutMusic() {
  GameManager& gm = *gameManager;
  if (!gm.CutTheMusic) return;
  if (SM) SM->iRoboOut = true;
  PlaySource(gm.CRHoHa);
  // The request is used up even when no music director was found, so the sound plays once per
  // request.
  gm.CutTheMusic = false;
}

// --- Letting go -------------------------------------------------------------------------------

void MatchTouchInput::TouchEnded() {
  PunchButtonTouched = false;
  // Only a block the reverse button started ends with it: one held with the keys or a controller
  // stays up until its own key is let go.
  if (ReverseButtonTouched) ClearBlock();
  // Dropped only after the test above, which needs it to tell whose block is up.
  ReverseButtonTouched = false;
  GrabButtonTouched = false;
  PauseButtonTouched = false;
}

void MatchTouchInput::ResolveConflicts() {
  if (Input::touchCount() > 0) return;
  TouchEnded();
  // TouchEnded leaves the stick alone, because it also runs for a stray touch while another finger
  // may be steering.
  if (GameManager* gm = gameManager.get()) gm->JoystickButtonTouched = false;
}

void MatchTouchInput::TouchEndedJS() {
  if (GameManager* gm = gameManager.get()) gm->JoystickButtonTouched = false;
}

}  // namespace krl

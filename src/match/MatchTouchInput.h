#pragma once
// The match director's frame step for touch and the pause and skip inputs, on the object
// "GameManager" beside the director. Every frame it turns the touches on the on-screen punch,
// grab, reverse and stick controls into the player fighter's button operations and the stick
// offset, opens the pause (pause binding or button) and handles the three skips (entrance show,
// credits roll, results panel). It reads and writes the director's fields; the held flags of the
// buttons and the stick's finger live here.
//
// A control is hit when the ray from the director's `Cam` through the touch point meets its box
// collider first. A held button acts once per press: it must be let go (an ended touch over it, a
// touch on empty space, or no touch at all) before it acts again.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace krl {

class BoxCollider;
class Collider;
class GameManager;
class StudioManager;
class Transform;
struct Touch;

class MatchTouchInput : public Component {
 public:
  Ref<GameManager> gameManager;  // the director on this object (or "GameManager"), at start
  Ref<StudioManager> SM;         // the music director on "AudioListiner", at start

  bool PunchButtonTouched = false;
  bool GrabButtonTouched = false;
  bool ReverseButtonTouched = false;
  bool PauseButtonTouched = false;
  Ref<Transform> JoystickTrans;  // the stick's knob: the stick button's own object
  Vec2 startingPoint;
  int leftTouch = kNoFinger;

  // The knob's world depth while it follows a finger and when it returns; the arena sets its own
  // HUD depth here.
  float JoystickDepth = -32.67574f;
  // The longest stick offset, in world units.
  static constexpr float kStickReach = 0.25f;
  static constexpr int kNoFinger = 99;

  void Start() override;
  void Update() override;

  // Lets go of the punch, reverse, grab and pause buttons; letting go of a held reverse button
  // also ends the block it holds up.
  void TouchEnded();
  // With no finger on the screen: lets go of every button, the stick's included. A block held
  // with the keys is not the buttons' to end.
  void ResolveConflicts();
  void TouchEndedJS();
  // The world point under `Cam` of a screen point, at the camera's own world z as the depth.
  Vec2 getTouchPosition(Vec2 screen) const;

  KRL_OPS(MatchTouchInput, Component, KRL_OP(MatchTouchInput, TouchEnded),
          KRL_OP(MatchTouchInput, ResolveConflicts), KRL_OP(MatchTouchInput, TouchEndedJS))

 private:
  bool Hits(const Touch& t, const Ref<BoxCollider>& control) const;
  // The collider the touch's ray meets first; null for none.
  const Collider* HitControl(const Touch& t) const;
  void ShowSkip();
  void CreditsSkip();
  void ResultsSkip();
  void FightControls();
  void ButtonPass();
  void StickPass();
  void PausePass();
  void OpenPause();
  void CutMusic();
  void PlaceKnob(Vec2 offset);
  void ClearBlock();
  void CallFighter(const char* op);
};

}  // namespace krl

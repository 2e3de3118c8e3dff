#pragma once
// One bar of the arena's equalizer row. A strike (something tagged "Equalizer" entering the bar's
// trigger) makes it jump to a random height and take a random colour; a moment later it sinks
// back to its rest height and fades to white. Every flash request of the match director (the
// knock-down count's ticks, the robots' ground hits) recolours every bar at once. The first strike
// during a replay slows the replay to 0.3 of normal speed.
//
// Heights are world y positions; only y moves. The colour of the bar's material ("_Color") is kept
// in `color`, where the game and the tests read it, and given to the bar's own look (`rend`, the
// visual on its object) every frame, so that the bar is drawn in it.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/media/Color.h"

namespace krl {

class CameraTarget;
class Collider;
class Transform;
class GameManager;
class Visual;

class Equalizer : public Component {
 public:
  float minH = -2.59f;  // rest height
  bool Do = false;      // raised: moving toward its jump height
  float FinalYPos = 0.0f;
  bool Limited = false;  // touching the limiter: the next jump is a low one
  float LimitedPos = -2.51f;
  Color color = Color::white();  // the bar's material colour "_Color"
  Ref<Visual> rend;              // found at start: the look on the bar's own object, if any
  Color newColor = Color::white();
  Ref<CameraTarget> CT;              // found at start: "Camera Switcher"
  Ref<GameManager> gameManager;      // found at start: "GameManager"
  float Max = -2.03f, Min = -2.49f;  // bounds of a normal jump height
  bool ColorTime = false;            // this bar has answered the current flash request

  // The replay's speed after its first strike.
  static constexpr float kReplaySlowMotion = 0.3f;
  // Bounds of a low jump.
  static constexpr float kLowJumpMin = -2.66f;
  static constexpr float kLowJumpMax = -2.51f;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  // The strike itself.
  void EnterTrigger();
  // Called by scene data (a clip event): a new normal jump height, raised, with no fall-back wait.
  void GetPos();

  // The raise lasts a random 0.05 to 0.35 s of game time.
  Routine WaitDo();
  // 0.2 s of real time, then the flash request is answered.
  Routine WaitColorTime();

  KRL_OPS(Equalizer, Component, KRL_OP(Equalizer, GetPos), KRL_OP(Equalizer, WaitDo),
          KRL_OP(Equalizer, WaitColorTime))

 private:
  static Color RandomColor();
  // The bar's look takes its material colour.
  void Paint();
  bool PlainParents(const Transform& parent);
  void Ease(float y, float t);
  uint64_t plainVersion_ = 0;  // the parent's pose version when plain_ was worked out
  bool plain_ = false;
};

}  // namespace krl

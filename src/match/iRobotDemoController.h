#pragma once
// An entrance robot: the presentation robot that walks into the arena during the entrance show.
// Its clips fire the events below, which it relays to the match director (the show's next step,
// by name on the object "GameManager") and to the music and crowd director (the gate and the
// cheers). Once the show's skip has been used, or the show is over, the show's steps are no
// longer passed on.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace krl {

class Animation;
class GameManager;
class StudioManager;

class iRobotDemoController : public Component {
 public:
  Ref<GameManager> gameManager;  // found at scene start: "GameManager"
  Ref<Animation> GateHolder;     // found at scene start: "GateHolder" ("Gate")
  Ref<StudioManager> SM;         // found at scene start: "AudioListiner"

  void Start() override;

  // --- Clip events ------------------------------------------------------------------------------
  void Transition();
  void VSTransition();
  void OpenTheGate();
  void PlayCheer1();
  void PlayCheer2();

  // The two cheers after the gate opens: `PlayCheerAudio` 6 s later, `PlayCheerAudio3` 1 s later.
  Routine WaitPlay();
  Routine WaitPlay1();

  KRL_OPS(iRobotDemoController, Component, KRL_OP(iRobotDemoController, Transition),
          KRL_OP(iRobotDemoController, VSTransition), KRL_OP(iRobotDemoController, OpenTheGate),
          KRL_OP(iRobotDemoController, PlayCheer1), KRL_OP(iRobotDemoController, PlayCheer2),
          KRL_OP(iRobotDemoController, WaitPlay), KRL_OP(iRobotDemoController, WaitPlay1))

 private:
  // The finds of the scene start; an event in the frame the robot is switched on, before its
  // start, makes them then.
  void Bind();
  bool ShowClosed();
  bool bound_ = false;
};

}  // namespace krl

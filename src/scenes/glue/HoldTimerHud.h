#pragma once
// The HUD side of a hold: the in clip starts the hold's timer (and, for the reversal bar, shows
// the bar and sets the handle going), the out and reset clips stop them again.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {
class Animation;
class GameObject;
}  // namespace krl

namespace krl::scenes {

class HoldTimerHud : public Component {
 public:
  Ref<Animation> Timer;
  std::string TimerClip;
  Ref<Animation> Handle;  // the reversal bar only
  Ref<GameObject> Safe;

  void StartTimer();
  void StopTimer();

  KRL_OPS(HoldTimerHud, Component, KRL_OP(HoldTimerHud, StartTimer),
          KRL_OP(HoldTimerHud, StopTimer))
  KRL_REFS(HoldTimerHud, Component, KRL_REF(Timer), KRL_OPT(Handle), KRL_OPT(Safe),
           KRL_PLAYS_LISTED(TimerClip, Timer), KRL_PLAYS(Handle, "GrabHandle"))
};

}  // namespace krl::scenes

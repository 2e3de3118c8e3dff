// The fight camera as the bout drives it. The camera ("Camera Switcher") answers these by name:
// "DoTimeScaleOn" and "DoTimeScaleOff" (whether it eases the time scale), "Reset", "CamAction"
// with a clip of its action-camera animation (stopped first) and "TargetToStart" (back to its
// start pose, rotation zero).
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "training/TCGM.h"

namespace krl {

namespace {

void Tell(World& w, std::string_view op, const OpArg& arg = {}) {
  if (GameObject* cam = w.Find("Camera Switcher")) cam->SendMessage(op, arg);
}

}  // namespace

void TCGM::CamDoTimeScale(bool on) { Tell(world(), on ? "DoTimeScaleOn" : "DoTimeScaleOff"); }
void TCGM::CamReset() { Tell(world(), "Reset"); }
void TCGM::CamAction(std::string_view clip) { Tell(world(), "CamAction", OpArg::Str(clip)); }
void TCGM::CamTargetToStart() { Tell(world(), "TargetToStart"); }

}  // namespace krl

#pragma once
// Checks a built scene's data against what its components declare (KRL_REFS): every required
// reference is set, every object the code looks up by name is there, every clip the code plays is
// held by the animation it plays on. Also: every clip event names an operation some component of
// the animated object has, every curve reaches a child that exists, every animator state's next
// state exists.
#include <string>
#include <vector>

#include "platform/engine/World.h"

namespace krl {
class GameObject;
}

namespace krl::scenes {

// One message a problem, naming the scene, the object and what is wrong; empty when all is well.
// Also the timings the entrance show and the overlays rely on: the entrance robots' `Transition`
// and `VSTransition`, the studio robots' idle music change, `ChangeView` before `StartTheShow`,
// the versus clip's plates before `ShowAd`, the show's skip clips, and objects that raise `ShowAd`
// staying active for the 2 s that follow. Timings that only lose a detail (a cheer) are not
// problems: they go to the debug log.
std::vector<std::string> ValidateScene(const World& w);

// The timings that lose only a detail, one message each.
std::vector<std::string> SceneTimingNotes(const World& w);

// The object's path from its root, names joined by "/" ("GamePlayMenu/LiveH/TimerText").
std::string ObjectPath(const GameObject& go);

}  // namespace krl::scenes

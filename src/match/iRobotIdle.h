#pragma once
// A studio robot: the presentation robot that stands in the studio for the idle shots, the
// end-of-round score reactions and the win and loss shots. The director holds one per robot key,
// shows and hides its object and asks it by name for a reaction (`PlayHigher`, `PlayLower`,
// `PlayHigher1`, `PlayLower1`, `Won`, `Lost`); the studio presentation gives it those operations,
// its clip lists and the relays of its clips' events.
#include "platform/engine/Component.h"

namespace krl {

class iRobotIdle : public Component {};

}  // namespace krl

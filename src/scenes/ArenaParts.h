#pragma once
// The parts the arena definition is put together from (one source file each, so that no single
// unit is slow to compile).
#include <vector>

#include "scenes/SceneDef.h"

namespace krl::scenes::arena {

// One fighting robot under "Robots", switched off until the set-up picks it.
Obj Robot(const char* key);

// The in-match HUD ("GamePlayMenu"): bars, texts, on-screen controls, hold timers and the
// reversal bar, and the white flash.
Obj Hud();

// The director's object with every reference it is given.
Obj Director(bool hasCredits);

// The fight camera rig, its action camera, audience flash, round-start shots and shake.
std::vector<Obj> FightCamera();

// The objects of the holds and falls that come after the robots: the get-up panel with its bar
// and marks (under the HUD's "LiveH") and the count's sounds (under "AudioListiner").
std::vector<Obj> FallsAfterRobots();

// The music director with its themes and tracks, the touch input and the relays; written against
// the director's references, so that it also fits a world built in code.
std::vector<Obj> Extras();

}  // namespace krl::scenes::arena

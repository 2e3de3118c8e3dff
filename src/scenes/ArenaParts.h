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
Obj Hud(bool hasCredits);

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

// The presentation: the overlays, the entrance robots and the gate, the studio robots and the
// credits roll (in an arena with credits).
std::vector<Obj> Presentation(bool hasCredits);

// The equalizer's bars stand in a row at this z, behind the gate at the ring's far end.
inline constexpr float kEqualizerRowZ = -12.5f;
// The equalizer's bars. They draw from the random source every frame, so they come after the
// robots: within a frame the fighters' own draws come first.
Obj Equalizers();

// The round panels (replay, results, end of match, the icons) and the pause panel.
std::vector<Obj> Panels();

// The HUD camera's place and view: the HUD stands on the plane z = 0, as far in front of the
// camera as the camera stands from z = 0, which the touch stick's rule needs (it takes the touch's
// world point at the depth of the camera's own z and negates it, a mirror only a perspective
// camera undoes). Half the view's height at the HUD is 5 units.
inline constexpr float kHudCameraZ = -10.0f;
inline constexpr float kHudY = 50.0f;
// The x the set-up gives the HUD group "LiveH" on screens narrower than 2:1 (16:9 among them).
// The group stands there on every screen, and its contents stand that far to its left, so that
// the clock is at the screen's middle whether the set-up moves the group or not.
inline constexpr float kLiveX = 1.641f;
inline constexpr float kHudFieldOfView = 53.130102f;  // 2 atan(5 / 10), in degrees

}  // namespace krl::scenes::arena

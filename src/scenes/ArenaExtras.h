#pragma once
// The arena's music and crowd, touch input and event relays. The arena's definition ends with
// them; this adds them to a world built in code that has what they hang on:
// - "GameManager" with its `GameManager` (the touch input goes beside it), whose `JoystickButton`,
//   `GPMusicHolder`, `GPMusic`, `MusicLoop`, `MusicLoopHolder`, `ActionUITimerAnim`,
//   `GrabUITimerAnim`, the eleven robot objects and, when the arena has it, `FillUpBar` are set;
// - "AudioListiner" (the music director sits on it; the themes, intro and cheers go under it);
// - the clips "ActionUITimer" and "GrabUITimer" on the two HUD timer players (each gets its
//   `CallIt` event at its end);
// - "BattleGround" (the ring floor's trigger goes under it);
// - "HitClips" (the floor relay's crowd cues).
// A field left empty leaves out only what hangs on it.
#include "platform/engine/World.h"

namespace krl::scenes {

// The theme holders are named after the theme with "MHolder" ("iRoboMHolder", ...). A world
// that has them already (an arena) gets nothing more.
void BuildArenaExtras(World& w);

}  // namespace krl::scenes

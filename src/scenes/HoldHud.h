#pragma once
// How a hold looks on the HUD, the same in the arenas and the training center: the reversal bar
// (its track, safe zone and handle), the three grapple-choice cards with their highlights, and the
// two hold timers. Each scene gives the objects what they do (relays, the clips' events); these
// give their looks, their places and the curves that draw them, and the bar's safe zone and
// handle whole, with the triggers the reversal press reads.
#include <string>
#include <vector>

#include "scenes/SceneDef.h"

namespace krl::scenes::hold {

// The handle sweeps this far either side of the bar's middle, past the widest place of the safe
// zone.
inline constexpr float kHandleSweep = 0.5f;
inline constexpr float kTimerLength = 3.0f;  // the grapple choice's and the reversal bar's time

// Both holds' HUDs stand low in the middle of the screen, under the robots' feet as the fight
// camera frames them and between the stick and the fight buttons (the HUD is 10 units high, 72
// pixels a unit at 1280 x 720): clear of the fighters a player watches and of the controls a thumb
// covers.
inline constexpr Vec3 kBarAt{0.0f, -3.9f, 0.0f};
inline constexpr Vec3 kChoiceAt{0.0f, -3.85f, 0.0f};
// The reversal bar is drawn four times its own width (a 320-pixel track, an 86-pixel zone) so that
// a press can be timed. It is scaled as a whole, its contacts with it, so the timing rule keeps its
// local units.
inline constexpr Vec3 kBarScale{4.0f, 2.5f, 1.0f};

// The reversal bar's dark track, and its switch: shown from the bar's coming in ("GrabUIIn") until
// it goes out ("GrabUIOut", "GrabUIReset"), while the handle is active and the round's HUD (the
// object at `hudPath`) is. The handle is active from the scene's start until the fighter's set-up
// switches it off, before any hold.
ComponentDef ReversalTrack();
ComponentDef BarShown(const char* hudPath);
// The bar's safe zone "GrabBarSafe", a trigger that tells whether the handle is inside it.
Obj SafeZone();
// The bar's handle "GrabBarHandle", whose collider the safe zone feels, with the scene's clips
// (among them its sweep).
Obj Handle(ComponentDef clips);
// The handle's sweep from one end of the bar to the other and back.
ClipDef HandleSweep();

// The grapple choice's switch: shown from its coming in until it goes out, with the round's HUD.
ComponentDef ChoiceShown(const char* hudPath);
// The three cards of the choice, each naming the stick's way and the grapple it gives, and the
// three icons ("UiDDT", "UiPunch", "UiSlam") the fighter switches on to light the chosen card.
std::vector<Obj> ChoiceCards();

// A hold's timer object `name`: its clip (with the scene's `events`) empties the bar it draws over
// the hold's time, and the bar shows only while the clip plays and the round's HUD shows. `width`
// and `height` are in its parent's units.
ClipDef TimerClip(const std::string& name, std::vector<EventDef> events = {});
Obj Timer(const std::string& name, const char* hudPath, Vec3 at, float width, float height,
          std::vector<EventDef> events = {});

}  // namespace krl::scenes::hold

#pragma once
// The words the scene definitions are written in: the objects that every scene builds alike (a
// place, an object switched off, a text, a button and its focus frame), the parts the two pause
// panels share, and the fight HUDs' bars. Each word means one thing in every scene; where scenes
// build it a little differently, its parameters say how. How the objects look comes from look::,
// what they do from the components a definition adds.
#include <string>

#include "platform/media/Visual.h"
#include "scenes/SceneDef.h"
#include "scenes/SceneLook.h"

namespace krl::scenes {

// An object at a place in its parent, with nothing on it yet.
Obj Node(std::string name, Vec3 at = {});
// The object, switched off: the game switches it on when it is wanted.
Obj Hidden(Obj o);

// A centred text at `at`, built with `text`: a fixed caption, or (built empty) one the game
// writes.
Obj Text(std::string name, std::string text = {}, Vec3 at = {}, float size = look::kTextSmall,
         Color color = look::kText);

// How a button differs from scene to scene.
struct ButtonStyle {
  float caption = look::kTextSmall;  // the caption's character size
  Color color = look::kButton;
  // The fight HUDs' and panels' controls are triggers, so that no body is ever pushed by them;
  // the menus' buttons, in scenes without bodies, are solid.
  bool solid = false;
};
// A button: a box collider of `size`, which the pointer's rays find, drawn as a quad of that size
// with its caption when it has one.
Obj Button(std::string name, Vec3 at, Vec3 size, std::string caption = {}, ButtonStyle style = {});

// The focus frame behind a button of `size`: `margin` wider and taller than it, drawn in `order`
// (behind the button, by default), `center` off the object's own place.
Obj Highlight(std::string name, Vec3 at, Vec3 size, float margin, int order = look::kBack,
              Vec3 center = {});

// The look of a part of a pause panel (a child of the panel) that shows only while the panel's
// question is asked: from the question's coming in until it goes out, or the panel does (closed,
// or left by the question's yes).
Comp<LookSwitch> AskedOnly();

// A fight HUD's bar at height `y` in its holder: the x of its local scale is its length (the
// value it shows), and its quad starts at the bar's origin, so that it shortens toward its
// holder's end.
Obj Bar(std::string name, float y, float length, Color color = look::kHealth);
// A holder's stamina bar, under its health bar, with the clips that flash it.
Obj StaminaBar(std::string name, float length);
// The dark track behind a holder's bar at height `y` whose full length is `full`, a little
// larger than the full bar.
Comp<Visual> BarTrack(float y, float full);

}  // namespace krl::scenes

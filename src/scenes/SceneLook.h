#pragma once
// How scene objects look: one palette and the builders of the boxes, quads and captions the
// definitions give their objects. Nothing here changes what an object does; headless only the
// renderer reads these components.
#include <cmath>
#include <string>
#include <vector>

#include "platform/media/Camera.h"
#include "platform/media/TextMesh.h"
#include "platform/media/Visual.h"
#include "scenes/SceneDef.h"
#include "scenes/glue/CameraLens.h"
#include "scenes/glue/LookSwitch.h"

namespace krl::scenes::look {

// --- Palette ---------------------------------------------------------------------------------
// The two sides of a fight: a blue player with cyan fists, a red opponent with yellow fists.
inline constexpr Color kPlayerBody{0.15f, 0.40f, 0.95f};
inline constexpr Color kPlayerFists{0.30f, 0.95f, 1.00f};
inline constexpr Color kOponentBody{0.90f, 0.15f, 0.10f};
inline constexpr Color kOponentFists{1.00f, 0.85f, 0.10f};
// A robot that has no side yet (the show's and the studio's robots).
inline constexpr Color kRobotPlain{0.62f, 0.62f, 0.66f};
inline constexpr Color kRobotPlainFists{0.85f, 0.85f, 0.88f};

inline constexpr Color kFloor{0.22f, 0.24f, 0.30f};
inline constexpr Color kApron{0.10f, 0.10f, 0.13f};
inline constexpr Color kRopes{0.92f, 0.92f, 0.95f};
inline constexpr Color kPost{0.55f, 0.55f, 0.60f};

inline constexpr Color kPanel{0.06f, 0.08f, 0.16f, 0.92f};
// A panel with nothing showing through it, for the panels that stand over tiles, robots or ropes.
inline constexpr Color kPanelSolid{kPanel.r, kPanel.g, kPanel.b, 1.0f};
// The band behind a fight HUD's top rows: nothing of the scene shows through it.
inline constexpr Color kHudBand{0.06f, 0.08f, 0.16f};
inline constexpr Color kPanelEdge{0.30f, 0.45f, 0.85f};
inline constexpr Color kButton{0.18f, 0.28f, 0.52f};
inline constexpr Color kButtonHot{0.95f, 0.55f, 0.10f};  // the main choice of a panel
inline constexpr Color kTile{0.16f, 0.22f, 0.40f};
inline constexpr Color kFocus{0.85f, 0.12f, 0.15f};  // the chosen row, tile or button
inline constexpr Color kLock{0.35f, 0.35f, 0.38f};
inline constexpr Color kNotice{1.00f, 0.80f, 0.10f};

inline constexpr Color kHealth{0.20f, 0.85f, 0.30f};
inline constexpr Color kStamina{1.00f, 0.78f, 0.10f};
inline constexpr Color kBarBack{0.12f, 0.12f, 0.14f, 0.85f};
// The reversal bar: a white safe zone and a blue handle, as the lessons name them.
inline constexpr Color kSafeZone{0.95f, 0.95f, 0.95f};
inline constexpr Color kHandle{0.15f, 0.45f, 1.00f};
inline constexpr Color kOverlay{0.02f, 0.02f, 0.05f, 0.85f};
inline constexpr Color kFlash{1.00f, 1.00f, 1.00f, 0.85f};

inline constexpr Color kText{1.00f, 1.00f, 1.00f};
inline constexpr Color kTextDim{0.75f, 0.80f, 0.90f};
inline constexpr Color kTextGold{1.00f, 0.85f, 0.35f};

// Character sizes: a text's em is 0.4 x its character size in world units (at the default font
// size), and the HUDs are 10 units high on the screen, so at 720 lines the small size's em is 14
// pixels, the medium's 22 and the big one's 32.
inline constexpr float kTextBig = 1.1f;
inline constexpr float kTextMedium = 0.75f;
inline constexpr float kTextSmall = 0.5f;

// Drawing orders of quads on one plane: backgrounds, then bars and buttons, then their tops.
inline constexpr int kBack = 0;
inline constexpr int kMid = 10;
inline constexpr int kTop = 20;

// --- Builders --------------------------------------------------------------------------------

inline Comp<Visual> BoxVisual(Vec3 size, Color color, Vec3 center = {}) {
  return std::move(Comp<Visual>()
                       .Set(&Visual::shape, VisualShape::Box)
                       .Set(&Visual::size, size)
                       .Set(&Visual::color, color)
                       .Set(&Visual::center, center));
}

// A flat quad facing a camera that looks along +z; a bar's quad starts at its object's origin
// (`center` {0.5, 0, 0}) so that the object's x scale is the bar's length.
inline Comp<Visual> QuadVisual(Vec3 size, Color color, int order = kMid, Vec3 center = {}) {
  return std::move(Comp<Visual>()
                       .Set(&Visual::shape, VisualShape::Quad)
                       .Set(&Visual::size, size)
                       .Set(&Visual::color, color)
                       .Set(&Visual::order, order)
                       .Set(&Visual::center, center));
}

// A centred text: a fixed caption, or (built empty) one the game writes. The text a scene is
// built with is never noted in the transcript.
inline Comp<TextMesh> Caption(std::string text, float size = kTextMedium, Color color = kText) {
  return std::move(Comp<TextMesh>(std::move(text))
                       .Set(&TextMesh::characterSize, size)
                       .Set(&TextMesh::color, color)
                       .Set(&TextMesh::anchor, TextAnchor::MiddleCenter)
                       .Set(&TextMesh::alignment, TextAlignment::Center));
}

// A robot's look: legs, torso and head as boxes, the fists and the grab probe in the side's second
// colour. Painted by side once the set-up tags it.
inline Comp<LookSwitch> SidePaint() {
  return std::move(Comp<LookSwitch>()
                       .Set(&LookSwitch::PaintsSides, true)
                       .Set(&LookSwitch::PlayerBody, kPlayerBody)
                       .Set(&LookSwitch::PlayerFists, kPlayerFists)
                       .Set(&LookSwitch::OponentBody, kOponentBody)
                       .Set(&LookSwitch::OponentFists, kOponentFists)
                       .Set(&LookSwitch::PlainBody, kRobotPlain)
                       .Set(&LookSwitch::PlainFists, kRobotPlainFists));
}

// The look of a robot the set-up does not tag (the entrance show's, the studio's): painted in the
// colours of the side whose robot key it shows.
inline Comp<LookSwitch> KeyPaint(const std::string& key) {
  return std::move(SidePaint().Ref("SideOf", "GameManager").Set(&LookSwitch::SideKey, key));
}

// A look shown from one of the `in` states of the object's clips until one of the `out` states.
inline Comp<LookSwitch> ShownBetween(std::vector<std::string> in, std::vector<std::string> out) {
  return std::move(Comp<LookSwitch>()
                       .Set(&LookSwitch::ShownIn, std::move(in))
                       .Set(&LookSwitch::HiddenIn, std::move(out)));
}
// A look shown only while one of these clips plays.
inline Comp<LookSwitch> ShownWhilePlaying(std::vector<std::string> clips) {
  return std::move(Comp<LookSwitch>()
                       .Set(&LookSwitch::ShownIn, std::move(clips))
                       .Set(&LookSwitch::WhilePlaying, true));
}
// A look shown while the object at `path` is active.
inline Comp<LookSwitch> ShownWhileActive(const char* path) {
  return std::move(Comp<LookSwitch>().Ref("WhileActive", path));
}

// A row's focus shown by colour while the game scales the row up.
inline Comp<LookSwitch> FocusWhenScaled() {
  return std::move(Comp<LookSwitch>()
                       .Set(&LookSwitch::TintsWhenScaled, true)
                       .Set(&LookSwitch::FocusColor, kFocus));
}

// The fight camera aims at a point this far ahead of it: the front view stands this far in front
// of the framing centre, and the side views' helpers move it 6.2 out and this far back, so that
// all three aim at the centre.
inline constexpr float kLensAim = 5.53f;
inline constexpr float kDegrees = 3.14159265f / 180.0f;
// The lens stands this far behind the rule camera, where the zoom's 10 to 16 degrees hold both
// robots whole from close together to across the ring, and looks this much further down. Robots
// close together then stand about 360 pixels tall at 1280 x 720: between the HUD's top rows and
// its controls and hold bars at the bottom.
inline constexpr float kLensBehind = 20.0f;
inline constexpr float kLensTilt = 8.0f;

// The lens of a fight camera (see CameraLens), to hang under the object whose pose the fight's
// shots move. It sits `behind` units back on the rule camera's line of sight, looking `tilt`
// degrees further down, turned about the aim so that the aim stays in the middle of the picture.
// `source` is the path of the rule's camera.
inline Obj FightLens(const char* source, float behind, float tilt) {
  const float back = kLensAim + behind;
  Obj o("FightLens");
  o.At({0.0f, back * std::sin(tilt * kDegrees), kLensAim - back * std::cos(tilt * kDegrees)})
      .Turned({tilt, 0.0f, 0.0f})
      .With(Comp<Camera>(), std::move(Comp<CameraLens>().Ref("source", source).Ref("lens", ".")));
  return o;
}

// A point the fight camera's action shots are taken from (a robot's child): the camera is placed
// there looking along its forward, so that its aim is `target` in the robot's frame, seen from the
// compass direction `yaw` (degrees; 0 looks along the robot's own forward).
inline Obj ShotPoint(const char* name, Vec3 target, float yaw) {
  const float r = yaw * kDegrees;
  Obj o(name);
  o.At(target - Vec3{std::sin(r), 0.0f, std::cos(r)} * kLensAim).Turned({0.0f, yaw, 0.0f});
  return o;
}

}  // namespace krl::scenes::look

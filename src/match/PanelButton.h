#pragma once
// The touch buttons the panels share (the match's pause panel, the training pause menu and result
// panel): a touch is cast into the scene from the panel's camera, and the button it lands on acts
// once when its gate is open, then stays latched, acting no more, until a touch ends over it (or
// the panel lets every button go). Each kind of panel keeps its own table: its buttons, their gates
// and what they do, in its own order (the two pause panels share theirs, PausePanel.h).
#include <cstddef>

#include "platform/engine/Object.h"
#include "platform/input/Touch.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace krl {

// One row of a panel's button table. Rows naming the same collider are one button: each is tried
// in table order while the latch is free, so that one button can do one thing in one state of
// the panel and another in another. A row without a gate is always open; one without a press
// only latches (a finger resting on the swipe area holds the other buttons off that way).
template <class Panel>
struct PanelButton {
  Ref<BoxCollider> Panel::*button;
  bool Panel::*latch;
  bool (*open)(const Panel&) = nullptr;
  void (*press)(Panel&) = nullptr;
  void (*release)(Panel&) = nullptr;  // beyond freeing the latch, as a touch ends over it
};

// Presses and releases the button under one touch; false when the touch hits nothing at all (no
// camera, or no collider under it), which each panel answers in its own way.
template <class Panel, std::size_t N>
bool PressPanelButton(Panel& p, const Touch& t, const PanelButton<Panel> (&buttons)[N]) {
  if (!p.Cam) return false;
  RaycastHit hit;
  if (!Physics::Raycast(p.Cam->View().ScreenPointToRay({t.position.x, t.position.y}), hit) ||
      !hit.collider)
    return false;
  Ref<BoxCollider> Panel::*button = nullptr;
  for (const PanelButton<Panel>& b : buttons) {
    const Ref<BoxCollider>& c = p.*b.button;
    if (c && hit.collider == c.get()) {
      button = b.button;
      break;
    }
  }
  if (!button) return true;
  for (const PanelButton<Panel>& b : buttons) {
    if (b.button != button || p.*b.latch || (b.open && !b.open(p))) continue;
    if (b.press) b.press(p);
    // After the press: a choice may have let every button go, and this one is still held.
    p.*b.latch = true;
  }
  if (t.phase != TouchPhase::Ended) return true;
  for (const PanelButton<Panel>& b : buttons) {
    if (b.button != button) continue;
    p.*b.latch = false;
    if (b.release) b.release(p);
  }
  return true;
}

}  // namespace krl

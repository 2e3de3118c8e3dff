#pragma once
// The pause panels of the arena and the training center open and close alike: their entry makes
// them usable, and a choice that closes them keeps them closed, even when taken before the
// entry's timed wait has run out. One driver for either panel; each scene's test says how its
// scene pauses, taps and leaves.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace krl::test {

// One way out of a pause panel: the buttons tapped in turn, and whether the scene then goes to
// the main menu.
template <class Panel>
struct PauseWayOut {
  const char* name;
  std::vector<Ref<BoxCollider> Panel::*> taps;
  bool leaves;
};

// What the driver asks of the scene under test.
template <class Panel>
struct PausingScene {
  // Pauses a live fight; the real time at which the panel began to open.
  std::function<double()> open;
  std::function<Panel&()> panel;
  // A touch on the button's collider, and the frames for the panel to take it.
  std::function<void(const BoxCollider&)> tap;
  // The scene has gone to the main menu (the panel it showed is given).
  std::function<bool(const Ref<Panel>&)> left;
  // Before the next pause, when the scene needs a step to be live again; may be empty.
  std::function<void()> beforeNextPause;
};

// Opens the panel, takes `exit` once the entry stands and before its one-second wait ends, and
// checks that the panel never comes back usable: through the exit, and at the next pause until
// that entry stands.
template <class Panel>
void QuickChoiceKeepsThePanelClosed(World& w, const PausingScene<Panel>& scene,
                                    const PauseWayOut<Panel>& exit) {
  double opened = scene.open();
  Ref<Panel> pm = &scene.panel();
  ASSERT_TRUE(w.RunUntil([&] { return pm->Available; }, 1.0));
  EXPECT_NEAR(w.time.realTime - opened, 0.5, 0.05) << "usable once the entry stands";

  for (Ref<BoxCollider> Panel::*tap : exit.taps) scene.tap(*(pm.get()->*tap));
  ASSERT_FALSE(pm && pm->Available);
  ASSERT_LT(w.time.realTime - opened, 0.9) << "the choice must come before the entry's wait ends";
  // Past the entry's one-second wait and through the exit: never usable.
  while (pm && w.time.realTime - opened < 2.0) {
    EXPECT_FALSE(pm->Available) << "at " << w.time.realTime - opened << " s";
    w.Frame();
  }
  if (exit.leaves) {
    EXPECT_TRUE(w.RunUntil([&] { return scene.left(pm); }, 10.0)) << "gone to the main menu";
    return;
  }
  // The next pause: nothing carried over from the last one.
  if (scene.beforeNextPause) scene.beforeNextPause();
  opened = scene.open();
  pm = &scene.panel();
  while (w.time.realTime - opened < 0.45) {
    EXPECT_FALSE(pm->Available) << "at " << w.time.realTime - opened << " s";
    w.Frame();
  }
  EXPECT_TRUE(w.RunUntil([&] { return pm->Available; }, 0.2));
}

}  // namespace krl::test

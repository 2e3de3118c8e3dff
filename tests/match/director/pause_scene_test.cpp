// The arena's pause panel as the scene holds it: its entry makes it usable, and a choice that
// closes it keeps it closed, even when taken before the entry's timed wait has run out.
#include <gtest/gtest.h>

#include <vector>

#include "ArenaFixture.h"
#include "core/InputManager.h"
#include "match/PuaseMenu.h"
#include "platform/anim/Animator.h"
#include "platform/input/InputSystem.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"

namespace krl {
namespace {

class PauseScene : public ArenaTest {
 protected:
  void Tap(const BoxCollider& c) {
    const Vec3 p = Panel().Cam->View().WorldToScreenPoint(c.worldCenter());
    InputSystem::Get().TapTouch({p.x, p.y});
    world().RunFrames(2);
  }
  PuaseMenu& Panel() { return *gm().PauseMenu->gameObject().GetComponent<PuaseMenu>(); }
  // Paused with the pause key; the real time at which the panel began to open.
  double OpenPause() {
    InputSystem::Get().TapKey(InputManager::GM->pause());
    world().Frame();
    EXPECT_TRUE(gm().Paused);
    return world().time.realTime;
  }
};

struct Exit {
  const char* name;
  std::vector<Ref<BoxCollider> PuaseMenu::*> taps;
  bool leaves;  // the scene goes to the main menu
};

class PauseExit : public PauseScene, public ::testing::WithParamInterface<Exit> {};

TEST_P(PauseExit, AQuickChoiceKeepsThePanelClosedUntilTheNextEntryStands) {
  World& w = Start();
  RunUntilLive();
  double opened = OpenPause();
  Ref<PuaseMenu> pm = &Panel();
  ASSERT_TRUE(w.RunUntil([&] { return pm->Available; }, 1.0));
  EXPECT_NEAR(w.time.realTime - opened, 0.5, 0.05) << "usable once the entry stands";

  for (Ref<BoxCollider> PuaseMenu::*tap : GetParam().taps) Tap(*(pm.get()->*tap));
  ASSERT_FALSE(pm && pm->Available);
  ASSERT_LT(w.time.realTime - opened, 0.9) << "the choice must come before the entry's wait ends";
  // Past the entry's one-second wait and through the exit: never usable.
  while (pm && w.time.realTime - opened < 2.0) {
    EXPECT_FALSE(pm->Available) << "at " << w.time.realTime - opened << " s";
    w.Frame();
  }
  if (GetParam().leaves) {
    EXPECT_TRUE(w.RunUntil([&] { return w.Find("MainMenuStandIn") != nullptr; }, 10.0));
    return;
  }
  // The next pause: nothing carried over from the last one.
  RunUntilLive();
  opened = OpenPause();
  pm = &Panel();
  while (w.time.realTime - opened < 0.45) {
    EXPECT_FALSE(pm->Available) << "at " << w.time.realTime - opened << " s";
    w.Frame();
  }
  EXPECT_TRUE(w.RunUntil([&] { return pm->Available; }, 0.2));
}

INSTANTIATE_TEST_SUITE_P(
    Exits, PauseExit,
    ::testing::Values(Exit{"Resume", {&PuaseMenu::B1Button}, false},
                      Exit{"Retry", {&PuaseMenu::B2Button, &PuaseMenu::AcceptButton}, false},
                      Exit{"MainMenu", {&PuaseMenu::B3Button, &PuaseMenu::AcceptButton}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace krl

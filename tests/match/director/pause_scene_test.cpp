// The arena's pause panel as the scene holds it: its entry makes it usable, and a choice that
// closes it keeps it closed, even when taken before the entry's timed wait has run out.
#include <gtest/gtest.h>

#include <string>

#include "ArenaFixture.h"
#include "core/InputManager.h"
#include "match/PuaseMenu.h"
#include "platform/anim/Animator.h"
#include "platform/input/InputSystem.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "support/PauseWayOut.h"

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

using Exit = test::PauseWayOut<PuaseMenu>;

class PauseExit : public PauseScene, public ::testing::WithParamInterface<Exit> {};

TEST_P(PauseExit, AQuickChoiceKeepsThePanelClosedUntilTheNextEntryStands) {
  World& w = Start();
  RunUntilLive();
  test::QuickChoiceKeepsThePanelClosed<PuaseMenu>(
      w,
      {[&] { return OpenPause(); }, [&]() -> PuaseMenu& { return Panel(); },
       [&](const BoxCollider& c) { Tap(c); },
       [&](const Ref<PuaseMenu>&) { return w.Find("MainMenuStandIn") != nullptr; },
       [&] { RunUntilLive(); }},
      GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Exits, PauseExit,
    ::testing::Values(Exit{"Resume", {&PuaseMenu::B1Button}, false},
                      Exit{"Retry", {&PuaseMenu::B2Button, &PuaseMenu::AcceptButton}, false},
                      Exit{"MainMenu", {&PuaseMenu::B3Button, &PuaseMenu::AcceptButton}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace krl

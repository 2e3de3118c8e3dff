// The training pause menu as the scene "TrainingCenter" holds it, in a timed session: its entry
// makes it usable, and a choice that closes it keeps it closed, even when taken before the
// entry's timed wait has run out.
#include <gtest/gtest.h>

#include <string>

#include "RealSceneTest.h"
#include "core/InputManager.h"
#include "core/UserPref.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "support/PauseWayOut.h"
#include "training/PuaseMenuTC.h"
#include "training/TCGM.h"

namespace krl {
namespace {

using Exit = test::PauseWayOut<PuaseMenuTC>;

class TrainingPauseExit : public RealSceneTest, public ::testing::WithParamInterface<Exit> {
 protected:
  TrainingPauseExit() : RealSceneTest("krl-training-pause") {}

  World& Start() {
    world_ = std::make_unique<World>();
    World& w = *world_;
    w.Build([&] { scenes::BuildKeptObjects(w); });
    UserPref::control->TCnum = 10;  // fight for 45 seconds
    EXPECT_TRUE(w.LoadSceneNow("TrainingCenter"));
    return w;
  }
  TCGM& gm() { return *world_->Find("GameManager")->GetComponent<TCGM>(); }
  PuaseMenuTC& Panel() { return *world_->Find("PauseMenu")->GetComponent<PuaseMenuTC>(); }
  void Tap(const BoxCollider& c) {
    const Vec3 p = Panel().Cam->View().WorldToScreenPoint(c.transform().position());
    InputSystem::Get().TapTouch({p.x, p.y});
    world_->RunFrames(2);
  }
  // Paused with the pause key once the bout is live; the real time the menu began to open.
  double OpenPause() {
    EXPECT_TRUE(world_->RunUntil([&] { return gm().PlayTime; }, 30.0));
    InputSystem::Get().TapKey(InputManager::GM->pause());
    world_->Frame();
    world_->Frame();  // the pause acts as the key comes up
    EXPECT_TRUE(gm().Paused);
    return world_->time.realTime;
  }
};

TEST_P(TrainingPauseExit, AQuickChoiceKeepsTheMenuClosedUntilTheNextEntryStands) {
  World& w = Start();
  test::QuickChoiceKeepsThePanelClosed<PuaseMenuTC>(w,
                                                    {[&] { return OpenPause(); },
                                                     [&]() -> PuaseMenuTC& { return Panel(); },
                                                     [&](const BoxCollider& c) { Tap(c); },
                                                     // The scene has gone with its menu.
                                                     [](const Ref<PuaseMenuTC>& pm) { return !pm; },
                                                     {}},
                                                    GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Exits, TrainingPauseExit,
    ::testing::Values(Exit{"Resume", {&PuaseMenuTC::B1Button}, false},
                      Exit{"Retry", {&PuaseMenuTC::B2Button, &PuaseMenuTC::AcceptButton}, false},
                      Exit{"MainMenu", {&PuaseMenuTC::B3Button, &PuaseMenuTC::AcceptButton}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace krl

// The training pause menu as the scene "TrainingCenter" holds it, in a timed session: its entry
// makes it usable, and a choice that closes it keeps it closed, even when taken before the
// entry's timed wait has run out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RealSceneTest.h"
#include "core/InputManager.h"
#include "core/UserPref.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "training/PuaseMenuTC.h"
#include "training/TCGM.h"

namespace krl {
namespace {

struct Exit {
  const char* name;
  std::vector<Ref<BoxCollider> PuaseMenuTC::*> taps;
  bool leaves;  // the scene goes to the main menu
};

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
  double opened = OpenPause();
  Ref<PuaseMenuTC> pm = &Panel();
  ASSERT_TRUE(w.RunUntil([&] { return pm->Available; }, 1.0));
  EXPECT_NEAR(w.time.realTime - opened, 0.5, 0.05) << "usable once the entry stands";

  for (Ref<BoxCollider> PuaseMenuTC::*tap : GetParam().taps) Tap(*(pm.get()->*tap));
  ASSERT_FALSE(pm && pm->Available);
  ASSERT_LT(w.time.realTime - opened, 0.9) << "the choice must come before the entry's wait ends";
  // Past the entry's one-second wait and through the exit: never usable.
  while (pm && w.time.realTime - opened < 2.0) {
    EXPECT_FALSE(pm->Available) << "at " << w.time.realTime - opened << " s";
    w.Frame();
  }
  if (GetParam().leaves) {
    EXPECT_TRUE(w.RunUntil([&] { return !pm; }, 10.0)) << "the scene has gone";
    return;
  }
  // The next pause: nothing carried over from the last one.
  opened = OpenPause();
  pm = &Panel();
  while (w.time.realTime - opened < 0.45) {
    EXPECT_FALSE(pm->Available) << "at " << w.time.realTime - opened << " s";
    w.Frame();
  }
  EXPECT_TRUE(w.RunUntil([&] { return pm->Available; }, 0.2));
}

INSTANTIATE_TEST_SUITE_P(
    Exits, TrainingPauseExit,
    ::testing::Values(Exit{"Resume", {&PuaseMenuTC::B1Button}, false},
                      Exit{"Retry", {&PuaseMenuTC::B2Button, &PuaseMenuTC::AcceptButton}, false},
                      Exit{"MainMenu", {&PuaseMenuTC::B3Button, &PuaseMenuTC::AcceptButton}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace krl

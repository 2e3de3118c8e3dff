// The match event relays: the HUD timers' end reaches the director (or the training director)
// only in live play, the fill bar's marks raise the player only during a live count, the floor
// gives a crowd cue for the equalizer's box in live play, and a slam's end event reaches the
// director's end-of-slam check.
#include <gtest/gtest.h>

#include "ExtrasWorld.h"
#include "fighter/FakeDirector.h"
#include "match/ReplayTrigger.h"
#include "match/TrainingDirector.h"
#include "match/UITimerCall.h"

namespace krl::extrastest {
namespace {

using Relays = ExtrasWorld;

TEST_F(Relays, TheTimerClipsEndEventsReachTheDirectorOnlyInLivePlay) {
  w.Frame();
  gm->PlayTime = true;
  actionTimer->Play("ActionUITimer");
  w.RunFor(3.1);
  EXPECT_EQ(spy->calls, std::vector<std::string>{"ActionUITimer"});

  gm->PlayTime = false;  // paused or after the round's end: dropped
  grabTimer->Play("GrabUITimer");
  w.RunFor(3.1);
  EXPECT_EQ(spy->calls.size(), 1u);
  gm->PlayTime = true;
  grabTimer->Play("GrabUITimer");
  w.RunFor(3.1);
  EXPECT_EQ(spy->calls, (std::vector<std::string>{"ActionUITimer", "GrabUITimer"}));

  // A timer the player's choice stopped never ends.
  actionTimer->Play("ActionUITimer");
  w.RunFor(1.0);
  actionTimer->Stop();
  w.RunFor(3.0);
  EXPECT_EQ(spy->Count("ActionUITimer"), 1);
}

TEST_F(Relays, ARelayOnBothTimersForwardsTheReversalBarFirst) {
  GameObject& go = w.CreateObject("BothTimers");
  UITimerCall& relay = go.AddComponent<UITimerCall>();
  relay.GrabUI = relay.ActionUI = true;
  w.Frame();
  gm->PlayTime = true;
  relay.CallIt();
  EXPECT_EQ(spy->calls, (std::vector<std::string>{"GrabUITimer", "ActionUITimer"}));
}

// A training director as the training center will give one (its fighter's side only recorded).
class FakeTCGM : public fightertest::RecordingDirector<TrainingDirector> {
 public:
  std::vector<std::string> calls;
  void ActionUITimer() override { calls.emplace_back("ActionUITimer"); }
  void GrabUITimer() override { calls.emplace_back("GrabUITimer"); }
};

TEST(TrainingRelay, InTheTrainingSceneTheTimersReachTheTrainingDirectorWhileItsBoutIsLive) {
  World w;
  FakeTCGM* tc = nullptr;
  UITimerCall* relay = nullptr;
  w.Build([&] {
    tc = &w.CreateObject("GameManager").AddComponent<FakeTCGM>();
    relay = &w.CreateObject("GrabUITimer").AddComponent<UITimerCall>();
    relay->TC = true;
    relay->GrabUI = relay->ActionUI = true;
  });
  w.Frame();
  ASSERT_EQ(relay->TCgameManager.get(), tc);
  EXPECT_FALSE(relay->gameManager);
  relay->CallIt();
  EXPECT_TRUE(tc->calls.empty());
  tc->PlayTime = true;
  relay->CallIt();
  EXPECT_EQ(tc->calls, (std::vector<std::string>{"GrabUITimer", "ActionUITimer"}));
  // By name too, as a clip event or a message would call it.
  tc->calls.clear();
  tc->gameObject().SendMessage("ActionUITimer");
  EXPECT_EQ(tc->calls, std::vector<std::string>{"ActionUITimer"});
}

TEST_F(Relays, TheHudsRoundStartCueStartsFightingHalfASecondLaterOrResumesAtOnce) {
  w.Frame();
  GameObject& hud = gpac->gameObject();
  hud.SendMessage("GPFadeIn");
  EXPECT_EQ(gpac->currentStateName(), "GPFadeIn");
  hud.SendMessage("PlayTime");
  EXPECT_FALSE(gm->PlayTime);
  w.RunFor(0.6);
  EXPECT_TRUE(gm->PlayTime);
  EXPECT_TRUE(player->Playable);

  gm->PlayTime = false;
  gm->ResumeTime = true;  // back from the pause menu
  hud.SendMessage("PlayTime");
  EXPECT_TRUE(gm->PlayTime);
}

class Triggers : public ExtrasWorld {
 protected:
  ReplayTrigger* bar = nullptr;
  ReplayTrigger* floor = nullptr;

  Collider& Named(const char* name) {
    GameObject& go = w.CreateObject(name);
    return go.AddComponent<BoxCollider>();
  }

  void SetUp() override {
    ExtrasWorld::SetUp();
    GameObject& b = w.CreateObject("FillUpBar");
    bar = &b.AddComponent<ReplayTrigger>();
    floor = Holder("RingFloorTrigger")->GetComponent<ReplayTrigger>();
    ASSERT_TRUE(floor);
    ASSERT_TRUE(floor->GroundTrigger);
    Holder("BattleGround")->SetActive(true);  // the fight set-up switches the ring on
    w.Frame();
  }
};

TEST_F(Triggers, TheFillBarsMarksRaiseThePlayerOnlyDuringALiveCount) {
  Collider& stage2 = Named("Stage2");
  Collider& stage3 = Named("Stage3");
  struct Case {
    const char* what;
    bool PlayerKD, PlayTime;
    bool raises;
  };
  const Case cases[] = {
      {"counting", true, true, true},
      {"not down", false, true, false},
      // The count ran out and play stopped: a bar still filling does not undo the loss.
      {"counted out", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spy->calls.clear();
    gm->PlayerKD = c.PlayerKD;
    gm->PlayTime = c.PlayTime;
    bar->OnTriggerEnter(stage2);
    bar->OnTriggerEnter(stage3);
    EXPECT_EQ(spy->calls, c.raises ? (std::vector<std::string>{"Stage2Method", "Stage3Method"})
                                   : std::vector<std::string>{});
  }
  // The floor never raises anyone.
  spy->calls.clear();
  gm->PlayerKD = gm->PlayTime = true;
  floor->OnTriggerEnter(stage2);
  EXPECT_TRUE(spy->calls.empty());
}

TEST_F(Triggers, TheEqualizerBoxOnTheFloorGivesACrowdCueOnlyInLivePlay) {
  Collider& box = Named("EqualizerBox");
  floor->OnTriggerEnter(box);  // before the round or in a replay
  EXPECT_FALSE(hitfx->CR1->isPlaying());
  EXPECT_FALSE(hitfx->CR3->isPlaying());

  gm->PlayTime = true;
  Random::ScriptInt(0);
  floor->OnTriggerEnter(box);
  EXPECT_TRUE(hitfx->CR1->isPlaying());
  EXPECT_FALSE(hitfx->CR3->isPlaying());
  Random::ScriptInt(1);
  floor->OnTriggerEnter(box);
  EXPECT_TRUE(hitfx->CR3->isPlaying());

  // Anything else landing on the floor is no cue.
  hitfx->CR1->Stop();
  hitfx->CR3->Stop();
  floor->OnTriggerEnter(Named("iRobot"));
  EXPECT_FALSE(hitfx->CR1->isPlaying() || hitfx->CR3->isPlaying());
}

TEST_F(Triggers, ASlamClipsEndEventReachesTheDirectorsEndOfSlamCheck) {
  GameObject* robot = gm->iRobot.get();
  ASSERT_TRUE(robot->GetComponent<ReplayTrigger>());
  robot->SendMessage("SetACZero");
  EXPECT_EQ(spy->Count("AfterKD"), 1);
}

TEST_F(Triggers, AGrowingBarMeetsItsMarkThroughTheContacts) {
  // The bar and the mark as the knock-down panel places them: the bar's trigger grows along x
  // until it reaches the mark.
  GameObject& barObj = bar->gameObject();
  BoxCollider& barBox = barObj.AddComponent<BoxCollider>();
  barBox.isTrigger = true;
  barBox.center = {0.5f, 0.0f, 0.0f};
  barObj.transform().SetPosition({20.0f, 0.0f, 0.0f});
  barObj.transform().localScale = {0.02f, 0.1f, 0.1f};
  GameObject& mark = w.CreateObject("Stage3");
  mark.transform().SetPosition({20.3f, 0.0f, 0.0f});
  BoxCollider& markBox = mark.AddComponent<BoxCollider>();
  markBox.size = {0.02f, 0.1f, 0.1f};
  gm->PlayerKD = gm->PlayTime = true;
  w.RunFrames(3);
  EXPECT_EQ(spy->Count("Stage3Method"), 0);
  barObj.transform().localScale.SetX(0.35f);
  w.RunFrames(3);
  EXPECT_EQ(spy->Count("Stage3Method"), 1);
}

}  // namespace
}  // namespace krl::extrastest
